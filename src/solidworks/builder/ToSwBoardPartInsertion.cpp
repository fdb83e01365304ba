// The board part (or a board sub-part) entering an assembly: opened or activated, added at the origin,
// named, configured, tagged, fixed. Each SolidWorks step is guarded on its own so that one failing call
// leaves the others to run; the steps report, the callers look at the component.
#include <exception>
#include <string>
#include <vector>

#include "rtl/Paths.h"
#include "rtl/ScopeGuard.h"
#include "solidworks/SwAttributes.h"
#include "solidworks/builder/ToSw.h"
#include "solidworks/builder/detail/HostStatusBar.h"

namespace {

// PlaceBoardOutlinePartInAssembly runs the whole insertion: InsertBoardOutlinePart opens the file
// and adds the component, FinishBoardPartComponent names, configures, tags and fixes it, and the
// part document and the view are dealt with last. The component is the sign of success between
// them and stays empty when the file cannot be opened or added. Steps that act on the SolidWorks
// selection select the component again first, so none relies on what an earlier step left
// selected. Once the component exists, a failing step is reported and placement still returns
// true.
constexpr const char* kBoardPartConfiguration = "Default";
// Component configuration properties: resolved, solved as rigid.
constexpr int kComponentResolved = 2;
constexpr int kComponentRigid = 1;
// The configuration-properties messages name the board this way whatever the component is called.
constexpr const char* kConfigPropertiesName = "PCB";
constexpr const char* kIsometricView = "*Isometric";
constexpr int kIsometricViewId = 7;
// Translation entries of a component's transform array.
constexpr std::size_t kTranslationX = 9;
constexpr std::size_t kTranslationY = 10;
constexpr std::size_t kTranslationZ = 11;

// The first false replaces the current selection instead of adding to it, so a following
// selection-based call touches this component alone. Callers skip their step when the selection is
// refused.
bool selectAlone(const std::shared_ptr<IComponent2>& component)
{
    return component->Select4(false, nullptr, false);
}

}  // namespace

// aOffset is a distance downwards along Y: 0.001 puts the component at Y = -0.001. aComponent is
// filled only after the transform has been set.
void TToSw::InsertBoardOutlinePart(const std::shared_ptr<IModelDoc2>& aAssembly, const std::string& aPartFile,
                                   std::shared_ptr<IComponent2>& aComponent, bool aSubPart, double aOffset)
{
    aComponent.reset();
    if (!aAssembly) {
        builder_detail::setHostStatusBar(eStatusBar_Reset, {});
        return;
    }
    builder_detail::setHostStatusBar(eStatusBar_Text2, (aSubPart ? "Placing sub-part : " : "Placing board outline part : ") +
                                                           aPartFile);
    // A board taken from the project may spell the assembly extension in capitals: it is still an
    // assembly, and opening it as a part would fail.
    auto partDocument = SwActivateDoc(aPartFile);
    // SolidWorks adds a component only from a document it has loaded, so the file is opened here
    // unless activating it already found it open.
    if (!partDocument)
        partDocument = SwOpen(aPartFile, DocIsAssembly(aPartFile) ? swDocASSEMBLY : swDocPART);
    if (!partDocument) {
        FErrorReportList->Add("Failed to Open Board Outline Part : " + aPartFile);
        return;
    }
    // Opening or activating the part brings it to the front; the assembly is made active again
    // before the component is added.
    SwActivateDoc(aAssembly->GetTitle());

    std::shared_ptr<IComponent2> component;
    if (auto assemblyDoc = std::dynamic_pointer_cast<IAssemblyDoc>(aAssembly)) {
        try {
            component = assemblyDoc->AddComponent4(aPartFile, kBoardPartConfiguration, 0, 0, 0);
        } catch (const std::exception& e) {
            FErrorReportList->Add(std::string("Exception placing board outline part : ") + e.what());
        }
    }
    // This catches three cases at once: the target is not an assembly, the call threw, or it
    // returned nothing. After an exception the log therefore holds two entries.
    if (!component) {
        FErrorReportList->Add("Failed to place PCB Part " + aPartFile);
        return;
    }
    // At the assembly's origin whatever the part's own placement, moved down by the offset.
    const auto transform = component->Transform2();
    // This is a copy of the array. Only the three translation entries change, so the rotation
    // SolidWorks gave the component is kept.
    std::vector<double> values = transform->ArrayData();
    values.at(kTranslationX) = 0;
    values.at(kTranslationY) = -aOffset;
    values.at(kTranslationZ) = 0;
    // Both calls are needed: the first puts the changed numbers into the transform, the second
    // moves the component by it.
    transform->SetArrayData(values);
    component->SetTransform2(transform);
    aComponent = component;
}

// False means only that the assembly or the component was missing. True does not promise that each
// step succeeded; that is found in the error report.
bool TToSw::FinishBoardPartComponent(const std::shared_ptr<IModelDoc2>& aAssembly,
                                     const std::shared_ptr<IComponent2>& aComponent, const std::string& aPartFile,
                                     const std::string& aDisplayName, const std::string& aAttributeName,
                                     const std::string& aElementName)
{
    if (!aAssembly || !aComponent)
        return false;
    // Empty when the document is not an assembly; the configuration properties and the fixing are
    // then skipped without a message.
    const auto assemblyDoc = std::dynamic_pointer_cast<IAssemblyDoc>(aAssembly);

    // An empty display name leaves the component with the name SolidWorks gave it.
    if (!aDisplayName.empty()) {
        try {
            if (selectAlone(aComponent))
                aComponent->SetName2(aDisplayName);
        } catch (const std::exception& e) {
            FErrorReportList->Add(std::string("Exception setting Board Part Feature Mgr. name | ") + e.what());
        }
    }

    try {
        aComponent->SetReferencedConfiguration(kBoardPartConfiguration);
    } catch (const std::exception& e) {
        FErrorReportList->Add(std::string("Exception setting default configuration : ") + e.what());
    }

    try {
        if (selectAlone(aComponent) && assemblyDoc &&
            !assemblyDoc->CompConfigProperties4(kComponentResolved, kComponentRigid, true, false, "", false))
            FErrorReportList->Add(std::string("Failed to assign Component Config Properties for ") + kConfigPropertiesName);
    } catch (const std::exception& e) {
        FErrorReportList->Add(std::string("Exception assigning Component Config Properties for  : ") +
                              kConfigPropertiesName + " | " + e.what());
    }

    // An empty attribute name means that the component is not to be tagged, which is not an error.
    if (!aAttributeName.empty()) {
        std::shared_ptr<IAttribute> attribute;
        std::string message;
        try {
            CreatePartDataAttribute(FAttDef, aAssembly, aComponent, aAttributeName, aElementName, aDisplayName,
                                    aPartFile, "", "", "", message, attribute);
        } catch (const std::exception& e) {
            FErrorReportList->Add(std::string("Exception assigning PCB Part attribute : ") + e.what());
        }
        // The attribute, not the absence of an exception, is the test of success, which is why it
        // and the message are declared outside the try block.
        if (!attribute)
            FErrorReportList->Add("failed to add attribute data to PCB Part : " + message);
    }

    // The board is fixed whatever the components' setting says.
    try {
        if (selectAlone(aComponent) && assemblyDoc)
            assemblyDoc->FixComponent();
    } catch (const std::exception& e) {
        FErrorReportList->Add(std::string("Exception fixing PCB Part : ") + e.what());
    }

    try {
        // Rebuilding last lets one rebuild take in the configuration, the properties and the
        // fixing.
        aAssembly->ForceRebuild3(true);
    } catch (const std::exception& e) {
        FErrorReportList->Add(std::string("Exception on Force Rebuild after placing PCB Part : ") + e.what());
    }
    return true;
}

// False is returned for a missing file, a missing assembly or a component that was not added.
// aComponentType becomes the component's display name.
bool TToSw::PlaceBoardOutlinePartInAssembly(const std::shared_ptr<IModelDoc2>& aAssembly, const std::string& aPartFile,
                                            const std::string& aComponentType, const std::string& aAttributeName,
                                            const std::string& aElementName)
{
    if (!rtl::FileExists(aPartFile)) {
        FErrorReportList->Add("Failed to place PCB part, file does not exist : " + aPartFile);
        return false;
    }
    if (!aAssembly) {
        FErrorReportList->Add("Mdoc is nil, cannot place the Board Outline part");
        return false;
    }

    // The feature tree stays still while the board goes in, and is back on every path.
    const auto manager = aAssembly->FeatureManager();
    SetFeatureTreeDisabled(aAssembly, manager, true);
    // The guard holds its own copies of the two pointers, so the objects it needs live until the
    // tree has been switched back on.
    const rtl::ScopeGuard treeBack([this, aAssembly, manager] { SetFeatureTreeDisabled(aAssembly, manager, false); });
    std::shared_ptr<IComponent2> component;
    InsertBoardOutlinePart(aAssembly, aPartFile, component, false, 0);
    if (!component) {
        FErrorReportList->Add("Failed to place Board Outline Part");
        return false;
    }
    // The result can be ignored: both pointers were checked above, and they are the only cause of
    // false.
    FinishBoardPartComponent(aAssembly, component, aPartFile, aComponentType, aAttributeName, aElementName);

    // The part document is closed again unless the bypass flag is set, in which case it stays
    // open. Activating and closing are guarded apart, so a failed activation does not prevent the
    // closing.
    if (!fBypassAssigningBoardOutlineAttributes) {
        try {
            SwActivateDoc(aPartFile);
        } catch (const std::exception& e) {
            FErrorReportList->Add(std::string("Exception Activating PCB Part : ") + e.what());
        }
        try {
            if (FSwApp)
                FSwApp->CloseDoc(aPartFile);
        } catch (const std::exception& e) {
            FErrorReportList->Add(std::string("Exception quiting PCB Part : ") + e.what());
        }
    }

    try {
        aAssembly->ShowNamedView2(kIsometricView, kIsometricViewId);
        // The zoom follows the change of view because it fits the model to the orientation shown
        // at that moment.
        aAssembly->ViewZoomtofit2();
        if (FSwApp)
            FSwApp->DocumentVisible(true, swDocPART);
    } catch (const std::exception& e) {
        FErrorReportList->Add(std::string("Exception on display functions for PCB Part : ") + e.what());
    }
    return true;
}
