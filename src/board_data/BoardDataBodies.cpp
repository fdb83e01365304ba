// The board data engine's 3D bodies of placement entries: one outline list per body in the
// component's own frame, matching lists merged, and the outlines every auto part is built from.
#include <cmath>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "board_data/BoardDataEngine.h"
#include "board_data/detail/ComponentDesignator.h"
#include "pcb/BoardContext.h"
#include "pcb/BoardIterators.h"
#include "pcb/ComponentBodies.h"
#include "pcb/ComponentOutlines.h"
#include "pcb/LayerPrimitives.h"
#include "pcb/PrimitiveReaders.h"
#include "rtl/Paths.h"
#include "shell_services/FileSearch.h"
#include "shell_services/GetRegInfoExt.h"

namespace {

// Heights and offsets of bodies this close (internal units) count as equal for merging.
constexpr double kBodyMergeTolerance = 100;

// The limit is inclusive: 0 and 100 are near, 0 and 101 are not. Nearness does not carry over,
// since 0 and 200 are both near 100 but not near each other, so the order of the lists can decide
// how they are grouped.
bool Near(double a, double b) { return std::fabs(a - b) <= kBodyMergeTolerance; }

// The list must not be empty. JoinsInto checks its second list, and MergeMatchingBodyLists checks
// the first before it asks.
TElementType FirstKind(const TBoardOutlineObjectList& list) { return list.GetRecord(0)->FElement; }

bool IsSolidOfRevolution(TElementType kind) { return kind == etCylinder || kind == etSphere; }

// Height and offset may differ a little, but colour and opacity must be exactly equal, because a
// merged list carries one value of each for all its contours.
bool SameLook(const TBoardOutlineObjectList& a, const TBoardOutlineObjectList& b)
{
    return Near(a.fBodyHeight, b.fBodyHeight) && Near(a.fOffSet, b.fOffSet) && a.fColour == b.fColour &&
           a.fOpacity == b.fOpacity;
}

// Extruded contours join others of the same look. Cylinders also need nearly equal fCylRx, fCylRy
// and fCylRz, as the list has one set of them. A sphere joins nothing, not even an equal sphere.
// Names and layers are not compared.
bool JoinsInto(const TBoardOutlineObjectList& merged, const TBoardOutlineObjectList& other)
{
    if (other.Count() == 0)
        return false;
    const TElementType kind = FirstKind(merged);
    const TElementType otherKind = FirstKind(other);
    if (!IsSolidOfRevolution(kind))
        return !IsSolidOfRevolution(otherKind) && SameLook(merged, other);
    if (kind == etCylinder)
        return otherKind == etCylinder && SameLook(merged, other) && Near(merged.fCylRx, other.fCylRx) &&
               Near(merged.fCylRy, other.fCylRy) && Near(merged.fCylRz, other.fCylRz);
    return false;
}

}  // namespace

bool ComponentHasBodies(const std::shared_ptr<IPCB_Component>& Comp)
{
    if (!Comp)
        return false;
    TInterfaceList bodies;
    CollectComponentBodies(Comp, bodies);
    return !bodies.empty();
}

// Takes the first list, draws in the later ones that match it, and repeats until none is left.
// Heights 1000, 5000 and 1050 with otherwise equal looks give two lists: the first and third
// together, then the second. Groups keep the order of their first members, and an empty list
// passes through as it is.
void MergeMatchingBodyLists(TListOfOutlines& BodyList)
{
    std::vector<TBoardOutlineObjectListPtr> result;
    while (BodyList.Count() > 0) {
        auto merged = std::make_shared<TBoardOutlineObjectList>();
        merged->SetOwnsObjects(true);
        merged->AddFromList(*BodyList.GetRecord(0));
        // The list is copied before this, as its record must not be used once deleted.
        BodyList.Delete(0);
        if (merged->Count() > 0) {
            std::vector<int> joined;
            for (int i = 0; i < BodyList.Count(); ++i) {
                if (JoinsInto(*merged, *BodyList.GetRecord(i))) {
                    merged->AddDataFromList(*BodyList.GetRecord(i));
                    joined.push_back(i);
                }
            }
            // Deletes from the back so that the remaining indices stay valid. With 0 and 2 joined,
            // deleting 0 first would move the other to 1, and index 2 would then hit the wrong
            // list or none.
            for (auto it = joined.rbegin(); it != joined.rend(); ++it)
                BodyList.Delete(*it);
        }
        result.push_back(std::move(merged));
    }
    for (auto& list : result)
        BodyList.Add(std::move(list));
}

// The first character of the designator is the key, so R1 and R12 share a colour. The user's
// colour list is asked first, then the defaults; an empty designator or an unreadable colour gives
// red.
rtl::TColor TCommonPcb3DFormAdV8::GetAutoPartColourFromDes(const std::string& aDes)
{
    if (aDes.empty())
        return rtl::clRed;
    const std::string key = aDes.substr(0, 1);
    std::string colour = GetColourListValue(key);
    if (colour.empty())
        colour = GetDefaultColourString(key);
    return ColourFromString(colour);
}

// Adds the outlines in the coordinates the bodies have; the callers move them to the component or
// library origin. A null Comp stands for a library footprint and is treated as unrotated and on
// the top side. If several bodies have generic models, StepFileName ends with the last one's file.
void TCommonPcb3DFormAdV8::BodiesToOutlineList(const std::shared_ptr<IPCB_Component>& Comp, const TInterfaceList& List,
                                               TListOfOutlines& BodyList, std::string& StepFileName)
{
    const double rotation = Comp ? Comp->GetState_Rotation() : 0.0;
    const bool top = !Comp || Comp->GetState_V7Layer() != BottomLayerValue();
    // Generated names avoid the identifiers the bodies hold, so that no two bodies end with one name.
    TBodyNames taken = BodyIdentifiers(List);
    TBoardOutlineObjectList work;
    work.SetOwnsObjects(true);
    for (int n = 0; n < static_cast<int>(List.size()); ++n) {
        const auto body = std::dynamic_pointer_cast<IPCB_ComponentBody>(List[static_cast<std::size_t>(n)]);
        if (!body)
            continue;
        work.Clear();
        // One work list serves all bodies. Clearing takes out the objects, and the properties of a
        // fresh list then replace those of the last body, so that its name or cylinder axis is not
        // passed on.
        work.AddListProperties(TBoardOutlineObjectList());
        ContourToOutline(body->MainContour(), work);
        bool revolved = false;
        const auto model = body->Model();
        if (work.Count() > 0) {
            work.fLayerName = GetCurrentBoardLayerName(body->GetState_V7Layer());
            // A body without a model is handled as extruded.
            switch (model ? model->GetState_ModelType() : e3DModelType_Extruded) {
            case e3DModelType_Extruded:
                AssignExtrudedBodyListData(body, n, work, &taken);
                break;
            case e3DModelType_Generic:
                StepFileName = model->GetFileName();
                // The body's index keeps names apart when two bodies use the same model file: body
                // 2 with conn.step becomes Generic_2_conn.
                work.fListName =
                    "Generic_" + std::to_string(n) + "_" + RemoveFileExtension(rtl::ExtractFileName(StepFileName));
                work.fReverseExtrudeDir = false;
                break;
            case e3DModelType_Cylinder:
                // A negative result means no cylinder was made; the body then gets the plain
                // standoff as its offset, like an extruded one.
                if (CylinderBodyToOutline(body, n, work, &taken) >= 0) {
                    work.SetAltiumBodyCylinderBasePlaneId(rotation, top);
                    revolved = true;
                }
                break;
            case e3DModelType_Sphere:
                revolved = SphereBodyToOutline(body, n, work, &taken) >= 0;
                break;
            }
        }
        // A cylinder or sphere that was made keeps the offset it already has, which the standoff
        // would overwrite.
        if (!revolved)
            work.fOffSet = static_cast<double>(body->GetStandoffHeight());
        AssignBodyHeightAndColour(body, work);
        BodyList.AddSingleList(work);
    }
}

void TCommonPcb3DFormAdV8::GetComponentBodyData(const std::shared_ptr<IPCB_Component>& Comp,
                                                TListOfOutlines& BodyList, std::string& StepFileName)
{
    if (!Comp)
        return;
    TInterfaceList bodies;
    CollectComponentBodies(Comp, bodies);
    // Lists the caller already had in BodyList are not moved or renamed, only those added from
    // here on. The sorting and merging at the end do cover the whole of BodyList.
    const int first = BodyList.Count();
    BodiesToOutlineList(Comp, bodies, BodyList, StepFileName);
    const double x = static_cast<double>(Comp->GetState_XLocation());
    const double y = static_cast<double>(Comp->GetState_YLocation());
    const double rotation = Comp->GetState_Rotation();
    const bool bottom = Comp->GetState_V7Layer() == BottomLayerValue();
    const std::string attribute = "Created from : " + board_data_detail::designatorText(Comp);
    for (int i = first; i < BodyList.Count(); ++i) {
        TBoardOutlineObjectList& list = *BodyList.GetRecord(i);
        list.fAttributeName = attribute;
        // The shift must come before the turn, which is about 0,0. For a top part at 1000,2000
        // turned by 90 degrees, the point 1000,2500 becomes 0,500 and then 500,0, taking positive
        // angles as counter-clockwise.
        list.AddOffsetToList(-x, -y);
        if (bottom)
            list.TransformFromBottom(rotation, 0, 0);
        else
            list.RotateAroundPoint(-rotation, 0, 0);
    }
    // Done before merging, because the merge keeps the first list at the front.
    BodyList.MoveLargestShapeToStart();
    if (BodyList.Count() > 0)
        MergeMatchingBodyLists(BodyList);
}

// A footprint in its library has no placement to undo, so moving by the library board's origin is
// enough. The shift acts on all of fBodyOutlines, so the entry should come in without body
// outlines.
void TCommonPcb3DFormAdV8::GetPcbLibComponentBodyData(TPartPlacementObject& aPartObject)
{
    const auto library = GetActivePcbLibrary();
    const auto footprint = library ? library->CurrentComponent() : nullptr;
    if (!footprint)
        return;
    aPartObject.FPackageName = footprint->GetState_Pattern();
    TInterfaceList bodies;
    CollectLibComponentBodies(footprint, bodies);
    TListOfOutlines lists;
    std::string stepFileName;
    BodiesToOutlineList(nullptr, bodies, lists, stepFileName);
    aPartObject.fBodyOutlines.AddFromList(lists);
    if (const auto board = library->Board())
        aPartObject.fBodyOutlines.ApplyOffset(-static_cast<double>(board->GetState_XOrigin()),
                                              -static_cast<double>(board->GetState_YOrigin()));
    if (aPartObject.fBodyOutlines.Count() > 0) {
        aPartObject.fBodyOutlines.MoveLargestShapeToStart();
        MergeMatchingBodyLists(aPartObject.fBodyOutlines);
    }
}

// False tells AddOutlinesToAutoParts to take the component's own outline instead. That happens
// when the entry has no component, the component has no bodies, or the use of bodies is switched
// off. An earlier step file name is kept unless a generic body brings a new one.
bool TCommonPcb3DFormAdV8::AddBodyDataToPartObject(int aIndex)
{
    const auto entry = FPartPlacementList->GetPartObject(aIndex);
    if (!entry->fComp || !ComponentHasBodies(entry->fComp) || !fUseBodiesForAutoParts)
        return false;
    TListOfOutlines lists;
    std::string stepFileName;
    GetComponentBodyData(entry->fComp, lists, stepFileName);
    if (lists.Count() == 0)
        return false;
    if (!stepFileName.empty())
        entry->fStepFileName = stepFileName;
    for (const auto& list : lists)
        if (list->Count() > 0)
            entry->fBodyOutlines.AddSingleList(*list);
    return true;
}

// The last resort, a rectangle around the component, used only while FOutlineList is missing or
// empty. Body outlines are not looked at, so a part with bodies can get the rectangle as well.
void TCommonPcb3DFormAdV8::AddDefaultPartOutline(int aIndex)
{
    const auto entry = FPartPlacementList->GetPartObject(aIndex);
    if ((entry->FOutlineList && entry->FOutlineList->Count() > 0) || !entry->fComp)
        return;
    TBoardOutlineObjectList rectangle;
    rectangle.SetOwnsObjects(true);
    GetComponentExtentRectangle(entry->fComp, rectangle);
    if (rectangle.Count() == 0)
        return;
    if (!entry->FOutlineList)
        entry->FOutlineList = std::make_shared<TBoardOutlineObjectList>();
    TBoardOutlineObjectList& outline = *entry->FOutlineList;
    outline.AddFromList(rectangle);
    outline.fListName = "PartOutline";
    outline.fOffSet = 0;
    outline.fReverseExtrudeDir = false;
    outline.fColour = GetAutoPartColourFromDes(entry->Des());
    // A failure to read the height is reported, and the part keeps its outline with the height it
    // had. The attribute below is guarded on its own, so one failure does not cost the other
    // value.
    try {
        outline.fBodyHeight = static_cast<double>(entry->fComp->GetState_Height());
    } catch (const std::exception& e) {
        FErrorReportList->Add("Exception assigning height value for : " + entry->Des() + " | " + e.what());
    }
    try {
        outline.fAttributeName = "Created from : " + board_data_detail::designatorText(entry->fComp);
    } catch (const std::exception& e) {
        FErrorReportList->Add("Exception assigning attribute data for : " + entry->Des() + " | " + e.what() + " | " +
                              outline.fAttributeName);
    }
}

void TCommonPcb3DFormAdV8::AddOutlinesToAutoParts()
{
    for (int i = 0; i < FPartPlacementList->Count(); ++i) {
        if (!FPartPlacementList->GetPartObject(i)->FAutoPart)
            continue;
        // The component outline is tried only if no bodies were taken. The default outline comes
        // last, since it depends on whether FOutlineList is still empty.
        if (!AddBodyDataToPartObject(i))
            AddAltiumComponentOutlineToPlaceList(i);
        AddDefaultPartOutline(i);
    }
}
