/*
 * Checks the translations between IDF enumerations and the names used for sections, layers and
 * holes. Many pairs of methods are meant to undo each other, so tests build a text from a kind,
 * read it back and compare. Where the way back is not exact, for instance with a missing hole kind
 * or layer, the fallback value is pinned too. The methods that read hole data hand back their
 * results through reference arguments, so those are given start values before each call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pcb_tools/idf/IdfFile.h"
#include "pcb_tools/idf/IdfWords.h"

namespace {

// Three readers of one text differ in strictness. By name, the whole text must match in any letter
// case; by attribute, the kind may stand inside a longer text, with or without the underscore; the
// misc reader knows only the form without it.
TEST(IdfSectionNames, DisplayNamesAndTheirReading)
{
    EXPECT_EQ(TIdfFile::SectionNameFromSectionType(stALTIUMBODYELEMENT), "");
    EXPECT_EQ(TIdfFile::SectionNameFromSectionType(stSTEPMODEL), "STEPMODEL");
    EXPECT_EQ(TIdfFile::SectionNameFromSectionType(stPLACE_REGION), "Place_Region");
    TSection s;
    s.FType = stOTHER_OUTLINE;
    EXPECT_EQ(TIdfFile::SectionNameFromType(s), "Other_Outline");

    struct Case {
        std::string text;
        TSectionType byName, byAttribute, misc;
    };
    // Place_Outline_3 shows the difference: the suffix defeats the reader by name, the attribute
    // reader still finds the kind, and the misc reader finds nothing because of the underscore.
    const Case cases[] = {
        {"Place_Outline", stPLACE_OUTLINE, stPLACE_OUTLINE, stNONE},
        {"place_outline", stPLACE_OUTLINE, stPLACE_OUTLINE, stNONE},
        {"Place_Outline_3", stNONE, stPLACE_OUTLINE, stNONE},
        {"BOARD_OUTLINE", stNONE, stNONE, stNONE},  // only the seven outline kinds are named
        {"TopPlaceRegionFeature", stNONE, stPLACE_REGION, stPLACE_REGION},
        {"routeKEEPOUT2", stNONE, stROUTE_KEEPOUT, stROUTE_KEEPOUT},
        // The misc keys try place outline first, the PCB Tools keys place region before route outline.
        {"RouteOutlinePlaceRegion", stNONE, stPLACE_REGION, stROUTE_OUTLINE},
        {"Via_Keepout", stVIA_KEEPOUT, stVIA_KEEPOUT, stNONE},
        {"Hole", stNONE, stNONE, stNONE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TIdfFile::SectionTypeFromName(c.text), c.byName) << c.text;
        EXPECT_EQ(TIdfFile::SectionTypeFromAttributeValue(c.text), c.byAttribute) << c.text;
        EXPECT_EQ(TIdfFile::MiscSectionTypeFromName(c.text), c.misc) << c.text;
    }
}

TEST(IdfSectionNames, SketchNamesAndOutlineTest)
{
    // A kind needs both of its words, so Route alone gives stNONE. With KEEPOUT present, Route is
    // tried before Place, which makes ROUTE_PLACE_KEEPOUT a route keepout. VIA goes with KEEPOUT
    // only.
    const std::pair<std::string, TSectionType> sketches[] = {
        {"ROUTE_PLACE_KEEPOUT", stROUTE_KEEPOUT},
        {"Place_Keepout_Top", stPLACE_KEEPOUT},
        {"RouteOutline", stROUTE_OUTLINE},
        {"PlaceOutline1", stPLACE_OUTLINE},
        {"VIA_OUTLINE", stNONE},
        {"via keepout", stVIA_KEEPOUT},
        {"PlaceKeepoutOutline", stPLACE_KEEPOUT},  // KEEPOUT wins over OUTLINE
        {"Route", stNONE},
        {"Sketch1", stNONE},
    };
    for (const auto& [name, kind] : sketches)
        EXPECT_EQ(TIdfFile::SectionTypeFromSketchName(name), kind) << name;

    // The test is not equally loose for all kinds: Place_Outline passes with text around it, but
    // Route_Keepout fails once _1 follows.
    const std::pair<std::string, bool> outlines[] = {
        {"Place_Outline", true}, {"Top_Place_Outline_2", true}, {"route_keepout", true},
        {"Route_Keepout_1", false}, {"Place_Region", true},     {"Other_Outline", false},
    };
    for (const auto& [name, expected] : outlines)
        EXPECT_EQ(TIdfFile::IdfOutlineTest(name), expected) << name;
}

// The six misc kinds convert both ways without loss.
TEST(IdfSectionNames, OutlineKindsBothWays)
{
    const std::pair<TSectionType, TOutlineType> pairs[] = {
        {stROUTE_OUTLINE, otRouteOutline}, {stPLACE_OUTLINE, otPlaceOutline}, {stROUTE_KEEPOUT, otRouteKeepout},
        {stVIA_KEEPOUT, otViaKeepout},     {stPLACE_KEEPOUT, otPlaceKeepout}, {stPLACE_REGION, otPlaceRegion},
    };
    for (const auto& [section, shape] : pairs) {
        EXPECT_EQ(TIdfFile::SectionTypeToShapeType(section), shape);
        EXPECT_EQ(TIdfFile::ShapeTypeToSectionType(shape), section);
    }
    EXPECT_EQ(TIdfFile::SectionTypeToShapeType(stBOARD_OUTLINE), otBoardOutline);
    // Drilled holes also end at otBoardOutline, so that result doesn't prove that the section was
    // a board outline. In the other direction, shapes such as a cutout or a sphere give stNONE.
    EXPECT_EQ(TIdfFile::SectionTypeToShapeType(stDRILLED_HOLES), otBoardOutline);
    EXPECT_EQ(TIdfFile::ShapeTypeToSectionType(otBoardCutOut), stNONE);
    EXPECT_EQ(TIdfFile::ShapeTypeToSectionType(otBodySphere), stNONE);
}

TEST(IdfSectionNames, LayersAndFeatureDetails)
{
    EXPECT_EQ(TIdfFile::FeatureDetailFromSectionAndLayer(stPLACE_KEEPOUT, ltBOTTOM), "Place_Keepout > Bottom");
    // A missing layer has an empty layer name, so the separator stays at the end of the text. The
    // board outline below gets no layer at all.
    EXPECT_EQ(TIdfFile::FeatureDetailFromSectionAndLayer(stROUTE_OUTLINE, ltNONE), "Route_Outline > ");
    EXPECT_EQ(TIdfFile::FeatureDetailFromSectionAndLayer(stBOARD_OUTLINE, ltTOP), "BOARD_OUTLINE");
    EXPECT_EQ(TIdfFile::LayerTypeStringFromLayerType(ltNONE), "None");
    EXPECT_EQ(TIdfFile::LayerNameFromLayerType(ltNONE), "");
    EXPECT_EQ(TIdfFile::LayerNameFromLayerType(ltINNER), "Inner");

    struct Case {
        std::string text;
        int version;
        TLayerType layer;
    };
    // The format version matters for Inner, which reads as Top in version 2 and as Inner in
    // version 3. Empty text and None also read as Top, so ltNONE does not survive being written
    // and read.
    const Case cases[] = {
        {"Inner", 2, ltTOP}, {"Inner", 3, ltINNER}, {"", 3, ltTOP},        {"None", 3, ltTOP},
        {"bottom", 2, ltBOTTOM}, {"Both", 3, ltBOTH}, {"all", 3, ltALL},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TIdfFile::LayerTypeFromLayerStr(c.text, c.version), c.layer) << c.text << c.version;

    EXPECT_EQ(TIdfFile::SectionLayerTypeFromSketchNameAndLayer("KeepoutBOTHSides", false), ltBOTH);
    // ALL is found before INNER, and the word in the name outranks the flag. The flag counts only
    // when the name holds no layer word, as with Keepout below, where false gives Bottom.
    EXPECT_EQ(TIdfFile::SectionLayerTypeFromSketchNameAndLayer("AllLayers_Inner", true), ltALL);
    EXPECT_EQ(TIdfFile::SectionLayerTypeFromSketchNameAndLayer("inner1", false), ltINNER);
    EXPECT_EQ(TIdfFile::SectionLayerTypeFromSketchNameAndLayer("Keepout", false), ltBOTTOM);
    // Everything but Bottom counts as top, so a layer such as Both can't be recovered from the
    // boolean.
    for (const TLayerType layer : {ltNONE, ltTOP, ltBOTH, ltINNER, ltALL})
        EXPECT_TRUE(TIdfFile::TopOrBottomLayerToBoolean(layer));
    EXPECT_FALSE(TIdfFile::TopOrBottomLayerToBoolean(ltBOTTOM));
    EXPECT_EQ(TIdfFile::TopOrBottomLayerFromBoolean(false), ltBOTTOM);
}

TEST(IdfHoleNames, AttributeNamesBothWays)
{
    // Indexed by plating and then by hole kind, so the columns must follow the order of THoleType,
    // from htNONE to htOTHER. The mounting names are the ones without the word Hole.
    const std::string expected[2][6] = {
        {"PthNoneHoleCutAttribute", "PthPinHoleCutAttribute", "PthViaHoleCutAttribute", "PthMtgCutAttribute",
         "PthToolingHoleCutAttribute", "PthOtherHoleCutAttribute"},
        {"NpthNoneHoleCutAttribute", "NpthPinHoleCutAttribute", "NpthViaHoleCutAttribute", "NpthMtgCutAttribute",
         "NpthToolingHoleCutAttribute", "NpthOtherHoleCutAttribute"},
    };
    const TPlatingStyle platings[2] = {psPTH, psNPTH};
    for (int p = 0; p < 2; ++p)
        for (int h = htNONE; h <= htOTHER; ++h) {
            const std::string name = TIdfFile::BuildIdfHoleAttributeName(platings[p], static_cast<THoleType>(h));
            EXPECT_EQ(name, expected[p][h]);
            THoleType hole = htVIA;
            // Neither row of platings holds psNONE, so a plating that was not read back would be
            // noticed.
            TPlatingStyle plating = psNONE;
            TIdfFile::HoleSectionDataFromAttributeField(name, hole, plating);
            EXPECT_EQ(hole, h) << name;
            EXPECT_EQ(plating, platings[p]) << name;
        }
    EXPECT_EQ(TIdfFile::BuildIdfHoleAttributeName(psNONE, htPIN), "");
    THoleType hole = htVIA;
    TPlatingStyle plating = psNPTH;
    // The name begins with a small p and isn't recognised: letter case matters here. Both
    // arguments then keep the values they came with.
    TIdfFile::HoleSectionDataFromAttributeField("pthPinHoleCutAttribute", hole, plating);
    EXPECT_EQ(hole, htVIA);
    EXPECT_EQ(plating, psNPTH);
}

TEST(IdfHoleNames, HoleKindsOfRecordsAndElements)
{
    // A record without a hole kind becomes Other in the element, and Other converts back to
    // htOTHER, so htNONE is lost on the way.
    const std::pair<THoleType, TIdfHoleType> toElement[] = {
        {htNONE, htIdfOther}, {htPIN, htIdfPin},       {htVIA, htIdfVia},
        {htMTG, htIdfMounting}, {htTOOL, htIdfTooling}, {htOTHER, htIdfOther},
    };
    for (const auto& [record, element] : toElement)
        EXPECT_EQ(TIdfFile::IdfHoleTypeFromHoleType(record), element);
    // An element without a kind becomes a pin, not Other as in the opposite direction.
    const std::pair<TIdfHoleType, THoleType> toRecord[] = {
        {htIdfNONE, htPIN}, {htIdfPin, htPIN},       {htIdfVia, htVIA},
        {htIdfMounting, htMTG}, {htIdfTooling, htTOOL}, {htIdfOther, htOTHER},
    };
    for (const auto& [element, record] : toRecord)
        EXPECT_EQ(TIdfFile::HoleTypeFromIdfHoleType(element), record);

    EXPECT_TRUE(TIdfFile::TranslatePlatingStyleToBoolean(psPTH));
    EXPECT_FALSE(TIdfFile::TranslatePlatingStyleToBoolean(psNONE));
    EXPECT_EQ(TIdfFile::PlatingStyleFromBoolean(false), psNPTH);
}

// Detail texts and hole list names are read back by one rule, for every hole kind and plating.
TEST(IdfHoleNames, DetailTextsAndHoleListNamesReadBack)
{
    // The plating word is joined to the kind without a space, and psNONE leaves it out. A number
    // outside the enumeration is shown as Other.
    EXPECT_EQ(TIdfFile::DrilledHoleFeatureDetail(htIdfPin, psPTH), "PlatedPin Hole");
    EXPECT_EQ(TIdfFile::DrilledHoleFeatureDetail(htIdfVia, psNPTH), "Non PlatedVia Hole");
    EXPECT_EQ(TIdfFile::DrilledHoleFeatureDetail(htIdfMounting, psNONE), "Mounting Hole");
    EXPECT_EQ(TIdfFile::DrilledHoleFeatureDetail(static_cast<TIdfHoleType>(9), psPTH), "PlatedOther Hole");
    // A plated via has no plating word in its list name, unlike other plated kinds. A reader must
    // therefore take a missing word as plated. An unset plating is named as non plated.
    EXPECT_EQ(TIdfFile::DrilledHoleListName(psPTH, htVIA), "ViaHoles");
    EXPECT_EQ(TIdfFile::DrilledHoleListName(psNPTH, htVIA), "NonPlatedViaHoles");
    EXPECT_EQ(TIdfFile::DrilledHoleListName(psNONE, htTOOL), "NonPlatedToolHoles");
    EXPECT_EQ(TIdfFile::DrilledHoleListName(psPTH, htNONE), "PlatedNoneHoles");

    for (int h = htNONE; h <= htOTHER; ++h)
        for (const TPlatingStyle p : {psPTH, psNPTH}) {
            // The same number is cast to both hole enumerations, so this loop relies on their
            // kinds standing in the same order.
            const THoleType kind = static_cast<THoleType>(h);
            for (const std::string& name :
                 {TIdfFile::DrilledHoleFeatureDetail(static_cast<TIdfHoleType>(h), p),
                  TIdfFile::DrilledHoleListName(p, kind)}) {
                THoleType hole = htVIA;
                TPlatingStyle plating = psNONE;
                // A "None" hole names no hole kind.
                EXPECT_EQ(TIdfFile::DrilledHoleDataFromName(name, hole, plating), kind != htNONE) << name;
                // Checked even when the call returned false: for a "None" hole the kind is set to
                // htNONE and the plating is still read.
                EXPECT_EQ(hole, kind) << name;
                EXPECT_EQ(plating, p) << name;
            }
        }

    rtl::TStringList sketches;
    TIdfFile::PopulateDrilledHolesSketchList(sketches);
    ASSERT_EQ(sketches.Count(), 9);
    EXPECT_EQ(sketches[4], "ViaHoles");
    for (const std::string& name : sketches) {
        THoleType hole = htNONE;
        TPlatingStyle plating = psNONE;
        EXPECT_TRUE(TIdfFile::DrilledHoleDataFromName(name, hole, plating)) << name;
        // Reading a name and building it again must give the same text, which holds only if each
        // listed name has a kind and plating of its own.
        EXPECT_EQ(TIdfFile::DrilledHoleListName(plating, hole), name);
    }
    // Start values that differ from the results below. On an unknown name both arguments are
    // overwritten, with htNONE and psPTH, whereas the attribute reader above leaves them as they
    // were.
    THoleType hole = htPIN;
    TPlatingStyle plating = psNPTH;
    EXPECT_FALSE(TIdfFile::DrilledHoleDataFromName("Cut-Extrude1", hole, plating));
    EXPECT_EQ(hole, htNONE);
    EXPECT_EQ(plating, psPTH);
}

// Only round elements can become holes; a line passes through unchanged, so a caller may run this
// over mixed elements.
TEST(IdfHoleNames, AssignHoleDataMakesCirclesHoles)
{
    TOutlineObject line(etLine, 0, 0, 1, 0, 0, 0, 0, 0, 0, false);
    TIdfFile::AssignHoleData(line, htMTG, psNONE);
    EXPECT_EQ(line.FElement, etLine);
    EXPECT_NE(line.FIdfHoleType, htIdfMounting);

    TOutlineObject circle(etCircle, 0, 0, 0, 0, 5, 5, 1, 0, 360, false);
    TIdfFile::AssignHoleData(circle, htMTG, psNONE);
    EXPECT_EQ(circle.FElement, etHole);
    EXPECT_EQ(circle.FIdfHoleType, htIdfMounting);
    // An unset plating makes the hole plated here, although TranslatePlatingStyleToBoolean gives
    // false for psNONE.
    EXPECT_TRUE(circle.FPlated);

    // The element is already a hole by now and still takes new data. htNONE is kept as htIdfNONE
    // here, not turned into Other as IdfHoleTypeFromHoleType does.
    TIdfFile::AssignHoleData(circle, htNONE, psNPTH);
    EXPECT_EQ(circle.FIdfHoleType, htIdfNONE);
    EXPECT_FALSE(circle.FPlated);
}

}  // namespace
