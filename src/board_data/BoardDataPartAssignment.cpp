// The 3D part assignment report: the part each component would get, or the footprints without one, as
// cross-probing rows in the Messages panel; and the assignment of components to rigid-flex board pieces.
#include <exception>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "board_data/BoardDataEngine.h"
#include "board_data/detail/RigidFlexProfile.h"
#include "pcb/BoardIterators.h"
#include "pcb/ComponentOutlines.h"
#include "platform/host/PcbLayers.h"
#include "rtl/Strings.h"
#include "shell_services/GetRegInfoExt.h"

namespace {

constexpr const char* kIncludePathSetting = "PartXrefIncludePath";
constexpr int kRowImageIndex = 106;
constexpr int kMissingPartsImageIndex = 76;
constexpr int kJumpHintImageIndex = 96;
constexpr int kCommentPartSelection = 4;  // part names come from the comment
constexpr double kPieceTolerance = 1000.0;

// Sets the cross-reference path option on for a run and gives the user's setting back (or removes the
// value again when there was none) when the scope ends, also when the run raises.
class ScopedIncludePathOn {
public:
    explicit ScopedIncludePathOn(TGetInfoFromRegistry* aReg) : reg_(aReg)
    {
        if (!reg_)
            return;
        existed_ = reg_->EntryExists(kIncludePathSetting);
        value_ = reg_->GetBooleanFromRegistry(kIncludePathSetting);
        reg_->SetBooleanInRegistry(kIncludePathSetting, true);
    }
    ~ScopedIncludePathOn()
    {
        if (!reg_)
            return;
        try {
            if (existed_)
                reg_->SetBooleanInRegistry(kIncludePathSetting, value_);
            else
                reg_->DeleteEntry(kIncludePathSetting);
        } catch (...) {
            // The store reports its own failures as False; nothing is left to do from a destructor.
        }
    }
    ScopedIncludePathOn(const ScopedIncludePathOn&) = delete;
    ScopedIncludePathOn& operator=(const ScopedIncludePathOn&) = delete;

private:
    TGetInfoFromRegistry* reg_;
    bool existed_ = false;
    bool value_ = false;
};

// "Part" for a part the user has; for a generated part what it will be made from.
std::string modelTypeOf(const TPartPlacementObject& aObj)
{
    if (!aObj.FAutoPart)
        return "Part";
    if (ComponentHasGenericModelBody(aObj.fComp))
        return "Step";
    if (ComponentHasBodies(aObj.fComp))
        return "Bodies";
    return "Auto";
}

// The part file, and the configuration unless it is the default one (an empty one stands for it too).
std::string partTextOf(const TPartPlacementObject& aObj)
{
    if (aObj.FPartConfig.empty() || rtl::UpperCase(aObj.FPartConfig) == "DEFAULT")
        return aObj.FActualPart;
    return aObj.FActualPart + " | " + aObj.FPartConfig;
}

// The component's extent rectangle, read in its own frame, put where the component sits on the board.
void placeOnBoard(const IPCB_Component& aComp, double aXOrigin, double aYOrigin, TBoardOutlineObjectList& aOutline)
{
    const double rotation = aComp.GetState_Rotation();
    if (aComp.GetState_V7Layer() == BottomLayerValue()) {
        // The inverse of the bottom-side reading: turned over, then turned by the rotation.
        aOutline.RotateAroundPoint(180, 0, 0);
        aOutline.Mirror(true, false, false);
    }
    aOutline.RotateAroundPoint(rotation, 0, 0);
    aOutline.AddOffsetToList(aComp.GetState_XLocation() - aXOrigin, aComp.GetState_YLocation() - aYOrigin);
}

}  // namespace

void TCommonPcb3DFormAdV8::Show3dPartAssignment(bool aListMissingParts)
{
    TMessagePanelList rows(fMessagePanelMgr ? fMessagePanelMgr->CommonZoomBorder() : 0);
    {
        const ScopedIncludePathOn includePath(FReg);
        SetupFileNames(false);
        CheckForSelectedComps();
        PrepareGlobalPlacementList(false);
        ScalePlacementList(fTargetAppScaleFactor);
        FPartPlacementList->SortByDesignator();
        if (fIsRigidFlexPcb) {
            PopulateRigidFlexBoardStacks();
            // The pieces come in internal units, as do the outlines the assignment gives the records,
            // whatever the scale of the placement list.
            AssignComponentsToRigidFlexBoards(1.0);
        }

        std::unordered_set<std::string> footprintsListed;
        for (int i = 0; i < FPartPlacementList->Count(); ++i) {
            const auto obj = FPartPlacementList->GetPartObject(i);
            if (!obj->fComp)
                continue;
            if (aListMissingParts) {
                if (obj->FAutoPart && footprintsListed.insert(obj->fFootprint).second)
                    AddPartAssignmentRow(rows, *obj, obj->FPartName, "Part", obj->fFootprint);
            } else {
                AddPartAssignmentRow(rows, *obj, partTextOf(*obj), modelTypeOf(*obj),
                                     FPartSelectionIndex == kCommentPartSelection ? obj->FComment : obj->fFootprint);
            }
        }
    }

    if (rows.Count() > 0) {
        if (fMessagePanelMgr) {
            if (aListMissingParts)
                fMessagePanelMgr->AddEntry("Report", "", kMissingPartsImageIndex,
                                           "Components with no Corresponding 3D Part");
            else
                fMessagePanelMgr->AddEntry("Report", "", kJumpHintImageIndex,
                                           "Double click in the row to Jump to the Component");
            const int header = fMessagePanelMgr->AddEntry(
                "<Des>", "<Model Type>", kRowImageIndex,
                fIsRigidFlexPcb ? "<Part Name> | <Rigid/Flex Board>" : "<Part Name>");
            fMessagePanelMgr->GetObject(header).fDocument =
                FPartSelectionIndex == kCommentPartSelection ? "<Comment>" : "<Footprint>";
            fMessagePanelMgr->AddFromList(rows);
        }
    } else if (aListMissingParts) {
        FStatusReportList->Add("No Components with no corresponding Part");
    } else {
        FErrorReportList->Add("No Parts");
    }
    DisplayReportsInMessagesPanel(FProductName);
}

void TCommonPcb3DFormAdV8::AddPartAssignmentRow(TMessagePanelList& aRows, const TPartPlacementObject& aObj,
                                                const std::string& aPartText, const std::string& aModelType,
                                                const std::string& aDocument) const
{
    const std::string text = fIsRigidFlexPcb ? aPartText + " | " + aObj.fBoardRegion : aPartText;
    const int index = aRows.AddWithPcbObjectZoom(aObj.Des(), aModelType, text, kRowImageIndex, aObj.fComp, -1);
    if (index >= 0)
        aRows.GetObject(index).fDocument = aDocument;
}

void TCommonPcb3DFormAdV8::AssignComponentsToRigidFlexBoards(double aScaleFactor)
{
    const double xOrigin = FBoard ? FBoard->GetState_XOrigin() : 0.0;
    const double yOrigin = FBoard ? FBoard->GetState_YOrigin() : 0.0;
    const int count = FPartPlacementList->Count();
    for (int i = 0; i < count; ++i) {
        const auto obj = FPartPlacementList->GetPartObject(i);
        if (obj->FOutlineList)
            obj->FOutlineList->Clear();
        AddDefaultPartOutline(i);
        if (obj->fComp && obj->FOutlineList)
            placeOnBoard(*obj->fComp, xOrigin, yOrigin, *obj->FOutlineList);
    }

    // A record's box is taken once; a piece whose box lies apart from it cannot touch it, so the
    // clipper is asked only about the pieces round each component.
    using board_data_detail::Box;
    std::vector<Box> boxes(static_cast<std::size_t>(count));
    std::vector<bool> boxed(static_cast<std::size_t>(count), false);
    for (int i = 0; i < count; ++i) {
        const auto& outline = FPartPlacementList->GetPartObject(i)->FOutlineList;
        if (outline && outline->Count() > 0)
            boxed[static_cast<std::size_t>(i)] = board_data_detail::boxOf(*outline, boxes[static_cast<std::size_t>(i)]);
    }

    for (const auto& stack : fRigidFlexBoardStacks) {
        TBoardOutlineObjectList piece;
        piece.SetOwnsObjects(true);
        piece.AddFromList(stack->fPcbProfile);
        piece.ApplyFactor(aScaleFactor);
        if (piece.Count() == 0) {
            FErrorReportList->Add("Board outlines for " + stack->fName + " has no elements");
            continue;
        }
        if (!piece.MakeShapeExt(kPieceTolerance))
            FErrorReportList->Add("Board shape not closed : " + piece.fListName);
        if (!piece.StrokeArcs(kPieceTolerance)) {
            FErrorReportList->Add("Lines to Arcs failed in prep. for Spatial Filter, using bounding rectangle: " +
                                  piece.fListName);
            ReplaceByBoundingRectangle(piece);
        }
        Box pieceBox;
        const bool pieceBoxed = board_data_detail::boxOf(piece, pieceBox);

        for (int i = 0; i < count; ++i) {
            const auto obj = FPartPlacementList->GetPartObject(i);
            if (!obj->FOutlineList || obj->FOutlineList->Count() == 0)
                continue;
            obj->FOutlineList->fListName = obj->Des();
            const std::size_t k = static_cast<std::size_t>(i);
            if (pieceBoxed && boxed[k] && board_data_detail::boxesApart(pieceBox, boxes[k]))
                continue;
            if (ShapesIntersect(piece, *obj->FOutlineList))
                obj->fBoardRegion = piece.fListName;
        }
    }
}

bool TCommonPcb3DFormAdV8::ShapesIntersect(const TBoardOutlineObjectList& aBoard,
                                           const TBoardOutlineObjectList& aCompOutline)
{
    if (!fClipper)
        return false;
    auto board = std::make_shared<TBoardOutlineObjectList>();
    board->SetOwnsObjects(true);
    board->AddFromList(aBoard);
    auto comp = std::make_shared<TBoardOutlineObjectList>();
    comp->SetOwnsObjects(true);
    comp->AddFromList(aCompOutline);
    comp->ConvertRectanglesToLines();
    comp->StrokeArcs(kPieceTolerance);
    TOutlineLists lists;
    lists.Add(board);
    lists.Add(comp);
    try {
        if (!fClipper->ClipWithIntersection(lists))
            return false;
    } catch (const std::exception&) {
        return false;
    }
    for (const auto& shape : lists)
        if (shape->Count() > 0)
            return true;
    return false;
}

void TCommonPcb3DFormAdV8::ReplaceByBoundingRectangle(TBoardOutlineObjectList& aList)
{
    if (aList.Count() == 0)
        return;
    board_data_detail::Box box;
    for (const TOutlineObjectPtr& e : aList) {
        if (e->FElement == etArc || e->FElement == etCircle) {
            box.add(e->FXC - e->FRad, e->FYC - e->FRad);
            box.add(e->FXC + e->FRad, e->FYC + e->FRad);
        } else {
            box.add(e->FX1, e->FY1);
            box.add(e->FX2, e->FY2);
        }
    }
    aList.Clear();
    aList.AddRectangleAsLines(box.xl, box.yl, box.xh, box.yh, 0);
}
