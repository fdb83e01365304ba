// The board data engine on the STEP models of board components: STEP files converted from the parts
// given to the components, bodies removed, and the components' STEP models listed.
#include <cmath>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "board_data/BoardDataEngine.h"
#include "board_data/detail/ComponentDesignator.h"
#include "board_data/detail/ComponentPose.h"
#include "pcb/BoardIterators.h"
#include "pcb/BoardModify.h"
#include "pcb/ComponentBodies.h"
#include "pcb/ComponentOutlines.h"
#include "pcb/PrimitiveReaders.h"
#include "platform/host/HostProgress.h"
#include "rtl/Math.h"
#include "rtl/Paths.h"

namespace {

constexpr int kReportImageIndex = 3;
// A component whose origin lies this close to its outline's centre needs no STEP origin offset.
constexpr double kCentredOriginTolerance = 10;

std::vector<std::shared_ptr<IPCB_ComponentBody>> bodiesOf(const std::shared_ptr<IPCB_Component>& comp)
{
    TInterfaceList items;
    CollectComponentBodies(comp, items);
    std::vector<std::shared_ptr<IPCB_ComponentBody>> bodies;
    for (const auto& item : items)
        if (auto body = std::dynamic_pointer_cast<IPCB_ComponentBody>(item))
            bodies.push_back(std::move(body));
    return bodies;
}

std::vector<std::shared_ptr<IPCB_ComponentBody>> genericBodiesOf(const std::shared_ptr<IPCB_Component>& comp)
{
    std::vector<std::shared_ptr<IPCB_ComponentBody>> generic;
    for (auto& body : bodiesOf(comp))
        if (IsGenericModelBody(body))
            generic.push_back(std::move(body));
    return generic;
}

std::shared_ptr<IPCB_ComponentBody> addStepBody(const std::shared_ptr<IPCB_Component>& comp, const std::string& file,
                                                bool classicOrientation)
{
    return classicOrientation ? AddModelFileBodyToComponentRotX90(comp, file) : AddModelFileBodyToComponent(comp, file);
}

struct Offset {
    double x = 0, y = 0;
};

// Where the centre of the STEP file's outline lies from the component's location, in its unturned frame
// seen from the top: a body made from the file is placed on the component and taken off again. Nothing
// when the host gives the body no outline.
bool measureStepCentre(const std::shared_ptr<IPCB_Component>& comp, const std::string& file, bool classicOrientation,
                       Offset& centre)
{
    const board_data_detail::ComponentPoseRestore pose(comp);
    pose.SeenFromTopUnturned();
    const auto body = addStepBody(comp, file, classicOrientation);
    if (!body)
        return false;
    TBoardOutlineObjectList outline;
    ContourToOutline(body->MainContour(), outline);
    RemoveBodyFromComponent(comp, body);
    if (outline.Count() == 0)
        return false;
    outline.GetCentroid(centre.x, centre.y);
    centre.x -= static_cast<double>(pose.X());
    centre.y -= static_cast<double>(pose.Y());
    return true;
}

// The centre of the component's outline in its own frame when that is not its origin.
bool offCentreOrigin(const std::shared_ptr<IPCB_Component>& comp, Offset& centre)
{
    TBoardOutlineObjectList outline;
    GetComponentExtentRectangle(comp, outline);
    if (outline.Count() == 0)
        return false;
    outline.GetCentroid(centre.x, centre.y);
    return std::fabs(centre.x) > kCentredOriginTolerance || std::fabs(centre.y) > kCentredOriginTolerance;
}

}  // namespace

bool TCommonPcb3DFormAdV8::AddStepModelToComponent(const std::shared_ptr<IPCB_Component>& aComp,
                                                   const std::string& aStepModelFileName, bool aClassicOrientation,
                                                   int aIndex)
{
    if (!aComp || !rtl::NonFolderExists(aStepModelFileName) || aIndex < 0 ||
        aIndex >= FPartPlacementList->Count())
        return false;
    const auto entry = FPartPlacementList->GetPartObject(aIndex);
    std::shared_ptr<IPCB_ComponentBody> made;
    {
        const board_data_detail::ComponentPoseRestore pose(aComp);
        pose.SeenFromTopUnturned();
        // The old STEP bodies go only once the new one is made, so that a file the host cannot read
        // leaves the component's model as it was.
        const auto previous = genericBodiesOf(aComp);
        made = addStepBody(aComp, aStepModelFileName, aClassicOrientation);
        if (!made)
            return false;
        for (const auto& body : previous)
            RemoveBodyFromComponent(aComp, body);
        if (const auto model = made->Model()) {
            // The classic orientation's quarter turn about X comes before the entry's own turn.
            const double rotX = aClassicOrientation ? std::fmod(entry->FXRot + 90, 360) : entry->FXRot;
            model->SetState(rotX, entry->FYRot, entry->FZRot, static_cast<TCoord>(rtl::Round(entry->FZOffset)));
            // Placed in the unturned frame; the origin turns and changes side with the component as it
            // is put back.
            model->SetOrigin(
                pose.X() + static_cast<TCoord>(rtl::Round(entry->fStepOriginOffsetX + entry->FXOffset)),
                pose.Y() + static_cast<TCoord>(rtl::Round(entry->fStepOriginOffsetY + entry->FYOffset)));
        }
    }
    if (fMessagePanelMgr)
        fMessagePanelMgr->AddWithPcbObjectZoom("Info", "",
                                               board_data_detail::designatorText(aComp) + " | " + "Step model updated",
                                               kReportImageIndex, aComp, fMessagePanelMgr->CommonZoomBorder());
    return true;
}

void TCommonPcb3DFormAdV8::AddStepFilesToCurrentPcb(bool aClassicOrientation)
{
    if (!PrepareFor3dExport(false))
        return;
    PrepareGlobalPlacementList(false);
    TPartPlacementObjectList& list = *FPartPlacementList;
    const std::string folder = rtl::IncludeTrailingPathDelimiter(fStepFileFolder);
    // The converted STEP file of each entry that has one; empty for the others.
    std::vector<std::string> stepFiles(static_cast<std::size_t>(list.Count()));
    for (int i = 0; i < list.Count(); ++i) {
        const auto entry = list.GetPartObject(i);
        if (!entry->fComp || entry->FActualPart.empty())
            continue;
        const std::string file = folder + rtl::ChangeFileExt(rtl::ExtractFileName(entry->FActualPart), FStepFileExt);
        if (rtl::NonFolderExists(file))
            stepFiles[static_cast<std::size_t>(i)] = file;
        else
            FErrorReportList->Add("Step model assignment failed - Step file does not exist | " + file);
    }
    {
        // One trial placement per file, on the first component that takes it.
        std::unordered_map<std::string, Offset> centres;
        HostProgressRun progress("Getting Step Model Offsets", stepFiles.size());
        for (int i = 0; i < list.Count(); ++i) {
            const std::string& file = stepFiles[static_cast<std::size_t>(i)];
            progress.Step();
            if (file.empty())
                continue;
            auto found = centres.find(file);
            if (found == centres.end()) {
                Offset centre;
                if (!measureStepCentre(list.GetPartObject(i)->fComp, file, aClassicOrientation, centre))
                    centre = Offset{};
                found = centres.emplace(file, centre).first;
            }
            const auto entry = list.GetPartObject(i);
            entry->fStepOriginOffsetX = -found->second.x;
            entry->fStepOriginOffsetY = -found->second.y;
        }
    }
    {
        HostProgressRun progress("Getting Step Model Offsets For Non Zero Origin Components", stepFiles.size());
        for (int i = 0; i < list.Count(); ++i) {
            progress.Step();
            Offset centre;
            if (stepFiles[static_cast<std::size_t>(i)].empty() ||
                !offCentreOrigin(list.GetPartObject(i)->fComp, centre))
                continue;
            const auto entry = list.GetPartObject(i);
            entry->fStepOriginOffsetX += centre.x;
            entry->fStepOriginOffsetY += centre.y;
        }
    }
    HostProgressRun progress("Adding Step data to Components", stepFiles.size());
    for (int i = 0; i < list.Count(); ++i) {
        progress.Step();
        const std::string& file = stepFiles[static_cast<std::size_t>(i)];
        if (file.empty())
            continue;
        const auto comp = list.GetPartObject(i)->fComp;
        if (ComponentHasStepModel(comp))
            FStatusReportList->Add(board_data_detail::designatorText(comp) + " already has Step model assigned");
        else
            AddStepModelToComponent(comp, file, aClassicOrientation, i);
    }
}

void TCommonPcb3DFormAdV8::DeleteBodiesFromCurrentPcb(bool StepFiles)
{
    if (!PrepareFor3dExport(false))
        return;
    PrepareGlobalPlacementList(true);
    {
        const PcbBatch batch;
        HostProgressRun progress("Removing Step data from Components",
                                 static_cast<std::size_t>(FPartPlacementList->Count()));
        for (int i = 0; i < FPartPlacementList->Count(); ++i) {
            progress.Step();
            const auto comp = FPartPlacementList->GetPartObject(i)->fComp;
            if (!comp)
                continue;
            for (const auto& body : StepFiles ? genericBodiesOf(comp) : bodiesOf(comp))
                RemoveBodyFromComponent(comp, body);
        }
    }
    DisplayReportsInMessagesPanel(FProductName);
}

void TCommonPcb3DFormAdV8::StepModelsToMessagePanel()
{
    if (!PrepareFor3dExport(false) || !fMessagePanelMgr)
        return;
    PrepareGlobalPlacementList(true);
    AddExistingStepModelsToPlaceList();
    bool headed = false;
    for (int i = 0; i < FPartPlacementList->Count(); ++i) {
        const auto entry = FPartPlacementList->GetPartObject(i);
        if (entry->fStepFileName.empty())
            continue;
        if (!headed) {
            fMessagePanelMgr->AddEntry("Report", "", kReportImageIndex, "<Des> | <Step File> | <Footprint>");
            headed = true;
        }
        fMessagePanelMgr->AddWithPcbObjectZoom("Report", "",
                                               entry->Des() + " | " + entry->fStepFileName + " | " + entry->fFootprint,
                                               kReportImageIndex, entry->fComp, fMessagePanelMgr->CommonZoomBorder());
    }
    if (!headed)
        fMessagePanelMgr->AddEntry("Report", "", kReportImageIndex, "No Step Models");
}
