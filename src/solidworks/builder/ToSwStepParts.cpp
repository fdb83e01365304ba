// Parts from the STEP models embedded in footprints: the model written to a temporary STEP file and
// converted by the STEP utilities into the part file, aligned with the footprint when the model is
// offset or turned against it. The utilities' logs join the run's reports on every path.
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "pcb/ComponentBodies.h"
#include "rtl/Paths.h"
#include "rtl/Strings.h"
#include "shell_services/Utilities.h"
#include "solidworks/SwStepUtils.h"
#include "solidworks/builder/ToSw.h"

namespace {

// The worker's STEP utilities, whose logs are copied into the worker's reports when they go.
class WorkerStepUtils {
public:
    explicit WorkerStepUtils(TToSw& worker) : worker_(worker) { utils_.fSldWorks = worker.FSwApp; }
    ~WorkerStepUtils() { utils_.CopyLogsTo(*worker_.FErrorReportList, *worker_.FStatusReportList); }
    WorkerStepUtils(const WorkerStepUtils&) = delete;
    WorkerStepUtils& operator=(const WorkerStepUtils&) = delete;

    TStepUtils* operator->() { return &utils_; }

private:
    TToSw& worker_;
    TStepUtils utils_;
};

}  // namespace

bool TToSw::CreateAutoPartFromStepModel(TPartPlacementObject& aObj, bool& aStepModelWritten)
{
    aStepModelWritten = false;
    WorkerStepUtils utils(*this);
    std::string stepFileName;
    std::string tmpAssyName;
    utils->GetStepModelConversionFilenames(aObj, fStepFileFolder, BlanksToUnderscores(FProductName), stepFileName,
                                           tmpAssyName);
    if (FReUseCreatedParts && rtl::FileExists(aObj.FActualPart))
        return true;
    aStepModelWritten = SaveStepModelToFile(aObj, stepFileName);
    if (aStepModelWritten)
        ConvertStepModelToPart(aObj, tmpAssyName, stepFileName, true);
    else
        FErrorReportList->Add("Failed to write STEP model for : " + aObj.fFootprint);
    return false;
}

void TToSw::ConvertStepModelToPart(TPartPlacementObject& aObj, const std::string& aTmpAssyName,
                                   const std::string& aStepFileName, bool aClose)
{
    WorkerStepUtils utils(*this);
    std::shared_ptr<IModelDoc2> part;
    if (aObj.fHasRotationsOrOffsets) {
        if (!aObj.CheckFor90DegreeIncrementRotations())
            FStatusReportList->Add("Warning : " + aObj.fFootprint +
                                   " has axis rotations that may result in an incorrecly oriented part : " +
                                   aObj.ReportAxisRotations());
        part = utils->CreatePartAlignedWithEcadPart(aStepFileName, aObj.FActualPart, aObj);
    } else {
        FStatusReportList->Add("Step model origin and orientation matches footprint : " + aObj.FActualPart);
        part = utils->SaveStepFileAsSwPart(aStepFileName, aTmpAssyName, aObj.FActualPart);
    }
    if (!part)
        FErrorReportList->Add("Failed to create part from step model conversion : " + aObj.fFootprint);
    else if (aClose)
        SwCloseModel(part);
}

bool TToSw::CreatePartFromStepModelInPcbLib(const std::shared_ptr<IModelDoc2>& /*aDocument*/, TV7_Layer /*aLayer*/)
{
    if (!InitialiseSettings(true, false))
        return false;
    const auto component = GetCurrentLibComponent();
    if (!component)
        return false;
    const std::string name = component->GetState_Pattern();
    const auto record = std::make_unique<TPartPlacementObject>(name, name, "", 0.0, 0.0, 0.0, true);
    record->fFootprint = name;
    WorkerStepUtils utils(*this);
    std::string stepFileName;
    std::string tmpAssyName;
    utils->GetStepModelConversionFilenames(*record, fStepFileFolder, BlanksToUnderscores(FProductName), stepFileName,
                                           tmpAssyName);
    const auto body = GetGenericModelBodyFromBodies(nullptr, component);
    if (!body)
        return false;
    AssignPlaceObjectRotationsAndOffsetsFromModelAndBoard(body->Model(), component->Board(), *record);
    record->ApplyScaleFactor(FSwFactor);
    // The main road's placement list makes the folder; here nothing has made it yet.
    if (!fStepFileFolder.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(rtl::ToNativePath(fStepFileFolder), ec);
    }
    if (StepModelFromBodyToFile(body, stepFileName)) {
        if (!record->fStepModel)
            record->fStepModel = std::make_shared<rtl::TStringList>();
        record->fStepModel->LoadFromFile(rtl::ToNativePath(stepFileName));
        ConvertStepModelToPart(*record, tmpAssyName, stepFileName, false);
    }
    return false;
}
