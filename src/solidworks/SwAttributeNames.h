#pragma once
// The attribute vocabulary with which the system tags what it creates in SolidWorks documents, so that
// later commands and PCB Tools find it again: the definitions, their parameters, the element names
// ("SwElementName" values) and the attribute instance names. These texts live in users' documents:
// they are kept byte for byte.
#include <array>

// --- Definitions ---
inline constexpr const char* kSwAttributeDefinitionName = "KestromAltiumSwAttributes";
inline constexpr const char* kSwIdfAttributeDefinitionName = "KestromSwIdfAttributes";

// --- Parameters ---
inline constexpr const char* kSwElementNameParam = "SwElementName";
inline constexpr const char* kSwDesignatorParam = "SwDesignator";
inline constexpr const char* kSwPackageNameParam = "SwPackageName";
inline constexpr const char* kSwFootprintParam = "SwFootprint";
inline constexpr const char* kSwPartNumberParam = "SwPartNumber";
inline constexpr const char* kSwComponentTypeParam = "SwComponentType";
inline constexpr const char* kSwSourcePcbFilenameParam = "SwSourcePcbFilename";
inline constexpr const char* kSwMultiLayerFeatureNameParam = "SwMultiLayerFeatureName";
inline constexpr const char* kSwMultiLayerFeatureTypeParam = "SwMultiLayerFeatureType";
inline constexpr const char* kSwUpperLayerNameParam = "UpperLayerName";
inline constexpr const char* kSwLowerLayerNameParam = "LowerLayerName";
inline constexpr const char* kSwIndexParam = "SwIndex";

// The system's definition registers its eleven text parameters in this order.
inline constexpr std::array<const char*, 11> kSwAttributeParameters = {
    kSwElementNameParam,           kSwDesignatorParam,       kSwPackageNameParam,
    kSwFootprintParam,             kSwPartNumberParam,       kSwComponentTypeParam,
    kSwSourcePcbFilenameParam,     kSwMultiLayerFeatureNameParam, kSwMultiLayerFeatureTypeParam,
    kSwUpperLayerNameParam,        kSwLowerLayerNameParam,
};
// The IDF flavour's seven, in its order.
inline constexpr std::array<const char*, 7> kSwIdfAttributeParameters = {
    kSwElementNameParam, kSwDesignatorParam,    kSwFootprintParam, kSwPackageNameParam,
    kSwPartNumberParam,  kSwComponentTypeParam, kSwIndexParam,
};

// --- Layer features of the board part, as the board-part builder names them ---
// The silk-screen bosses of each side; the via bosses carry the side before the word ("TopVias").
inline constexpr const char* kSwTopSilkScreenFeatureName = "TopSilkScreen";
inline constexpr const char* kSwBottomSilkScreenFeatureName = "BottomSilkScreen";
inline constexpr const char* kSwViasFeatureName = "Vias";

// --- Parameter values ---
inline constexpr const char* kSwComponentTypeElectrical = "Electrical";
inline constexpr const char* kSwComponentTypeMechanical = "Mechanical";
inline constexpr const char* kSwMultiLayerTypePrepreg = "Prepreg";
inline constexpr const char* kSwMultiLayerTypeCore = "Core";
inline constexpr const char* kSwBoardOutlineDesignator = "PCB";

// --- Element names ("SwElementName" values) ---
inline constexpr const char* kSwPcbPartElement = "PcbPart";
inline constexpr const char* kSwBoardOutlinePartElement = "BoardOutlinePart";
inline constexpr const char* kSwPcbOutlineFeatureElement = "PcbOutlineFeature";
inline constexpr const char* kSwPcbCompOutlineFeatureElement = "PcbCompOutlineFeature";
inline constexpr const char* kSwPcbMultiLayerCoreOrPrepregElement = "PcbMultiLayerCoreOrPrepreg";
inline constexpr const char* kSwCutOutCutElement = "SwCutOutCut";
inline constexpr const char* kSwIdfDrilledHoleCutElement = "SwIdfDrilledHoleCut";
inline constexpr const char* kSwAdHoleCutElement = "SwAdHoleCut";
// The value "SwElementName" itself stands for an element name not set yet.
inline constexpr const char* kSwElementNameNotSet = kSwElementNameParam;

// --- Attribute instance names ---
inline constexpr const char* kSwBoardOutlinePartAttribute = "SwBoardOutlinePartAttribute";
inline constexpr const char* kSwPrimaryBoardOutlineSubPartAttribute = "SwPrimaryBoardOutlineSubPartAttribute";
inline constexpr const char* kSwPanelPartAttribute = "SwPanelPartAttribute";
inline constexpr const char* kSwBoardOutlineExtrudeAttribute = "SwBoardOutlineExtrudeAttribute";
inline constexpr const char* kSwBoardOutlineSketchAttribute = "SwBoardOutlineSketchAttribute";
inline constexpr const char* kSwPanelFeatureAttribute = "PanelFeature";
// Appended to a layer-stack element's feature name for the attribute on its extrusion.
inline constexpr const char* kSwLayerAttributeSuffix = "LayerAttribute";
inline constexpr const char* kSwPcbPartExtrudeAttribute = "SwPcbPartExtrudeAttribute";
inline constexpr const char* kSwPcbPartSketchAttribute = "SwPcbPartSketchAttribute";
inline constexpr const char* kSwPthMhCutAttribute = "SwPthMhCutAttribute";
inline constexpr const char* kSwNpthMhCutAttribute = "SwNpthMhCutAttribute";
inline constexpr const char* kSwPthPinHoleCutAttribute = "SwPthPinHoleCutAttribute";
inline constexpr const char* kSwNpthPinHoleCutAttribute = "SwNpthPinHoleCutAttribute";
inline constexpr const char* kSwPthViaHoleCutAttribute = "SwPthViaHoleCutAttribute";
inline constexpr const char* kSwNpthViaHoleCutAttribute = "SwNpthViaHoleCutAttribute";
inline constexpr const char* kSwViaHoleCutAttribute = "SwViaHoleCutAttribute";
inline constexpr const char* kSwPthToolingHoleCutAttribute = "SwPthToolingHoleCutAttribute";
inline constexpr const char* kSwNpthToolingHoleCutAttribute = "SwNpthToolingHoleCutAttribute";
inline constexpr const char* kSwPthOtherHoleCutAttribute = "SwPthOtherHoleCutAttribute";
inline constexpr const char* kSwNpthOtherHoleCutAttribute = "SwNpthOtherHoleCutAttribute";
inline constexpr const char* kSwTopKeepoutBoss = "SwTopKeepoutBoss";
inline constexpr const char* kSwBottomKeepoutBoss = "SwBottomKeepoutBoss";
// Other keepout and height-rule bosses carry names that contain these.
inline constexpr const char* kSwKeepoutNamePart = "SwKeepout";
inline constexpr const char* kSwHeightRuleNamePart = "SwHeightRule";

// --- Feature type names the attribute operations look for ---
inline constexpr const char* kSwAttributeFeatureTypeName = "Attribute";
inline constexpr const char* kSwBossFeatureTypeName = "Boss";
inline constexpr const char* kSwExtrusionFeatureTypeName = "Extrusion";
inline constexpr const char* kSwCutFeatureTypeName = "Cut";
inline constexpr const char* kSwBossThinFeatureTypeName = "BossThin";
inline constexpr const char* kSwRevolutionFeatureTypeName = "Revolution";
inline constexpr const char* kSwProfileFeatureTypeName = "ProfileFeature";
