// The board data engine's STEP models of placement entries: which components carry one, the model's
// offsets and rotations as the top side sees the unturned component, STEP files written from the
// PCB, and the STEP data of the auto parts of the placement list.
#include <cmath>
#include <exception>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "board_data/BoardDataEngine.h"
#include "board_data/detail/ComponentDesignator.h"
#include "board_data/detail/ComponentPose.h"
#include "board_data/detail/CreateFolder.h"
#include "pcb/BoardIterators.h"
#include "platform/host/HostProgress.h"
#include "rtl/Paths.h"
#include "rtl/ScopeGuard.h"
#include "rtl/Strings.h"
#include "rtl/TextFile.h"
#include "shell_services/Utilities.h"

namespace {

// Model rotations this close to a full turn are no rotation.
constexpr double kFullTurnTolerance = 0.2;

// Only values near +360 are folded: 359.9 becomes 0, while 0.1, 359.5 and -360 are returned
// unchanged.
double WithoutFullTurn(double rotation)
{
    return std::fabs(rotation - 360) <= kFullTurnTolerance ? 0.0 : rotation;
}

void RemoveQuietly(const std::filesystem::path& path)
{
    // The overload with an error code does not throw on a failed removal. That matters because
    // this runs inside a catch block and from a scope guard, where a second exception would hide
    // the first or end the program.
    std::error_code ec;
    std::filesystem::remove(path, ec);
}

// A name beside the target that nothing holds yet, so that only this export can fill it.
std::filesystem::path FreshSibling(const std::filesystem::path& target)
{
    // Seeded once and shared by all calls. For "part.step" the candidate is ".part.step.tmp"
    // followed by a random number. It lies in the target's own folder, so the later rename does
    // not have to cross file systems.
    static std::mt19937_64 numbers{std::random_device{}()};
    for (;;) {
        auto candidate = target.parent_path() / ("." + target.filename().string() + ".tmp" + std::to_string(numbers()));
        if (!rtl::EntryExists(candidate))
            return candidate;
    }
}

// The model file name of the component's last generic body that names one; empty without.
std::string LastStepModelName(const std::shared_ptr<IPCB_Component>& comp)
{
    // Each match overwrites the one before, so the last body wins here, whereas
    // GetGenericModelBodyFromBodies returns the first.
    std::string name;
    if (!comp)
        return name;
    TInterfaceList bodies;
    CollectComponentBodies(comp, bodies);
    for (const auto& item : bodies) {
        // The cast may give null. IsGenericModelBody is the only guard, both for that and for the
        // model dereferenced after it.
        const auto body = std::dynamic_pointer_cast<IPCB_ComponentBody>(item);
        if (IsGenericModelBody(body) && !body->Model()->GetFileName().empty())
            name = body->Model()->GetFileName();
    }
    return name;
}

}  // namespace

bool TCommonPcb3DFormAdV8::ComponentHasStepModel(const std::shared_ptr<IPCB_Component>& Comp)
{
    return Comp && ComponentHasGenericModelBody(Comp);
}

std::shared_ptr<IPCB_ComponentBody> TCommonPcb3DFormAdV8::GetGenericModelBodyFromBodies(
    const std::shared_ptr<IPCB_Component>& aComponent, const std::shared_ptr<IPCB_LibComponent>& aLibComponent)
{
    // The library component is looked at only when there is no placed component. With neither, the
    // list stays empty and the result is null.
    TInterfaceList bodies;
    if (aComponent)
        CollectComponentBodies(aComponent, bodies);
    else if (aLibComponent)
        CollectLibComponentBodies(aLibComponent, bodies);
    for (const auto& item : bodies)
        if (auto body = std::dynamic_pointer_cast<IPCB_ComponentBody>(item); IsGenericModelBody(body))
            return body;
    return nullptr;
}

bool TCommonPcb3DFormAdV8::StepModelFromBodyToFile(const std::shared_ptr<IPCB_ComponentBody>& aBody,
                                                   const std::string& aFileName)
{
    const auto model = aBody ? aBody->Model() : nullptr;
    // An empty name is refused before any path is built from it.
    if (!model || aFileName.empty())
        return false;
    const std::filesystem::path target = rtl::ToNativePath(aFileName);
    // The export goes to a fresh file that takes the target's name only when complete. A failed
    // export therefore leaves an existing target file as it was.
    const std::filesystem::path fresh = FreshSibling(target);
    try {
        // On an exception the partial file is removed and the exception goes on to the caller;
        // SaveStepModelToFile turns the standard ones into a line of the error report.
        model->ExportToStep(fresh.string());
    } catch (...) {
        RemoveQuietly(fresh);
        throw;
    }
    std::error_code ec;
    // An export that returns without writing a file ends here. The status is that of the entry
    // itself, so a symbolic link under that name does not count as a file.
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(fresh, ec))) {
        RemoveQuietly(fresh);
        return false;
    }
    // Replaces an existing target file. A failure comes back through the error code, so the fresh
    // file can still be removed and false returned.
    std::filesystem::rename(fresh, target, ec);
    if (ec) {
        RemoveQuietly(fresh);
        return false;
    }
    return true;
}

bool TCommonPcb3DFormAdV8::SaveStepModelToFile(const TPartPlacementObject& aObj, const std::string& aFileName)
{
    const auto& comp = aObj.fComp;
    if (!comp)
        return false;
    // A component without a model is an ordinary case: it goes to the status list, while failed
    // exports go to the error list.
    if (!ComponentHasStepModel(comp)) {
        FStatusReportList->Add("No Step Model data: " + board_data_detail::designatorText(comp) + " | " +
                               comp->GetState_Pattern());
        return false;
    }
    const auto body = GetGenericModelBodyFromBodies(comp, nullptr);
    if (!body)
        return false;
    // Stays false when the export throws, so an exception leaves two lines in the error list: its
    // own text and the general failure line.
    bool written = false;
    try {
        written = StepModelFromBodyToFile(body, aFileName);
    } catch (const std::exception& e) {
        FErrorReportList->Add("Exception saving Step model data for : " + aObj.fFootprint + " | " + e.what());
    }
    if (!written)
        FErrorReportList->Add("Failed to save step file for : " + aObj.fFootprint);
    return written;
}

void TCommonPcb3DFormAdV8::GetStepModelDataFromCompModel(const std::shared_ptr<IPCB_Model>& aModel, double& RotX,
                                                         double& RotY, double& RotZ, double& DirZ)
{
    // Without a model the four outputs are not touched, so the caller has to set them beforehand.
    if (!aModel)
        return;
    TCoord dz = 0;
    // The height arrives as an integer TCoord and is handed on in internal units; only the
    // rotations are cleaned of full turns.
    aModel->GetState(RotX, RotY, RotZ, dz);
    RotX = WithoutFullTurn(RotX);
    RotY = WithoutFullTurn(RotY);
    RotZ = WithoutFullTurn(RotZ);
    DirZ = static_cast<double>(dz);
}

void TCommonPcb3DFormAdV8::AssignPlaceObjectRotationsAndOffsetsFromModelAndBoard(
    const std::shared_ptr<IPCB_Model>& aModel, const std::shared_ptr<IPCB_Board>& aBoard, TPartPlacementObject& Obj)
{
    // Without a model the entry keeps the offsets and rotations it had.
    if (!aModel)
        return;
    double rotX = 0, rotY = 0, rotZ = 0, dz = 0;
    GetStepModelDataFromCompModel(aModel, rotX, rotY, rotZ, dz);
    TCoord originX = 0, originY = 0;
    aModel->GetOrigin(originX, originY);
    // The board passed in goes before FBoard; with neither, the board origin counts as 0, 0.
    const auto& board = aBoard ? aBoard : FBoard;
    const double boardX = board ? static_cast<double>(board->GetState_XOrigin()) : 0.0;
    const double boardY = board ? static_cast<double>(board->GetState_YOrigin()) : 0.0;
    // The model's origin is in absolute coordinates, the entry's position relative to the board
    // origin, so both are taken off. A model origin of 5200000, a board origin of 1000000 and an
    // FX of 4000000 give an offset of 200000.
    Obj.FXOffset = static_cast<double>(originX) - boardX - Obj.FX;
    Obj.FYOffset = static_cast<double>(originY) - boardY - Obj.FY;
    Obj.FZOffset = dz;
    Obj.FXRot = rotX;
    Obj.FYRot = rotY;
    Obj.FZRot = rotZ;
    // Called after the six values are stored, since it gets no arguments and has only the entry to
    // judge by.
    Obj.fHasRotationsOrOffsets = Obj.CheckStepModelForOffsetsAndRotations();
}

bool TCommonPcb3DFormAdV8::AddStepBodyDataToPlaceObject(TPartPlacementObject& aObj)
{
    const auto comp = aObj.fComp;
    if (!comp || !ComponentHasStepModel(comp))
        return false;
    // Set before the body is fetched and the model read, so the entry counts as having a model
    // even if a later step returns false.
    aObj.fHasStepModel = true;
    const auto body = GetGenericModelBodyFromBodies(comp, nullptr);
    if (!body)
        return false;
    // Has to come before the model is read. The debug text and the assignment below both depend on
    // the component being seen from the top and unturned, and the guard has to live until both are
    // done.
    const board_data_detail::ComponentPoseRestore pose(comp);
    pose.SeenFromTopUnturned();
    const auto model = body->Model();
    if (model) {
        double rotX = 0, rotY = 0, rotZ = 0;
        TCoord dz = 0, originX = 0, originY = 0;
        // The debug text shows the raw rotations: one of 360 appears as 360 here but is stored in
        // the entry as 0.
        model->GetState(rotX, rotY, rotZ, dz);
        model->GetOrigin(originX, originY);
        DebugMessage("Step model " + aObj.fFootprint + " rotations " + rtl::FloatToStr(rotX) + ", " +
                     rtl::FloatToStr(rotY) + ", " + rtl::FloatToStr(rotZ) + " origin " + rtl::IntToStr(originX) +
                     ", " + rtl::IntToStr(originY) + " component rotation " + rtl::FloatToStr(pose.Rotation()) +
                     " layer " + LayerDisplayName(comp->GetState_V7Layer()));
    }
    AssignPlaceObjectRotationsAndOffsetsFromModelAndBoard(model, FBoard, aObj);
    // A plain concatenation, so fStepFileFolder has to end with a path separator. Any folder
    // already in FActualPart is dropped, so calling this again does not stack folders.
    aObj.FActualPart = fStepFileFolder + rtl::ExtractFileName(aObj.FActualPart);
    return true;
}

void TCommonPcb3DFormAdV8::AddStepModelsToPlaceList()
{
    TPartPlacementObjectList& list = *FPartPlacementList;
    // The later entries of each footprint (exact text, as the list's own propagation compares), found
    // once, so that handing a part file on does not scan the list for every footprint.
    std::unordered_map<std::string, std::vector<int>> entriesOfFootprint;
    // The indexes are pushed in ascending order, and stay valid because the loops below change
    // entries without adding or removing any.
    for (int i = 0; i < list.Count(); ++i)
        entriesOfFootprint[list.GetPartObject(i)->fFootprint].push_back(i);
    std::unordered_set<std::string> handled;  // upper-cased: footprints compared without regard to case
    {
        // The block ends the progress run before the folder is made and the report written.
        HostProgressRun progress("Adding Step model data", static_cast<std::size_t>(list.Count()));
        for (int i = 0; i < list.Count(); ++i) {
            const auto entry = list.GetPartObject(i);
            // The call that changes the entry stands last, so it runs only for auto parts whose
            // footprint is not yet handled. A failure does not mark the footprint, and its next
            // auto part entry gets a try.
            if (entry->FAutoPart && !handled.contains(rtl::UpperCase(entry->fFootprint)) &&
                AddStepBodyDataToPlaceObject(*entry)) {
                list.fContainsStepModels = true;
                // Later entries receive only the part file, whether or not they are auto parts.
                // The offsets, rotations and the fHasStepModel flag stay with the entry that was
                // read.
                for (const int later : entriesOfFootprint[entry->fFootprint])
                    if (later > i)
                        list.GetPartObject(later)->FActualPart = entry->FActualPart;
                handled.insert(rtl::UpperCase(entry->fFootprint));
            }
            // A stop skips the folder and the report, but entries already changed keep their model
            // data.
            if (StopCheck())
                return;
            progress.Step();
        }
    }
    // The folder is needed only when STEP models are to become parts and at least one entry has a
    // model.
    if (fCreatePartsFromEmbeddedStepModels && list.fContainsStepModels) {
        board_data_detail::createFolderQuietly(fStepFileFolder);
        // The attempt to create the folder gives no result here, so success is judged by whether
        // the folder exists afterwards.
        if (rtl::FolderExists(fStepFileFolder))
            FStatusReportList->Add("Step Part folder : " + fStepFileFolder);
        else
            FErrorReportList->Add("Failed to create Step Model Folder : " + fStepFileFolder);
    }
    ReportStepModelsToStatusLog();
}

void TCommonPcb3DFormAdV8::ReportStepModelsToStatusLog()
{
    // The factors turn internal units into millimetres or mil: 10000 units are 0.0254 mm or 1 mil.
    // Without a board, mil is used.
    const double scale = FBoard && FBoard->GetState_DisplayUnit() == eMetric ? 0.00000254 : 0.0001;
    const auto number = [](double value) { return rtl::FormatFloat("0.0", value); };
    rtl::TStringList lines;
    for (int i = 0; i < FPartPlacementList->Count(); ++i) {
        const auto entry = FPartPlacementList->GetPartObject(i);
        // Scaling is done on a copy, because the list's own entries have to stay in internal units
        // for later steps.
        const auto copy = TIdfPartPlacementObject::CreateFromObject(*entry);
        copy->ApplyScaleFactor(scale);
        if (!copy->fHasStepModel)
            continue;
        const std::string layer = entry->fComp ? LayerDisplayName(entry->fComp->GetState_V7Layer()) : std::string();
        lines.Add(copy->fFootprint + " | " + number(copy->FXRot) + " | " + number(copy->FYRot) + " | " +
                  number(copy->FZRot) + " | " + number(copy->FXOffset) + " | " + number(copy->FYOffset) + " | " +
                  number(copy->FZOffset) + " > " + copy->Des() + " | " + layer);
    }
    // The lines are gathered first so that the heading and the count appear only when there is
    // something to list.
    if (lines.Count() == 0)
        return;
    FStatusReportList->Add("Step Models added to place list :");
    for (const auto& line : lines)
        FStatusReportList->Add(line);
    FStatusReportList->Add("Step Models added : " + rtl::IntToStr(lines.Count()));
}

// --- Operations no command reaches ---

void TCommonPcb3DFormAdV8::AddStepModelNameToPlacementList(int index)
{
    // The index has to be a valid one, as the entry is used without a test.
    const auto entry = FPartPlacementList->GetPartObject(index);
    const std::string name = LastStepModelName(entry->fComp);
    if (name.empty())
        return;
    // Starts at the given entry, so earlier ones of the same footprint keep their names.
    // Footprints are compared by exact text.
    for (int i = index; i < FPartPlacementList->Count(); ++i) {
        const auto other = FPartPlacementList->GetPartObject(i);
        if (i == index || other->fFootprint == entry->fFootprint)
            other->fStepFileName = name;
    }
}

void TCommonPcb3DFormAdV8::AddExistingStepModelsToPlaceList()
{
    // The names that AddStepModelNameToPlacementList for every entry in order gives, in one pass: an
    // entry takes the name of the last entry up to it, of its footprint, whose component has one.
    std::unordered_map<std::string, std::string> latest;
    // For entries A with m1, A without, B without and A with m2, the names become m1, m1,
    // unchanged and m2: a later model replaces the remembered one only from its own entry on.
    for (int i = 0; i < FPartPlacementList->Count(); ++i) {
        const auto entry = FPartPlacementList->GetPartObject(i);
        if (std::string name = LastStepModelName(entry->fComp); !name.empty())
            latest[entry->fFootprint] = std::move(name);
        if (const auto found = latest.find(entry->fFootprint); found != latest.end())
            entry->fStepFileName = found->second;
    }
}

bool TCommonPcb3DFormAdV8::GetStepModelFromComponent(const TPartPlacementObject& aObj, rtl::TStringList& List)
{
    // Without a data folder the scratch file would land in the root folder.
    const std::string folder = GetAppDataFolder();
    if (folder.empty())
        return false;
    const std::string scratch = rtl::IncludeTrailingPathDelimiter(folder) + "MyStepFile" + ".step";
    // Set up before the export, so the scratch file is removed on every way out, also when saving
    // or loading throws.
    const rtl::ScopeGuard removeScratch([&scratch] { RemoveQuietly(rtl::ToNativePath(scratch)); });
    if (SaveStepModelToFile(aObj, scratch))
        List.LoadFromFile(scratch);
    // Judges the list, not the export, so the caller should pass an empty one; lines already in it
    // would count as success.
    return List.Count() > 0;
}

bool TCommonPcb3DFormAdV8::AddStepModelToPlaceObject(TPartPlacementObject& aObj)
{
    rtl::TStringList lines;
    GetStepModelFromComponent(aObj, lines);
    // The lines are added behind what fStepModel already holds, and the result tells whether it
    // holds any lines at all, not whether this call added some.
    if (!aObj.fStepModel)
        aObj.fStepModel = std::make_shared<rtl::TStringList>();
    for (const auto& line : lines)
        aObj.fStepModel->Add(line);
    return aObj.fStepModel->Count() > 0;
}

bool TCommonPcb3DFormAdV8::GetStepModelDataAndAddToPartObject(TPartPlacementObject& aObj)
{
    // The exported text serves only as proof that the model can be written; it is dropped on
    // return, and the entry receives just the offsets, rotations and part file.
    rtl::TStringList lines;
    if (!GetStepModelFromComponent(aObj, lines))
        return false;
    AddStepBodyDataToPlaceObject(aObj);
    return true;
}

bool TCommonPcb3DFormAdV8::AddStepModelDataToPartObject(TPartPlacementObject& aObj)
{
    return GetStepModelDataAndAddToPartObject(aObj);
}

void TCommonPcb3DFormAdV8::ScaleStepModelOffsetDataToCurrentUnits()
{
    // Without a board the millimetre factor applies here, unlike in ReportStepModelsToStatusLog,
    // which then uses mil.
    const double scale = FBoard && FBoard->GetState_DisplayUnit() == eImperial ? 0.0001 : 0.00000254;
    for (int i = 0; i < FPartPlacementList->Count(); ++i) {
        const auto entry = FPartPlacementList->GetPartObject(i);
        // Scales the entries in place and keeps no mark of it, so the offsets must still be in
        // internal units; a second call would scale them again. The rotations are angles and stay
        // as they are.
        entry->FXOffset *= scale;
        entry->FYOffset *= scale;
        entry->FZOffset *= scale;
    }
}
