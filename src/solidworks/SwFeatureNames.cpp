/*
 * Turns PCB list names and update actions into the feature and attribute names of the part by
 * looking them up in constant tables, and puts such names on extrusions that exist already. The
 * lookups walk a table from the top and stop at the first match. Tagging goes through
 * AssignExtrusionAttribute, which makes the attribute before it renames anything, so a failed
 * attempt leaves the feature names alone. The board outline adds a recovery step after a failure:
 * it renames the features that hold the wanted attribute names and still reports the failure, so
 * the caller has to try again.
 */
#include "solidworks/SwFeatureNames.h"

#include <array>

#include "rtl/Strings.h"
#include "solidworks/SwAttributeNames.h"
#include "solidworks/SwAttributes.h"
#include "solidworks/SwFeatureLookups.h"

namespace {

// A row holds literals, since the names follow no single pattern: the "TopKeepouts" row drops the
// plural s and gives "TopKeepout", and the "TopOverlay" row has "TopSilkScreenBoss" as its boss
// attribute. Building these names from the list name would give different text.
struct ListNames {
    // The lookup key, compared with regard to case, so "toppads" misses the table and gets the
    // built-up names instead.
    const char* List;
    const char* SketchAttribute;
    const char* SketchFeature;
    const char* BossAttribute;
    const char* BossFeature;
};

// The tracks rows give the list name itself as the boss attribute: the update table looks for it.
constexpr std::array<ListNames, 15> kListNames = {{
    {"TopPads", "SwTopPadsSketch", "TopPadsSketch", "TopPadsBoss", "TopPads"},
    {"BottomPads", "SwBottomPadsSketch", "BottomPadsSketch", "BottomPadsBoss", "BottomPads"},
    {"TopTracks", "SwTopTracksSketch", "TopTracksSketch", "TopTracks", "TopTracks"},
    {"BottomTracks", "SwBottomTracksSketch", "BottomTracksSketch", "BottomTracks", "BottomTracks"},
    {"TopOverlay", "SwTopOverlaySketch", "TopOverlaySketch", "TopSilkScreenBoss", "TopOverlay"},
    {"BottomOverlay", "SwBottomOverlaySketch", "BottomOverlaySketch", "BottomSilkScreenBoss", "BottomOverlay"},
    {"TopOverlayText", "SwTopOverlayTextSketch", "TopOverlayTextSketch", "TopSilkScreenTextBoss", "TopOverlayText"},
    {"BottomOverlayText", "SwBottomOverlayTextSketch", "BottomOverlayTextSketch", "BottomSilkScreenTextBoss",
     "BottomOverlayText"},
    {"TopPolygons", "SwTopPolygonsSketch", "TopPolygonsSketch", "TopPolygonsBoss", "TopPolygons"},
    {"BottomPolygons", "SwBottomPolygonsSketch", "BottomPolygonsSketch", "BottomPolygonsBoss", "BottomPolygons"},
    {"Vias", "SwViasSketch", "ViasSketch", "ViasBoss", "Vias"},
    {"TopVias", "SwTopViasSketch", "TopViasSketch", "TopViasBoss", "TopVias"},
    {"BottomVias", "SwBottomViasSketch", "BottomViasSketch", "BottomViasBoss", "BottomVias"},
    {"TopKeepouts", "SwTopKeepoutSketch", "TopKeepoutSketch", "SwTopKeepoutBoss", "TopKeepout"},
    {"BottomKeepouts", "SwBottomKeepoutSketch", "BottomKeepoutSketch", "SwBottomKeepoutBoss", "BottomKeepout"},
}};

// What to look for in the model for one action: a feature type and the attribute text that goes
// with it.
struct UpdateTarget {
    TUpdateAction Action;
    const char* Type;
    const char* Text;
};

// The array size must equal the number of rows. With a larger size the remaining rows are zeroed,
// and their null pointers would end up in a std::string assignment. The same holds for the list
// name table.
constexpr std::array<UpdateTarget, 21> kUpdateTargets = {{
    {uaCUTOUTS, "Cut", "Sw"},
    {uaKEEPOUTS, "Boss", "SwKeepout"},
    {uaHEIGHTRULES, "Boss", "SwHeightRule"},
    {uaPLATEDHOLES, "Cut", "SwPthPinHoleCutAttribute"},
    {uaNONPLATEDHOLES, "Cut", "SwNpthPinHoleCutAttribute"},
    {uaPLATEDMTGHOLES, "Cut", "SwPthMhCutAttribute"},
    {uaNONPLATEDMTGHOLES, "Cut", "SwNpthMhCutAttribute"},
    {uaVIAHOLES, "Cut", "SwViaHoleCutAttribute"},
    {uaOUTLINETOPPADS, "Boss", "SwTopPadsBoss"},
    {uaOUTLINEBOTTOMPADS, "Boss", "SwBottomPadsBoss"},
    {uaOUTLINEVIAS, "Boss", "SwViasBoss"},
    {uaOUTLINETOPTRACKS, "Boss", "TopTracks"},
    {uaOUTLINEBOTTOMTRACKS, "Boss", "BottomTracks"},
    {uaOUTLINETOPPOLYGONS, "Boss", "TopPolygon"},
    {uaOUTLINEBOTTOMPOLYGONS, "Boss", "BottomPolygon"},
    {uaOUTLINETOPPLANES, "Boss", "TopPlane"},
    {uaOUTLINEBOTTOMPLANES, "Boss", "BottomPlane"},
    {uaOUTLINETOPSILKSCREEN, "Boss", "TopSilkScreen"},
    {uaOUTLINEBOTTOMSILKSCREEN, "Boss", "BottomSilkScreen"},
    {uaOUTLINETOPSILKTEXT, "Boss", "TopSilkText"},
    {uaOUTLINEBOTTOMSILKTEXT, "Boss", "BottomSilkText"},
}};

// Appended to a feature's own name, which frees the old name for a new attribute.
constexpr const char* kUnknownAttributeSuffix = "_UnknownAttribute";

// Renames the first "Attribute" feature of that name (without regard to case) to its name +
// "_UnknownAttribute"; a feature that raises is skipped. The new name, or '' when none was renamed.
std::string renameStaleAttributeFeature(const std::shared_ptr<IModelDoc2>& model, const std::string& name)
{
    // The features are gathered into a local list first, so the renaming below does not disturb
    // the walk through the model.
    SwFeatureList features;
    GetModelFeatureList(model, features);
    for (const auto& feature : features) {
        // The try block sits inside the loop: when reading or renaming one feature raises, the
        // search goes on with the next one.
        try {
            if (!rtl::SameText(feature->GetTypeName(), kSwAttributeFeatureTypeName) ||
                !rtl::SameText(feature->Name(), name))
                continue;
            // Built from the feature's own spelling and not from the name searched for, as the two
            // may differ in case.
            const std::string renamed = feature->Name() + kUnknownAttributeSuffix;
            feature->SetName(renamed);
            return renamed;
        } catch (const std::exception&) {
        }
    }
    return {};
}

}  // namespace

// Picks one pair from the row: "TopPads" gives "SwTopPadsSketch" and "TopPadsSketch" for the
// sketch, "TopPadsBoss" and "TopPads" for the boss. Both outputs are set on every path.
void PcbFeatureNamesFromListName(const std::string& listName, bool sketch, std::string& attributeName,
                                 std::string& featureName)
{
    for (const ListNames& row : kListNames) {
        if (listName == row.List) {
            attributeName = sketch ? row.SketchAttribute : row.BossAttribute;
            featureName = sketch ? row.SketchFeature : row.BossFeature;
            return;
        }
    }
    // List names without a row get built-up names: "Inner" gives "SwInnerSketch" and
    // "InnerSketch", or "SwInnerBoss" and "Inner". listName is read again after attributeName is
    // written, so the caller must not pass one string for both.
    attributeName = "Sw" + listName + (sketch ? "Sketch" : "Boss");
    featureName = sketch ? listName + "Sketch" : listName;
}

void FeatureTypeAndAttributeForUpdateAction(TUpdateAction updateAction, std::string& featureType,
                                            std::string& attributeText)
{
    // An action has one row, so the order of the rows does not matter. For example, uaVIAHOLES
    // gives "Cut" and "SwViaHoleCutAttribute".
    for (const UpdateTarget& row : kUpdateTargets) {
        if (row.Action == updateAction) {
            featureType = row.Type;
            attributeText = row.Text;
            return;
        }
    }
}

void FeatureNamePrefixForType(const std::shared_ptr<IFeature>& feature, std::string& prefix)
{
    // Pairs of feature type and prefix; the type is compared without regard to case.
    static constexpr std::array<std::array<const char*, 2>, 5> kPrefixes = {{{"Extrusion", "Extrude"},
                                                                            {"ProfileFeature", "Sketch"},
                                                                            {"Boss", "BossExtrude"},
                                                                            {"Cut", "CutExtrude"},
                                                                            {"Reference", "Part"}}};
    // Set before the null check, so a null feature gets the general prefix too.
    prefix = "Feature";
    if (!feature)
        return;
    const std::string type = feature->GetTypeName2();
    for (const auto& row : kPrefixes) {
        if (rtl::SameText(type, row[0])) {
            prefix = row[1];
            return;
        }
    }
}

// The attribute comes first because it decides success. The names, the description and the sketch
// are touched after it exists.
bool AssignExtrusionAttribute(const std::shared_ptr<IAttributeDef>& definition, const std::shared_ptr<IModelDoc2>& model,
                              const std::shared_ptr<IFeature>& extrusion, const std::string& featureName,
                              const std::string& attributeName, const std::string& elementName,
                              const std::string& /*sketchAttributeName*/, const std::string& /*sketchName*/,
                              std::string& message)
{
    std::shared_ptr<IAttribute> attribute;
    AssignAttributeToEntity(definition, model, extrusion, attributeName, elementName, message, attribute);
    // A null attribute is the sign of failure here; the reason is whatever the call above put in
    // message.
    if (!attribute)
        return false;
    extrusion->SetName(featureName);
    // Read back after the rename, so that the description and the sketch name follow the name the
    // feature really carries.
    const std::string name = extrusion->Name();
    extrusion->SetDescription("Extrude for " + name);
    std::shared_ptr<IFeature> sketch;
    GetProfileFeatureOfFeature(extrusion, sketch);
    // An extrusion without a profile sketch still counts as tagged.
    if (sketch)
        sketch->SetName(name + "Sketch");
    return true;
}

bool AssignBoardOutlineAttributes(const std::shared_ptr<IAttributeDef>& definition,
                                  const std::shared_ptr<IModelDoc2>& model, const std::shared_ptr<IFeature>& extrusion,
                                  const std::string& featureName, std::string& message)
{
    // On success the function ends here and no other feature is touched.
    if (AssignExtrusionAttribute(definition, model, extrusion, featureName, kSwBoardOutlineExtrudeAttribute,
                                 kSwPcbOutlineFeatureElement, kSwBoardOutlineSketchAttribute, "PcbOutlineSketch",
                                 message))
        return true;
    // A null model gives a null manager, which skips the recovery.
    auto manager = model ? model->FeatureManager() : nullptr;
    // Recovery runs when the name is taken; a failure for another reason leaves the model's
    // features as they are.
    if (manager && manager->IsNameUsed(kSwBoardOutlineExtrudeAttribute)) {
        const std::string renamed = renameStaleAttributeFeature(model, kSwBoardOutlineExtrudeAttribute);
        // Added behind the reason already in message, so the caller sees both the failure and the
        // rename.
        if (!renamed.empty())
            message += " | feature renamed to : " + renamed;
        // The sketch's attribute feature is renamed as well, but its result is not reported in
        // message.
        renameStaleAttributeFeature(model, kSwBoardOutlineSketchAttribute);
    }
    return false;
}

// The same constant serves as feature name and as element name. There is no recovery for a name in
// use, unlike the board outline.
bool AssignPcbPartOutlineAttributes(const std::shared_ptr<IAttributeDef>& definition,
                                    const std::shared_ptr<IModelDoc2>& model,
                                    const std::shared_ptr<IFeature>& extrusion, std::string& message)
{
    return AssignExtrusionAttribute(definition, model, extrusion, kSwPcbCompOutlineFeatureElement,
                                    kSwPcbPartExtrudeAttribute, kSwPcbCompOutlineFeatureElement,
                                    kSwPcbPartSketchAttribute, "PcbCompOutlineSketch", message);
}
