#pragma once
// The edges of a simulated face and the curves they lie on (SimFaceEdges.cpp). A cap's edges are its
// own sketch's closed contours and, as inner loops, those of the cuts of its body that reach it and of
// the bosses merged into its body that start on it, each as drawn in its own sketch. Loops are not
// united where they overlap.
#include <memory>
#include <string>
#include <vector>

#include "platform/sldworks/sim/SimSketch.h"
#include "platform/sldworks/sim/SwGeometry.h"
#include "platform/sldworks/sim/SwRuntime.h"

namespace sim {

// One sketch segment lying in a face: the segment in its sketch's coordinates and its sketch's frame
// moved into the face's plane.
struct SwFaceSegment {
    SwSegmentData Segment;
    SwFrame Frame;
    std::string Source;  // the name of the feature whose sketch drew it
};

class SimCurve : public ICurve {
public:
    explicit SimCurve(SwFaceSegment segment) : segment_(std::move(segment)) {}
    // Lines 3001, arcs and circles 3002, ellipses 3003, polylines and parabolas 3005.
    int Identity() override;
    bool IsLine() override { return Identity() == kSwLineType; }
    bool IsCircle() override { return Identity() == kSwCircleType; }
    bool IsBcurve() override { return Identity() == kSwBCurveType; }
    // The axis lies along the sketch normal for a counter-clockwise arc, against it for a clockwise one.
    std::vector<double> CircleParams() override;
    // A polyline's points; a parabola sampled within the chord tolerance. Reversed when start lies at
    // the far end. Empty unless a B-curve.
    std::vector<double> GetTessPts(double chordTolerance, double lengthTolerance, const std::vector<double>& start,
                                   const std::vector<double>& end) override;

    // The curve's model points from its start to its end: its ends, or a B-curve's tessellation.
    std::vector<SwVector> Points(double chordTolerance) const;

private:
    SwFaceSegment segment_;
};

class SimCurveParamData : public ICurveParamData {
public:
    SimCurveParamData(const SwVector& start, const SwVector& end) : start_(start), end_(end) {}
    std::vector<double> StartPoint() override { return {start_.begin(), start_.end()}; }
    std::vector<double> EndPoint() override { return {end_.begin(), end_.end()}; }

private:
    SwVector start_;
    SwVector end_;
};

class SimEdge : public IEdge {
public:
    SimEdge(SwFaceSegment segment, std::shared_ptr<SwRuntime> runtime)
        : source_(segment.Source), curve_(std::make_shared<SimCurve>(std::move(segment))), runtime_(std::move(runtime))
    {
    }
    // Faults: "IEdge.GetCurve", narrowed by the name of the feature that drew the edge.
    std::shared_ptr<ICurve> GetCurve() override;
    std::vector<double> GetCurveParams2() override;
    std::shared_ptr<ICurveParamData> GetCurveParams3() override;

private:
    void ends(SwVector& start, SwVector& end) const;

    std::string source_;
    std::shared_ptr<SimCurve> curve_;
    std::shared_ptr<SwRuntime> runtime_;
};

}  // namespace sim
