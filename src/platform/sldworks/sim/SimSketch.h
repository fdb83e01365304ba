#pragma once
// A simulated sketch: its plane (a frame and the plane or face it was opened on), its segments, the
// read-back arrays and the feature-use check computed from them. Segments are drawn through the
// model's sketch manager; parabolas, polylines and ellipses, which the system only reads, are added
// through AddSegment.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/sldworks/SldWorks.h"
#include "platform/sldworks/sim/SimFeature.h"
#include "platform/sldworks/sim/SwGeometry.h"

namespace sim {

class SimSketch;

struct SwPoint {
    double X = 0;
    double Y = 0;
    bool operator==(const SwPoint&) const = default;
};

enum class SwSegmentKind { Line, Arc, Text, Parabola, Polyline, Ellipse };

// A text's format; a new text has the document's: 2.5 mm Arial.
struct SwTextFormatData {
    double CharHeight = 0.0025;
    std::string TypeFace = "Arial";
    double WidthFactor = 1.0;
    bool Bold = false;
    bool Italic = false;
    bool operator==(const SwTextFormatData&) const = default;
};

struct SwTextData {
    std::string Text;
    int Alignment = 0;
    bool FlipDirection = false;
    bool HorizontalMirror = false;
    int WidthFactor = 100;
    int Spacing = 100;
    SwTextFormatData Format;
    bool operator==(const SwTextData&) const = default;
};

// A segment's text data, held apart: most segments are lines and carry none. A plain value all the
// same (copies are deep), and a segment without text data reads as an empty text's.
class SwTextSlot {
public:
    SwTextSlot() = default;
    SwTextSlot(SwTextData data) : data_(std::make_unique<SwTextData>(std::move(data))) {}
    SwTextSlot(const SwTextSlot& other) : data_(other.data_ ? std::make_unique<SwTextData>(*other.data_) : nullptr) {}
    SwTextSlot(SwTextSlot&&) noexcept = default;
    SwTextSlot& operator=(SwTextSlot other) noexcept
    {
        data_ = std::move(other.data_);
        return *this;
    }
    ~SwTextSlot() = default;

    // Changing the data makes it first.
    SwTextData& operator*()
    {
        if (!data_)
            data_ = std::make_unique<SwTextData>();
        return *data_;
    }
    SwTextData* operator->() { return &**this; }
    const SwTextData& operator*() const { return data_ ? *data_ : None(); }
    const SwTextData* operator->() const { return &**this; }
    bool operator==(const SwTextSlot& other) const { return **this == *other; }

private:
    static const SwTextData& None()
    {
        static const SwTextData none;
        return none;
    }
    std::unique_ptr<SwTextData> data_;
};

// One segment in sketch coordinates. Points: a line's start and end; an arc's centre, start and end
// (equal for a full circle); a text's position; a parabola's start, end, apex and focus; a polyline's
// points; an ellipse's centre and the ends of its major and minor axes.
struct SwSegmentData {
    SwSegmentKind Kind = SwSegmentKind::Line;
    std::vector<SwPoint> Points;
    int Direction = 1;  // arcs: +1 counter-clockwise
    bool Construction = false;
    SwTextSlot Text;
    bool operator==(const SwSegmentData&) const = default;

    static SwSegmentData Line(SwPoint from, SwPoint to);
    static SwSegmentData Arc(SwPoint centre, SwPoint from, SwPoint to, int direction);
};

class SimSketchSegment : public virtual ISketchSegment, public std::enable_shared_from_this<SimSketchSegment> {
public:
    SimSketchSegment(SwSegmentData data, std::weak_ptr<SimSketch> sketch)
        : data_(std::move(data)), sketch_(std::move(sketch))
    {
    }
    int GetType() override;
    bool ConstructionGeometry() override { return data_.Construction; }
    void SetConstructionGeometry(bool construction) override;
    bool Select4(bool append, const std::shared_ptr<ISelectData>& data) override;

    const SwSegmentData& Data() const { return data_; }
    // Empty once the segment was deleted.
    std::shared_ptr<SimSketch> Sketch() const { return sketch_.lock(); }

protected:
    SwSegmentData data_;

private:
    friend class SimSketch;
    std::weak_ptr<SimSketch> sketch_;
};

class SimSketchLine : public SimSketchSegment, public ISketchLine {
public:
    using SimSketchSegment::SimSketchSegment;
    std::shared_ptr<ISketchPoint> GetStartPoint2() override;
    std::shared_ptr<ISketchPoint> GetEndPoint2() override;
};

class SimSketchArc : public SimSketchSegment, public ISketchArc {
public:
    using SimSketchSegment::SimSketchSegment;
    std::shared_ptr<ISketchPoint> GetCenterPoint2() override;
    std::shared_ptr<ISketchPoint> GetStartPoint2() override;
    std::shared_ptr<ISketchPoint> GetEndPoint2() override;
    double GetRadius() override;
    int GetRotationDir() override { return data_.Direction; }
    bool IsCircle() override { return data_.Points[1] == data_.Points[2]; }
};

class SimSketchText : public SimSketchSegment, public ISketchText {
public:
    using SimSketchSegment::SimSketchSegment;
    std::string GetText() override { return std::as_const(data_).Text->Text; }
    std::shared_ptr<ITextFormat> GetTextFormat() override;
    bool SetTextFormat(bool useDocument, const std::shared_ptr<ITextFormat>& format) override;
};

class SimTextFormat : public ITextFormat {
public:
    explicit SimTextFormat(SwTextFormatData data) : data_(std::move(data)) {}
    double CharHeight() override { return data_.CharHeight; }
    void SetCharHeight(double height) override { data_.CharHeight = height; }
    std::string TypeFaceName() override { return data_.TypeFace; }
    void SetTypeFaceName(const std::string& name) override { data_.TypeFace = name; }
    double WidthFactor() override { return data_.WidthFactor; }
    void SetWidthFactor(double factor) override { data_.WidthFactor = factor; }
    bool Bold() override { return data_.Bold; }
    void SetBold(bool bold) override { data_.Bold = bold; }
    bool Italic() override { return data_.Italic; }
    void SetItalic(bool italic) override { data_.Italic = italic; }
    const SwTextFormatData& Data() const { return data_; }

private:
    SwTextFormatData data_;
};

// What a sketch or plane was made on: a plane feature, or a face (its feature and its index there).
struct SwEntityRef {
    std::weak_ptr<SimFeature> Feature;
    int FaceIndex = -1;  // -1: the feature is the plane
};

// The contours of a sketch's geometry (construction geometry left out).
struct SwContours {
    int Open = 0;
    int Closed = 0;           // a text counts as closed geometry
    bool ZeroLength = false;  // a line or arc whose ends coincide without being a circle
    bool Empty = true;
    // The segments (by index) that belong to closed contours, texts left out.
    std::vector<std::size_t> ClosedSegments;
};

class SimSketch : public SimFeature, public ISketch {
public:
    using SimFeature::SimFeature;

    std::shared_ptr<IDispatch> GetSpecificFeature2() override { return shared_from_this(); }
    int GetLineCount() override;
    std::vector<double> GetLines2() override;
    int GetArcCount() override;
    std::vector<double> GetArcs2() override;
    int GetParabolaCount() override;
    std::vector<double> GetParabolas2() override;
    int GetPolylineCount() override;
    std::vector<double> GetPolylines2(bool withKinds) override;
    int GetEllipseCount() override;
    std::shared_ptr<IMathTransform> ModelToSketchTransform() override;
    std::shared_ptr<IDispatch> GetReferenceEntity(long& kind) override;
    long CheckFeatureUse(int featureKind, long& openContours, long& closedContours) override;
    std::vector<std::shared_ptr<ISketchSegment>> GetSketchSegments() override;

    // --- the simulation's side (SimSketch.cpp) ---
    const SwFrame& Frame() const { return frame_; }
    void SetFrame(const SwFrame& frame) { frame_ = frame; }
    const SwEntityRef& Reference() const { return reference_; }
    void SetReference(SwEntityRef reference) { reference_ = std::move(reference); }
    const std::vector<std::shared_ptr<SimSketchSegment>>& Segments() const { return segments_; }
    // Adds a segment of the data's kind; the handle offers ISketchLine, ISketchArc or ISketchText.
    std::shared_ptr<SimSketchSegment> AddSegment(SwSegmentData data);
    bool RemoveSegment(const SimSketchSegment& segment);
    // The segment's data changed (its construction flag, its text format).
    void SegmentChanged();
    int CountOf(SwSegmentKind kind) const;

    // --- contours (SimSketchContours.cpp) ---
    const SwContours& Contours();

private:
    std::shared_ptr<SimSketch> self() { return std::static_pointer_cast<SimSketch>(shared_from_this()); }
    // The fault injected on a read-back call, narrowed by the sketch's name; raises for Raise.
    void CheckReadBackFault(const std::string& call) const;

    SwFrame frame_;
    SwEntityRef reference_;
    std::vector<std::shared_ptr<SimSketchSegment>> segments_;
    bool contoursKnown_ = false;
    SwContours contours_;
};

// The contours of the segments: endpoints within kSwPointTolerance of each other join.
inline constexpr double kSwPointTolerance = 1e-9;
SwContours FindContours(const std::vector<const SwSegmentData*>& segments);

}  // namespace sim
