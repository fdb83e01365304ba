// Auto parts: one generated part per auto part's file, made from the footprint's STEP model, its 3D
// bodies or its outline, saved with its summary and closed. Failures are error lines; the run goes on
// with the next record.
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>
#include <unordered_set>

#include "platform/host/HostProgress.h"
#include "platform/vcl/Dialogs.h"
#include "rtl/DateTime.h"
#include "rtl/Paths.h"
#include "rtl/ScopeGuard.h"
#include "rtl/Strings.h"
#include "solidworks/SwSketchCheck.h"
#include "solidworks/builder/ToSw.h"

namespace {

// Each record tries its sources in order: a file already there when re-use is on, the embedded
// STEP model, the body lists, and last the outline. For bodies and outline an empty part is saved
// under its final name first, then gets its geometry, and is saved again and closed. The sketch
// work goes through the current selection, so the base plane is selected before an extrusion
// starts. SolidWorks options changed for the run are put back however it ends.
constexpr const char* kLineBreak = "\r\n";
constexpr const char* kOutlineFeatureName = "PcbCompOutlineFeature";
constexpr const char* kOutlineFeatureAttribute = "SwPcbPartExtrudeAttribute";
constexpr const char* kDefaultTemplatesHint =
    "Check that Default Templates are assigned in SolidWorks menu: Tools>Options (See Readme file)";

// The names in the error lines of a record's extrusions.
std::string recordText(const TPartPlacementObject& aObj)
{
    return aObj.FPartName + " | " + aObj.Des() + " : " + aObj.FPackageName;
}

}  // namespace

void TToSw::CreateAutoParts()
{
    const rtl::TDateTime start = rtl::Now();
    SetSwOptionsSettings(nullptr);
    // Runs on every way out, so the options set above are restored and the time is reported even
    // after a stop or an exception.
    const rtl::QuietScopeGuard finish([&] {
        RestoreSwOptionsSettings();
        AddElapsedTimeToStatusReportExt("Auto Part creation", start, rtl::Now());
    });
    TPartPlacementObjectList& list = *FPartPlacementList;
    // Declared after the restore, so the progress bar ends first.
    HostProgressRun progress("Creating Auto Parts", static_cast<std::size_t>(list.Count()));
    std::unordered_set<std::string> handled;  // file names, upper-cased: several records share one part
    for (int i = 0; i < list.Count(); ++i) {
        const TPartPlacementObjectPtr entry = list.GetPartObject(i);
        // Records that are not auto parts are passed over before their name enters the set. insert
        // answers false in second for a name seen before, so R0402.SLDPRT and r0402.sldprt are
        // built once, by the first record; the folder plays no part in the comparison.
        if (!entry->FAutoPart || !handled.insert(rtl::UpperCase(rtl::ExtractFileName(entry->FActualPart))).second)
            continue;
        try {
            CreateAutoPart(*entry);
        } catch (const std::exception& e) {
            FErrorReportList->Add("Exception creating Auto Part : " + entry->FActualPart + " | " + e.what());
        }
        progress.Step();
        StopCheck();
        // Looked at between records, after the step for the current one, so a stop leaves the
        // remaining records without a part.
        if (FStopRequest)
            break;
    }
}

// Returns as soon as one source has delivered. Problems go to the error list, not to the caller,
// which catches only exceptions.
void TToSw::CreateAutoPart(TPartPlacementObject& aObj)
{
    if (FReUseCreatedParts && rtl::FileExists(aObj.FActualPart))
        return;
    // SaveAutoPart judges success by the file being there, so a file left from an earlier run
    // would pass for a successful save.
    if (!FReUseCreatedParts)
        DeleteExistingAutoPart(aObj.FActualPart);
    if (fCreatePartsFromEmbeddedStepModels && aObj.fHasStepModel) {
        bool written = false;
        const bool reused = CreateAutoPartFromStepModel(aObj, written);
        // A model that could not be written out leaves the record to its bodies or outline.
        if (reused || written)
            return;
    }
    std::shared_ptr<IModelDoc2> model;
    try {
        // An exception leaves model nil, so it ends at the same test as a template that gave no
        // document.
        model = SwNewPartFromTemplate();
    } catch (const std::exception&) {
        FErrorReportList->Add("Failed to create Auto Part : " + aObj.FActualPart);
    }
    if (!model) {
        FErrorReportList->Add("Failed to create Autopart for " + aObj.fFootprint);
        return;
    }
    // Saved while still empty, so a template or folder problem shows before any geometry is built.
    if (!SaveAutoPart(model, aObj.FActualPart)) {
        // The dialog waits for the user, which holds up the whole run at this part.
        MessageDlg("Problem creating " + aObj.FActualPart + kLineBreak + kDefaultTemplatesHint, mtError,
                   MsgButton(mbOK));
        FErrorReportList->Add("Problem creating " + aObj.FActualPart);
        // The empty new part would otherwise stay open, unsaved, for the rest of the session.
        if (FSwApp)
            FSwApp->CloseDoc(model->GetTitle());
        return;
    }
    model->SetTitle2(rtl::ExtractFileName(aObj.FAttributeName));
    // The outline is a fallback as well as a source of its own: it is used without body lists, or
    // when none of them became a feature. One body built out of two is enough to leave it out.
    const bool built = aObj.fBodyOutlines.Count() > 0
                           ? BuildAutoPartFromBodies(aObj, model) || BuildAutoPartFromOutline(aObj, model)
                           : BuildAutoPartFromOutline(aObj, model);
    if (built)
        FinishAutoPart(model, aObj);
}

void TToSw::DeleteExistingAutoPart(const std::string& aFileName)
{
    if (!rtl::FileExists(aFileName))
        return;
    std::error_code ec;
    // With the error code the call does not throw. It also answers false when the file vanished
    // after the test above; either way a line is written and the caller goes on.
    if (!std::filesystem::remove(rtl::ToNativePath(aFileName), ec) || ec)
        FErrorReportList->Add("Failed to delete existing Auto Part " + aFileName);
}

// The result tells whether the file is on disk, not what SwSaveAs answered; a reported save
// problem with the file present still returns true.
bool TToSw::SaveAutoPart(const std::shared_ptr<IModelDoc2>& aModel, const std::string& aFileName)
{
    const std::string folder = rtl::ExtractFileDir(aFileName);
    if (!folder.empty() && !rtl::FolderExists(folder)) {
        std::error_code ec;
        // The error code is not looked at, since without the folder the file cannot exist and the
        // test at the end returns false.
        std::filesystem::create_directories(rtl::ToNativePath(folder), ec);
    }
    if (!SwSaveAs(aModel, aFileName))
        FErrorReportList->Add("Problem saving auto part " + aFileName);
    return rtl::FileExists(aFileName);
}

// The summary goes in before the save so that it reaches the file. Closing comes last and goes by
// title, which has to be read from the document while it is open.
void TToSw::FinishAutoPart(const std::shared_ptr<IModelDoc2>& aModel, const TPartPlacementObject& aObj)
{
    SetSummaryInformation(aObj.FPartName, aModel);
    SwSave(aModel);
    if (FSwApp)
        FSwApp->CloseDoc(aModel->GetTitle());
}

// The base plane must be selected first, as ExtrudeOutlineOrBody opens its sketch on the current
// selection. Index -1 asks for the outline.
bool TToSw::BuildAutoPartFromOutline(TPartPlacementObject& aObj, const std::shared_ptr<IModelDoc2>& aModel)
{
    if (!SelectBasePlane(aModel))
        return false;
    ShowBoardView(aModel);
    std::shared_ptr<IFeature> feature;
    ExtrudeOutlineOrBody(aObj, aModel, feature, true, -1);
    return feature != nullptr;
}

void TToSw::ShowBoardView(const std::shared_ptr<IModelDoc2>& aModel)
{
    if (FOrientationIsFront)
        aModel->ShowNamedView2("*Front", 1);
    else
        aModel->ShowNamedView2("*Top", 5);
}

// Serves both sources: a negative aIndex takes the outline with the record's height and IDF
// offset, any other the body list at that index with its own height and offset. The caller has
// selected the plane. aFeature is nil after any failure.
void TToSw::ExtrudeOutlineOrBody(TPartPlacementObject& aObj, const std::shared_ptr<IModelDoc2>& aModel,
                                 std::shared_ptr<IFeature>& aFeature, bool aTag, int aIndex)
{
    aFeature.reset();
    aModel->InsertSketch2(true);
    const auto sketch = aModel->GetActiveSketch2();
    if (!sketch)
        return;
    // InsertSketch2 toggles, so without the test a sketch already closed would be followed by a
    // new one.
    const auto closeSketch = [&] {
        if (aModel->GetActiveSketch2())
            aModel->InsertSketch2(true);
    };
    TBoardOutlineObjectList list;
    list.SetOwnsObjects(true);
    double depth = 0;
    double startOffset = 0;
    if (aIndex < 0) {
        // A record without an outline leaves the list empty, and the sketch check below decides
        // whether an extrusion is possible.
        if (aObj.FOutlineList) {
            list.AddListProperties(*aObj.FOutlineList);
            list.AddFromList(*aObj.FOutlineList);
        }
        depth = aObj.FHeight;
        startOffset = aObj.FIdfOffset;
    } else {
        const TBoardOutlineObjectList& body = *aObj.fBodyOutlines.GetRecord(aIndex);
        list.AddListProperties(body);
        list.AddFromList(body);
        depth = body.fBodyHeight;
        startOffset = body.fOffSet;
    }
    int fx = 1;
    int fy = 1;
    GetSketchFactors(sketch, fx, fy);
    PlaceSketchElementsExt(false, aModel->GetTitle(), list, aModel, fx, fy);
    std::string message;
    if (!CheckSketchForFeature(sketch, kSwSketchCheckExtrusion, message)) {
        closeSketch();
        FErrorReportList->Add("Could not create Extrude in Auto Part : " + rtl::ExtractFileName(aModel->GetTitle()) +
                              " | " + message);
        return;
    }
    if (depth <= 0) {
        // An open sketch would turn the next sketch toggle of the part into a close.
        closeSketch();
        FErrorReportList->Add("Extrude failed in Auto Part : " + recordText(aObj) + " Height = " + rtl::FloatToStr(depth));
        return;
    }
    ExtrudeSelectedSketch(aModel, true, aFeature, true, list.fReverseExtrudeDir, startOffset, 0, depth);
    if (!aFeature) {
        closeSketch();
        FErrorReportList->Add("Extrude failed in Auto Part : " + recordText(aObj));
        return;
    }
    // The outline always gets the attribute and the fixed name, a body only when aTag asks for it.
    // The list's name is set afterwards, so on a tagged body it replaces the fixed one.
    if (aIndex < 0 || aTag)
        NameFeatureAndAddAttribute(aModel, aFeature, kOutlineFeatureAttribute, kOutlineFeatureName);
    if (aIndex >= 0 && !list.fListName.empty())
        aFeature->SetName(list.fListName);
    SetFeatureColour(aModel, aFeature, list.fColour);
}
