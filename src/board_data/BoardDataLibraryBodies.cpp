// The board data engine on the 3D data of footprints: the 3D model field of board components from the
// part cross-reference file, the bodies of the current library footprint listed and shown, and body
// outline lists written back into the library as new or updated bodies.
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "board_data/BoardDataEngine.h"
#include "pcb/BoardContext.h"
#include "pcb/BoardIterators.h"
#include "pcb/BoardModify.h"
#include "pcb/ComponentBodies.h"
#include "pcb/PrimitiveReaders.h"
#include "platform/host/HostProgress.h"
#include "platform/vcl/Dialogs.h"
#include "rtl/Paths.h"
#include "rtl/Strings.h"

namespace {

// A type outside the four cases leaves the switch and gives an empty text, so callers can join the
// result into a report line without testing it.
std::string modelTypeText(T3DModelType type)
{
    switch (type) {
    case e3DModelType_Extruded: return "Extruded";
    case e3DModelType_Generic: return "Generic";
    case e3DModelType_Cylinder: return "Cylinder";
    case e3DModelType_Sphere: return "Sphere";
    }
    return "";
}

// The host's cavity kind is not one of these; its text stays empty.
std::string regionKindText(TRegionKind kind)
{
    switch (kind) {
    case eRegionKind_Copper: return "Copper";
    case eRegionKind_Cutout: return "Cutout";
    case eRegionKind_NamedRegion: return "Named region";
    case eRegionKind_BoardCutout: return "Board CutOut";
    }
    return "";
}

// Takes a snapshot of the footprint's bodies. Items that fail the cast are dropped, so callers can
// use every pointer in the result without a null test.
std::vector<std::shared_ptr<IPCB_ComponentBody>> bodiesOf(const std::shared_ptr<IPCB_LibComponent>& footprint)
{
    TInterfaceList items;
    CollectLibComponentBodies(footprint, items);
    std::vector<std::shared_ptr<IPCB_ComponentBody>> bodies;
    for (const auto& item : items)
        if (auto body = std::dynamic_pointer_cast<IPCB_ComponentBody>(item))
            bodies.push_back(std::move(body));
    return bodies;
}

// The list must hold at least one element, since element 0 is read unchecked; both callers skip
// empty lists first. The first element speaks for the whole list.
TElementType firstElementKind(const TBoardOutlineObjectList& list) { return list.Get(0)->FElement; }

}  // namespace

void TCommonPcb3DFormAdV8::Load3DModelFieldFromXrefFile()
{
    // A missing file ends the run before any component is touched, and this is tested ahead of the
    // board, so the message appears even when no board is open.
    if (!rtl::FileExists(FPartXrefFilename)) {
        ShowMessage("Part Xref File " + FPartXrefFilename + " does not exist");
        return;
    }
    rtl::TStringList lines;
    lines.LoadFromFile(rtl::ToNativePath(FPartXrefFilename));
    // Footprint names to values, the first line of a name winning as a look-up in the list would.
    std::unordered_map<std::string, std::string> models;
    // Keys are upper-cased here and again at the look-up, so names match whatever their case. With
    // "R0402=a.step" followed by "r0402=b.step", both lines give the key R0402 and a.step stays.
    for (int i = 0; i < lines.Count(); ++i) {
        const std::string name = lines.Names(i);
        if (!name.empty())
            models.try_emplace(rtl::UpperCase(name), lines.ValueFromIndex(i));
    }
    if (!FBoard)
        return;
    TInterfaceList components;
    CollectBoardPrimitives(FBoard, components, TObjectSet{eComponentObject}, BodyLayerSet());
    HostProgressRun progress("Loading 3D Model Fields", components.size());
    for (const auto& item : components) {
        if (const auto comp = std::dynamic_pointer_cast<IPCB_Component>(item)) {
            const auto found = models.find(rtl::UpperCase(comp->GetState_Pattern()));
            // A line with a name but no value, such as "R0402=", leaves the component's present
            // field alone. Because the first line of a name wins, a later line with a value for
            // R0402 does not help either.
            if (found != models.end() && !found->second.empty())
                comp->SetState_DefaultPCB3DModel(found->second);
        }
        // Counts items that failed the cast or found no value too, so that the steps add up to the
        // total given to the progress run.
        progress.Step();
    }
}

// Writes two status lines for each body that has a model and hands its contour on to be shown. The
// generic-model test only decides whether the footprint is reported at all; after that, bodies of
// the other model types are listed as well.
void TCommonPcb3DFormAdV8::LoadStepFileIntoLibComponent(const std::string& /*StepFileName*/)
{
    const auto library = GetActivePcbLibrary();
    // A missing library gives a null footprint, so the single test below covers both cases.
    const auto footprint = library ? library->CurrentComponent() : nullptr;
    if (!footprint || !LibComponentHasGenericModelBody(footprint))
        return;
    const auto board = library->Board();
    // Without a board the origin counts as 0, and contours are then passed on with no shift.
    const double xOrigin = board ? static_cast<double>(board->GetState_XOrigin()) : 0.0;
    const double yOrigin = board ? static_cast<double>(board->GetState_YOrigin()) : 0.0;
    for (const auto& body : bodiesOf(footprint)) {
        // A body without a model is left out entirely: no status lines and no contour.
        const auto model = body->Model();
        if (!model)
            continue;
        FStatusReportList->Add(model->GetFileName() + " | " + (model->GetState_Embedded() ? "Embedded" : "Not_Embedded") +
                               " | " + modelTypeText(model->GetState_ModelType()));
        const auto polygon = body->GeometricPolygon();
        // A body without a polygon is still listed, with 0 as its count.
        FStatusReportList->Add("Body Name : " + body->GetState_Name() + " | " + regionKindText(body->GetState_Kind()) +
                               " | " + rtl::IntToStr(polygon ? polygon->GetState_Count() : 0));
        // The origin is negated to make the contour relative to it: an origin of (1000, 2000) is
        // passed as the offsets -1000 and -2000.
        ShowContourData(body->MainContour(), -xOrigin, -yOrigin);
    }
}

// Pairs the footprint's bodies with the part's outline lists by name. The loop runs over the
// bodies, so a body without a list stays as it is, and a list without a body is ignored rather
// than added.
void TCommonPcb3DFormAdV8::UpdateBodiesInCurrentLibComponent(TPartPlacementObject& aPartObject)
{
    const auto footprint = GetCurrentLibComponent();
    if (!footprint)
        return;
    for (const auto& body : bodiesOf(footprint)) {
        const int index = aPartObject.fBodyOutlines.GetIndexOfListByName(body->GetState_Identifier());
        if (index < 0)
            continue;
        const TBoardOutlineObjectList& list = *aPartObject.fBodyOutlines.Get(index);
        // Keeps firstElementKind from reading an element that is not there; the body then stays
        // unchanged.
        if (list.Count() == 0)
            continue;
        switch (firstElementKind(list)) {
        case etCylinder: UpdateCylinderBodyFromList(body, list); break;
        case etSphere: UpdateSphereBodyFromList(body, list); break;
        // Every kind other than cylinder and sphere is taken as the outline of an extruded body.
        // AddBodiesFromPartObject makes the same choice, so keep the two switches in step.
        default: UpdateExtrudedBodyFromList(body, list); break;
        }
    }
}

// Makes a new library footprint named after the part and fills it with bodies; the footprint that
// was current is not the target.
void TCommonPcb3DFormAdV8::BodiesToCurrentLibComponent(TPartPlacementObject& aPartObject)
{
    const auto library = GetActivePcbLibrary();
    if (!library)
        return;
    const auto footprint = CreateLibComponent();
    if (!footprint)
        return;
    footprint->SetState_Pattern(aPartObject.fFootprint);
    library->RegisterComponent(footprint);
    // The shift is made on the caller's own outline lists, so after this call they hold the moved
    // coordinates. It has to come before the bodies are built from them.
    aPartObject.fBodyOutlines.ApplyOffset(static_cast<double>(footprint->GetState_XLocation()),
                                          static_cast<double>(footprint->GetState_YLocation()));
    {
        // Lives only to the end of this inner block, so the batch is closed before the view is
        // updated below.
        const PcbBatch batch;
        AddBodiesFromPartObject(aPartObject, footprint);
    }
    if (const auto board = library->Board())
        board->ViewManager_FullUpdate();
}

void TCommonPcb3DFormAdV8::AddBodiesFromPartObject(TPartPlacementObject& aPartObject,
                                                   const std::shared_ptr<IPCB_LibComponent>& aLibComp)
{
    // May hold null entries for bodies that could not be created; the reporting loop passes over
    // them.
    std::vector<std::shared_ptr<IPCB_ComponentBody>> made;
    for (int i = 0; i < aPartObject.fBodyOutlines.Count(); ++i) {
        const TBoardOutlineObjectList& list = *aPartObject.fBodyOutlines.Get(i);
        if (list.Count() == 0)
            continue;
        switch (firstElementKind(list)) {
        case etCylinder: made.push_back(CreateCylinderBodyFromList(aLibComp, list)); break;
        case etSphere: made.push_back(CreateSphereBodyFromList(aLibComp, list)); break;
        default: made.push_back(CreateExtrudedBodyFromList(aLibComp, list)); break;
        }
    }
    // Reporting waits until every list has been turned into a body, so the status lines follow the
    // order of the outline lists.
    for (const auto& body : made)
        if (body)
            ReportAddingBody(body);
}

// Adds nothing for a null body or a body without a model.
void TCommonPcb3DFormAdV8::ReportAddingBody(const std::shared_ptr<IPCB_ComponentBody>& b)
{
    const auto model = b ? b->Model() : nullptr;
    if (!model)
        return;
    const T3DModelType type = model->GetState_ModelType();
    // The kind of a generic model is left blank. An extruded body with the identifier B1 gives
    // "Extruded Body added : Id : B1", a generic one the same text without the first word.
    const std::string kind = type == e3DModelType_Generic ? std::string() : modelTypeText(type);
    FStatusReportList->Add(kind + " Body" + " added : " + "Id : " + b->GetState_Identifier());
}

// --- Operations no command reaches ---

std::string TCommonPcb3DFormAdV8::GetActiveComponentInPcbLib()
{
    const auto library = GetActivePcbLibrary();
    const auto footprint = library ? library->CurrentComponent() : nullptr;
    // An empty result can mean no library, no current footprint or a footprint whose name is
    // empty.
    return footprint ? footprint->GetState_Pattern() : std::string();
}

bool TCommonPcb3DFormAdV8::LibComponentHasBodies(const std::shared_ptr<IPCB_LibComponent>& LibComp)
{
    return LibComp && !bodiesOf(LibComp).empty();
}

// Leaves a STEP file name only on the entries that are to be converted: one entry for each
// distinct existing file, which also gets the path of its part. On the others the name is cleared.
void TCommonPcb3DFormAdV8::SetUpForStepToPart(const std::string& aTargetFolderForParts,
                                              const std::string& /*aFolderForExistingStepParts*/)
{
    const std::string folder = rtl::IncludeTrailingPathDelimiter(aTargetFolderForParts);
    // Folder creation reports through the error code instead of throwing. Success is judged by
    // whether the folder is there afterwards, since create_directories also returns false for a
    // folder that existed already.
    std::error_code ec;
    std::filesystem::create_directories(rtl::ToNativePath(folder), ec);
    if (!std::filesystem::is_directory(rtl::ToNativePath(folder), ec)) {
        FErrorReportList->Add("Failed to create Folder for Parts : " + folder);
        return;
    }
    // Comes before the loop, so that the loop works on the place list as this call leaves it.
    AddExistingStepModelsToPlaceList();
    std::unordered_set<std::string> converted;  // STEP files whose first entry has its part already
    for (int i = 0; i < FPartPlacementList->Count(); ++i) {
        const auto entry = FPartPlacementList->GetPartObject(i);
        const std::string stepFile = entry->fStepFileName;
        if (stepFile.empty())
            continue;
        if (!rtl::FileExists(stepFile)) {
            // The message needs both a panel and a component to zoom to. The name is cleared
            // either way, so the entry drops out even when nothing is shown.
            if (fMessagePanelMgr && entry->fComp)
                fMessagePanelMgr->AddWithPcbObjectZoom("Status", "", "Step file does not exist : " + stepFile,
                                                       kStatusLineImageIndex, entry->fComp,
                                                       fMessagePanelMgr->CommonZoomBorder());
            entry->fStepFileName.clear();
            continue;
        }
        // The insertion succeeds only for the first entry with this file name. With "a.step" on
        // two entries, the first gets the target folder plus "a" and FLibPartExt, and the second
        // loses its STEP name.
        if (converted.insert(stepFile).second)
            entry->FActualPart = folder + rtl::ChangeFileExt(rtl::ExtractFileName(stepFile), FLibPartExt);
        else
            entry->fStepFileName.clear();
    }
}

void TCommonPcb3DFormAdV8::GetStepPartList(const std::string& aTargetFolder)
{
    // Unlike SetUpForStepToPart, this does not create the folder; a missing one is reported and no
    // entry is changed.
    if (!rtl::FolderExists(aTargetFolder)) {
        FErrorReportList->Add("Folder for creating Step models does not exist : " + aTargetFolder);
        return;
    }
    const std::string folder = rtl::IncludeTrailingPathDelimiter(aTargetFolder);
    std::unordered_set<std::string> seen;
    HostProgressRun progress("Converting Parts to Step", static_cast<std::size_t>(FPartPlacementList->Count()));
    for (int i = 0; i < FPartPlacementList->Count(); ++i) {
        const auto entry = FPartPlacementList->GetPartObject(i);
        // Stepped ahead of the skips below, so that skipped entries count towards the total as
        // well.
        progress.Step();
        // The insertion must stay last. An automatic part stops the test before it is recorded as
        // seen, so a later entry with the same part file that is not automatic still gets its STEP
        // name.
        if (entry->FAutoPart || entry->FActualPart.empty() || !seen.insert(entry->FActualPart).second)
            continue;
        const std::string stepFile = folder + rtl::ChangeFileExt(rtl::ExtractFileName(entry->FActualPart), FStepFileExt);
        // An existing file is kept: the entry's STEP name is not set here, and only a status line
        // is added.
        if (rtl::FileExists(stepFile))
            FStatusReportList->Add(stepFile + " exists, not saved as Step file");
        else
            entry->fStepFileName = stepFile;
    }
}

void TCommonPcb3DFormAdV8::AddStepModelToPcbLibComponent(const std::shared_ptr<IPCB_LibComponent>& /*aComp*/,
                                                         const std::string& aStepModelFileName,
                                                         bool /*aClassicOrientation*/, double /*aX*/, double /*aY*/,
                                                         double /*aRotation*/, double /*aStepOriginX*/,
                                                         double /*aStepOriginY*/, bool /*aTop*/)
{
    static_cast<void>(rtl::FileExists(aStepModelFileName));
}

void TCommonPcb3DFormAdV8::AddStepModelToCurrentComponent(const std::shared_ptr<IPCB_Library>& aLib)
{
    if (aLib)
        static_cast<void>(aLib->CurrentComponent());
}
