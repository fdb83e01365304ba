/*
 * Finds the up- or down-facing faces of a body, creates named reference planes from them and looks
 * up or classifies existing planes. A new plane depends on the selection: the top face is selected
 * first, and the model then builds the plane from it. Face normals and plane rotations are
 * compared exactly, so a direction that is off by a rounding error does not match.
 */
#include "solidworks/SwRefPlanes.h"

#include <array>
#include <utility>

#include "platform/vcl/Dialogs.h"
#include "rtl/Strings.h"
#include "solidworks/SwDocuments.h"
#include "solidworks/SwFeatureByName.h"

namespace {

using Normal = std::vector<double>;

// The direction a face must face: up or down in the orientation.
Normal wantedNormal(bool up, bool frontOrientation)
{
    // Down gives {0, 0, -1} in the front orientation and {0, -1, 0} in the top orientation.
    const double sign = up ? 1.0 : -1.0;
    return frontOrientation ? Normal{0, 0, sign} : Normal{0, sign, 0};
}

// The body's faces by its late-bound walk: the count, the first face, then each next one.
std::vector<std::shared_ptr<IFace2>> bodyFaces(const std::shared_ptr<IBody2>& body)
{
    std::vector<std::shared_ptr<IFace2>> faces;
    const int count = body->GetFaceCount();
    auto face = count > 0 ? body->GetFirstFace() : nullptr;
    // The count limits the walk even if the chain of faces goes on, and a null face ends it early.
    for (int step = 0; step < count && face; ++step) {
        faces.push_back(face);
        face = face->GetNextFace();
    }
    return faces;
}

// Exact comparison of three elements of a plane transform with the values, element by element.
bool rotationMatches(const std::vector<double>& transform, std::array<std::pair<std::size_t, double>, 3> wanted)
{
    // Nine rotation entries are needed for the indexes used by the callers, so an empty or short
    // transform matches no plane.
    if (transform.size() < 9)
        return false;
    for (const auto& [index, value] : wanted) {
        if (transform[index] != value)
            return false;
    }
    return true;
}

}  // namespace

// The output changes only when a first face is found. Callers start with a null body, so that null
// means none was read.
void GetFeatureBody(const std::shared_ptr<IFeature>& feature, std::shared_ptr<IBody2>& body)
{
    if (!feature)
        return;
    try {
        if (feature->GetFaceCount() < 1)
            return;
        const auto faces = feature->GetFaces();
        if (!faces.empty() && faces.front())
            body = faces.front()->GetBody();
    } catch (const std::exception&) {
        // the body stays as it was
    }
}

void GetTopFaceOfFeatureBody(const std::shared_ptr<IFeature>& feature, bool frontOrientation,
                             std::shared_ptr<IFace2>& face)
{
    std::shared_ptr<IBody2> body;
    GetFeatureBody(feature, body);
    if (!body)
        return;
    const Normal up = wantedNormal(true, frontOrientation);
    for (const auto& candidate : bodyFaces(body)) {
        // All three numbers must be equal: {0, 0, 1} matches in the front orientation, {0, 0,
        // 0.999999} does not. The first match in the body's face order is taken, and without one
        // the face stays as it was.
        if (candidate->Normal() == up) {
            face = candidate;
            return;
        }
    }
}

bool SelectTopOrBottomFace(bool top, bool frontOrientation, const std::shared_ptr<IBody2>& body)
{
    if (!body)
        return false;
    std::vector<std::shared_ptr<IFace2>> faces;
    try {
        faces = bodyFaces(body);
    } catch (const std::exception&) {
        // After the message the list is still empty, so the search below finds nothing and the
        // result is false.
        MessageDlg("Problem getting Faces for " + body->Name(), mtError, MsgButton(mbOK));
    }
    const Normal wanted = wantedNormal(top, frontOrientation);
    for (const auto& face : faces) {
        Normal normal;
        try {
            normal = face->Normal();
        } catch (const std::exception&) {
            MessageDlg("Problem getting Face Normal for " + body->Name(), mtError, MsgButton(mbOK));
            // One unreadable face does not end the search; the next ones are still tried.
            continue;
        }
        if (normal == wanted)
            return face->Select4(false, nullptr);
    }
    return false;
}

void CreateOffsetRefPlane(const std::shared_ptr<IModelDoc2>& model, const std::shared_ptr<IBody2>& body,
                          const std::string& name, std::shared_ptr<IFeature>& plane, bool hide, bool frontOrientation,
                          double offset, const std::string& description)
{
    plane.reset();
    // The order matters: the name is checked before a face is selected, so an existing name leaves
    // the selection alone. The face selected by the last test is the reference for the new plane.
    if (!model || FeatureNameExists(model, name) || !SelectTopOrBottomFace(true, frontOrientation, body))
        return;
    auto made = std::dynamic_pointer_cast<IFeature>(model->CreatePlaneAtOffset3(offset, true, true));
    if (!made)
        return;
    made->SetName(name);
    made->SetDescription(description);
    plane = made;
    // BlankRefGeom hides what is selected, so the plane replaces the face in the selection first.
    // If that fails, the plane stays visible.
    if (hide && made->Select2(false, 0))
        model->BlankRefGeom();
}

void GetRefPlaneByName(const std::shared_ptr<IModelDoc2>& model, const std::string& name,
                       std::shared_ptr<IFeature>& plane)
{
    plane.reset();
    SwRefPlaneList planes;
    GetRefPlaneFeatureList(model, planes);
    for (const auto& candidate : planes) {
        auto feature = std::dynamic_pointer_cast<IFeature>(candidate);
        // Letter case does not matter here, and the first plane with the name wins.
        if (feature && rtl::SameText(feature->Name(), name)) {
            plane = feature;
            return;
        }
    }
}

void GetRefPlaneFeatureList(const std::shared_ptr<IModelDoc2>& model, SwRefPlaneList& list)
{
    SwFeatureList planes;
    CollectFeaturesOfType(model, kSwRefPlaneFeatureTypeName, planes);
    for (const auto& feature : planes) {
        // A feature whose specific object is not a reference plane is skipped. Planes are
        // appended, so the caller's earlier entries remain.
        if (auto plane = std::dynamic_pointer_cast<IRefPlane>(feature->GetSpecificFeature2()))
            list.push_back(plane);
    }
}

void GetRefPlaneList(const std::shared_ptr<IModelDoc2>& model, SwRefPlaneList& list)
{
    GetRefPlaneFeatureList(model, list);
}

bool IsXYPlaneTransform(const std::vector<double>& transform)
{
    // In a rotation matrix each row has length 1, so three ones on the diagonal force the other
    // entries to 0, which is the identity.
    return rotationMatches(transform, {{{0, 1.0}, {4, 1.0}, {8, 1.0}}});
}

bool IsXZPlaneTransform(const std::vector<double>& transform)
{
    // The rows are (1, 0, 0), (0, 0, -1) and (0, 1, 0): the third axis lies along +Y.
    return rotationMatches(transform, {{{0, 1.0}, {5, -1.0}, {7, 1.0}}});
}

bool IsYZPlaneTransform(const std::vector<double>& transform)
{
    // The rows are (0, 0, -1), (0, 1, 0) and (1, 0, 0): the third axis lies along +X.
    return rotationMatches(transform, {{{2, -1.0}, {4, 1.0}, {6, 1.0}}});
}
