// The board's shape read from its top face: the outline, the cut-outs, and each hole cut read alone
// with everything else that shapes the face suppressed; drilled holes from a cut's sketch; and taking
// the outline and cut-outs out of the result again.
#include <exception>
#include <optional>
#include <vector>

#include "pcb_tools/idf/IdfFile.h"
#include "platform/vcl/Application.h"
#include "shell_services/Utilities.h"
#include "solidworks/SwAttributeNames.h"
#include "solidworks/SwAttributes.h"
#include "solidworks/SwBoardDocuments.h"
#include "solidworks/SwFaceReadBack.h"
#include "solidworks/SwSketchReading.h"

namespace {

void setSuppression(const std::shared_ptr<IFeature>& feature, bool suppress)
{
    if (!feature)
        return;
    try {
        feature->SetSuppression2(suppress ? kSwSuppressFeature : kSwUnSuppressFeature, kSwThisConfiguration, {});
    } catch (const std::exception& e) {
        std::string name;
        try {
            name = feature->Name();
        } catch (const std::exception&) {
            // The report goes out without the name.
        }
        ShowExceptionReport("Suppress feature : " + name, e.what());
    }
}

std::optional<bool> suppressedNow(const std::shared_ptr<IFeature>& feature)
{
    try {
        return feature->IsSuppressed();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Gives every feature of the model, when it goes, the suppression it had when it came: those that
// were unsuppressed first (unsuppressing brings back what they are built on), then those that were
// suppressed (suppressing takes what is built on them along).
class SuppressionRestorer {
public:
    explicit SuppressionRestorer(const std::shared_ptr<IModelDoc2>& model)
    {
        GetModelFeatureList(model, features_);
        states_.reserve(features_.size());
        for (const auto& feature : features_)
            states_.push_back(suppressedNow(feature));
    }
    // Suppressed when the restorer came (False for a feature it does not know).
    bool WasSuppressed(const std::shared_ptr<IFeature>& feature) const
    {
        for (std::size_t i = 0; i < features_.size(); ++i) {
            if (features_[i] == feature)
                return states_[i] == true;
        }
        return false;
    }
    SuppressionRestorer(const SuppressionRestorer&) = delete;
    SuppressionRestorer& operator=(const SuppressionRestorer&) = delete;
    ~SuppressionRestorer()
    {
        try {
            for (std::size_t i = 0; i < features_.size(); ++i) {
                if (states_[i] == false && suppressedNow(features_[i]) == true)
                    setSuppression(features_[i], false);
            }
            for (std::size_t i = features_.size(); i-- > 0;) {
                if (states_[i] == true && suppressedNow(features_[i]) == false)
                    setSuppression(features_[i], true);
            }
        } catch (const std::exception&) {
            // A report that cannot be shown must not end the program.
        }
    }

private:
    SwFeatureList features_;
    std::vector<std::optional<bool>> states_;
};

bool isShape(const TBoardOutlineObjectList& list)
{
    return !list.IsGapErrorList();
}

}  // namespace

void SuppressFeatureList(const SwFeatureList& list)
{
    for (const auto& feature : list)
        setSuppression(feature, true);
}

void UnsuppressFeatureList(const SwFeatureList& list)
{
    for (const auto& feature : list)
        setSuppression(feature, false);
}

void GetCutOutListsFromExtrusion(const std::shared_ptr<IFeature>& extrusion, TOutlineLists& lists)
{
    TOutlineLists shapes;
    if (!GetTopFaceOutlineLists(extrusion, shapes))
        return;
    int cutOut = 0;
    for (int i = 1; i < shapes.Count(); ++i) {
        // A list of what did not close keeps its own name, so that it is never taken for a cut-out.
        if (isShape(*shapes.GetRecord(i)))
            shapes.GetRecord(i)->fListName = kSwCutOutListPrefix + std::to_string(cutOut++);
    }
    for (const auto& shape : shapes)
        lists.Add(shape);
}

void GetTaggedFeaturesExceptCutOuts(const std::shared_ptr<IAttributeDef>& definition,
                                    const std::shared_ptr<IModelDoc2>& model, const std::shared_ptr<IFeature>& extrusion,
                                    SwFeatureList& list)
{
    SwFeatureList tagged;
    GetModelFeaturesWithAttributes(definition, model, tagged);
    RemoveFeaturesByElementName(definition, kSwCutOutCutElement, tagged);
    for (const auto& feature : tagged) {
        if (feature != extrusion)
            list.push_back(feature);
    }
}

namespace {

// Each hole cut read alone. A cut suppressed before the read leaves nothing on the board, so it gives
// no list.
void readHoleLists(const std::shared_ptr<IModelDoc2>& model, const std::shared_ptr<IAttributeDef>& definition, bool idf,
                   TOutlineLists& lists, const std::shared_ptr<IFeature>& extrusion, const SuppressionRestorer& before)
{
    SwFeatureList cuts;
    GetCutFeaturesByKind(model, definition, false, idf, cuts);
    if (cuts.empty())
        return;
    SuppressFeatureList(cuts);
    for (const auto& cut : cuts) {
        if (before.WasSuppressed(cut))
            continue;
        setSuppression(cut, false);
        Application().ProcessMessages();
        std::shared_ptr<IAttribute> attribute;
        GetEntityAttribute(definition, cut, attribute);
        TOutlineLists shapes;
        if (attribute && GetTopFaceOutlineLists(extrusion, shapes) && shapes.Count() > 1) {
            auto holes = std::make_shared<TBoardOutlineObjectList>();
            holes->SetOwnsObjects(true);
            holes->fListName = kSwHolesListName;
            holes->fAttributeName = attribute->GetName();
            for (int i = 1; i < shapes.Count(); ++i) {
                if (isShape(*shapes.GetRecord(i)))
                    holes->AddDataFromList(*shapes.GetRecord(i));
            }
            lists.Add(holes);
        }
        setSuppression(cut, true);
    }
}

}  // namespace

void GetHoleListsFromCutFeatures(const std::shared_ptr<IModelDoc2>& model, const std::shared_ptr<IAttributeDef>& definition,
                                 bool idf, TOutlineLists& lists, const std::shared_ptr<IFeature>& extrusion)
{
    SuppressionRestorer restorer(model);
    readHoleLists(model, definition, idf, lists, extrusion, restorer);
}

bool GetBoardShapeListsFromPart(const std::shared_ptr<IModelDoc2>& model, const std::shared_ptr<IAttributeDef>& definition,
                                bool idf, TOutlineLists& lists)
{
    bool isPanel = false;
    std::shared_ptr<IFeature> extrusion;
    GetPartBoardOutlineExtrusion(model, definition, isPanel, extrusion);
    if (!extrusion)
        return false;
    auto outline = std::make_shared<TBoardOutlineObjectList>();
    outline->SetOwnsObjects(true);
    if (!GetBoardOutlineFromExtrusion(model, definition, extrusion, outline.get()))
        return false;
    // The outline is not put on the clipboard: a read-back leaves the user's clipboard alone.
    lists.Add(outline);

    SuppressionRestorer restorer(model);
    SwFeatureList tagged;
    GetTaggedFeaturesExceptCutOuts(definition, model, extrusion, tagged);
    SuppressFeatureList(tagged);
    SwFeatureList untagged;
    GetUnattributedExtrusions(definition, model, untagged);
    // A panel's board is an untagged extrusion itself; it stays.
    std::erase(untagged, extrusion);
    SuppressFeatureList(untagged);

    GetCutOutListsFromExtrusion(extrusion, lists);
    Application().ProcessMessages();

    SwFeatureList cutOuts;
    GetCutFeaturesByKind(model, definition, true, false, cutOuts);
    SuppressFeatureList(cutOuts);
    readHoleLists(model, definition, idf, lists, extrusion, restorer);
    return true;
}

bool ExtractBoardOutlineList(TOutlineLists& lists, TBoardOutlineObjectList& outline)
{
    for (int i = 0; i < lists.Count(); ++i) {
        const TBoardOutlineObjectList& list = *lists.GetRecord(i);
        if (list.fListName != kSwBoardOutlineListName)
            continue;
        outline.fBodyHeight = list.fBodyHeight;
        outline.AddDataFromList(list);
        lists.Delete(i);
        break;
    }
    return outline.Count() > 0;
}

bool MergeCutOutLists(TOutlineLists& lists, TBoardOutlineObjectList& outline)
{
    bool found = false;
    for (int i = 0; i < lists.Count();) {
        const TBoardOutlineObjectList& list = *lists.GetRecord(i);
        if (list.fListName.find(kSwCutOutListPrefix) == std::string::npos) {
            ++i;
            continue;
        }
        outline.AddDataFromList(list);
        lists.Delete(i);
        found = true;
    }
    return found;
}

bool GetDrilledHoleListsFromCutFeature(const std::shared_ptr<IAttributeDef>& definition,
                                       const std::shared_ptr<IFeature>& cut, bool frontOrientation, TOutlineLists& lists)
{
    std::shared_ptr<IAttribute> attribute;
    GetEntityAttribute(definition, cut, attribute);
    if (!attribute)
        return false;
    std::shared_ptr<IFeature> profile;
    GetProfileFeatureOfFeature(cut, profile);
    auto sketch = profile ? std::dynamic_pointer_cast<ISketch>(profile->GetSpecificFeature2()) : nullptr;
    if (!sketch)
        return false;
    THoleType holeType = htOTHER;
    TPlatingStyle plating = psPTH;
    const std::string attributeName = attribute->GetName();
    HoleTypeFromAttributeName(attributeName, holeType, plating);
    const bool read = SketchToOutlineShapes(sketch, frontOrientation, lists);
    if (lists.Count() == 0)
        return false;
    lists.GetRecord(0)->fListName = cut->Name();
    lists.GetRecord(0)->fAttributeName = attributeName;
    for (const auto& list : lists) {
        if (list->Count() > 0)
            TIdfFile::AssignHoleData(*list->GetRecord(0), holeType, plating);
    }
    return read;
}
