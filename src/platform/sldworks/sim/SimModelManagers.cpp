/*
 * Puts two interfaces, the feature manager and the document extension, in front of the document
 * they point to. A feature call checks its arguments, copies the accepted ones into a definition,
 * blanking those that don't apply, and leaves the building to the document; rejected arguments
 * give null before the document is asked to create anything. The extension calls resolve names or
 * forward to the document, and saving goes through its application. SelectByID2, MultiSelect2 and
 * DeleteSelection2 share the document's selection, so a delete acts on what earlier calls
 * selected.
 */
#include <cmath>

#include "platform/sldworks/sim/SimModelDoc.h"
#include "platform/sldworks/sim/SimSldWorks.h"
#include "platform/sldworks/sim/detail/SimManagers.h"

namespace sim {

namespace {

bool positiveDepth(int endCondition, double depth)
{
    // Through-all ignores the depth, and a blind end needs a finite depth above zero. NaN already
    // fails the comparison, while infinity passes it and is stopped by isfinite. Other end
    // conditions are rejected whatever their depth.
    return endCondition == kSwEndThroughAll || (endCondition == kSwEndBlind && depth > 0 && std::isfinite(depth));
}

}  // namespace

// --- the feature manager ---

bool SimFeatureManager::IsNameUsed(const std::string& name)
{
    return document_->NameUsed(name);
}

// The second end condition and depth are checked only for a two-sided extrusion: with
// singleDirection set and depth1 0.01, a depth2 of -1 is accepted and stored as 0. The parameters
// with commented-out names have no effect.
std::shared_ptr<IFeature> SimFeatureManager::FeatureExtrusion2(
    bool singleDirection, bool /*flipSideToCut*/, bool reverse, int endCondition1, int endCondition2, double depth1,
    double depth2, bool draft1, bool draft2, bool /*draftOutward1*/, bool /*draftOutward2*/, double /*draftAngle1*/,
    double /*draftAngle2*/, bool offsetReverse1, bool offsetReverse2, bool translateSurface1, bool translateSurface2,
    bool merge, bool useFeatureScope, bool useAutoSelect, int startCondition, double startOffset, bool flipStartOffset)
{
    if (document_->Runtime()->Faults().Refused("IFeatureManager.FeatureExtrusion2"))
        return nullptr;
    // Only blind prisms: no tapers, offset ends or translated surfaces.
    if (draft1 || draft2 || offsetReverse1 || offsetReverse2 || translateSurface1 || translateSurface2 ||
        endCondition1 != kSwEndBlind || !positiveDepth(endCondition1, depth1) ||
        (!singleDirection && (endCondition2 != kSwEndBlind || !positiveDepth(endCondition2, depth2))) ||
        (startCondition != kSwStartSketchPlane && startCondition != kSwStartOffset))
        return nullptr;
    // The definition's end conditions keep their defaults, since only blind ends get this far.
    SwExtrudeDefinition definition;
    definition.SingleDirection = singleDirection;
    definition.Reverse = reverse;
    definition.Depth1 = depth1;
    definition.Depth2 = singleDirection ? 0.0 : depth2;
    definition.Merge = merge;
    definition.FeatureScope = useFeatureScope;
    definition.AutoSelect = useAutoSelect;
    definition.StartCondition = startCondition;
    // The offset and its flip count only for an offset start, so a leftover value passed with a
    // sketch-plane start doesn't reach the definition.
    definition.StartOffset = startCondition == kSwStartOffset ? startOffset : 0.0;
    definition.FlipStartOffset = startCondition == kSwStartOffset && flipStartOffset;
    return document_->CreateExtrusion(definition);
}

std::shared_ptr<IFeature> SimFeatureManager::FeatureCut(bool singleDirection, bool reverse, int endCondition1,
                                                        int endCondition2, double depth1, double depth2)
{
    // Unlike FeatureExtrusion2, through-all ends are allowed here, for either direction.
    if (document_->Runtime()->Faults().Refused("IFeatureManager.FeatureCut") || !positiveDepth(endCondition1, depth1) ||
        (!singleDirection && !positiveDepth(endCondition2, depth2)))
        return nullptr;
    SwExtrudeDefinition definition;
    definition.SingleDirection = singleDirection;
    definition.Reverse = reverse;
    definition.EndCondition1 = endCondition1;
    definition.EndCondition2 = singleDirection ? kSwEndBlind : endCondition2;
    // A depth is kept only for a blind end in a direction that is used: a through-all cut called
    // with depth1 5 stores 0.
    definition.Depth1 = endCondition1 == kSwEndBlind ? depth1 : 0.0;
    definition.Depth2 = !singleDirection && endCondition2 == kSwEndBlind ? depth2 : 0.0;
    return document_->CreateCut(definition);
}

std::shared_ptr<IFeature> SimFeatureManager::FeatureRevolve2(bool singleDirection, bool reverse, double angle1,
                                                             double angle2)
{
    // Written as !(angle > 0) so that NaN is refused too; angle2 matters only when both directions
    // are used.
    if (document_->Runtime()->Faults().Refused("IFeatureManager.FeatureRevolve2") || !(angle1 > 0) ||
        (!singleDirection && !(angle2 > 0)))
        return nullptr;
    SwRevolveDefinition definition;
    definition.SingleDirection = singleDirection;
    definition.Reverse = reverse;
    definition.Angle1 = angle1;
    definition.Angle2 = singleDirection ? 0.0 : angle2;
    return document_->CreateRevolution(definition);
}

std::shared_ptr<IFeature> SimFeatureManager::InsertFeatureTreeFolder2(int type)
{
    return document_->InsertFolder(type);
}

// --- the extension ---

bool SimModelDocExtension::SaveAs(const std::string& fileName, int /*version*/, int /*options*/, long& errors,
                                  long& warnings)
{
    // Both outputs are reset before the early return, so the caller never reads values left from a
    // previous save.
    errors = 0;
    warnings = 0;
    auto application = document_->Application();
    if (!application) {
        errors = kSwSaveErrorGeneric;
        return false;
    }
    return application->SaveDocument(*document_, fileName, errors, warnings);
}

bool SimModelDocExtension::SelectByID2(const std::string& name, const std::string& type, double /*x*/, double /*y*/,
                                       double /*z*/, bool append, int mark, const std::shared_ptr<IDispatch>& /*callout*/,
                                       int /*selectOption*/)
{
    // The coordinates are ignored: objects are found by name and type alone.
    return document_->SelectByName(name, type, append, mark);
}

int SimModelDocExtension::MultiSelect2(const std::vector<std::shared_ptr<IDispatch>>& objects, bool append,
                                       const std::shared_ptr<ISelectData>& data)
{
    // Cleared once here, then each object is appended; passing append on to Select would let every
    // object wipe out the one before it.
    if (!append)
        document_->ClearSelection();
    int count = 0;
    // Counts successful Select calls, not new entries: the same object listed twice counts 2 but
    // takes one place in the selection.
    for (const auto& object : objects)
        count += document_->Select(object, true, MarkOf(data)) ? 1 : 0;
    return count;
}

bool SimModelDocExtension::DeleteSelection2(int options)
{
    return document_->DeleteSelected(options);
}

bool SimModelDocExtension::ReorderFeature(const std::string& feature, const std::string& target, int moveLocation)
{
    return document_->Reorder(document_->FindFeature(feature), document_->FindFeature(target), moveLocation);
}

std::shared_ptr<IMathTransform> SimModelDocExtension::GetCoordinateSystemTransformByName(const std::string& name)
{
    // The cast gives null both for an unknown name and for a feature that isn't a coordinate
    // system, and either way the caller gets null.
    auto system = std::dynamic_pointer_cast<SimCoordinateSystem>(document_->FindFeature(name));
    return system ? std::make_shared<SimMathTransform>(system->Transform()) : nullptr;
}

}  // namespace sim
