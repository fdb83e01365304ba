// The run's PCB-side settings and the small routines that go with them: layer values, part folders,
// relative folders, name=value splitting, default colours and designator prefixes.
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "board_data/BoardDataEngine.h"
#include "board_data/detail/CreateFolder.h"
#include "pcb/BoardContext.h"
#include "platform/host/PcbLayers.h"
#include "platform/vcl/Dialogs.h"
#include "rtl/Paths.h"
#include "rtl/Strings.h"
#include "shell_services/GetRegInfoExt.h"
#include "shell_services/HostProjects.h"

namespace {

// Loads the run's settings from the registry store into the engine's fields and supplies the small
// routines that clean up paths, split texts and pick defaults. GetRegSettings does the loading in
// an order that matters, since later values build on earlier ones: the remote switch picks the
// search path, basic mode overrides features already read, and PDM support decides whether the
// designator list is looked up. A value that is not stored generally falls back to the default
// given beside its key.
constexpr int kDefaultBoardThickness = 500000;  // 50 mil
constexpr int kDefaultCopperThickness = 10000;  // 1 mil
constexpr int kDefaultShapesPerFeature = 500;
constexpr int kDefaultOutliningMethod = 1;
constexpr int kDefaultCompOutlineMechanicalLayer = 10;
constexpr double kDefaultSolderMaskOpacity = 0.8;
constexpr const char* kNoStoreText = "Programer Error : Registry Component not assigned";
constexpr const char* kNoPcbProjectText = "Document Names from Project is set, but there is no active PCB Project";

using board_data_detail::createFolderQuietly;

// The segments of a path joined again without "." and with ".." taking away the segment before it;
// ".." never climbs above the first segment (a drive or the root).
std::string normalisedPath(const std::string& path, char delimiter)
{
    std::vector<std::string> segments;
    std::string segment;
    const auto flush = [&] {
        if (segment == "..") {
            if (segments.size() > 1)
                segments.pop_back();
        } else if (segment != "." && !(segment.empty() && !segments.empty())) {
            // An empty segment is kept only in first place, where it stands for the root: /a//b
            // gives an empty segment, a and b, and joins to /a/b.
            segments.push_back(segment);
        }
        segment.clear();
    };
    for (const char c : path) {
        if (rtl::IsPathDelimiter(c))
            flush();
        else
            segment += c;
    }
    // A path ending in a delimiter has had its last segment flushed by the loop, so only one
    // without it needs the extra flush.
    const bool trailing = !path.empty() && rtl::IsPathDelimiter(path.back());
    if (!trailing)
        flush();
    std::string joined;
    for (std::size_t i = 0; i < segments.size(); ++i)
        joined += (i == 0 ? "" : std::string(1, delimiter)) + segments[i];
    // A path that shrinks to its root, such as /a/.., leaves one empty segment, which would join
    // to an empty text without this delimiter.
    if (trailing || (segments.size() == 1 && segments[0].empty()))
        joined += delimiter;
    return joined;
}

}  // namespace

void TCommonPcb3DFormAdV8::GetRegSettings()
{
    // Without a store nothing is read and the fields keep the values they had.
    if (!FReg) {
        ShowMessage(kNoStoreText);
        return;
    }
    TGetInfoFromRegistry& reg = *FReg;

    fAssemblyFolderFromPcbFolder = reg.GetBooleanFromRegistryExt("AssemblyPathFromPcb", true);
    FRunRemote = reg.GetBooleanFromRegistryExt("RunRemote", false);
    FRemoteComputerName = reg.GetStringFromRegistry("RemoteComputerName");
    // When the assembly folder follows the board's folder, neither assembly path is read here and
    // the values already in the fields stand.
    if (!fAssemblyFolderFromPcbFolder) {
        FLocalAsmPath = reg.GetStringFromRegistry("AssemblyFolder");
        // An empty setting stays empty; adding a delimiter to it would turn it into a path.
        if (!FLocalAsmPath.empty())
            FLocalAsmPath = CheckIfFolderRelative(rtl::IncludeTrailingPathDelimiter(FLocalAsmPath));
        FRemoteAsmPath = reg.GetStringFromRegistry("RemoteAssemblyPath");
        PutBackslashOnDirectoryName(FRemoteAsmPath);
    }
    // Done for both sources of the assembly folder, and before the paths below are read.
    createFolderQuietly(FLocalAsmPath);
    PutBackslashOnDirectoryName(FLocalAsmPath);

    FLocalLibraryPath = reg.GetStringFromRegistry("LocalLibraryPath");
    PutBackslashOnDirectoryName(FLocalLibraryPath);
    FRemoteLibraryPath = reg.GetStringFromRegistry("RemoteLibraryPath");
    PutBackslashOnDirectoryName(FRemoteLibraryPath);
    FBoardThickness = reg.GetIntegerFromRegistryExt("BoardThickness", kDefaultBoardThickness);
    FCopperThickness = reg.GetIntegerFromRegistryExt("CopperThickness", kDefaultCopperThickness);
    // Layer 0 stands in when no outline layer is stored, whereas the component outline falls back
    // to a mechanical layer.
    FOutlineLayer = GetLayerFromRegUsingIndex("OutlineLayer", 0);
    FCompOutLineLayer =
        GetLayerFromRegUsingIndex("CompOutlineLayer", MechanicalLayerValue(kDefaultCompOutlineMechanicalLayer));
    FMountingHolePrefix = reg.GetStringFromRegistryExt("MountingHolePrefix", "MH");
    FReUseCreatedParts = reg.GetBooleanFromRegistryExt("ReUseCreatedParts", true);
    FReUsePcbPart = reg.GetBooleanFromRegistryExt("ReUsePcbPart", false);
    // Switches that default to off share this table, so a new one needs only a row. Those that
    // default to on, such as DoCompOutlines, are read separately.
    const std::pair<bool*, const char*> features[] = {
        {&FDoPads, "DoPads"},           {&FOutlinePads, "OutlinePads"},     {&FDoVias, "DoVias"},
        {&FDoTracks, "DoTracks"},       {&FDoPadsWithTracks, "DoPadsWithTracks"},
        {&FDoOverlays, "DoOverlays"},   {&FDoOverlayText, "DoOverlayText"}, {&FDoSolderMask, "DoSolderMask"},
        {&FDoPolygons, "DoPolygons"},   {&FDoPlanes, "DoPlanes"},           {&FDoAllPadHoles, "DoAllPadHoles"},
        {&FDoAllViaHoles, "DoAllViaHoles"}, {&fDoCutOuts, "DoCutOuts"},     {&FDoKeepouts, "DoKeepouts"},
        {&FDoHeightRules, "DoHeightRules"},
    };
    for (const auto& [field, name] : features)
        *field = reg.GetBooleanFromRegistryExt(name, false);
    FDoRooms = reg.GetBooleanFromRegistryExt("DoRooms", false);
    // Writes the off state back, so the key holds an explicit value afterwards even if it was
    // absent before.
    if (!FDoRooms)
        reg.SetBooleanInRegistry("DoRooms", false);
    FDoCompOutlines = reg.GetBooleanFromRegistryExt("DoCompOutlines", true);
    FSketchOnly = reg.GetBooleanFromRegistryExt("SketchOnly", false);
    FMultiLayerMode = reg.GetBooleanFromRegistryExt("MultiLayerMode", false);
    FUseLsm = true;
    FRecurseDirs = reg.GetBooleanFromRegistryExt("SearchSubDirectories", true);
    // Must come after the switches are read, or the stored values would turn these features on
    // again. Only the fields change; the stored choices remain for a run outside basic mode.
    if (FBasicMode) {
        FDoTracks = false;
        FDoOverlays = false;
        FDoOverlayText = false;
        FDoPolygons = false;
    }

    // The remote and local branches work alike: the stored search path comes first, and the single
    // library folder is used only when that list is empty.
    if (FRunRemote) {
        FPartLibSearchPathList->SetCommaText(reg.GetStringFromRegistry("RemoteLibrarySearchPath"));
        if (FPartLibSearchPathList->Empty() && !FRemoteLibraryPath.empty())
            FPartLibSearchPathList->SetCommaText(FRemoteLibraryPath);
    } else {
        FPartLibSearchPathList->SetCommaText(reg.GetStringFromRegistry(fPartSearchPathKey));
        if (FPartLibSearchPathList->Empty() && !FLocalLibraryPath.empty())
            FPartLibSearchPathList->SetCommaText(FLocalLibraryPath);
    }
    // Has to follow the filling of the list above, since it rewrites the entries found there.
    CheckFolderSearchList();

    FPartXrefFilename = reg.GetStringFromRegistry("FootprintXrefFile");
    FUsePdmVault = reg.GetBooleanFromRegistryExt("UsePdmWorksVault", false);
    FPartSelectionIndex = reg.GetIntegerFromRegistryExt("PartSelectionIndex", 0);
    // The cross-reference is not a setting of its own but follows from the part selection, being
    // on for index 1 and index 4.
    FUseFootprintXref = FPartSelectionIndex == 1 || FPartSelectionIndex == 4;
    FKeepTempPcb = reg.GetBooleanFromRegistryExt("KeepTempPcb", false);
    FUseSolidPolygonsForOutlining = true;
    fUsePolygonClipping = true;
    FAddDesList = false;
    FPdmSupport = reg.GetBooleanFromRegistryExt("PdmSupport", false);
    // The search ignores case and accepts the word anywhere in the text, so Value,DesList switches
    // the list on. Without PDM support it stays off whatever is stored.
    if (FPdmSupport)
        FAddDesList = rtl::UpperCase(reg.GetStringFromRegistry("SelectedSchParameters")).find("DESLIST") !=
                      std::string::npos;

    FStrokeTtFonts = reg.GetBooleanFromRegistryExt("StrokeTtFonts", true);
    fRetractTracesFromHoles = reg.GetBooleanFromRegistryExt("RetractTraces", false);
    fUseBodiesForAutoParts = reg.GetBooleanFromRegistryExt("UseBodiesForAutoParts", true);
    fCreatePartsFromEmbeddedStepModels = reg.GetBooleanFromRegistryExt("CreatePartsFromEmbeddedStepModels", false);
    fUseAutoPartsOnly = reg.GetBooleanFromRegistryExt("UseAutoPartsOnly", false);
    fUseSketchText = reg.GetBooleanFromRegistryExt("UseSketchText", false);
    FUsePartConfigs = reg.GetBooleanFromRegistryExt("UsePartConfigs", false);
    FDoCopyPartsForPdmSupport = reg.GetBooleanFromRegistryExt("CopyPartsForPdmSupport", false);
    fUseAltiumViewConfigs = reg.GetBooleanFromRegistryExt("UseAltiumViewConfigs", false);
    fFormatDesList = reg.GetBooleanFromRegistryExt("FormatDesList", false);
    FBoardOutlineAsAssembly = reg.GetBooleanFromRegistryExt("MultiLayerBoardAsAssembly", false);
    fLargeDesignMode = reg.GetBooleanFromRegistryExt("LargeDesignMode", false);
    fShapesPerFeature = reg.GetIntegerWithCreate("ShapesPerFeature", kDefaultShapesPerFeature);
    fOutliningMethodIndex = reg.GetIntegerFromRegistryExt("OutliningMethodIndex", kDefaultOutliningMethod);
    fBoardOutlineFromTopFace = reg.GetBooleanWithCreate("BoardOutlineFromTopFace");
    fStepFileFolder = reg.GetStringFromRegistry("ConvertedStepPartFolder");
    PutBackslashOnDirectoryName(fStepFileFolder);

    fDocNamesFromProject = reg.GetBooleanFromRegistryExt("DocNamesFromAltiumProject", false);
    // Project names need a real project, so the option is dropped for this run and a status line
    // says so; the stored setting is not changed.
    if (fDocNamesFromProject && IsFreeDocumentsProject()) {
        fDocNamesFromProject = false;
        FStatusReportList->Add(kNoPcbProjectText);
    }

    fUseSolidBody = reg.GetBooleanFromRegistryExt("UseSolidBodies", false);
    fSolderMaskOpacity = reg.GetRealFromRegistryExt("SolderMaskOpacity", kDefaultSolderMaskOpacity);
    fRaisePinAndViaPads = reg.GetBooleanWithCreate("RaisePinAndViaPads");
    fCreateRigidFlexAssembly = reg.GetBooleanFromRegistryExt("CreateRigidFlexAssembly", false);
    fCombineConductorFeatures = reg.GetBooleanFromRegistryExt("CombineConductorFeatures", true);
    fMergeConductorFeatures = reg.GetBooleanFromRegistryExt("MergeConductorFeatures", false);
    fPadAndViaHolesViaSketch = reg.GetBooleanWithCreate("PadAndViaHolesViaSketch");
    fExcludeElementsOutsideBoardArea = reg.GetBooleanFromRegistryExt("ExcludeElementsOutsideBoardArea", false);
}

// FReg must be assigned, which GetRegSettings checks before its first call. A stored -1 selects
// the default, while 0 is returned as a layer value like any other.
TV7_Layer TCommonPcb3DFormAdV8::GetLayerFromRegUsingIndex(const std::string& aLayerRegKey, TV7_Layer aDefaultLayer)
{
    const int value = FReg->GetIntegerFromRegistry(aLayerRegKey);
    return value == -1 ? aDefaultLayer : value;
}

void TCommonPcb3DFormAdV8::CheckFolderSearchList()
{
    for (int i = 0; i < FPartLibSearchPathList->Count(); ++i) {
        // Each folder is edited as a copy and put back at the same index, so the count stays
        // constant during the loop.
        std::string folder = (*FPartLibSearchPathList)[i];
        PutBackslashOnDirectoryName(folder);
        FPartLibSearchPathList->Put(i, folder);
    }
}

std::string TCommonPcb3DFormAdV8::CheckIfFolderRelative(const std::string& aFolder) const
{
    if (aFolder.empty() || aFolder.front() != '.')
        return aFolder;
    const std::string boardFile = GetCurrentBoardFileName();
    // With no board file there is nothing to resolve against, so the caller gets the relative text
    // back.
    if (boardFile.empty())
        return aFolder;
    // Joined whole and normalised: "..\Parts\" is the board folder's sibling, ".cache\" a folder
    // inside it, not the board folder's name with a piece of the setting glued on.
    const char delimiter = boardFile.find('\\') != std::string::npos ? '\\' : '/';
    return normalisedPath(rtl::ExtractFilePath(boardFile) + aFolder, delimiter);
}

std::string TCommonPcb3DFormAdV8::GetDataFromNameValueDelimitedString(const std::string& NameValueStr,
                                                                      const std::string& Delim, bool Name)
{
    // Splits at the first delimiter only: A=B=C gives the name A and the value B=C. Without a
    // delimiter, or with an empty Delim, the whole text is the name and the value is empty.
    const std::size_t at = Delim.empty() ? std::string::npos : NameValueStr.find(Delim);
    if (at == std::string::npos)
        return Name ? NameValueStr : std::string();
    return Name ? NameValueStr.substr(0, at) : NameValueStr.substr(at + Delim.size());
}

std::string TCommonPcb3DFormAdV8::GetDefaultColourString(const std::string& Id)
{
    static const std::pair<const char*, const char*> colours[] = {
        {"PcbColour", "clGreen"},         {"CopperColour", "clSilver"}, {"SilkScreenColour", "clWhite"},
        {"PrePregColour", "clMoneyGreen"}, {"KeepoutColour", "clRed"},  {"RulesColour", "clSkyBlue"},
        {"FlexPcbColour", "clBlue"},      {"S", "clBlue"},             {"C", "clAqua"},
        {"D", "clFuchsia"},               {"I", "clBlack"},            {"J", "clPurple"},
        {"P", "clOlive"},                 {"Q", "clGray"},             {"R", "clLime"},
        {"U", "clBlack"},
    };
    // Matching ignores case, and the single-letter rows fit what GetDesPrefix returns. Its X for
    // an empty designator has no row, so it ends at the clRed fallback.
    for (const auto& [id, colour] : colours) {
        if (rtl::SameText(Id, id))
            return colour;
    }
    return "clRed";
}

std::string TCommonPcb3DFormAdV8::GetDesPrefix(const std::string& Des)
{
    // Takes one character, not the whole letter group, so RN12 gives R.
    return Des.empty() ? std::string("X") : Des.substr(0, 1);
}

std::string TCommonPcb3DFormAdV8::AddQuotesIfNeeded(const std::string& aText)
{
    // Only a space triggers the quotes: My Parts is wrapped, MyParts is returned as it is, and so
    // is an empty text.
    return aText.find(' ') == std::string::npos ? aText : "\"" + aText + "\"";
}
