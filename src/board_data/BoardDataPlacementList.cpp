// The run's placement list: the choice of components, one entry per component filled from the board,
// the completing steps (part names, auto parts, outlines, STEP models, parameter data) and the scaling
// to the target's units.
#include <exception>
#include <memory>
#include <string>
#include <unordered_set>

#include "board_data/BoardDataEngine.h"
#include "board_data/detail/ComponentDesignator.h"
#include "pcb/BoardIterators.h"
#include "pcb/ComponentOutlines.h"
#include "rtl/Strings.h"
#include "shell_services/GetRegInfoExt.h"

namespace {

using board_data_detail::designatorText;

// Holds the designators ticked for export as one comma-separated string, which
// GetComponentsToProcess splits and matches.
constexpr const char* kCheckedComponentsSetting = "CheckedComponentsOnPanel";
constexpr const char* kXprobeClass = "Xprobe";
constexpr int kXprobeImageIndex = 175;
// The height given to a component whose height is 0: 10 mil.
constexpr double kDefaultComponentHeight = 100000.0;

// A component without a comment text object gives an empty string instead of a null dereference.
std::string textOf(const std::shared_ptr<IPCB_Text>& text) { return text ? text->GetState_Text() : std::string(); }

// The attribute name of a component, given a test of the names already in use; a duplicate is reported.
template <class NameInUse>
std::string uniqueAttributeName(const std::shared_ptr<IPCB_Component>& comp, NameInUse nameInUse,
                                TMessagePanelList* messages)
{
    const std::string des = designatorText(comp);
    const std::string base = TCommonPcb3DFormAdV8::GetComponentUniqueName(comp);
    // The plain name is kept when it is free. If another component already took "ABC", a component
    // U5 gets "ABC_U5".
    if (!nameInUse(base))
        return base;
    // The message panel is optional: without one the name still gets its suffix and the duplicate
    // goes unreported.
    if (messages)
        messages->AddWithPcbObjectZoom(kXprobeClass, "", "Duplicate Unique ID for : " + des, kXprobeImageIndex, comp,
                                       messages->CommonZoomBorder());
    return base + "_" + des;
}

}  // namespace

// Rebuilds the list from scratch: old entries go, SetupPlacementList makes one entry per chosen
// component, and the full form then completes them. The lightweight form skips the completing
// steps, so its entries keep their rotations as read and their positions as board coordinates
// without the origin taken off.
void TCommonPcb3DFormAdV8::PrepareGlobalPlacementList(bool aLightWeight)
{
    FPartPlacementList->FreeObjectsInList();
    SetupPlacementList();
    if (!aLightWeight)
        PopulatePartPlacementList();
}

// Only reports. The components named here are kept out of the list separately, by DoPlaceCheck,
// which refuses an empty footprint name.
void TCommonPcb3DFormAdV8::CheckForMissingFootprints()
{
    rtl::TStringList missing;
    ListComponentsWithoutFootprint(FBoard, missing);
    if (missing.Empty())
        return;
    FErrorReportList->Add("These Components Have Missing Footprints: ");
    FErrorReportList->AddStrings(missing);
}

// Appends the chosen components to aList. Ticked designators take precedence over
// FExportAllComponents, and a component selected in the PCB is taken in either case: with "U1,U2"
// ticked and R7 selected, all three are taken. With nothing ticked and FExportAllComponents off,
// only the selection counts.
void TCommonPcb3DFormAdV8::GetComponentsToProcess(TInterfaceList& aList)
{
    if (!FBoard)
        return;
    TInterfaceList components;
    CollectBoardPrimitives(FBoard, components, TObjectSet{eComponentObject},
                           TV6_LayerSet::Range(eV6_TopLayer, eV6_ViaHoleLayer));
    rtl::TStringList checkedList;
    if (FReg)
        checkedList.SetCommaText(FReg->GetStringFromRegistry(kCheckedComponentsSetting));
    // Both sides of the comparison are upper-cased, so a stored "u1" matches the designator "U1".
    std::unordered_set<std::string> checked;
    for (const std::string& des : checkedList)
        checked.insert(rtl::UpperCase(des));

    for (const auto& item : components) {
        const auto comp = std::dynamic_pointer_cast<IPCB_Component>(item);
        // Also drops an item whose cast gave null, so the calls on comp below are valid.
        if (!DoPlaceCheck(comp))
            continue;
        bool taken = false;
        if (checked.empty() && FExportAllComponents)
            taken = true;
        else if (!checked.empty() && checked.count(rtl::UpperCase(designatorText(comp))) > 0)
            taken = true;
        else
            taken = comp->GetState_Selected();
        if (taken)
            aList.push_back(comp);
    }
}

// Applies the same naming rule as SetupPlacementList, but tests the name against the current list
// through AttributeNameExists instead of a prepared set.
std::string TCommonPcb3DFormAdV8::GetUniqueAttributeName(const std::shared_ptr<IPCB_Component>& Comp)
{
    return uniqueAttributeName(
        Comp, [this](const std::string& name) { return FPartPlacementList->AttributeNameExists(name); },
        fMessagePanelMgr.get());
}

void TCommonPcb3DFormAdV8::SetupPlacementList()
{
    if (FPartSelectionIndex == 1 || FPartSelectionIndex == 4)
        GetFpXrefList();
    CheckForMissingFootprints();
    TInterfaceList components;
    GetComponentsToProcess(components);

    // The attribute names in use, kept while the list grows so that each new name is one look-up
    // rather than a walk of the list.
    std::unordered_set<std::string> attributeNames;
    // Names of entries already in the list count as taken too, should the list not be empty on
    // entry.
    for (const auto& record : *FPartPlacementList)
        attributeNames.insert(record->FAttributeName);
    const auto nameInUse = [&attributeNames](const std::string& name) { return attributeNames.count(name) > 0; };

    for (const auto& item : components) {
        const auto comp = std::dynamic_pointer_cast<IPCB_Component>(item);
        const std::string des = designatorText(comp);
        const std::string footprint = comp->GetState_Pattern();
        // Any layer other than the bottom one counts as the top side.
        const bool top = comp->GetState_V7Layer() != BottomLayerValue();
        auto entry = std::make_shared<TPartPlacementObject>(
            des, footprint, textOf(comp->Comment()), static_cast<double>(comp->GetState_XLocation()),
            static_cast<double>(comp->GetState_YLocation()), comp->GetState_Rotation(), top);
        // The entry joins the list before it is filled. If a later step throws, the error is
        // reported, the partly filled entry stays and the loop goes on, so code walking the list
        // must allow for an entry whose fComp was not set.
        FPartPlacementList->Add(entry);
        try {
            entry->InitObject();
            entry->fFootprint = footprint;
            entry->fComp = comp;
            ConstructPartNameDataExt(comp, entry->FPartFolder, entry->FPartName, entry->FPartExt, entry->FPartConfig);
            entry->FPdmKey = comp->GetState_SourceLibReference();
            entry->FAttributeName = uniqueAttributeName(comp, nameInUse, fMessagePanelMgr.get());
            // Recorded at once so that the next component sees it: if R1 and R2 share the base
            // name "A", they become "A" and "A_R2".
            attributeNames.insert(entry->FAttributeName);
            const double height = static_cast<double>(comp->GetState_Height());
            entry->FHeight = height == 0 ? kDefaultComponentHeight : height;
            entry->fUniqueId = comp->GetState_SourceUniqueId();
            entry->fPartColour = GetAutoPartColourFromDes(des);
            // Bottom-side parts sit one board thickness below zero, so the thickness must have
            // been set, as PrepareFor3dExport does, before the list is built.
            if (!top)
                entry->FZ = -fBoardThicknessInPcbUnits;
        } catch (const std::exception& e) {
            FErrorReportList->Add("Exception adding entry to place list : " + des + " | " + e.what());
        }
    }
}

// Completes the entries SetupPlacementList made. The order matters: part data from the schematic
// comes before the automatic parts are assigned, and the steps after the offset work on positions
// relative to the board origin.
void TCommonPcb3DFormAdV8::PopulatePartPlacementList()
{
    FPartPlacementList->NormaliseRotations();
    if (FPartSelectionIndex == 0)
        GetPartDataFromSchematicParameters(true);
    else if (FPartSelectionIndex == 5)
        GetPartDataFromSchematicParameters(false);
    AssignAutoParts();
    // Subtracts the board origin: an entry at X 5000 with the origin at 2000 moves to 3000.
    // Entries added after this point are not shifted by it.
    if (FBoard)
        FPartPlacementList->ApplyOffset(-static_cast<double>(FBoard->GetState_XOrigin()),
                                        -static_cast<double>(FBoard->GetState_YOrigin()));
    AddAutoPartsToPlacementList(false);
    AddExistingPartsToPlacementList();
    AddOutlinesToAutoParts();
    if (fCreatePartsFromEmbeddedStepModels)
        AddStepModelsToPlaceList();
    if (FPdmSupport)
        GetParameterData();
}

// Changes the entries and their body outlines in place, so a second call on the same list would
// compound the factor.
void TCommonPcb3DFormAdV8::ScalePlacementList(double aFactor)
{
    FPartPlacementList->ApplyFactorToObjects(aFactor);
    FPartPlacementList->ApplyScaleFactorToBodyOutlines(aFactor);
}
