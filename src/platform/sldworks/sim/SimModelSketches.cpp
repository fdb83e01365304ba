// Sketch mode of a simulated document and the sketch manager that draws into the active sketch.
#include <cmath>
#include <string>

#include "platform/sldworks/sim/SimModelDoc.h"
#include "platform/sldworks/sim/detail/SimManagers.h"

namespace sim {

// --- sketch mode ---

std::shared_ptr<SimSketch> SimModelDoc::OpenSketchOn(const std::shared_ptr<IDispatch>& target)
{
    SwFrame frame;
    SwEntityRef reference;
    // Accepts one of this document's reference planes or a current planar face. Anything else
    // returns null before a feature is added, so a rejected target leaves the document unchanged.
    if (auto plane = std::dynamic_pointer_cast<SimRefPlane>(target); plane && plane->Document().get() == this) {
        frame = plane->Frame();
        reference.Feature = plane;
    } else if (auto face = std::dynamic_pointer_cast<SimFace>(target); face && face->Current() && face->Planar()) {
        auto feature = face->Feature();
        if (feature->Document().get() != this)
            return nullptr;
        // A face carries no frame of its own here, so one is derived from its normal and distance;
        // the reference also records the face's index, which a plane doesn't need.
        frame = FrameWithNormal(face->NormalVector(), face->Distance());
        reference = {feature, face->Index()};
    } else {
        return nullptr;
    }
    // The result is used without a null check, so AddFeature must return a SimSketch for this
    // feature type.
    auto sketch = std::dynamic_pointer_cast<SimSketch>(AddFeature(kSwSketchFeatureType, FreeName("Sketch")));
    sketch->SetFrame(frame);
    sketch->SetReference(reference);
    // Ties the sketch to the plane or the face's feature it was drawn on. The reference doesn't
    // own that feature, hence the lock.
    Link(reference.Feature.lock(), sketch);
    activeSketch_ = sketch;
    return sketch;
}

void SimModelDoc::CloseSketch()
{
    // Locked before the reset because the parent is still needed afterwards. The active sketch is
    // cleared first, so sketch mode is already off when the geometry update runs. If the sketch no
    // longer exists, the update gets null.
    const auto sketch = activeSketch_.lock();
    activeSketch_.reset();
    GeometryChangedUnder(sketch ? sketch->Parent().get() : nullptr);
}

void SimModelDoc::InsertSketch2(bool /*updateEditRebuild*/)
{
    // One call both opens and closes: with a sketch active it only closes it and ignores the
    // selection.
    if (ActiveSketch()) {
        CloseSketch();
        return;
    }
    // The first entry a sketch can be opened on wins. The return right after ClearSelection
    // matters, since clearing invalidates the loop's iterators. If no entry fits, selection and
    // mode stay as they were.
    for (const SwSelection& entry : selection_) {
        if (OpenSketchOn(entry.Object())) {
            ClearSelection();
            return;
        }
    }
}

void SimModelDoc::EditSketch()
{
    // Reopens the first selected sketch of this document and, unlike InsertSketch2, keeps the
    // selection. With no sketch selected, the active one doesn't change.
    for (const SwSelection& entry : selection_) {
        auto sketch = std::dynamic_pointer_cast<SimSketch>(entry.Object());
        if (sketch && sketch->Document().get() == this) {
            activeSketch_ = sketch;
            return;
        }
    }
}

void SimModelDoc::SetSketchSwitches(bool addToDB, bool displayWhenAdded)
{
    addToDB_ = addToDB;
    displayWhenAdded_ = displayWhenAdded;
}

// --- the sketch manager ---

namespace {

std::shared_ptr<SimSketchSegment> addTo(SimModelDoc& document, SwSegmentData data)
{
    // Drawing needs an active sketch; without one the segment is discarded and the caller gets
    // null.
    auto sketch = document.ActiveSketch();
    return sketch ? sketch->AddSegment(std::move(data)) : nullptr;
}

std::vector<std::shared_ptr<ISketchSegment>> addClosedLines(SimModelDoc& document, const std::vector<SwPoint>& corners)
{
    std::vector<std::shared_ptr<ISketchSegment>> lines;
    // Checked up front so that the caller gets an empty list rather than a list of null lines.
    if (!document.ActiveSketch())
        return lines;
    // The modulo closes the outline: with four corners, the last line runs from corner 3 back to
    // corner 0.
    for (std::size_t i = 0; i < corners.size(); ++i)
        lines.push_back(addTo(document, SwSegmentData::Line(corners[i], corners[(i + 1) % corners.size()])));
    return lines;
}

// The fault injected on a create call: raises for Raise; True when the call is refused.
bool refusedCreate(SimModelDoc& document, const char* call)
{
    // Any() comes first, so the call name is only put together when some fault is set.
    const SwFaults& faults = document.Runtime()->Faults();
    return faults.Any() && faults.Check(std::string("ISketchManager.") + call) == SwFault::Refuse;
}

}  // namespace

bool SimSketchManager::AddToDB()
{
    return document_->AddToDB();
}

void SimSketchManager::SetAddToDB(bool on)
{
    // Both switches are stored together, so each setter passes the other's current value to keep
    // it.
    document_->SetSketchSwitches(on, document_->DisplayWhenAdded());
}

bool SimSketchManager::DisplayWhenAdded()
{
    return document_->DisplayWhenAdded();
}

void SimSketchManager::SetDisplayWhenAdded(bool on)
{
    document_->SetSketchSwitches(document_->AddToDB(), on);
}

std::shared_ptr<ISketchSegment> SimSketchManager::CreateLine(double x1, double y1, double /*z1*/, double x2, double y2,
                                                             double /*z2*/)
{
    if (refusedCreate(*document_, "CreateLine"))
        return nullptr;
    return addTo(*document_, SwSegmentData::Line({x1, y1}, {x2, y2}));
}

std::shared_ptr<ISketchSegment> SimSketchManager::CreateArc(double xc, double yc, double /*zc*/, double xs, double ys,
                                                            double /*zs*/, double xe, double ye, double /*ze*/,
                                                            int direction)
{
    if (refusedCreate(*document_, "CreateArc"))
        return nullptr;
    // The start and end must lie equally far from the centre, within the point tolerance: around
    // (0, 0), start (3, 4) and end (5, 0) both give 5, while end (6, 0) gives a difference of 1 to
    // hold against the tolerance. Direction 0 is refused because it names no way round.
    const double startRadius = std::hypot(xs - xc, ys - yc);
    const double endRadius = std::hypot(xe - xc, ye - yc);
    if (direction == 0 || std::abs(startRadius - endRadius) > kSwPointTolerance)
        return nullptr;
    return addTo(*document_, SwSegmentData::Arc({xc, yc}, {xs, ys}, {xe, ye}, direction));
}

std::shared_ptr<ISketchSegment> SimSketchManager::CreateCircle(double xc, double yc, double /*zc*/, double xp,
                                                               double yp, double /*zp*/)
{
    if (refusedCreate(*document_, "CreateCircle"))
        return nullptr;
    // A circle is stored as an arc that starts and ends at the same point, so the radius is the
    // distance from the centre to that point.
    return addTo(*document_, SwSegmentData::Arc({xc, yc}, {xp, yp}, {xp, yp}, 1));
}

std::vector<std::shared_ptr<ISketchSegment>> SimSketchManager::CreateCornerRectangle(double x1, double y1, double /*z1*/,
                                                                                     double x2, double y2, double /*z2*/)
{
    if (refusedCreate(*document_, "CreateCornerRectangle"))
        return {};
    // Corners go round the outline, not across it, because addClosedLines joins neighbours. The
    // two given points are opposite corners, and the sides follow the sketch axes.
    return addClosedLines(*document_, {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}});
}

std::vector<std::shared_ptr<ISketchSegment>> SimSketchManager::Create3PointCornerRectangle(
    double x1, double y1, double /*z1*/, double x2, double y2, double /*z2*/, double x3, double y3, double /*z3*/)
{
    if (refusedCreate(*document_, "Create3PointCornerRectangle"))
        return {};
    // The width is the third point's distance across the first side.
    const double ex = x2 - x1;
    const double ey = y2 - y1;
    // Zero when the first two points coincide; the side then has no direction, and the division
    // below would be by zero.
    const double length2 = ex * ex + ey * ey;
    if (length2 == 0)
        return {};
    // Takes out the part of the third point's offset that runs along the first side, leaving the
    // perpendicular width. For (0, 0), (4, 0), (6, 3), along is 8 / 16 = 0.5, the width is (0, 3),
    // and the corners become (0, 0), (4, 0), (4, 3), (0, 3).
    const double along = ((x3 - x2) * ex + (y3 - y2) * ey) / length2;
    const double wx = x3 - x2 - along * ex;
    const double wy = y3 - y2 - along * ey;
    return addClosedLines(*document_, {{x1, y1}, {x2, y2}, {x2 + wx, y2 + wy}, {x1 + wx, y1 + wy}});
}

std::shared_ptr<ISketchText> SimSketchManager::InsertSketchText(double x, double y, double /*z*/,
                                                                const std::string& text, int alignment,
                                                                bool flipDirection, bool horizontalMirror,
                                                                int widthFactor, int spaceBetweenChars)
{
    if (refusedCreate(*document_, "InsertSketchText"))
        return nullptr;
    // Empty text creates no segment, even with a sketch active.
    if (text.empty())
        return nullptr;
    SwSegmentData data;
    data.Kind = SwSegmentKind::Text;
    // Text is a segment with a single point, its insertion position.
    data.Points = {{x, y}};
    data.Text->Text = text;
    data.Text->Alignment = alignment;
    data.Text->FlipDirection = flipDirection;
    data.Text->HorizontalMirror = horizontalMirror;
    data.Text->WidthFactor = widthFactor;
    data.Text->Spacing = spaceBetweenChars;
    // Without an active sketch addTo returns null, and the cast passes that on.
    return std::dynamic_pointer_cast<ISketchText>(addTo(*document_, std::move(data)));
}

}  // namespace sim
