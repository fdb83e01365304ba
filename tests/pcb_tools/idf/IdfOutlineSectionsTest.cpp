/*
 * Checks how outline elements become section records, and how sections get their name, layer,
 * thickness, unit and offset. The small builders at the top turn literals into element lists, and
 * convert runs the bare conversion without a file object. The later tests go through TIdfFile,
 * whose calls append to FSectionList and mostly return the new index. Several of those calls
 * change the list they are given by moving, scaling, reversing or emptying it, so the order of
 * calls on a shared list matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "pcb_tools/idf/IdfFile.h"
#include "rtl/StringList.h"

namespace {

// An aggregate with defaults, so a literal may stop early: {etRectangle, 0, 0, 2, 1} leaves
// centre, radius, direction and label at zero. The order of the members is the order of the
// literals and must not change.
struct Elem {
    TElementType kind = etLine;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, xc = 0, yc = 0, rad = 0;
    bool cw = false;
    int label = 0;
};

// Copies each field as it stands and works nothing out, so a test can give an element coordinates
// that the conversion is expected to ignore.
TOutlineObjectPtr makeElement(const Elem& e)
{
    auto o = std::make_shared<TOutlineObject>();
    o->FElement = e.kind;
    o->FX1 = e.x1;
    o->FY1 = e.y1;
    o->FX2 = e.x2;
    o->FY2 = e.y2;
    o->FXC = e.xc;
    o->FYC = e.yc;
    o->FRad = e.rad;
    o->FIsCw = e.cw;
    o->FLoopLabel = e.label;
    return o;
}

// Each element is made new, so two lists built from the same literals share nothing, and moving or
// scaling one leaves the other alone.
TBoardOutlineObjectList listOf(const std::vector<Elem>& elems)
{
    TBoardOutlineObjectList list;
    for (const Elem& e : elems)
        list.Add(makeElement(e));
    return list;
}

Elem line(double x1, double y1, double x2, double y2, int label = 0)
{
    return {etLine, x1, y1, x2, y2, 0, 0, 0, false, label};
}

// The radius stays 0; the expected records of an arc are its end point, centre and direction.
Elem arc(double x1, double y1, double x2, double y2, double xc, double yc, bool cw, int label = 0)
{
    return {etArc, x1, y1, x2, y2, xc, yc, 0, cw, label};
}

struct Rec {
    TRecordType type;
    int loop;
    double x, y;
};

// The count is asserted first because the loop indexes expected by the section's count.
// Coordinates are compared almost exactly, which suits the small whole and half values used here.
void expectRecords(const TSection& s, const std::vector<Rec>& expected, const std::string& what)
{
    ASSERT_EQ(s.Count(), static_cast<int>(expected.size())) << what;
    for (int i = 0; i < s.Count(); ++i) {
        const Rec& e = expected[static_cast<size_t>(i)];
        EXPECT_EQ(s.Items(i).RecType, e.type) << what << " record " << i;
        EXPECT_EQ(s.Items(i).Loop, e.loop) << what << " record " << i;
        EXPECT_DOUBLE_EQ(s.Items(i).X, e.x) << what << " record " << i;
        EXPECT_DOUBLE_EQ(s.Items(i).Y, e.y) << what << " record " << i;
    }
}

// A section made from a list; sections cannot be copied, so it is held by pointer.
struct Converted {
    TSectionPtr section;
    int Count() const { return section->Count(); }
    const TDataRec& Items(int i) const { return section->Items(i); }
    // Lets a Converted go straight to expectRecords. The reference is good only as long as the
    // Converted, or another holder of the section, lives.
    operator const TSection&() const { return *section; }
};

Converted convert(TSectionType type, const TBoardOutlineObjectList& list)
{
    Converted c{std::make_shared<TSection>()};
    // The type has to be set before the conversion, which depends on it: a hole loop gets no start
    // point in a drilled hole section but does get one elsewhere.
    c.section->FType = type;
    TIdfFile::OutlineObjectListToSection(*c.section, list);
    return c;
}

TEST(IdfOutlineToSection, LinesArcsRectanglesAndTexts)
{
    {
        // A loop starting with an arc: its first point, then the arc to its end, centre and direction.
        const Converted s = convert(stROUTE_KEEPOUT, listOf({arc(1, 0, 0, 1, 0, 0, false), line(0, 1, 0, 0),
                                                            arc(0, 0, 1, 0, 0.5, 0, true)}));
        // Three elements give four records: the start (1, 0), then the end point of each. The loop
        // is closed because the last arc ends at (1, 0) again.
        expectRecords(s, {{rtLINE, 0, 1, 0}, {rtARC, 0, 0, 1}, {rtLINE, 0, 0, 0}, {rtARC, 0, 1, 0}}, "arcs");
        // The direction is 1 for counter-clockwise, -1 for clockwise and 0 for a straight line.
        EXPECT_EQ(s.Items(1).Direction, 1);
        EXPECT_DOUBLE_EQ(s.Items(1).Xorig, 0.0);
        EXPECT_EQ(s.Items(2).Direction, 0);
        EXPECT_EQ(s.Items(3).Direction, -1);
        EXPECT_DOUBLE_EQ(s.Items(3).Xorig, 0.5);
    }
    {
        // A lone rectangle: its first corner, then the four corners back to it.
        const Converted s = convert(stPLACE_REGION, listOf({{etRectangle, 0, 0, 2, 1}}));
        expectRecords(s, {{rtLINE, 0, 0, 0}, {rtLINE, 0, 2, 0}, {rtLINE, 0, 2, 1}, {rtLINE, 0, 0, 1}, {rtLINE, 0, 0, 0}},
                      "rectangle");
    }
    {
        TBoardOutlineObjectList list = listOf({{etText, 3, 4}});
        list.Get(0)->FComment = "Note";
        list.Get(0)->fTextHeight = 0.7;
        const Converted s = convert(stOTHER_OUTLINE, list);
        // The text is placed by its first point (3, 4), and the start point of the loop repeats
        // that position in front of the note.
        expectRecords(s, {{rtLINE, 0, 3, 4}, {rtNOTE, 0, 3, 4}}, "text");
        EXPECT_EQ(s.Items(1).Designator, "Note");
        EXPECT_DOUBLE_EQ(s.Items(1).TextHeight, 0.7);
    }
}

TEST(IdfOutlineToSection, CircleLikeElementsHaveNoStartPoint)
{
    for (const TElementType kind : {etCircle, etCircularPad, etCylinder, etSphere}) {
        // The nines in the end points must not show up. The circle is described by its centre (1,
        // 2) and a point on its edge, 1 + 0.5 = 1.5 along X, and both records carry the label 3.
        const Converted s = convert(stPLACE_KEEPOUT, listOf({{kind, 9, 9, 9, 9, 1, 2, 0.5, false, 3}}));
        expectRecords(s, {{rtLINE, 3, 1, 2}, {rtCIRCLE, 3, 1.5, 2}}, "circle kind " + std::to_string(kind));
        EXPECT_DOUBLE_EQ(s.Items(1).Radius, 0.5);
    }
    // Only the loop's first element decides: a circle after a line keeps the line's start point.
    const Converted s = convert(stPLACE_KEEPOUT, listOf({line(0, 0, 1, 0), {etCircle, 0, 0, 0, 0, 5, 5, 1}}));
    // The line gives its start and end, then the circle adds its centre (5, 5) and its edge point
    // (5 + 1, 5).
    expectRecords(s, {{rtLINE, 0, 0, 0}, {rtLINE, 0, 1, 0}, {rtLINE, 0, 5, 5}, {rtCIRCLE, 0, 6, 5}}, "mixed");
}

TEST(IdfOutlineToSection, ShapedKindsMakeNothing)
{
    for (const TElementType kind : {etSquare, etOval, etSlot, etRectangularPad, etOctagonalPad, etRoundedRectangle,
                                    etChampheredRectangle}) {
        // Two elements share loop 0. The single record is the start point (1, 2) of the first;
        // neither element adds anything of its own, whatever its centre and radius.
        const Converted s = convert(stOTHER_OUTLINE, listOf({{kind, 1, 2, 3, 4, 5, 6, 1}, {kind, 7, 8, 9, 9, 9, 9, 1}}));
        expectRecords(s, {{rtLINE, 0, 1, 2}}, "shaped kind " + std::to_string(kind));
    }
}

TEST(IdfOutlineToSection, HolesByKindAndPlating)
{
    struct Case {
        TIdfHoleType kind;
        bool plated;
        const char* comment;
        THoleType hole;
        TOwnerType owner;
    };
    // A hole without a kind counts as a pin. Pins and vias belong to the ECAD side, the remaining
    // kinds to the MCAD side. Plating follows its own flag and not the kind, so an unplated via
    // and a plated mounting hole are both kept as given.
    const Case cases[] = {
        {htIdfPin, true, "U1", htPIN, otECAD},          {htIdfNONE, true, "", htPIN, otECAD},
        {htIdfVia, false, "", htVIA, otECAD},           {htIdfMounting, true, "", htMTG, otMCAD},
        {htIdfTooling, false, "J2", htTOOL, otMCAD},    {htIdfOther, true, "", htOTHER, otMCAD},
    };
    TBoardOutlineObjectList list;
    for (size_t i = 0; i < std::size(cases); ++i) {
        // The index serves as X, so each record can be matched to its case by position.
        const int index = list.AddHole(static_cast<double>(i), 1.0, 0.25, cases[i].plated, cases[i].kind);
        list.Get(index)->FComment = cases[i].comment;
    }
    const Converted s = convert(stDRILLED_HOLES, list);
    ASSERT_EQ(s.Count(), static_cast<int>(std::size(cases)));  // one record per hole, no start point
    for (size_t i = 0; i < std::size(cases); ++i) {
        const TDataRec& r = s.Items(static_cast<int>(i));
        const Case& c = cases[i];
        EXPECT_EQ(r.RecType, rtDRILLED_HOLE) << i;
        EXPECT_EQ(r.Loop, 0) << i;
        EXPECT_DOUBLE_EQ(r.X, static_cast<double>(i)) << i;
        EXPECT_DOUBLE_EQ(r.Radius, 0.25) << i;
        EXPECT_EQ(r.HoleType, c.hole) << i;
        EXPECT_EQ(r.HoleOwner, c.owner) << i;
        EXPECT_EQ(r.PlatingStyle, c.plated ? psPTH : psNPTH) << i;
        EXPECT_EQ(r.Designator, c.comment) << i;
        // The comment decides the associated part: "U1" is stored as a designator, while an empty
        // comment ties the hole to the board.
        EXPECT_EQ(r.AssocPart, std::string(c.comment).empty() ? apBOARD : apDESIGNATOR) << i;
    }
    // Outside a hole section a hole loop still begins with a start point.
    EXPECT_EQ(convert(stOTHER_OUTLINE, list).Count(), static_cast<int>(std::size(cases)) + 1);
}

// Every element of a loop goes into it, also those standing after a larger label.
TEST(IdfOutlineToSection, OutOfOrderLoopLabelsLoseNothing)
{
    // Labels 0 and 1 alternate in the list but come out as whole loops: three lines of loop 0 give
    // a start and three ends, two lines of loop 1 give a start and two ends. The last line has the
    // label -1 and leaves no record.
    const Converted s = convert(stBOARD_OUTLINE, listOf({line(0, 0, 1, 0, 0), line(5, 5, 6, 5, 1), line(1, 0, 1, 1, 0),
                                                        line(6, 5, 6, 6, 1), line(1, 1, 0, 0, 0), line(9, 9, 8, 8, -1)}));
    expectRecords(s,
                  {{rtLINE, 0, 0, 0}, {rtLINE, 0, 1, 0}, {rtLINE, 0, 1, 1}, {rtLINE, 0, 0, 0},
                   {rtLINE, 1, 5, 5}, {rtLINE, 1, 6, 5}, {rtLINE, 1, 6, 6}},
                  "out of order");
    // A label far beyond the element count is a loop of its own, in label order.
    const Converted sparse = convert(stBOARD_OUTLINE, listOf({line(0, 0, 1, 0, 2000000000), line(3, 3, 4, 4, 7)}));
    expectRecords(sparse, {{rtLINE, 7, 3, 3}, {rtLINE, 7, 4, 4}, {rtLINE, 2000000000, 0, 0}, {rtLINE, 2000000000, 1, 0}},
                  "sparse");
}

TEST(IdfOutlineSections, NamesOffsetsAndTheCallersList)
{
    TIdfFile f;
    f.FXoffset = 10.0;
    f.FYoffset = 5.0;
    TBoardOutlineObjectList list = listOf({line(10, 5, 20, 5), line(20, 5, 10, 5)});
    list.fBodyHeight = 2.5;

    struct Case {
        TSectionType type;
        const char* name;
        const char* sectionName;
    };
    // For other outlines and place regions the name is cut at its first underscore, so
    // "Fixture_Top_3" becomes "Fixture". "TopPads_2" is a feature name and is spared, but
    // "TopPadsError_2" only begins like one and is cut. A keepout keeps its underscore.
    const Case cases[] = {
        {stOTHER_OUTLINE, "Fixture_Top_3", "Fixture"},
        {stOTHER_OUTLINE, "TopPads_2", "TopPads_2"},  // a PCB feature keeps its whole name
        {stOTHER_OUTLINE, "TopPadsError_2", "TopPadsError"},
        {stPLACE_REGION, "GroupA_Top", "GroupA"},
        {stPLACE_REGION, "GroupB", "GroupB"},
        {stROUTE_KEEPOUT, "Keep_Out", "Keep_Out"},
    };
    // All the cases use the same list, which works because this call does not move it.
    for (const Case& c : cases) {
        const int index = f.AddOutlineSectionFromOutlineObjectList(c.name, c.type, ltBOTTOM, list, 1.5, utMM);
        ASSERT_EQ(index, static_cast<int>(f.FSectionList.size()) - 1);
        const TSection& s = *f.FSectionList.back();
        EXPECT_EQ(s.FName, c.sectionName);
        EXPECT_EQ(s.FType, c.type);
        EXPECT_EQ(s.FLayerType, ltBOTTOM);
        EXPECT_EQ(s.FUnits, utMM);
        EXPECT_DOUBLE_EQ(s.FThickness, 1.5);
        EXPECT_EQ(s.FPartNumber, "");
        // A start point and the ends of two lines.
        EXPECT_EQ(s.Count(), 3);
        EXPECT_DOUBLE_EQ(s.Items(0).X, 10.0) << "no offset here";
    }

    // The offset moves the caller's list, once per call; the thickness is the list's body height.
    f.FSectionList.clear();
    EXPECT_EQ(f.AddSectionWithOffsetFromOutlineObjectList("K", stPLACE_KEEPOUT, ltTOP, list, utMM), 0);
    EXPECT_DOUBLE_EQ(list.Get(0)->FX1, 0.0);
    EXPECT_DOUBLE_EQ(f.FSectionList[0]->Items(0).X, 0.0);
    EXPECT_DOUBLE_EQ(f.FSectionList[0]->Items(0).Y, 0.0);
    EXPECT_DOUBLE_EQ(f.FSectionList[0]->FThickness, 2.5);
    // The list already stands at (0, 0) from the first call, so a second one takes it to (-10,
    // -5). Whoever adds a list twice has to restore it or pass a copy.
    EXPECT_EQ(f.AddSectionWithOffsetFromOutlineObjectList("K", stPLACE_KEEPOUT, ltTOP, list, utMM), 1);
    EXPECT_DOUBLE_EQ(list.Get(0)->FX1, -10.0);
    EXPECT_DOUBLE_EQ(f.FSectionList[1]->Items(0).X, -10.0);
    EXPECT_DOUBLE_EQ(f.FSectionList[1]->Items(0).Y, -5.0);

    TOutlineLists lists;
    lists.Add(std::make_shared<TBoardOutlineObjectList>(listOf({line(10, 5, 11, 5)})));
    lists.Add(std::make_shared<TBoardOutlineObjectList>(listOf({line(12, 5, 13, 5)})));
    // Each list is moved once and makes its own section: the second starts at 12 - 10 = 2. The two
    // sections follow the two already present.
    EXPECT_TRUE(f.AddMultipleSectionsWithOffsetFromOutlineObjectLists("V", stVIA_KEEPOUT, ltBOTH, lists, utMM));
    ASSERT_EQ(f.FSectionList.size(), 4u);
    EXPECT_DOUBLE_EQ(f.FSectionList[3]->Items(0).X, 2.0);
    EXPECT_DOUBLE_EQ(lists.Get(1)->Get(0)->FX1, 2.0);
}

TEST(IdfOutlineSections, PcbFeatureListsSectionPerLoopAndMiscLists)
{
    TIdfFile f;
    // Not zero, so that the check for an unmoved feature can fail.
    f.FXoffset = 1.0;
    TBoardOutlineObjectList bottom = listOf({arc(0, 0, 1, 1, 1, 0, false), line(1, 1, 0, 0)});
    bottom.fListName = "BottomTracks_1";
    bottom.fTop = false;
    bottom.fBodyHeight = 0.035;
    // A bottom list is turned to clockwise arcs in place before the conversion, which is why both
    // the caller's element and the record's direction -1 show it. Name, side and thickness come
    // from the list itself, and the unit is metres.
    EXPECT_EQ(f.PcbFeatureListToIdf(bottom), 0);
    EXPECT_TRUE(bottom.Get(0)->FIsCw) << "the caller's arcs are reversed";
    const TSection& feature = *f.FSectionList[0];
    EXPECT_EQ(feature.FType, stOTHER_OUTLINE);
    EXPECT_EQ(feature.FName, "BottomTracks_1");
    EXPECT_EQ(feature.FLayerType, ltBOTTOM);
    EXPECT_EQ(feature.FUnits, utMETRE);
    EXPECT_DOUBLE_EQ(feature.FThickness, 0.035);
    EXPECT_EQ(feature.Items(1).Direction, -1);
    EXPECT_DOUBLE_EQ(feature.Items(0).X, 0.0) << "no offset";

    TBoardOutlineObjectList top = listOf({arc(0, 0, 1, 1, 1, 0, false)});
    top.fListName = "Fixture_A";
    // The side is not set here, and the list counts as top: its arc keeps its direction. The name
    // is no feature name, so it is cut at the underscore.
    EXPECT_EQ(f.PcbFeatureListToIdf(top), 1);
    EXPECT_FALSE(top.Get(0)->FIsCw);
    EXPECT_EQ(f.FSectionList[1]->FName, "Fixture");
    EXPECT_EQ(f.FSectionList[1]->FLayerType, ltTOP);

    // One section per loop, each as loop 0, named as one section would be.
    const TBoardOutlineObjectList loops =
        listOf({line(0, 0, 1, 0, 0), line(5, 5, 6, 6, 2), line(1, 0, 0, 0, 0), line(6, 6, 5, 5, 2)});
    // The labels are 0 and 2, and the gap makes no empty section. The result is the index of the
    // last section added, 3, after the two features.
    EXPECT_EQ(f.AddMultipleOutlineSectionsFromOutlineObjectList("Region_X", stPLACE_REGION, ltALL, loops, 3.0, utMM), 3);
    ASSERT_EQ(f.FSectionList.size(), 4u);
    expectRecords(*f.FSectionList[2], {{rtLINE, 0, 0, 0}, {rtLINE, 0, 1, 0}, {rtLINE, 0, 0, 0}}, "loop 0");
    expectRecords(*f.FSectionList[3], {{rtLINE, 0, 5, 5}, {rtLINE, 0, 6, 6}, {rtLINE, 0, 5, 5}}, "loop 2");
    EXPECT_EQ(f.FSectionList[3]->FName, "Region");
    // With no loops there is no last section, and the result is -1.
    EXPECT_EQ(f.AddMultipleOutlineSectionsFromOutlineObjectList("E", stPLACE_REGION, ltALL, {}, 3.0, utMM), -1);

    // Misc lists: a keepout per loop with no name in metres, a place region whole and named by its comment.
    f.FSectionList.clear();
    TBoardOutlineObjectList keepout = listOf({line(1, 0, 2, 0, 0), line(3, 0, 4, 0, 1)});
    keepout.fOutlineType = otRouteKeepout;
    keepout.fLayerName = "Inner";
    keepout.fBodyHeight = 0.5;
    // The last argument is the IDF version, which decides how the layer name is read: "Inner"
    // gives the inner layer for version 3 but top for version 2.
    f.AddMiscSectionToIdf(keepout, 3);
    ASSERT_EQ(f.FSectionList.size(), 2u);
    for (const TSectionPtr& s : f.FSectionList) {
        EXPECT_EQ(s->FType, stROUTE_KEEPOUT);
        EXPECT_EQ(s->FName, "");
        EXPECT_EQ(s->FLayerType, ltINNER);
        EXPECT_EQ(s->FUnits, utMETRE);
        EXPECT_DOUBLE_EQ(s->FThickness, 0.5);
        EXPECT_EQ(s->Items(0).Loop, 0);
    }
    // The second loop has a section to itself and starts at X = 3, less the offset of 1.
    EXPECT_DOUBLE_EQ(f.FSectionList[1]->Items(0).X, 2.0);
    f.AddMiscSectionToIdf(keepout, 2);  // version 2 knows no inner layer
    EXPECT_EQ(f.FSectionList.back()->FLayerType, ltTOP);
    f.FSectionList.clear();
    TBoardOutlineObjectList region = listOf({line(1, 0, 2, 0, 0), line(3, 0, 4, 0, 1)});
    region.fOutlineType = otPlaceRegion;
    // Without a comment on the list the name falls back to "PlaceRegion"; the next call shows the
    // comment taking its place.
    f.AddMiscSectionToIdf(region, 3);
    region.fListComment = "GroupC";
    f.AddMiscSectionToIdf(region, 3);
    ASSERT_EQ(f.FSectionList.size(), 2u);
    EXPECT_EQ(f.FSectionList[0]->FName, "PlaceRegion");
    EXPECT_EQ(f.FSectionList[1]->FName, "GroupC");
    // Two loops of one line each stay in the same section, with a start and an end apiece.
    EXPECT_EQ(f.FSectionList[1]->Count(), 4);
    TBoardOutlineObjectList board = listOf({line(1, 0, 2, 0)});
    f.AddMiscSectionToIdf(board, 3);  // a board outline list is no misc outline
    EXPECT_EQ(f.FSectionList.size(), 2u);
}

TEST(IdfOutlineSections, ListsJoinedIntoOneSectionOfLoops)
{
    TIdfFile f;
    f.FXoffset = 1.0;
    TOutlineLists lists;
    for (const double x : {0.0, 10.0}) {
        auto square = std::make_shared<TBoardOutlineObjectList>(
            listOf({line(x, 0, x + 2, 0), line(x + 2, 0, x + 2, 2), line(x + 2, 2, x, 2), line(x, 2, x, 0)}));
        // Type, layer and comment are the same on both lists, and the joined section carries them.
        square->fOutlineType = otPlaceRegion;
        square->fLayerName = "Bottom";
        square->fListComment = "GroupB";
        lists.Add(square);
    }
    f.AddMultipleSectionsWithOffsetFromLists(lists, utMM, 3);
    ASSERT_EQ(f.FSectionList.size(), 1u);
    const TSection& s = *f.FSectionList[0];
    EXPECT_EQ(s.FType, stPLACE_REGION);
    EXPECT_EQ(s.FName, "GroupB");
    EXPECT_EQ(s.FLayerType, ltBOTTOM);
    // Two loops, each with a start point and four line ends. The lists' elements had no labels of
    // their own, so the joining has to number the squares 0 and 1.
    ASSERT_EQ(s.Count(), 10);
    EXPECT_EQ(s.Items(0).Loop, 0);
    EXPECT_EQ(s.Items(9).Loop, 1);
    for (int i = 0; i < s.Count(); ++i) {
        // The squares begin at X = 0 and 10 and are 2 wide. Less the offset of 1 they cover -1 to
        // 1 and 9 to 11, so a square moved twice or not at all would fall outside.
        const double low = s.Items(i).Loop == 0 ? -1.0 : 9.0;  // each square moved by the offset
        EXPECT_GE(s.Items(i).X, low) << i;
        EXPECT_LE(s.Items(i).X, low + 2.0) << i;
    }
    EXPECT_EQ(lists.Get(0)->Count(), 0) << "the elements were moved out of the lists";
}

TEST(IdfOutlineSections, CreatedSectionsAndNotes)
{
    TIdfFile f;
    TBoardOutlineObjectList outline = listOf({line(0, 0, 1, 0, 0), line(1, 0, 0, 0, 0), {etCircle, 0, 0, 0, 0, 5, 5, 1, false, 1}});
    outline.fListName = "Outline_1";
    outline.fBodyHeight = 1.6;
    // The thickness of 2.0 given here wins over the list's body height of 1.6.
    EXPECT_EQ(f.CreateSectionFromOutlineList(stOTHER_OUTLINE, "Other_1", utMM, outline, 2.0, ltBOTH, "PN-7"), 0);
    const TSection& s = *f.FSectionList[0];
    EXPECT_EQ(s.FName, "Other_1");  // created sections keep their name whole
    EXPECT_EQ(s.FPartNumber, "PN-7");
    EXPECT_EQ(s.FNumLoops, 2);
    EXPECT_EQ(s.FLayerType, ltBOTH);
    EXPECT_DOUBLE_EQ(s.FThickness, 2.0);
    // Loop 0 gives a start and two ends, and the circle in loop 1 gives its centre and edge point.
    EXPECT_EQ(s.Count(), 5);
    // This form takes the name and the thickness from the list and leaves the part number empty.
    EXPECT_EQ(f.CreateSectionFromOutlineListExt(stELECTRICAL, utTHOU, ltTOP, outline), 1);
    EXPECT_EQ(f.FSectionList[1]->FName, "Outline_1");
    EXPECT_EQ(f.FSectionList[1]->FPartNumber, "");
    EXPECT_DOUBLE_EQ(f.FSectionList[1]->FThickness, 1.6);
    EXPECT_EQ(f.FSectionList[1]->FUnits, utTHOU);

    // Notes: the section's name goes first, at the origin; each text at its centre.
    TBoardOutlineObjectList texts;
    texts.AddText(2.0, 3.0, 0.0, 0.5, "Arial", "R1", false, false, false);
    texts.AddText(4.0, 5.0, 0.0, 0.7, "Arial", "\xC3\xA9t\xC3\xA9", false, false, false);  // three characters
    texts.Get(0)->fWidthOrHeight = 0.25;
    texts.Get(1)->fWidthOrHeight = 0.5;
    EXPECT_EQ(f.CreateSectionFromOutlineList(stNOTES, "SketchText", utMM, texts, 0.0, ltTOP, ""), 2);
    // The title is inserted at the front, so the indexes of the caller's texts move up by one:
    // "R1" is now element 1.
    ASSERT_EQ(texts.Count(), 3) << "the caller's list grows by the title";
    EXPECT_EQ(texts.Get(0)->FComment, "SketchText");
    const TSection& notes = *f.FSectionList[2];
    ASSERT_EQ(notes.Count(), 3);
    EXPECT_EQ(notes.Items(0).Designator, "SketchText");
    EXPECT_DOUBLE_EQ(notes.Items(0).X, 0.0);
    EXPECT_DOUBLE_EQ(notes.Items(0).TextHeight, 0.0);
    EXPECT_EQ(notes.Items(1).RecType, rtNOTE);
    EXPECT_EQ(notes.Items(1).Designator, "R1");
    EXPECT_DOUBLE_EQ(notes.Items(1).X, 2.0);
    EXPECT_DOUBLE_EQ(notes.Items(1).Y, 3.0);
    EXPECT_DOUBLE_EQ(notes.Items(1).TextHeight, 0.5);
    // Two characters of width 0.25.
    EXPECT_DOUBLE_EQ(notes.Items(1).TextLength, 0.5);
    // Length counts characters and not bytes: the text has five bytes in UTF-8 but three
    // characters, so 3 * 0.5 = 1.5, where bytes would give 2.5.
    EXPECT_DOUBLE_EQ(notes.Items(2).TextLength, 1.5);

    // A section of another kind is left alone, and so is the list.
    TSection other;
    other.FType = stOTHER_OUTLINE;
    TIdfFile::AddTextToNotesSectionFromList(other, texts);
    EXPECT_EQ(other.Count(), 0);
    EXPECT_EQ(texts.Count(), 3);
}

TEST(IdfOutlineSections, GeometryBroughtIntoTheOutputUnits)
{
    struct Case {
        TUnitsType units, output;
        double factor;
    };
    // A length in the first unit times the factor is the length in the second: one thou is 0.0254
    // mm, and one metre is 1e6 / 25.4 thou. A unit of utNONE counts as metres, hence 100 to
    // centimetres.
    const Case cases[] = {
        {utMM, utMETRE, 0.001},         {utMM, utMM, 1.0},           {utTHOU, utMM, 0.0254},
        {utMETRE, utTHOU, 1e6 / 25.4},  {utMM, utINCH, 1.0 / 25.4},  {utTNM, utMETRE, 1e-9},
        // Centimetres and inches are their own lengths, not metres.
        {utCM, utMM, 10.0},             {utNONE, utCM, 100.0},       {utINCH, utMETRE, 0.0254},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(TIdfFile::GeometryUnitFactor(c.units, c.output), c.factor, c.factor * 1e-12)
            << c.units << " to " << c.output;

    TIdfFile f;
    f.FOutputUnits = utMETRE;
    TBoardOutlineObjectList outline = listOf({line(1000, 0, 2000, 0)});
    TSectionPtr section;
    // The pointer goes in empty and comes back as the section stored in the file. The factor from
    // millimetres to metres is 0.001, so X = 2000 becomes 2.0 and the thickness 1600 becomes 1.6,
    // while the name is cut at its underscore.
    EXPECT_EQ(f.AddGeometrySection(section, stPLACE_REGION, "Group_Top", utMM, outline, 1600.0, ltTOP, "C"), 0);
    ASSERT_TRUE(section);
    EXPECT_EQ(section, f.FSectionList[0]);
    EXPECT_EQ(section->FName, "Group");
    EXPECT_EQ(section->FUnits, utMM) << "the unit stays the caller's";
    EXPECT_EQ(section->FPartNumber, "C");
    EXPECT_DOUBLE_EQ(section->FThickness, 1.6);
    EXPECT_DOUBLE_EQ(section->Items(1).X, 2.0);
    // The scaling is done on the caller's elements before they are converted, so passing the same
    // list again would scale it a second time.
    EXPECT_DOUBLE_EQ(outline.Get(0)->FX2, 2.0) << "the caller's list is scaled";
}

}  // namespace
