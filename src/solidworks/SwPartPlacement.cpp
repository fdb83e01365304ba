/*
 * Adds a part file to an assembly as a component and brings it to its place: name, configuration,
 * transform, then optional fixing and rebuild, in that order. A failed add ends the work, while a
 * later step that returns failure does not stop the ones after it. Naming, configuring and fixing
 * act on the current selection, so the component is selected alone before each of them.
 */
#include "geometry/MathUtils.h"
#include "platform/vcl/Dialogs.h"
#include "solidworks/SwDocuments.h"

namespace {

// The component's configuration properties a placed part gets: resolved, rigid, visible, without
// feature details, not kept out of bills of materials.
constexpr int kComponentResolved = 2;
constexpr int kComponentRigid = 1;
// Entries 0 to 8 hold the rotation, 9 to 11 the translation and 12 the scale.
constexpr std::size_t kTransformSize = 16;
constexpr std::size_t kTransformScale = 12;

void errorBox(const std::string& text)
{
    MessageDlg(text, mtError, MsgButton(mbOK));
}

// The first false replaces the selection instead of extending it, so the next selection-based call
// reaches this component and nothing selected earlier.
bool selectAlone(const std::shared_ptr<IComponent2>& component)
{
    return component->Select4(false, nullptr, false);
}

// Starts from the component's present array, so a full array keeps its scale and only the
// placement changes. A call that raises is left to the caller, which counts it as not placed.
bool setTransform(const std::shared_ptr<IComponent2>& component, const SwRotationsAndOffsets& placement)
{
    auto transform = component->Transform2();
    if (!transform)
        return false;
    std::vector<double> values = transform->ArrayData();
    BuildTransformFromRotationsAndOffsets(values, placement.OffsetX, placement.OffsetY, placement.OffsetZ,
                                          placement.RotationX, placement.RotationY, placement.RotationZ);
    return transform->SetArrayData(values) && component->SetTransform2(transform);
}

}  // namespace

void BuildTransformFromRotationsAndOffsets(std::vector<double>& transform, double offsetX, double offsetY,
                                           double offsetZ, double rotationX, double rotationY, double rotationZ)
{
    if (transform.size() < kTransformSize) {
        // Must be read before the resize, which makes index 12 exist in any case. An array of 12
        // or fewer numbers gets scale 1; one of 13 keeps its own.
        const bool hadScale = transform.size() > kTransformScale;
        transform.resize(kTransformSize, 0.0);
        if (!hadScale)
            transform[kTransformScale] = 1.0;
    }
    RotationMatrixFromAngles(transform, rotationX, rotationY, rotationZ);
    transform[9] = offsetX;
    transform[10] = offsetY;
    transform[11] = offsetZ;
}

void PlacePartInAssembly(const std::shared_ptr<IModelDoc2>& assembly, const std::string& partFileName,
                         std::shared_ptr<IComponent2>& component, bool rebuild, bool fix,
                         const SwRotationsAndOffsets& placement, const std::string& componentName)
{
    // A null component after the call tells the caller that nothing was added.
    component.reset();
    auto assemblyDoc = std::dynamic_pointer_cast<IAssemblyDoc>(assembly);
    // A file that cannot be loaded gives no component, as a raising add does: the placement stops there.
    try {
        // A model that is no assembly leaves the component null and ends in the error box below,
        // so the later steps can use assemblyDoc unchecked.
        if (assemblyDoc)
            component = assemblyDoc->AddComponent4(partFileName, "", 0, 0, 0);
    } catch (const std::exception&) {
        component.reset();
    }
    if (!component) {
        errorBox("Exception while Placing Part : " + componentName + "\n\r" + partFileName);
        return;
    }

    if (!componentName.empty()) {
        if (selectAlone(component))
            component->SetName2(componentName);
        else
            errorBox("Problem Naming Part\n\r" + componentName);
    }

    component->SetReferencedConfiguration(kSwDefaultConfigurationName);
    if (selectAlone(component))
        assemblyDoc->CompConfigProperties4(kComponentResolved, kComponentRigid, true, false, kSwDefaultConfigurationName,
                                           false);

    bool placed = false;
    try {
        placed = setTransform(component, placement);
    } catch (const std::exception&) {
        placed = false;
    }
    if (!placed)
        errorBox("Exception setting transform for \n\r" + partFileName);

    // Fixing follows the transform so that the part is held at its final position.
    if (fix) {
        bool fixed = false;
        try {
            fixed = selectAlone(component);
            if (fixed)
                assemblyDoc->FixComponent();
        } catch (const std::exception&) {
            fixed = false;
        }
        if (!fixed)
            errorBox("Problem Fixing \n\r" + partFileName);
    }

    if (rebuild) {
        bool rebuilt = false;
        try {
            rebuilt = assembly->ForceRebuild3(false);
            assembly->GraphicsRedraw2();
        } catch (const std::exception&) {
            rebuilt = false;
        }
        if (!rebuilt)
            errorBox("Problem with Force Rebuild for " + componentName + "\n\r");
    }
}
