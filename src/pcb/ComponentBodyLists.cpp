/*
 * Reads the component bodies of a layer into outline lists, one per body. The body's contour is
 * copied first, and then its model kind decides what happens: extruded bodies keep the outline,
 * generic ones get a marker in front, and cylinders and spheres are reduced to a single element
 * measured from the outline. One set of names is shared across the whole pass, so that generated
 * identifiers stay distinct, and those names are written back into the bodies.
 */
#include <memory>
#include <string>

#include "pcb/BoardIterators.h"
#include "pcb/ComponentBodies.h"
#include "pcb/PrimitiveReaders.h"
#include "rtl/Paths.h"
#include "shell_services/FileSearch.h"

namespace {

constexpr double kShapeTolerance = 10000;  // 1 mil

TBodyNames NamesOnLayer(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer)
{
    TInterfaceList bodies;
    CollectBodiesOnLayer(board, layer, bodies);
    return BodyIdentifiers(bodies);
}

// The body's identifier, or a generated name written back into the body. A generated name that
// another body of the layer holds would join two bodies to one list, so the number moves on to the
// first one free.
std::string BodyListName(const std::shared_ptr<IPCB_ComponentBody>& body, const char* prefix, int n,
                         TBodyNames* taken)
{
    // An existing identifier is used as it stands and the set is left alone, even if two bodies
    // hold the same one.
    std::string name = body->GetState_Identifier();
    if (!name.empty())
        return name;
    TBodyNames fromBoard;
    if (!taken) {
        fromBoard = NamesOnLayer(body->Board(), body->GetState_V7Layer());
        taken = &fromBoard;
    }
    // The search starts at the body's position and ends because the set is finite. With n = 2 and
    // both BodyExtrude_2 and BodyExtrude_3 taken, the name becomes BodyExtrude_4.
    for (int number = n;; ++number) {
        name = prefix + std::to_string(number);
        if (!taken->contains(name))
            break;
    }
    // Recorded at once, so that the next body named with the same set cannot receive this name
    // again.
    taken->insert(name);
    body->SetState_Identifier(name);
    return name;
}

struct ModelState {
    double rotX = 0, rotY = 0, rotZ = 0;
    TCoord dz = 0;
};

ModelState StateOf(const std::shared_ptr<IPCB_Model>& model)
{
    // Without a model the state stays all zero.
    ModelState s;
    if (model)
        model->GetState(s.rotX, s.rotY, s.rotZ, s.dz);
    return s;
}

double HalfXExtent(const TBoardOutlineObjectList& list)
{
    double xl = 0, yl = 0, xh = 0, yh = 0;
    list.GetBoundingRectangle(xl, yl, xh, yh);
    // Half the width of the bounding rectangle along X: an outline from 100000 to 500000 gives
    // 200000.
    return (xh - xl) / 2;
}

// Replaces the outline by one body element at the centre; its index.
int ReplaceByBodyElement(TBoardOutlineObjectList& list, TElementType kind, double xc, double yc, double radius)
{
    // This discards the outline, so callers must take the centre and radius from it beforehand.
    list.Clear();
    return list.Add(std::make_shared<TOutlineObject>(kind, 0, 0, 0, 0, xc, yc, radius, 0, 0, false));
}

}  // namespace

TBodyNames BodyIdentifiers(const TInterfaceList& bodies)
{
    TBodyNames names;
    for (const auto& item : bodies)
        if (const auto body = std::dynamic_pointer_cast<IPCB_ComponentBody>(item))
            names.insert(body->GetState_Identifier());
    return names;
}

void CollectBodiesOnLayer(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer, TInterfaceList& bodies)
{
    CollectBoardPrimitives(board, bodies, TObjectSet{eComponentBodyObject}, TV6_LayerSet{LayerToV6(layer)});
}

void BodiesOnLayerToOutlineLists(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer, TOutlineLists& lists)
{
    TInterfaceList bodies;
    CollectBodiesOnLayer(board, layer, bodies);
    // Names are gathered before the loop, so a name generated for an early body also avoids an
    // identifier held by a later one.
    TBodyNames taken = BodyIdentifiers(bodies);
    // The position counts every collected item, including those skipped below, so the number in a
    // generated name is the index in the layer's list.
    for (int n = 0; n < static_cast<int>(bodies.size()); ++n) {
        const auto body = std::dynamic_pointer_cast<IPCB_ComponentBody>(bodies[static_cast<std::size_t>(n)]);
        if (!body)
            continue;
        auto list = std::make_shared<TBoardOutlineObjectList>();
        list->SetOwnsObjects(true);
        ContourToOutline(body->MainContour(), *list);
        const auto model = body->Model();
        if (model) {
            // A body with no model, or with a kind not listed here, keeps its plain outline and
            // gets no name from this function.
            switch (model->GetState_ModelType()) {
            case e3DModelType_Extruded:
                AssignExtrudedBodyListData(body, n, *list, &taken);
                list->fOffSet = static_cast<double>(body->GetStandoffHeight());
                break;
            case e3DModelType_Generic:
                GenericBodyToOutline(body, n, *list);
                break;
            case e3DModelType_Cylinder:
                // The result is not needed: on -1 the list still holds the outline and is appended
                // with it, only unnamed.
                CylinderBodyToOutline(body, n, *list, &taken);
                break;
            case e3DModelType_Sphere:
                SphereBodyToOutline(body, n, *list, &taken);
                break;
            }
            AssignBodyHeightAndColour(body, *list);
        }
        if (list->Count() > 0)
            lists.Add(std::move(list));
    }
}

void AssignExtrudedBodyListData(const std::shared_ptr<IPCB_ComponentBody>& body, int n, TBoardOutlineObjectList& list,
                                TBodyNames* taken)
{
    list.fListName = BodyListName(body, kBodyExtrudePrefix, n, taken);
    // The name belongs to the list, but the unique id needs an element to sit on, so an empty
    // outline gets only the name.
    if (list.Count() > 0) {
        TOutlineObject& first = *list.GetRecord(0);
        first.fUniqueId = body->GetState_UniqueId();
        first.FComment = "Extruded";
    }
    list.fReverseExtrudeDir = false;
}

int CylinderBodyToOutline(const std::shared_ptr<IPCB_ComponentBody>& body, int n, TBoardOutlineObjectList& list,
                          TBodyNames* taken)
{
    const ModelState state = StateOf(body->Model());
    double xc = 0, yc = 0, length1 = 0, length2 = 0, angle = 0;
    // Must come before any change to the list, because a failed test has to leave the outline and
    // the name untouched.
    if (!list.RectangleTest(kShapeTolerance, xc, yc, length1, length2, angle))
        return -1;
    const double radius = HalfXExtent(list);
    // The standoff is the gap below the body, so an overall height of 600000 with a standoff of
    // 100000 leaves a cylinder 500000 high.
    const double height = static_cast<double>(body->GetOverallHeight() - body->GetStandoffHeight());
    const int index = ReplaceByBodyElement(list, etCylinder, xc, yc, radius);
    list.GetRecord(index)->fWidthOrHeight = height;
    list.GetRecord(index)->fUniqueId = body->GetState_UniqueId();
    list.fListName = BodyListName(body, kBodyCylinderPrefix, n, taken);
    // Kept in the list so that CreateCylinderBodyFromList can give a new model the same rotations.
    list.fCylRx = state.rotX;
    list.fCylRy = state.rotY;
    list.fCylRz = state.rotZ;
    list.SetAltiumBodyCylinderBasePlaneId(0, true);
    list.fOffSet = static_cast<double>(state.dz);
    return index;
}

int SphereBodyToOutline(const std::shared_ptr<IPCB_ComponentBody>& body, int n, TBoardOutlineObjectList& list,
                        TBodyNames* taken)
{
    double xc = 0, yc = 0, size = 0, angle = 0;
    if (!list.SquareTest(kShapeTolerance, xc, yc, size, angle))
        return -1;
    const double radius = HalfXExtent(list);
    // For a sphere the offset is the model's own vertical offset, not the body's standoff height
    // as for extruded bodies.
    list.fOffSet = static_cast<double>(StateOf(body->Model()).dz);
    const int index = ReplaceByBodyElement(list, etSphere, xc, yc, radius);
    list.GetRecord(index)->fUniqueId = body->GetState_UniqueId();
    list.fListName = BodyListName(body, kBodySpherePrefix, n, taken);
    list.fReverseExtrudeDir = false;
    return index;
}

void GenericBodyToOutline(const std::shared_ptr<IPCB_ComponentBody>& body, int n, TBoardOutlineObjectList& list)
{
    const auto model = body->Model();
    const std::string file = model ? model->GetFileName() : std::string();
    // Body 3 with the model file sot23.step gives "Generic_3_sot23". The position makes names
    // differ when several bodies use one file; unlike the other kinds, this name is not written
    // back into the body.
    list.fListName = "Generic_" + std::to_string(n) + "_" + RemoveFileExtension(rtl::ExtractFileName(file));
    list.fReverseExtrudeDir = false;
    auto marker = std::make_shared<TOutlineObject>();
    marker->FComment = "Generic";
    marker->FFontName = file;
    marker->fUniqueId = body->GetState_UniqueId();
    // The marker carries the full file name and the id. Because it is always added, a generic body
    // gives a list even when its contour is empty.
    list.Insert(0, std::move(marker));
}

void AssignBodyHeightAndColour(const std::shared_ptr<IPCB_ComponentBody>& body, TBoardOutlineObjectList& list)
{
    // The height excludes the standoff, so adding the offset of an extruded body's list gives back
    // the overall height.
    list.fBodyHeight = static_cast<double>(body->GetOverallHeight() - body->GetStandoffHeight());
    list.fOpacity = body->GetBodyOpacity3D();
    list.fColour = body->GetBodyColor3D();
}
