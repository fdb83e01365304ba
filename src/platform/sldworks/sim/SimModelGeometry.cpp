// Bodies and faces of a simulated part, made again from its solid features whenever something they
// depend on changed and they are asked for.
#include <algorithm>
#include <cmath>

#include "platform/sldworks/sim/SimModelDoc.h"

namespace sim {

namespace {

// The points that bound a segment: its points, and for arcs and ellipses the square around them.
void boundingPoints(const SwSegmentData& segment, std::vector<SwPoint>& out)
{
    out.insert(out.end(), segment.Points.begin(), segment.Points.end());
    if (segment.Kind != SwSegmentKind::Arc && segment.Kind != SwSegmentKind::Ellipse)
        return;
    // The first point is taken as the centre, and the largest distance from it to the others as
    // the radius.
    const SwPoint centre = segment.Points[0];
    double radius = 0;
    for (std::size_t i = 1; i < segment.Points.size(); ++i)
        radius = std::max(radius, std::hypot(segment.Points[i].X - centre.X, segment.Points[i].Y - centre.Y));
    // The square surrounds the full circle even for a short arc, so the bounds may be wider than
    // the curve. Centre (2, 3) and radius 5 give corners from (-3, -2) to (7, 8).
    for (const SwPoint corner : {SwPoint{-1, -1}, SwPoint{1, -1}, SwPoint{1, 1}, SwPoint{-1, 1}})
        out.push_back({centre.X + corner.X * radius, centre.Y + corner.Y * radius});
}

}  // namespace

// --- faces ---

const std::vector<SwSegmentData>& SimFace::Segments() const
{
    static const std::vector<SwSegmentData> kNone;
    return outline_ ? *outline_ : kNone;
}

SwFrame SimFace::Plane() const
{
    // A cap keeps its own frame, through which the outline's sketch coordinates map to the model.
    // A flat side gets a frame from its normal and distance, a curved one a default frame.
    if (capPlane_)
        return *capPlane_;
    return planar_ ? FrameWithNormal(normal_, sideDistance_) : SwFrame{};
}

bool SimFace::Current() const
{
    auto feature = Feature();
    auto document = feature ? feature->Document() : nullptr;
    if (!document)
        return false;
    // Comes first because a rebuild may change faceCount_. Faces past the count stay in the store
    // for reuse: a feature that goes from six faces to five keeps the one at index 5, which is
    // then no longer current.
    document->EnsureGeometry();
    return static_cast<std::size_t>(index_) < feature->faceCount_ && feature->faceStore_[static_cast<std::size_t>(index_)].get() == this;
}

std::vector<double> SimFace::Normal()
{
    if (auto feature = Feature(); feature && feature->Document())
        feature->Document()->Runtime()->Faults().Check("IFace2.Normal");
    // Called for its effect, bringing normal_ up to date. The result is ignored, so a face that is
    // no longer current gives the last normal it had. A curved side gives zeros.
    Current();
    return {normal_.begin(), normal_.end()};
}

std::shared_ptr<IBody2> SimFace::GetBody()
{
    return Current() ? body_.lock() : nullptr;
}

std::shared_ptr<IFace2> SimFace::GetNextFace()
{
    // Current has to run before placeInBody_ is read, since a rebuild rewrites it.
    auto body = Current() ? body_.lock() : nullptr;
    if (!body || placeInBody_ + 1 >= body->faces_.size())
        return nullptr;
    return body->faces_[placeInBody_ + 1];
}

bool SimFace::Select4(bool append, const std::shared_ptr<ISelectData>& data)
{
    auto feature = Feature();
    auto document = feature ? feature->Document() : nullptr;
    return document && document->Select(shared_from_this(), append, MarkOf(data));
}

// --- bodies ---

std::string SimBody::Name()
{
    auto founder = Founder();
    return founder ? founder->FeatureName() : std::string();
}

std::vector<std::shared_ptr<IFace2>> SimBody::GetFaces()
{
    // A rebuild empties and refills faces_, so it has to happen before the list is copied for the
    // caller.
    if (auto founder = Founder(); founder && founder->Document())
        founder->Document()->EnsureGeometry();
    return {faces_.begin(), faces_.end()};
}

int SimBody::GetFaceCount()
{
    return static_cast<int>(GetFaces().size());
}

std::shared_ptr<IFace2> SimBody::GetFirstFace()
{
    if (auto founder = Founder(); founder && founder->Document())
        founder->Document()->Runtime()->Faults().Check("IBody2.GetFirstFace");
    const auto faces = GetFaces();
    return faces.empty() ? nullptr : faces.front();
}

namespace {

// Widens [low, high] by the caps among faces[from, to); `found` says whether it holds a value yet.
void widenByCaps(const std::vector<std::shared_ptr<SimFace>>& faces, std::size_t from, std::size_t to,
                 const SwVector& direction, bool& found, double& low, double& high)
{
    std::vector<SwPoint> points;
    for (std::size_t index = from; index < to; ++index) {
        const auto& face = faces[index];
        // The caps are enough: a prism's sides run between its two caps and reach no further in
        // any direction.
        if (face->Kind() != SwFaceKind::Cap)
            continue;
        points.clear();
        for (const SwSegmentData& segment : face->Segments())
            boundingPoints(segment, points);
        const SwFrame plane = face->Plane();
        for (const SwPoint& point : points) {
            const double value = Dot(plane.ToModel(point.X, point.Y), direction);
            // The first value sets both ends, because low and high mean nothing until `found` is
            // true.
            low = found ? std::min(low, value) : value;
            high = found ? std::max(high, value) : value;
            found = true;
        }
    }
}

}  // namespace

// Keeps a running extent for each direction and adds the faces that came since the last call. That
// works because BuildPrism appends faces and ClearFaces drops the extents. With 6 faces seen and
// 12 now, it looks at indexes 6 to 11. `low` and `high` stay untouched when there is no cap.
bool SimBody::Extent(const SwVector& direction, double& low, double& high) const
{
    auto known = std::find_if(extents_.begin(), extents_.end(),
                              [&](const ExtentSoFar& extent) { return extent.Direction == direction; });
    if (known == extents_.end())
        known = extents_.insert(extents_.end(), ExtentSoFar{direction});
    widenByCaps(faces_, known->FacesSeen, faces_.size(), direction, known->Found, known->Low, known->High);
    known->FacesSeen = faces_.size();
    if (known->Found) {
        low = known->Low;
        high = known->High;
    }
    return known->Found;
}

void SimBody::ClearFaces()
{
    faces_.clear();
    // Left in place, the old extents would keep their bounds and skip as many new faces as they
    // had already seen.
    extents_.clear();
}

// Measures a loose list of faces, scanning it in full on each call. The outputs stay as they were
// when it holds no cap.
bool CapExtent(const std::vector<std::shared_ptr<SimFace>>& faces, const SwVector& direction, double& low,
               double& high)
{
    bool found = false;
    widenByCaps(faces, 0, faces.size(), direction, found, low, high);
    return found;
}

// --- the document's geometry ---

std::vector<std::shared_ptr<SimBody>> SimModelDoc::Bodies()
{
    EnsureGeometry();
    return bodies_;
}

// Does a full rebuild when dirty, nothing when neither flag is set, and otherwise tries to build
// just the added solids. With A and B built, the list A B C builds from C on, while A C B starts
// over. The flags are cleared before building, so a nested call returns at once.
void SimModelDoc::EnsureGeometry()
{
    if (geometryDirty_) {
        RebuildGeometry();
        return;
    }
    if (!geometryGrown_)
        return;
    geometryGrown_ = false;
    // Each solid is built from the ones before it only: when the solids built are still the first ones,
    // in order, building the rest after them gives what a whole rebuild gives.
    const std::vector<const SimFeature*> solids = SolidFeatures();
    // The size test also guards std::equal, which reads as many entries from `solids` as
    // builtSolids_ holds.
    if (solids.size() < builtSolids_.size() || !std::equal(builtSolids_.begin(), builtSolids_.end(), solids.begin())) {
        RebuildGeometry();
        return;
    }
    if (solids.size() == builtSolids_.size())
        return;
    const SimFeature* firstNew = solids[builtSolids_.size()];
    std::size_t from = 0;
    // Needs no bound, since firstNew was itself taken from features_.
    while (features_[from].get() != firstNew)
        ++from;
    BuildGeometryFrom(from);
}

// A change under a solid that is already built makes its faces out of date and needs a full
// rebuild. Under one still waiting, or with no parent, building the rest covers it.
void SimModelDoc::GeometryChangedUnder(const SimFeature* parent)
{
    if (parent && std::find(builtSolids_.begin(), builtSolids_.end(), parent) != builtSolids_.end())
        GeometryChanged();
    else
        GeometryGrown();
}

// Suppressed solids are listed too, just as BuildGeometryFrom records them in builtSolids_, so the
// two lists can be compared entry by entry.
std::vector<const SimFeature*> SimModelDoc::SolidFeatures() const
{
    std::vector<const SimFeature*> solids;
    for (const auto& feature : features_) {
        if (dynamic_cast<const SimSolidFeature*>(feature.get()))
            solids.push_back(feature.get());
    }
    return solids;
}

// One body for each founder, kept in bodyStore_ through rebuilds, so a body held by a caller is
// still the same object afterwards.
std::shared_ptr<SimBody> SimModelDoc::BodyOf(const std::shared_ptr<SimFeature>& founder)
{
    auto& body = bodyStore_[founder->Id()];
    if (!body)
        body = std::make_shared<SimBody>(founder);
    return body;
}

void SimModelDoc::RebuildGeometry()
{
    geometryDirty_ = false;
    geometryGrown_ = false;
    // The bodies live on in bodyStore_, so their faces go before the list does; a body used again
    // would otherwise add new faces to the old ones.
    for (const auto& body : bodies_)
        body->ClearFaces();
    bodies_.clear();
    builtSolids_.clear();
    firstBody_.reset();
    BuildGeometryFrom(0);
}

void SimModelDoc::BuildGeometryFrom(std::size_t from)
{
    for (std::size_t i = from; i < features_.size(); ++i) {
        const auto& feature = features_[i];
        // Stays zero unless BuildPrism gets to its end, so a suppressed solid, or one that makes
        // no prism, has no current faces.
        feature->faceCount_ = 0;
        auto solid = std::dynamic_pointer_cast<SimSolidFeature>(feature);
        if (!solid)
            continue;
        builtSolids_.push_back(solid.get());
        if (solid->Extrude() && !solid->SuppressedInConfiguration(activeConfiguration_))
            BuildPrism(solid, firstBody_);
    }
}

// The caller has checked that there is an extrude definition. Faces are numbered top cap 0, bottom
// cap 1, then one side for each closed segment, so a rectangle gives six.
void SimModelDoc::BuildPrism(const std::shared_ptr<SimSolidFeature>& feature, std::shared_ptr<SimBody>& firstBody)
{
    auto sketch = feature->Sketch();
    if (!sketch || sketch->Contours().Closed == 0)
        return;
    const SwExtrudeDefinition& definition = *feature->Extrude();
    const SwFrame& frame = sketch->Frame();
    const SwVector& normal = frame.Normal;

    // The body it joins: a scope body it names, else the part's first body; a boss that does not merge
    // starts its own.
    std::shared_ptr<SimBody> body;
    // Just the first scope body is looked at. It must be in bodies_ as well, because the store
    // also holds bodies that this build has not reached.
    if (definition.FeatureScope && !definition.AutoSelect && !definition.ScopeBodies.empty()) {
        auto scoped = FeatureById(definition.ScopeBodies.front());
        auto candidate = scoped ? bodyStore_[scoped->Id()] : nullptr;
        if (candidate && std::find(bodies_.begin(), bodies_.end(), candidate) != bodies_.end())
            body = candidate;
    }
    if (!body && (feature->IsCut() || definition.Merge))
        body = firstBody;
    if (feature->IsCut() && !body)
        return;

    // The prism's extent along the sketch normal, from the sketch plane.
    const double start = definition.StartCondition == kSwStartOffset
                             ? (definition.FlipStartOffset ? -definition.StartOffset : definition.StartOffset)
                             : 0.0;
    // A boss grows along the normal, a cut into the material against it; Reverse turns either.
    const double way = (feature->IsCut() ? -1.0 : 1.0) * (definition.Reverse ? -1.0 : 1.0);
    double bodyLow = 0;
    double bodyHigh = 0;
    const bool throughAll = definition.EndCondition1 == kSwEndThroughAll ||
                            (!definition.SingleDirection && definition.EndCondition2 == kSwEndThroughAll);
    // Through-all takes its length from the body, so a boss with no body to join makes nothing.
    if (throughAll && (!body || !body->Extent(normal, bodyLow, bodyHigh)))
        return;
    const double sketchAt = frame.Distance();
    auto endOf = [&](int endCondition, double depth, double direction) {
        if (endCondition != kSwEndThroughAll)
            return start + direction * depth;
        // The body's extent is measured along the normal in model space, so the sketch plane's own
        // distance comes off. With the sketch at 0.05 and a body from 0 to 0.05, a cut going
        // against the normal ends at 0 - 0.05 = -0.05. A body wholly on the other side leaves the
        // end at `start`.
        const double far = (direction < 0 ? bodyLow : bodyHigh) - sketchAt;
        return direction < 0 ? std::min(start, far) : std::max(start, far);
    };
    double low = start;
    double high = start;
    // With start 0.005, depths 0.01 and 0.02 and `way` 1, the ends are 0.015 and -0.015. A single
    // direction passes `start`, which changes neither bound.
    for (const double end : {endOf(definition.EndCondition1, definition.Depth1, way),
                             definition.SingleDirection ? start : endOf(definition.EndCondition2, definition.Depth2, -way)}) {
        low = std::min(low, end);
        high = std::max(high, end);
    }
    // A prism without thickness stops here, before a body is made or listed for it.
    if (high <= low)
        return;

    if (!body)
        body = BodyOf(feature);
    if (std::find(bodies_.begin(), bodies_.end(), body) == bodies_.end())
        bodies_.push_back(body);
    if (!firstBody)
        firstBody = body;

    std::size_t count = 0;
    // Faces are reused by index, so a face held by a caller stands for the same place on the
    // feature after a rebuild. placeInBody_ is taken before the push and so equals the face's
    // position. The reference is to the face object, so it stays good when faceStore_ grows.
    auto nextFace = [&](SwFaceKind kind) -> SimFace& {
        if (feature->faceStore_.size() <= count)
            feature->faceStore_.push_back(std::make_shared<SimFace>(feature, static_cast<int>(count)));
        const auto& face = feature->faceStore_[count++];
        face->kind_ = kind;
        face->body_ = body;
        face->placeInBody_ = body->faces_.size();
        body->faces_.push_back(face);
        return *face;
    };
    // The caps: the far end along the normal first, each facing away from the prism, both with the
    // one outline.
    const auto& closed = sketch->Contours().ClosedSegments;
    // Holds copies of the segment data, so a sketch edit does not reach the faces until they are
    // built again.
    auto outline = std::make_shared<std::vector<SwSegmentData>>();
    outline->reserve(closed.size());
    for (const std::size_t segment : closed)
        outline->push_back(sketch->Segments()[segment]->Data());
    SimFace& topCap = nextFace(SwFaceKind::Cap);
    SimFace& bottomCap = nextFace(SwFaceKind::Cap);
    topCap.outline_ = outline;
    bottomCap.outline_ = outline;
    for (SimFace* cap : {&topCap, &bottomCap}) {
        const bool top = cap == &topCap;
        cap->planar_ = true;
        cap->normal_ = top ? normal : Scaled(normal, -1.0);
        cap->capPlane_ = std::make_unique<SwFrame>(frame.Shifted(top ? high : low));
    }
    // A side per segment: a line's is planar, facing outward for contours drawn counter-clockwise.
    for (const SwSegmentData& segment : *outline) {
        SimFace& side = nextFace(SwFaceKind::Side);
        side.outline_.reset();
        side.capPlane_.reset();
        // Set on each build, as a reused face may have stood for another kind of segment before.
        side.planar_ = segment.Kind == SwSegmentKind::Line;
        if (side.planar_) {
            const SwVector from = frame.ToModel(segment.Points[0].X, segment.Points[0].Y);
            const SwVector to = frame.ToModel(segment.Points[1].X, segment.Points[1].Y);
            // The edge crossed with the sketch normal points to the right of the drawing
            // direction: (1, 0, 0) x (0, 0, 1) = (0, -1, 0), which is outward for the lower edge
            // of a counter-clockwise rectangle.
            side.normal_ = Normalized(Cross(Sum(to, Scaled(from, -1.0)), normal));
            side.sideDistance_ = Dot(from, side.normal_);
        } else {
            side.normal_ = {0, 0, 0};
            side.sideDistance_ = 0;
        }
    }
    feature->faceCount_ = count;
}

// --- part documents ---

std::vector<std::shared_ptr<IBody2>> SimPartDoc::GetBodies2(int type, bool /*visibleOnly*/)
{
    // Other body types give an empty list, and the visibility flag has no effect.
    if (type != kSwSolidBody)
        return {};
    const auto bodies = Bodies();
    return {bodies.begin(), bodies.end()};
}

bool SimPartDoc::ReorderFeature(const std::string& feature, const std::string& moveAfter)
{
    // Reorder refuses a null on either side, so a lookup that yields null makes this false.
    return Reorder(FindFeature(feature), FindFeature(moveAfter), kSwMoveAfter);
}

}  // namespace sim
