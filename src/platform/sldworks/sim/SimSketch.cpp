/*
 * Turns a sketch's segments into typed handles and into the flat arrays of doubles that the
 * read-back calls return. Each handle owns its segment data but refers to the sketch weakly, so a
 * handle can outlive its place in the sketch and must check for that. Adding, removing or changing
 * a segment ends in SegmentChanged, which drops the cached contours and tells the document.
 * CheckFeatureUse asks for the contours again and derives its result code from them.
 */
#include "platform/sldworks/sim/SimSketch.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/sldworks/sim/SimModelDoc.h"

namespace sim {

namespace {

// Holds a copy of the coordinates, so a point handed out earlier does not follow later changes to
// its segment. Z is 0 because segment points lie in the sketch's own plane.
class SimSketchPoint : public ISketchPoint {
public:
    explicit SimSketchPoint(SwPoint point) : point_(point) {}
    double X() override { return point_.X; }
    double Y() override { return point_.Y; }
    double Z() override { return 0; }

private:
    SwPoint point_;
};

std::shared_ptr<ISketchPoint> pointOf(const SwPoint& point)
{
    return std::make_shared<SimSketchPoint>(point);
}

// Given as a double because it is stored among the coordinates in the read-back arrays.
double kindOf(const SwSegmentData& segment)
{
    return segment.Construction ? kSwSketchConstructionKind : kSwSketchGeometryKind;
}

void appendPoint(std::vector<double>& out, const SwPoint& point)
{
    out.insert(out.end(), {point.X, point.Y, 0.0});
}

}  // namespace

SwSegmentData SwSegmentData::Line(SwPoint from, SwPoint to)
{
    SwSegmentData data;
    data.Kind = SwSegmentKind::Line;
    data.Points = {from, to};
    return data;
}

SwSegmentData SwSegmentData::Arc(SwPoint centre, SwPoint from, SwPoint to, int direction)
{
    SwSegmentData data;
    data.Kind = SwSegmentKind::Arc;
    data.Points = {centre, from, to};
    // Reduces the direction to its sign, with 0 taken as counter-clockwise: -5 gives -1, 0 and 3
    // give 1.
    data.Direction = direction < 0 ? -1 : 1;
    return data;
}

// --- segments ---

int SimSketchSegment::GetType()
{
    switch (data_.Kind) {
        case SwSegmentKind::Line: return kSwSketchLine;
        case SwSegmentKind::Arc: return kSwSketchArc;
        case SwSegmentKind::Text: return kSwSketchText;
        case SwSegmentKind::Parabola: return kSwSketchParabola;
        case SwSegmentKind::Polyline: return kSwSketchSpline;
        case SwSegmentKind::Ellipse: return kSwSketchEllipse;
    }
    // Reached only when Kind holds a value outside the enumeration, as the switch covers each
    // named kind.
    return kSwSketchLine;
}

void SimSketchSegment::SetConstructionGeometry(bool construction)
{
    // The flag is set even on a segment already removed from its sketch; only a segment still in
    // one has contours to recompute, since construction geometry is left out of them.
    data_.Construction = construction;
    if (auto sketch = Sketch())
        sketch->SegmentChanged();
}

// Fails for a segment whose sketch or document is gone. The selection needs a shared pointer to
// the segment, so the segment itself must be owned by one.
bool SimSketchSegment::Select4(bool append, const std::shared_ptr<ISelectData>& data)
{
    auto sketch = Sketch();
    auto document = sketch ? sketch->Document() : nullptr;
    return document && document->Select(shared_from_this(), append, MarkOf(data));
}

std::shared_ptr<ISketchPoint> SimSketchLine::GetStartPoint2()
{
    return pointOf(data_.Points[0]);
}

std::shared_ptr<ISketchPoint> SimSketchLine::GetEndPoint2()
{
    return pointOf(data_.Points[1]);
}

std::shared_ptr<ISketchPoint> SimSketchArc::GetCenterPoint2()
{
    return pointOf(data_.Points[0]);
}

std::shared_ptr<ISketchPoint> SimSketchArc::GetStartPoint2()
{
    return pointOf(data_.Points[1]);
}

std::shared_ptr<ISketchPoint> SimSketchArc::GetEndPoint2()
{
    return pointOf(data_.Points[2]);
}

double SimSketchArc::GetRadius()
{
    // Measured from the centre to the start point only; the end point is not compared.
    return std::hypot(data_.Points[1].X - data_.Points[0].X, data_.Points[1].Y - data_.Points[0].Y);
}

std::shared_ptr<ITextFormat> SimSketchText::GetTextFormat()
{
    // The const view picks the slot's reading operator, which returns a shared empty text instead
    // of allocating one. The caller gets a copy of the format, so edits to it reach the text only
    // through SetTextFormat.
    return std::make_shared<SimTextFormat>(std::as_const(data_).Text->Format);
}

bool SimSketchText::SetTextFormat(bool useDocument, const std::shared_ptr<ITextFormat>& format)
{
    auto sketch = Sketch();
    auto document = sketch ? sketch->Document() : nullptr;
    if (!document || document->Runtime()->Faults().Refused("ISketchText.SetTextFormat"))
        return false;
    // Returning to the document's format means the default values, and the format argument is then
    // ignored.
    if (useDocument) {
        data_.Text->Format = SwTextFormatData{};
    } else {
        // Only the simulation's own format object carries data to copy; null or another
        // implementation fails the cast and leaves the text unchanged.
        auto own = std::dynamic_pointer_cast<SimTextFormat>(format);
        if (!own)
            return false;
        data_.Text->Format = own->Data();
    }
    sketch->SegmentChanged();
    return true;
}

// --- the sketch ---

std::shared_ptr<SimSketchSegment> SimSketch::AddSegment(SwSegmentData data)
{
    std::shared_ptr<SimSketchSegment> segment;
    switch (data.Kind) {
        case SwSegmentKind::Line: segment = std::make_shared<SimSketchLine>(std::move(data), self()); break;
        case SwSegmentKind::Arc: segment = std::make_shared<SimSketchArc>(std::move(data), self()); break;
        case SwSegmentKind::Text: segment = std::make_shared<SimSketchText>(std::move(data), self()); break;
        // Parabolas, polylines and ellipses have no class of their own and get the plain segment
        // handle.
        default: segment = std::make_shared<SimSketchSegment>(std::move(data), self()); break;
    }
    segments_.push_back(segment);
    SegmentChanged();
    return segment;
}

bool SimSketch::RemoveSegment(const SimSketchSegment& segment)
{
    // Matched by address, not by value, so of two identical lines only the one passed in goes.
    auto found = std::find_if(segments_.begin(), segments_.end(), [&](const auto& s) { return s.get() == &segment; });
    if (found == segments_.end())
        return false;
    (*found)->sketch_.reset();
    // The link to the sketch is cut before the erase, which may free the segment. A handle still
    // held elsewhere then finds no sketch and refuses to be selected.
    segments_.erase(found);
    SegmentChanged();
    return true;
}

void SimSketch::SegmentChanged()
{
    contoursKnown_ = false;
    if (auto document = Document())
        document->GeometryChangedUnder(Parent().get());
}

int SimSketch::CountOf(SwSegmentKind kind) const
{
    // Construction segments count too, so the number agrees with the records in the matching
    // read-back array.
    return static_cast<int>(
        std::count_if(segments_.begin(), segments_.end(), [&](const auto& s) { return s->Data().Kind == kind; }));
}

std::vector<std::shared_ptr<ISketchSegment>> SimSketch::GetSketchSegments()
{
    return {segments_.begin(), segments_.end()};
}

int SimSketch::GetLineCount()
{
    return CountOf(SwSegmentKind::Line);
}

void SimSketch::CheckReadBackFault(const std::string& call) const
{
    // The answer is not used, so only a fault that raises changes the read-back.
    if (auto document = Document())
        document->Runtime()->Faults().Check(call, FeatureName());
}

std::vector<double> SimSketch::GetLines2()
{
    CheckReadBackFault("ISketch.GetLines2");
    std::vector<double> out;
    for (const auto& segment : segments_) {
        const SwSegmentData& data = segment->Data();
        if (data.Kind != SwSegmentKind::Line)
            continue;
        // Seven values a line: kind, start x y z, end x y z. A line from (0, 0) to (0.01, 0) gives
        // its kind, then 0, 0, 0, 0.01, 0, 0.
        out.push_back(kindOf(data));
        appendPoint(out, data.Points[0]);
        appendPoint(out, data.Points[1]);
    }
    return out;
}

int SimSketch::GetArcCount()
{
    return CountOf(SwSegmentKind::Arc);
}

std::vector<double> SimSketch::GetArcs2()
{
    CheckReadBackFault("ISketch.GetArcs2");
    std::vector<double> out;
    for (const auto& segment : segments_) {
        const SwSegmentData& data = segment->Data();
        if (data.Kind != SwSegmentKind::Arc)
            continue;
        out.push_back(kindOf(data));
        // Eleven values an arc: kind, start, end, centre, direction. The centre is stored first in
        // Points but written last of the three, hence the order 1, 2, 0.
        appendPoint(out, data.Points[1]);
        appendPoint(out, data.Points[2]);
        appendPoint(out, data.Points[0]);
        out.push_back(data.Direction);
    }
    return out;
}

int SimSketch::GetParabolaCount()
{
    return CountOf(SwSegmentKind::Parabola);
}

std::vector<double> SimSketch::GetParabolas2()
{
    // 0 unused; 1 kind; 2-5 unused; then start, end, focus and apex as x y z: the apex last, where the
    // reader takes the centre of the curve from.
    std::vector<double> out;
    for (const auto& segment : segments_) {
        const SwSegmentData& data = segment->Data();
        if (data.Kind != SwSegmentKind::Parabola)
            continue;
        out.insert(out.end(), {0.0, kindOf(data), 0.0, 0.0, 0.0, 0.0});
        // Points holds the apex at 2 and the focus at 3, so these two are swapped here. A missing
        // point is written as the origin, which keeps each record at 18 values.
        for (std::size_t index : {0, 1, 3, 2})
            appendPoint(out, index < data.Points.size() ? data.Points[index] : SwPoint{});
    }
    return out;
}

int SimSketch::GetPolylineCount()
{
    return CountOf(SwSegmentKind::Polyline);
}

std::vector<double> SimSketch::GetPolylines2(bool withKinds)
{
    std::vector<double> out;
    for (const auto& segment : segments_) {
        const SwSegmentData& data = segment->Data();
        if (data.Kind != SwSegmentKind::Polyline)
            continue;
        // With kinds, each record starts with a value the reader skips (the colour, which the simulation
        // does not keep: 0), then the kind.
        if (withKinds)
            out.insert(out.end(), {0.0, kindOf(data)});
        // Records vary in length, so the point count tells the reader where the next one starts.
        // Three points take 1 + 9 = 10 values, or 12 with kinds.
        out.push_back(static_cast<double>(data.Points.size()));
        for (const SwPoint& point : data.Points)
            appendPoint(out, point);
    }
    return out;
}

int SimSketch::GetEllipseCount()
{
    return CountOf(SwSegmentKind::Ellipse);
}

std::shared_ptr<IMathTransform> SimSketch::ModelToSketchTransform()
{
    return std::make_shared<SimMathTransform>(SketchTransformOf(frame_));
}

std::shared_ptr<IDispatch> SimSketch::GetReferenceEntity(long& kind)
{
    kind = 0;
    auto document = Document();
    auto entity = document ? document->Resolve(reference_) : nullptr;
    // A negative face index means the referenced feature is itself the plane. When nothing
    // resolves, kind stays 0 and the result is null.
    if (entity)
        kind = reference_.FaceIndex < 0 ? kSwReferencePlane : kSwReferenceFace;
    return entity;
}

long SimSketch::CheckFeatureUse(int /*featureKind*/, long& openContours, long& closedContours)
{
    const SwContours& contours = Contours();
    // The counts are filled in before a forced result can return, so forcing replaces the code but
    // not the counts.
    openContours = contours.Open;
    closedContours = contours.Closed;
    if (auto document = Document()) {
        if (auto forced = document->Runtime()->ForcedFeatureUse(FeatureName()))
            return *forced;
    }
    if (contours.Empty)
        return 5;
    // Zero-length segments are not counted as open contours, so without this test a sketch holding
    // only such a line would return 0. It also outranks the open-contour codes.
    if (contours.ZeroLength)
        return 8;
    // A closed rectangle with one loose line beside it has one closed and one open contour and
    // gives 11; the loose line alone gives 6.
    if (contours.Open > 0)
        return contours.Closed > 0 ? 11 : 6;
    return 0;
}

}  // namespace sim
