// Components entering the PCB assembly: the entry that sorts and chooses the method, one-by-one
// placement, and the part attribute each placed component carries.
#include <exception>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "pcb/BoardContext.h"
#include "platform/host/HostProgress.h"
#include "rtl/Paths.h"
#include "rtl/ScopeGuard.h"
#include "rtl/Strings.h"
#include "solidworks/SwAttributes.h"
#include "solidworks/SwConfigurations.h"
#include "solidworks/builder/ToSw.h"

namespace {

// Puts component models into an open SolidWorks assembly, one component for each placement record.
// PlaceComponentsInAssembly sorts the list if asked, then hands it either to the bulk method or to
// the one-by-one loop. That loop loads each part file, lets PlaceOnePart insert and position the
// component, and closes the document again. Problems with single parts go to FErrorReportList and
// the run moves on, while StopCheck ends it early. Scope guards put the feature tree and the part
// window visibility back on every way out.
constexpr const char* kPcbPartElementName = "PcbPart";
// Component configuration properties: resolved, solved as rigid.
constexpr int kComponentResolved = 2;
constexpr int kComponentRigid = 1;

// The first false replaces the current selection instead of adding to it, so a command that works
// on the selection, such as FixComponent, reaches this component alone.
bool selectAlone(const std::shared_ptr<IComponent2>& component)
{
    return component->Select4(false, nullptr, false);
}

}  // namespace

// Serves a plain board with the whole placement list and a rigid-flex sub-assembly with the parts
// of one region.
void TToSw::PlaceComponentsInAssembly(const std::shared_ptr<IModelDoc2>& aModel, TPartPlacementObjectList& aList)
{
    const auto manager = aModel ? aModel->FeatureManager() : nullptr;
    SetFeatureTreeDisabled(aModel, manager, true);
    // Declared before any placing, so that the early return after a stop also turns the tree back
    // on.
    const rtl::QuietScopeGuard treeBack([&] { SetFeatureTreeDisabled(aModel, manager, false); });

    // A failed sort is reported but not fatal: the parts are still placed, in whatever order the
    // list then has.
    if (aList.SortByDesignator()) {
        if (aList.SortBydesignatorComplex())
            FStatusReportList->Add("Parts sorted by Designator");
        else
            FErrorReportList->Add("Part Sort by Designator Failed");
    }
    if (FUseBulkPlacement) {
        FStatusReportList->Add("Using Fast Part Placement");
        PlacePartsInBulk(aModel, true, aList);
    } else {
        PlacePartsOneByOne(aModel, true, aList);
    }
    // A stopped run skips both the closing EndPlacement call and the parameter loading.
    if (StopCheck())
        return;
    if (const auto assembly = std::dynamic_pointer_cast<IAssemblyDoc>(aModel))
        assembly->EndPlacement(true);
    if (FPdmSupport)
        LoadParametersIntoSwParts(false);
}

void TToSw::PlacePartsOneByOne(const std::shared_ptr<IModelDoc2>& aAssembly, bool aShowProgress,
                               TPartPlacementObjectList& aList)
{
    if (!FSwApp)
        return;
    // Part documents opened from here on stay hidden; they are shown again however placement ends, or
    // they would stay hidden for the rest of the SolidWorks session.
    FSwApp->DocumentVisible(false, swDocPART);
    // An own reference, so that the guard can still restore visibility if the member is reset
    // meanwhile.
    const auto application = FSwApp;
    const rtl::QuietScopeGuard showAgain([&] { application->DocumentVisible(true, swDocPART); });
    {
        // The inner block ends the progress display before the alignment starts.
        std::unique_ptr<HostProgressRun> progress;
        if (aShowProgress)
            progress = std::make_unique<HostProgressRun>("Placing Parts", static_cast<std::size_t>(aList.Count()));
        // Files are told apart without regard to case.
        std::unordered_set<std::string> opened;
        for (int i = 0; i < aList.Count(); ++i) {
            const auto record = aList.GetPartObject(i);
            const std::string file = record->FActualPart;
            std::shared_ptr<IModelDoc2> document;
            // insert reports true just for the first record using a file, so "C:\Lib\R1.sldprt"
            // and "c:\lib\r1.sldprt" cause one opening. For repeats document stays null and the
            // close below is skipped.
            if (opened.insert(rtl::UpperCase(file)).second)
                document = SwOpen(file, DocIsAssembly(file) ? swDocASSEMBLY : swDocPART);
            if (rtl::FileExists(file))
                PlaceOnePart(aAssembly, *record, file, rtl::ExtractFileName(file), record->FPartConfig, record->FPdmKey);
            else
                FErrorReportList->Add("Failed to place Part " + file + " : file does not exist");
            if (document)
                FSwApp->CloseDoc(document->GetTitle());
            // Missing files count as steps too: three records with one file absent still give
            // three steps, matching the total set above.
            if (progress)
                progress->Step();
            // Checked after the close, so a stop never leaves the current part's document open; it
            // does skip the alignment below.
            if (StopCheck())
                return;
        }
    }
    AlignPartsWithEcadCoordSys();
}

void TToSw::PlaceOnePart(const std::shared_ptr<IModelDoc2>& aAssembly, TPartPlacementObject& aRecord,
                         const std::string& aFile, const std::string& aFileName, const std::string& aConfiguration,
                         const std::string& aPdmKey)
{
    // Caught per part, so that one failing component does not end the loop over the others.
    try {
        const auto assembly = std::dynamic_pointer_cast<IAssemblyDoc>(aAssembly);
        const double x = aRecord.FX;
        // With the front orientation the board lies in the XY plane; otherwise board Y runs along
        // negative Z. A part at x 10, y 20 goes to (10, 20, 0) or to (10, 0, -20).
        const double y = aRecord.FY;
        // The full path: a name alone would be looked for in the working folder.
        const auto component = !assembly                ? nullptr
                               : FOrientationIsFront    ? assembly->AddComponent4(aFile, aConfiguration, x, y, 0)
                                                        : assembly->AddComponent4(aFile, aConfiguration, x, 0, -y);
        // Also covers a model that is not an assembly, since component is then null; past this
        // point assembly can be used unchecked.
        if (!component) {
            FErrorReportList->Add("Failed to place " + aRecord.Des() + " [" + aFileName + "]");
            return;
        }
        // With ftPart the component keeps the name SolidWorks gave it.
        if (FFeatureTreeDisplay != ftPart) {
            const std::string name = FFeatureTreeDisplay == ftDes ? aRecord.Des() : SanitizePartName(aRecord.fFootprint);
            if (selectAlone(component))
                component->SetName2(name);
        }
        if (FUsePartConfigs && (FPartSelectionIndex == 1 || FPartSelectionIndex == 4))
            component->SetReferencedConfiguration(aConfiguration);

        const auto transform = component->Transform2();
        std::vector<double> values;
        // The insertion point carries neither side nor rotation; this array adds them, together
        // with the copper thickness. The component is moved only if the transform accepts the
        // values.
        BuildPlacementTransform(aRecord.FTop, values, x, y, FCopperThickness, aRecord.FRotation);
        if (transform && !values.empty() && transform->SetArrayData(values))
            component->SetTransform2(transform);

        std::shared_ptr<IAttribute> attribute;
        // The result is not needed here: a failure is reported inside, and the component stays
        // placed without its attribute.
        AddPartDataAttributeToComponent(aAssembly, component, attribute, aRecord);

        // Runs after the configuration choice above, so the PDM key wins when both apply.
        if (FPdmSupport && !aPdmKey.empty() && FUseConfigs) {
            const auto model = component->GetModelDoc2();
            if (model && AddConfigurationIfMissing(model, aPdmKey))
                component->SetReferencedConfiguration(aPdmKey);
        }
        // Selected afresh, as the steps since the last selection may have changed it. If selecting
        // fails, the properties are left alone and nothing is reported.
        if (selectAlone(component) &&
            !assembly->CompConfigProperties4(kComponentResolved, kComponentRigid, true, false, aConfiguration, false))
            FErrorReportList->Add("Problem setting Comp Config Properties for " + aRecord.Des());
        // Comes after the transform, because fixing pins the component where it then stands.
        if (FFixParts && selectAlone(component))
            assembly->FixComponent();
    } catch (const std::exception& e) {
        FErrorReportList->Add("Exception placing part " + aRecord.Des() + " [" + aFileName + "] | " + e.what());
    }
}

bool TToSw::AddPartDataAttributeToComponent(const std::shared_ptr<IModelDoc2>& aModel,
                                            const std::shared_ptr<IComponent2>& aComponent,
                                            std::shared_ptr<IAttribute>& aAttribute,
                                            const TIdfPartPlacementObject& aRecord)
{
    // The package name and the component kind, as reading the assembly back expects them; the unique id
    // is already the attribute's name.
    std::string message;
    // Cleared first, so that a non-null pointer afterwards can only come from this call; that is
    // the test for success.
    aAttribute.reset();
    CreatePartDataAttribute(FAttDef, aModel, aComponent, aRecord.FAttributeName, kPcbPartElementName, aRecord.Des(),
                            aRecord.fFootprint, aRecord.FPackageName, aRecord.FComment, aRecord.IsElectricalAsString(),
                            message, aAttribute);
    if (aAttribute)
        return true;
    FErrorReportList->Add("Failed to add attribute to part : " + aRecord.Des() + " | " + message);
    return false;
}
