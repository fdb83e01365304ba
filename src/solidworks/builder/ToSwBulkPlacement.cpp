// Bulk placement: every component inserted by one SolidWorks call, then the SolidWorks placement list
// filled in the placement list's order and the four passes over the returned components.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "pcb/BoardContext.h"
#include "platform/host/HostProgress.h"
#include "rtl/DateTime.h"
#include "rtl/Paths.h"
#include "rtl/ScopeGuard.h"
#include "rtl/Strings.h"
#include "solidworks/builder/ToSw.h"
#include "solidworks/builder/detail/HostStatusBar.h"

namespace {

// PlacePartsInBulk turns the placement list into parallel arrays of file names and transforms and
// hands them to SolidWorks in a single call. LoadPlacedComponentsIntoSwPlaceList then rebuilds
// fSwPartPlacementList from the same list and pairs the returned components with its records by
// index. Everything therefore rests on one common order: dropping or moving an entry in one place
// would give components the wrong record. The passes that tag, name, fix and configure work from
// the rebuilt list and pass over records without a component.
constexpr std::size_t kTransformSize = 16;

}  // namespace

// With an empty list, no SolidWorks or a document that is not an assembly it returns early, and
// fSwPartPlacementList keeps its former contents.
void TToSw::PlacePartsInBulk(const std::shared_ptr<IModelDoc2>& aAssembly, bool aShowProgress,
                             TPartPlacementObjectList& aList)
{
    const int count = aList.Count();
    if (count == 0 || !FSwApp)
        return;
    FSwApp->DocumentVisible(false, swDocASSEMBLY);
    const auto application = FSwApp;
    // The guard is set before the assembly test so that the early return below also makes assembly
    // documents visible again. It uses the local copy of the pointer, so it does not depend on
    // FSwApp still being set.
    const rtl::QuietScopeGuard showAgain([&] { application->DocumentVisible(true, swDocASSEMBLY); });
    const auto assembly = std::dynamic_pointer_cast<IAssemblyDoc>(aAssembly);
    if (!assembly)
        return;

    rtl::TDateTime start = rtl::Now();
    std::vector<std::string> names(static_cast<std::size_t>(count));
    // One flat array with 16 numbers per part: three parts need 48, and the third part's block
    // starts at 32.
    std::vector<double> transforms(kTransformSize * names.size(), 0.0);
    {
        std::unique_ptr<HostProgressRun> progress;
        if (aShowProgress)
            progress = std::make_unique<HostProgressRun>("Setting up for placement", names.size());
        // On a rigid-flex board components sit on the first element's copper, not on the board's top.
        double z = FCopperThickness;
        // With copper 0.00004 thick and a first element at offset 0.0002, z becomes -0.00016.
        if (fIsRigidFlexPcb && fMultiLayerObjectList && fMultiLayerObjectList->Count() > 0)
            z -= fMultiLayerObjectList->GetLayerRecord(0)->fLayerObjectOffset;
        std::vector<double> transform;
        for (int i = 0; i < count; ++i) {
            const auto record = aList.GetPartObject(i);
            const std::string& name = record->FActualPart;
            // A missing file is reported but keeps its slot, since leaving it out would shift the
            // components after it to the wrong records.
            if (!rtl::FileExists(name))
                FErrorReportList->Add("Part does not exist : " + name);
            names[static_cast<std::size_t>(i)] = name;
            BuildPlacementTransform(record->FTop, transform, record->FX, record->FY, z, record->FRotation);
            // If the transform comes back too short, the part's block keeps the zeros it was
            // created with.
            if (transform.size() >= kTransformSize)
                std::copy_n(transform.begin(), kTransformSize,
                            transforms.begin() + static_cast<std::ptrdiff_t>(kTransformSize * static_cast<std::size_t>(i)));
            if (progress)
                progress->Step();
        }
    }
    AddElapsedTimeToStatusReportExt("Placement Set up", start, rtl::Now());
    start = rtl::Now();
    builder_detail::setHostStatusBar(eStatusBar_Reset, {});
    builder_detail::setHostStatusBar(eStatusBar_Text3, "Placing Components");

    const auto components = assembly->AddComponents3(names, transforms, {});
    LoadPlacedComponentsIntoSwPlaceList(aAssembly, components, aList);
    AddElapsedTimeToStatusReportExt("Part Placement", start, rtl::Now());
    builder_detail::setHostStatusBar(eStatusBar_Reset, {});

    // A pass visits every record with a component; a stop ends it after the record in hand.
    const auto pass = [&](const std::string& caption, const std::function<void(TSwPartPlacementObject&)>& work) {
        const rtl::TDateTime passStart = rtl::Now();
        {
            std::unique_ptr<HostProgressRun> progress;
            if (aShowProgress)
                progress = std::make_unique<HostProgressRun>(caption, static_cast<std::size_t>(fSwPartPlacementList->Count()));
            for (int i = 0; i < fSwPartPlacementList->Count(); ++i) {
                const auto record = fSwPartPlacementList->SwRecord(i);
                // A part that was not placed has no component to work on, but it still counts as a
                // progress step.
                if (record->fSwComp)
                    work(*record);
                if (progress)
                    progress->Step();
                if (StopCheck())
                    break;
            }
        }
        AddElapsedTimeToStatusReportExt(caption, passStart, rtl::Now());
    };
    pass("Adding Attributes", [&](TSwPartPlacementObject& record) {
        AddPartDataAttributeToComponent(aAssembly, record.fSwComp, record.fAttribute, record);
    });
    pass("Updating Feature Tree Names", [&](TSwPartPlacementObject& record) {
        // In this mode the component keeps the name SolidWorks gave it. The return ends the work
        // on this record, not the pass.
        if (FFeatureTreeDisplay == ftPart)
            return;
        const std::string name = FFeatureTreeDisplay == ftDes ? record.Des() : SanitizePartName(record.fFootprint);
        if (record.fSwComp->Select4(false, nullptr, false))
            record.fSwComp->SetName2(name);
    });
    if (FFixParts) {
        pass("Fixing Parts", [&](TSwPartPlacementObject& record) {
            // FixComponent acts on the selection, so when selecting fails it is skipped; otherwise
            // it would act on whatever was still selected.
            if (record.fSwComp->Select4(false, nullptr, false))
                assembly->FixComponent();
        });
    }
    if (FUsePartConfigs && (FPartSelectionIndex == 0 || FPartSelectionIndex == 1 || FPartSelectionIndex == 4 ||
                            FPartSelectionIndex == 5)) {
        pass("Adding Configurations", [&](TSwPartPlacementObject& record) {
            // The comparison ignores case, so "Default" and "default" are both left alone and only
            // another configuration name is set.
            if (rtl::UpperCase(record.FPartConfig) != "DEFAULT")
                record.fSwComp->SetReferencedConfiguration(record.FPartConfig);
        });
    }
}

void TToSw::LoadPlacedComponentsIntoSwPlaceList(const std::shared_ptr<IModelDoc2>& aAssembly,
                                                const std::vector<std::shared_ptr<IComponent2>>& aComponents,
                                                const TPartPlacementObjectList& aList)
{
    if (!fSwPartPlacementList)
        fSwPartPlacementList = std::make_unique<TSwPartPlacementObjectList>();
    // The old records go first; any left over would stand before the new ones and break the
    // pairing by index.
    fSwPartPlacementList->FreeObjectsInList();
    fSwPartPlacementList->AddFromPlaceListExt(aList);
    if (aList.Count() == 0)
        FStatusReportList->Add("No parts to place for : " + (aAssembly ? aAssembly->GetTitle() : std::string()));
    HostProgressRun progress("Loading Sw Comps into Sw Place List", static_cast<std::size_t>(fSwPartPlacementList->Count()));
    // Every record is looked at, so that an answer shorter than the list (a refused call) is reported
    // rather than passed over.
    for (int i = 0; i < fSwPartPlacementList->Count(); ++i) {
        const auto record = fSwPartPlacementList->SwRecord(i);
        const auto index = static_cast<std::size_t>(i);
        // With five records and three components, records 3 and 4 are reported as failed, as is a
        // record whose component is null. Their fSwComp is not set here.
        if (index < aComponents.size() && aComponents[index])
            record->fSwComp = aComponents[index];
        else
            FErrorReportList->Add("Failed to place part : " + record->FActualPart);
        progress.Step();
    }
}
