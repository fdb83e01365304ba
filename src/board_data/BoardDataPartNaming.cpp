// Part naming of the placement entries: the six name sources, the cross-reference look-up, the search
// for part files along the part folders, auto parts and the actual part files.
#include <memory>
#include <string>
#include <unordered_map>

#include "board_data/BoardDataEngine.h"
#include "board_data/detail/CreateFolder.h"
#include "board_data/detail/PartFiles.h"
#include "pcb/BoardContext.h"
#include "pcb/BoardIterators.h"
#include "pcb/ComponentOutlines.h"
#include "platform/host/HostProgress.h"
#include "rtl/Paths.h"
#include "rtl/Strings.h"
#include "shell_services/FileSearch.h"

namespace {

using board_data_detail::foldedKey;

// partTextOf in BoardDataPartAssignment.cpp leaves this configuration out of the report by
// comparing its upper case with "DEFAULT", so a new text here needs the same change there.
constexpr const char* kDefaultConfiguration = "Default";
constexpr const char* kReportClass = "Report";
constexpr int kReportImageIndex = 3;

// Every layer a component may be placed on.
TV6_LayerSet allLayers() { return TV6_LayerSet::Range(eV6_TopLayer, eV6_ViaHoleLayer); }

std::string textOf(const std::shared_ptr<IPCB_Text>& text) { return text ? text->GetState_Text() : std::string(); }

// The fall-back of the naming sources. It writes all four outputs, so nothing a caller passed in
// survives: folder and extension become empty, which leaves the place and the file type to the
// later search.
void defaultPartData(const std::string& aText, std::string& Folder, std::string& PartNameNoExt, std::string& Ext,
                     std::string& Config)
{
    Folder.clear();
    Ext.clear();
    Config = kDefaultConfiguration;
    PartNameNoExt = SanitizePartName(aText);
}

// The file name of an auto part: a name from a library reference or a schematic parameter may hold
// path delimiters or "..", which must not lead the builder's file out of the auto-part folder.
std::string autoPartFileName(const std::string& aPartName)
{
    // The dots go first, then the delimiters, so "..\R1" becomes "_\R1" and then "__R1", a plain
    // file name that can follow fAutoPartsFolder directly.
    std::string name = rtl::StringReplace(aPartName, "..", "_");
    for (char& c : name)
        if (rtl::IsPathDelimiter(c))
            c = '_';
    return name;
}

std::string beforeBar(const std::string& aText) { return TCommonPcb3DFormAdV8::GetDataFromNameValueDelimitedString(aText, "|", true); }
std::string afterBar(const std::string& aText) { return TCommonPcb3DFormAdV8::GetDataFromNameValueDelimitedString(aText, "|", false); }

}  // namespace

// Prepares the look-up for the two sources that use it, 1 (footprint) and 4 (comment). When the
// file is not there it switches FUseFootprintXref off, and ConstructPartNameDataExt then takes its
// default names. The flag is not switched on again here.
void TCommonPcb3DFormAdV8::GetFpXrefList()
{
    // For the other sources both the list and the flag stay as they were.
    if (FPartSelectionIndex != 1 && FPartSelectionIndex != 4)
        return;
    if (!FPartXrefFilename.empty() && rtl::NonFolderExists(FPartXrefFilename)) {
        if (!FPartXrefList)
            FPartXrefList = std::make_unique<rtl::TStringList>();
        FPartXrefList->LoadFromFile(rtl::ToNativePath(FPartXrefFilename));
    } else {
        FUseFootprintXref = false;
    }
}

// Splits a cross-reference value into its parts: "C:\parts\R1.sldprt|Small" gives the folder
// "C:\parts\", the name "R1", the extension ".sldprt" and the configuration "Small". The result is
// false when there is no list, no entry for the key or no part file in the value.
bool TCommonPcb3DFormAdV8::GetPartNameFromXrefFile(const std::string& aPartKeyStr, std::string& Folder,
                                                   std::string& PartNameNoExt, std::string& Ext, std::string& Config)
{
    if (!FPartXrefList)
        return false;
    const int index = FPartXrefList->IndexOfName(aPartKeyStr);
    if (index < 0 || (*FPartXrefList)[index].empty())
        return false;
    const std::string value = FPartXrefList->ValueFromIndex(index);
    // With configurations in use, a value such as "|Small" names a configuration but no part file,
    // so it counts as not found.
    if (value.empty() || (FUsePartConfigs && value[0] == '|'))
        return false;
    const std::string partFile = beforeBar(value);
    if (partFile.empty())
        return false;
    // The outputs are written only from here on, after the last failure return. A caller that gets
    // false finds them unchanged and must fill them itself, as the callers here do with
    // defaultPartData.
    Config = afterBar(value);
    Ext = rtl::ExtractFileExt(partFile);
    Folder = rtl::ExtractFilePath(partFile);
    PutBackslashOnDirectoryName(Folder);
    PartNameNoExt = RemoveFileExtension(rtl::ExtractFileName(partFile));
    return true;
}

// Picks the text that names the part according to FPartSelectionIndex and splits it into the four
// outputs, each of which is set on every path. A null component is treated as one whose texts are
// all empty.
void TCommonPcb3DFormAdV8::ConstructPartNameDataExt(const std::shared_ptr<IPCB_Component>& Comp, std::string& Folder,
                                                    std::string& PartNameNoExt, std::string& Ext, std::string& Config)
{
    const std::string footprint = Comp ? Comp->GetState_Pattern() : std::string();
    switch (FPartSelectionIndex) {
    case 1:
        // The look-up runs only when the flag is on; if it is off or the look-up fails, the
        // footprint name itself becomes the part name.
        if (!FUseFootprintXref || !GetPartNameFromXrefFile(footprint, Folder, PartNameNoExt, Ext, Config))
            defaultPartData(footprint, Folder, PartNameNoExt, Ext, Config);
        return;
    case 2: {
        const std::string reference = Comp ? Comp->GetState_SourceLibReference() : std::string();
        PartNameNoExt = beforeBar(reference);
        // A component without a usable library reference is named after its footprint. Otherwise
        // "RES|0603" gives the name "RES" and the configuration "0603", and the name is not passed
        // through SanitizePartName.
        if (PartNameNoExt.empty()) {
            defaultPartData(footprint, Folder, PartNameNoExt, Ext, Config);
            return;
        }
        Config = afterBar(reference);
        Folder.clear();
        Ext.clear();
        return;
    }
    case 3: {
        const std::string model = Comp ? Comp->GetState_DefaultPCB3DModel() : std::string();
        const std::string modelFile = beforeBar(model);
        PartNameNoExt = RemoveFileExtension(rtl::ExtractFileName(modelFile));
        // The test is on the bare file name, so a model text that holds only a folder also falls
        // back to the footprint.
        if (PartNameNoExt.empty()) {
            defaultPartData(footprint, Folder, PartNameNoExt, Ext, Config);
            return;
        }
        Folder = rtl::ExtractFilePath(modelFile);
        PutBackslashOnDirectoryName(Folder);
        Config = afterBar(model);
        // The model's own extension is dropped on purpose of the search: PartExistsCheckWithOrder
        // tries FLibPartExt and FAssemblyExt, not the extension written in the model text.
        Ext.clear();
        return;
    }
    case 4: {
        const std::string comment = Comp ? textOf(Comp->Comment()) : std::string();
        // Unlike sources 2 and 3, this one falls back to its own text, the comment, and not to the
        // footprint.
        if (!FUseFootprintXref || !GetPartNameFromXrefFile(comment, Folder, PartNameNoExt, Ext, Config))
            defaultPartData(comment, Folder, PartNameNoExt, Ext, Config);
        return;
    }
    default:
        // Sources 0 and 5; the schematic parameters of the part may replace these later.
        defaultPartData(footprint, Folder, PartNameNoExt, Ext, Config);
        return;
    }
}

// Looks for a part file under the two known extensions in the order asked for. On success Path and
// Ext tell where it is and which extension matched; on failure Ext is empty. The name may carry a
// folder in front, as the callers in this file pass it.
bool TCommonPcb3DFormAdV8::PartExistsCheckWithOrder(const std::string& aPartName, bool aAssemblyFirst,
                                                    std::string& Path, std::string& Ext)
{
    const std::string& first = aAssemblyFirst ? FAssemblyExt : FLibPartExt;
    const std::string& second = aAssemblyFirst ? FLibPartExt : FAssemblyExt;
    Ext.clear();
    if (FUsePdmVault)
        fDebuglog->Add("PDM Vault turned on");
    // The vault takes over the search only when its folder is known; with an empty folder the
    // ordinary search below runs even though the vault is on.
    if (FUsePdmVault && !fPdmwFolder.empty()) {
        // Path is set before any file is tested, so in vault mode it is filled even when the
        // result is false. Callers must go by the result.
        Path = fPdmwFolder;
        for (const std::string* extension : {&first, &second}) {
            if (rtl::NonFolderExists(fPdmwFolder + aPartName + *extension)) {
                Ext = *extension;
                return true;
            }
        }
        // A part that is not in the vault folder counts as missing; the part folders are not tried
        // as a second chance.
        return false;
    }
    if (!aAssemblyFirst)
        fDebuglog->Add("Checking for Part : " + aPartName + FLibPartExt + "in main unit");
    // The search for the first extension is finished before the second starts, so a match for the
    // first wins wherever it was found.
    for (const std::string* extension : {&first, &second}) {
        if (LocateModelFile(aPartName, *extension, *FPartLibSearchPathList, FUseFootprintXref, FRecurseDirs, Path,
                            *fDebuglog)) {
            Ext = *extension;
            return true;
        }
    }
    return false;
}

// Marks the entries that have no part file. It must run before AddAutoPartsToPlacementList and
// AddExistingPartsToPlacementList, which divide the list between them by FAutoPart. The flag is
// only ever set here, not cleared, so an entry marked earlier stays an auto part.
void TCommonPcb3DFormAdV8::AssignAutoParts()
{
    auto& list = *FPartPlacementList;
    if (fUseAutoPartsOnly) {
        list.AssignAllAsAutoParts();
        return;
    }
    // Names looked for already, by their folded text: found or not.
    std::unordered_map<std::string, bool> searched;
    HostProgressRun progress("Getting Part Names", static_cast<std::size_t>(list.Count()));
    for (int i = 0; i < list.Count(); ++i) {
        const auto& entry = list[i];
        const std::string name = entry->FPartFolder + entry->FPartName;
        // The insertion doubles as the look-up: 50 entries with one name cause one file search and
        // 49 hits in the map. The value starts as false and is corrected just below for a new
        // name.
        const auto [known, isNew] = searched.try_emplace(foldedKey(name), false);
        if (isNew) {
            std::string path, ext;
            known->second = PartExistsCheckWithOrder(name, false, path, ext);
        }
        if (!known->second)
            entry->FAutoPart = true;
        progress.Step();
    }
}

// Gives each auto part the path of the file that stands for it, and makes sure the folder exists
// when files are going to be put there.
void TCommonPcb3DFormAdV8::AddAutoPartsToPlacementList(bool ForListParts)
{
    bool anyAutoPart = false;
    for (const auto& entry : *FPartPlacementList) {
        if (!entry->FAutoPart)
            continue;
        anyAutoPart = true;
        entry->FActualPart = fAutoPartsFolder + autoPartFileName(entry->FPartName) + FLibPartExt;
    }
    // These modes skip only the folder; the paths in FActualPart have been assigned already and
    // remain.
    if (!anyAutoPart || FIdf || FPdmSupport || ForListParts)
        return;
    // A failure is not noticed from this call but from the folder test after it, which also passes
    // when the folder was there before.
    board_data_detail::createFolderQuietly(fAutoPartsFolder);
    if (!rtl::FolderExists(fAutoPartsFolder))
        FErrorReportList->Add("Failed to create directory " + fAutoPartsFolder);
}

// The counterpart of AddAutoPartsToPlacementList for entries with FAutoPart off: it repeats the
// library-part-first search of AssignAutoParts, this time to keep the full path.
void TCommonPcb3DFormAdV8::AddExistingPartsToPlacementList()
{
    // The actual part of each folder and name looked for, by folded text; empty when not found. The
    // folder is part of the key: equal names in different folders are different parts.
    std::unordered_map<std::string, std::string> actualParts;
    for (const auto& entry : *FPartPlacementList) {
        if (entry->FAutoPart)
            continue;
        const std::string name = entry->FPartFolder.empty() ? entry->FPartName : entry->FPartFolder + entry->FPartName;
        const auto [known, isNew] = actualParts.try_emplace(foldedKey(name));
        if (isNew) {
            std::string path, ext;
            // For the name "C:\parts\R1" the search gives the path "C:\parts\", so only "R1" and
            // the extension are added; adding the whole name would put the folder in twice.
            if (PartExistsCheckWithOrder(name, false, path, ext))
                known->second = path + rtl::ExtractFileName(name) + ext;
        }
        // An entry whose file was not found keeps the FActualPart it had.
        if (!known->second.empty())
            entry->FActualPart = known->second;
    }
}

// Reports the part of the first selected component and returns its file, or an empty string with
// an entry in the error list. The placement list must be filled first, since the part comes from
// the entry found by footprint, and the designator shown is that entry's.
std::string TCommonPcb3DFormAdV8::PartNameForSelectedComponent()
{
    TInterfaceList selected;
    if (FBoard)
        CollectSelectedPrimitives(FBoard, selected, TObjectSet{eComponentObject}, allLayers());
    const auto comp = selected.empty() ? nullptr : std::dynamic_pointer_cast<IPCB_Component>(selected.front());
    if (!comp) {
        FErrorReportList->Add("No components selected");
        return std::string();
    }
    const std::string footprint = comp->GetState_Pattern();
    const int index = FPartPlacementList->GetIndexOfFootprint(footprint);
    if (index < 0) {
        FErrorReportList->Add("Footprint not in placement list");
        return std::string();
    }
    const TPartPlacementObjectPtr entry = FPartPlacementList->GetPartObject(index);
    const std::string text = "Footprint : " + footprint + " | Part : " + entry->FActualPart;
    // The row that can jump to the component is tried first; a plain row is added when the entry
    // has no component or the first attempt gives a negative index.
    if (fMessagePanelMgr && (!entry->fComp || fMessagePanelMgr->AddWithPcbObjectZoom(
                                                  kReportClass, entry->Des(), text, kReportImageIndex, entry->fComp, -1) < 0))
        fMessagePanelMgr->AddEntry(kReportClass, entry->Des(), kReportImageIndex, text);
    // An assigned path is not enough: an auto part has one before its file is built, and is then
    // reported as an error.
    if (!entry->FActualPart.empty() && rtl::NonFolderExists(entry->FActualPart))
        return entry->FActualPart;
    FErrorReportList->Add("Part Name : " + entry->FActualPart);
    return std::string();
}

std::string TCommonPcb3DFormAdV8::GetPartNameForFootprint(const std::string& aFootprintName)
{
    std::string partName;
    PartNameForFootprintFromXref(aFootprintName, FPartXrefList.get(), FUseFootprintXref, partName);
    std::string path, ext;
    if (!PartExistsCheckWithOrder(partName, false, path, ext))
        return std::string();
    // The path is the name's own folder when it has one, so only its file name follows.
    return path + rtl::ExtractFileName(partName) + ext;
}

// Works from a footprint name alone, without regard to FPartSelectionIndex. With the vault on, the
// cross-reference is consulted even when FUseFootprintXref is off.
void TCommonPcb3DFormAdV8::ConstructPartNameData(const std::string& aFootprint, std::string& Folder,
                                                 std::string& PartNameNoExt, std::string& Ext, std::string& Config)
{
    if ((FUsePdmVault || FUseFootprintXref) && GetPartNameFromXrefFile(aFootprint, Folder, PartNameNoExt, Ext, Config)) {
        // The vault search puts fPdmwFolder in front of the name, so a folder from the
        // cross-reference would spoil the path.
        if (FUsePdmVault)
            Folder.clear();
        return;
    }
    defaultPartData(aFootprint, Folder, PartNameNoExt, Ext, Config);
}

// Returns the cross-reference value whole, with any folder, extension and "|" configuration still
// in it; ConstructPartNameData is the one that splits it.
std::string TCommonPcb3DFormAdV8::ConstructPartName(const std::string& aFootprint)
{
    if ((FUsePdmVault || FUseFootprintXref) && FPartXrefList) {
        const std::string value = FPartXrefList->Values(aFootprint);
        if (!value.empty())
            return value;
    }
    return SanitizePartName(aFootprint);
}

void TCommonPcb3DFormAdV8::GetPartNames(rtl::TStringList& aList)
{
    if (!FBoard)
        return;
    TInterfaceList found;
    CollectBoardPrimitives(FBoard, found, TObjectSet{eComponentObject}, allLayers());
    for (const auto& primitive : found) {
        const auto comp = std::dynamic_pointer_cast<IPCB_Component>(primitive);
        // Each line pairs part name and designator, such as "R0603=R12", so the same part name
        // comes back for every component with that footprint.
        if (DoPlaceCheck(comp))
            aList.Add(SanitizePartName(comp->GetState_Pattern()) + "=" + textOf(comp->Name()));
    }
}

void TCommonPcb3DFormAdV8::GetComponentDataFromProtelExt(TPartObjectList& aList, const std::string& /*aExtension*/)
{
    if (!FBoard)
        return;
    CheckForSelectedComps();
    TInterfaceList found;
    CollectBoardPrimitives(FBoard, found, TObjectSet{eComponentObject}, allLayers());
    for (const auto& primitive : found) {
        const auto comp = std::dynamic_pointer_cast<IPCB_Component>(primitive);
        // With FExportAllComponents off, only selected components pass.
        if (!DoPlaceCheck(comp) || (!FExportAllComponents && !IsSelectedPrimitive(comp)))
            continue;
        // Positions are taken relative to the board origin: x 2500 with the origin at 1000 gives
        // 1500. The conversion to double comes before the subtraction, so it is done in floating
        // point.
        aList.Add(std::make_shared<TPartObject>(
            BuildFeatureTreeNameForComponents(comp), comp->GetState_Pattern(), textOf(comp->Comment()),
            static_cast<double>(comp->GetState_XLocation()) - FBoard->GetState_XOrigin(),
            static_cast<double>(comp->GetState_YLocation()) - FBoard->GetState_YOrigin(), comp->GetState_Rotation(),
            comp->GetState_V7Layer() == TopLayerValue(), std::string(), GetComponentUniqueName(comp)));
    }
}

std::string TCommonPcb3DFormAdV8::BuildFeatureTreeNameForComponents(const std::shared_ptr<IPCB_Component>& Comp)
{
    return Comp ? textOf(Comp->Name()) : std::string();
}

// Prefers the unique id from the schematic. Without one, the designator is doubled, so "R1" gives
// "R1_R1"; an empty designator gives "_", and a null component an empty string.
std::string TCommonPcb3DFormAdV8::GetComponentUniqueName(const std::shared_ptr<IPCB_Component>& Comp)
{
    if (!Comp)
        return std::string();
    const std::string id = Comp->GetState_SourceUniqueId();
    if (!id.empty())
        return id;
    const std::string des = textOf(Comp->Name());
    return des + "_" + des;
}
