// Sections read back into outline lists: single sections, the board outline and its cut-outs, misc
// outlines, PCB features and library entries.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "pcb_tools/idf/IdfFile.h"
#include "rtl/StringList.h"

namespace {

// Carries the parts of a TDataRec that these tests vary. The order is positional: a line stops
// after x and y, an arc adds direction and centre, and a circle or hole has to spell out the three
// zeros before its radius, as in {0, rtCIRCLE, 7, 5, 0, 0, 0, 2}.
struct Rec {
    int loop;
    TRecordType type;
    double x;
    double y;
    int direction = 0;
    double xo = 0;
    double yo = 0;
    double radius = 0;
};

// Builds a section directly from records, without a file or a parser. Units, thickness and loop
// count stay as CreateNew leaves them, so a test that needs other values sets them on the returned
// pointer.
TSectionPtr section(TSectionType aType, const std::vector<Rec>& aRecs, const std::string& aName = "S",
                    TLayerType aLayer = ltTOP)
{
    TSectionPtr s = TSection::CreateNew();
    s->FType = aType;
    s->FName = aName;
    s->FLayerType = aLayer;
    for (const Rec& r : aRecs) {
        auto d = std::make_unique<TDataRec>();
        d->Loop = r.loop;
        d->RecType = r.type;
        d->X = r.x;
        d->Y = r.y;
        d->Direction = static_cast<int8_t>(r.direction);
        d->Xorig = r.xo;
        d->Yorig = r.yo;
        d->Radius = r.radius;
        // Every record gets the same plating and hole type, lines included, so the table rows need
        // not carry them. The hole checks further down count on this pair: psPTH has to read back
        // as FPlated and htVIA as htIdfVia.
        d->PlatingStyle = psPTH;
        d->HoleType = htVIA;
        s->Add(std::move(d));
    }
    return s;
}

// Records are points and a line runs from the previous point to the current one, so a closed
// square takes five records and reads back as four lines. square(1, 10, 10, 20) visits (10,10),
// (30,10), (30,30), (10,30) and (10,10) again.
std::vector<Rec> square(int loop, double x, double y, double size)
{
    return {{loop, rtLINE, x, y},
            {loop, rtLINE, x + size, y},
            {loop, rtLINE, x + size, y + size},
            {loop, rtLINE, x, y + size},
            {loop, rtLINE, x, y}};
}

// Takes a by value, so the caller's records stay as they were. The records of b follow, which
// keeps the loops in argument order.
std::vector<Rec> join(std::vector<Rec> a, const std::vector<Rec>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct Element {
    TElementType kind;
    int label;
    double x1, y1, x2, y2;  // start and end; the centre for circles and holes
    double rad;
    bool cw = false;
};

TEST(IdfSectionReading, RecordsBecomeElementsWithTheirLoopLabels)
{
    struct Case {
        const char* name;
        std::vector<Rec> records;
        double factor;
        std::vector<Element> expected;
    };
    // A circle takes its centre from the previous record, and its own record is a point on the
    // rim: (5,5), then (7,5) with radius 2. The next line starts at that rim point, so with factor
    // 0.001 the X values 1000, 1500 and 3000 give a circle centred at 1 and a line from 1.5 to 3.
    // The first record of a later loop just sets the start point, which is why the hole at (3,3)
    // in loop 1 yields no element.
    const Case cases[] = {
        {"a loop of lines and a closing line",
         square(3, 0, 0, 10),
         1.0,
         {{etLine, 3, 0, 0, 10, 0, 0}, {etLine, 3, 10, 0, 10, 10, 0}, {etLine, 3, 10, 10, 0, 10, 0},
          {etLine, 3, 0, 10, 0, 0, 0}}},
        {"a clockwise arc",
         {{0, rtLINE, 0, 0}, {0, rtARC, 10, 0, -1, 5, 0}},
         1.0,
         {{etArc, 0, 0, 0, 10, 0, 5, true}}},
        {"a circle as centre and circle record",
         {{0, rtLINE, 5, 5}, {0, rtCIRCLE, 7, 5, 0, 0, 0, 2}},
         1.0,
         {{etCircle, 0, 5, 5, 5, 5, 2}}},
        {"a first record that is a hole; holes go on while the loop stays",
         {{0, rtDRILLED_HOLE, 1, 1, 0, 0, 0, 0.5}, {0, rtDRILLED_HOLE, 2, 2, 0, 0, 0, 0.25},
          {1, rtDRILLED_HOLE, 3, 3, 0, 0, 0, 0.25}},
         1.0,
         {{etHole, 0, 1, 1, 1, 1, 0.5}, {etHole, 0, 2, 2, 2, 2, 0.25}}},
        {"two loops; the first record of loop 1 adds nothing",
         join(square(0, 0, 0, 10), {{1, rtLINE, 2, 2}, {1, rtLINE, 4, 2}}),
         1.0,
         {{etLine, 0, 0, 0, 10, 0, 0}, {etLine, 0, 10, 0, 10, 10, 0}, {etLine, 0, 10, 10, 0, 10, 0},
          {etLine, 0, 0, 10, 0, 0, 0}, {etLine, 1, 2, 2, 4, 2, 0}}},
        {"factor 0.001 on coordinates and radius",
         {{0, rtLINE, 1000, 2000}, {0, rtCIRCLE, 1500, 2000, 0, 0, 0, 500}, {0, rtLINE, 3000, 2000}},
         0.001,
         {{etCircle, 0, 1, 2, 1, 2, 0.5}, {etLine, 0, 1.5, 2, 3, 2, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSectionPtr s = section(stOTHER_OUTLINE, c.records);
        TBoardOutlineObjectList list;
        // The result tells whether elements were added. The rows above all expect some, so it is
        // true throughout; the next test tries an empty section.
        EXPECT_EQ(TIdfFile::SectionToOutlineList(*s, list, c.factor), !c.expected.empty());
        // This check is fatal because the loop below uses the list's index to reach into expected.
        ASSERT_EQ(list.Count(), static_cast<int>(c.expected.size()));
        for (int i = 0; i < list.Count(); ++i) {
            const TOutlineObject& e = *list.Get(i);
            const Element& x = c.expected[static_cast<size_t>(i)];
            SCOPED_TRACE(i);
            EXPECT_EQ(e.FElement, x.kind);
            EXPECT_EQ(e.FLoopLabel, x.label);
            if (x.kind == etLine || x.kind == etArc) {
                EXPECT_NEAR(e.FX1, x.x1, 1e-12);
                EXPECT_NEAR(e.FY1, x.y1, 1e-12);
                EXPECT_NEAR(e.FX2, x.x2, 1e-12);
                EXPECT_NEAR(e.FY2, x.y2, 1e-12);
            } else {
                EXPECT_NEAR(e.FXC, x.x1, 1e-12);
                EXPECT_NEAR(e.FYC, x.y1, 1e-12);
                // The sweep stays 0 to 360 even in the row with factor 0.001: the factor reaches
                // coordinates and radius but not the angles.
                EXPECT_EQ(e.FStartAngle, 0.0);
                EXPECT_EQ(e.FEndAngle, 360.0);
            }
            if (x.kind == etArc) {
                EXPECT_NEAR(e.FXC, x.rad, 1e-12);  // the centre's X in this case
                // The radius is a literal because rad is taken by the centre's X. It fits the one
                // arc row, from (0,0) to (10,0) about (5,0); an arc of another size would need its
                // own field.
                EXPECT_NEAR(e.FRad, 5.0, 1e-12);
                EXPECT_EQ(e.FIsCw, x.cw);
            } else if (x.kind != etLine) {
                EXPECT_NEAR(e.FRad, x.rad, 1e-12);
            }
            if (x.kind == etHole) {
                EXPECT_TRUE(e.FPlated);
                EXPECT_EQ(e.FIdfHoleType, htIdfVia);
            }
        }
    }
}

TEST(IdfSectionReading, ListPropertiesComeFromTheSection)
{
    TSectionPtr s = section(stOTHER_OUTLINE, square(0, 0, 0, 1000), "Fixture", ltBOTTOM);
    // Thickness and offset go through the same factor as the coordinates: 1600 * 0.001 is 1.6 and
    // 200 * 0.001 is 0.2. Loop count and colour are carried over unscaled.
    s->FThickness = 1600;
    s->FOffset = 200;
    s->FNumLoops = 1;
    s->FBodyColour = 0x123456;
    TBoardOutlineObjectList list;
    ASSERT_TRUE(TIdfFile::SectionToOutlineList(*s, list, 0.001));
    EXPECT_DOUBLE_EQ(list.fBodyHeight, 1.6);
    EXPECT_DOUBLE_EQ(list.fOffSet, 0.2);
    EXPECT_EQ(list.fNumLoops, 1);
    EXPECT_EQ(list.fColour, 0x123456U);
    EXPECT_EQ(list.fListName, "Fixture");
    EXPECT_FALSE(list.fTop);
    EXPECT_EQ(list.fLayerName, "Bottom");
    // The expected value comes from the converter itself, so this ties the list to the section's
    // type without fixing which shape type that is.
    EXPECT_EQ(list.fOutlineType, TIdfFile::SectionTypeToShapeType(stOTHER_OUTLINE));

    // Without records the call returns false and leaves the list's properties alone, so the name
    // "Nothing" must not turn up in it.
    TSectionPtr empty = section(stOTHER_OUTLINE, {}, "Nothing");
    TBoardOutlineObjectList untouched;
    EXPECT_FALSE(TIdfFile::SectionToOutlineList(*empty, untouched, 1.0));
    EXPECT_EQ(untouched.fListName, "");

    TOutlineLists shapes;
    // SectionToLists makes one list per loop, so these ten records become two lists.
    // SectionToOutlineList would put both loops into a single list, told apart by their labels.
    TSectionPtr two = section(stOTHER_OUTLINE, join(square(0, 0, 0, 10), square(1, 20, 0, 5)));
    EXPECT_TRUE(TIdfFile::SectionToLists(*two, 0.0001, shapes));
    EXPECT_EQ(shapes.Count(), 2);
}

// A board outline with a rectangular and a circular cut-out.
void addBoardWithCutOuts(TIdfFile& f)
{
    // Loop 0 is the outer edge and the higher loops are the cut-outs: a square of side 20 and a
    // circle about (70,50) through (75,50). The counts in the next test, four lines for the edge
    // and five elements for the cut-outs, follow from these records.
    std::vector<Rec> records = square(0, 0, 0, 100);
    records = join(records, square(1, 10, 10, 20));
    records = join(records, {{2, rtLINE, 70, 50}, {2, rtCIRCLE, 75, 50, 0, 0, 0, 5}});
    TSectionPtr board = section(stBOARD_OUTLINE, records, "Board");
    board->FThickness = 1.6;
    f.FSectionList.push_back(board);
}

TEST(IdfSectionReading, CutOutsAreNamedByTheirIndexInTheReceivingList)
{
    TIdfFile f;
    addBoardWithCutOuts(f);
    TOutlineLists shapes;
    ASSERT_TRUE(f.GetBoardOutlineorPanelData(shapes));
    // One list per loop, with the outer edge first. The section's own name, Board, is not passed
    // on to it.
    ASSERT_EQ(shapes.Count(), 3);
    EXPECT_EQ(shapes.GetRecord(0)->fListName, "");
    EXPECT_EQ(shapes.GetRecord(0)->fBodyHeight, 1.6);
    EXPECT_EQ(shapes.GetRecord(0)->Count(), 4);

    TOutlineLists cutOuts;
    // The outer edge is left out here, so loops 1 and 2 land at indexes 0 and 1.
    f.CutOutsToLists(cutOuts);
    ASSERT_EQ(cutOuts.Count(), 2);
    EXPECT_EQ(cutOuts.GetRecord(0)->fListName, "CutOut_0");
    EXPECT_EQ(cutOuts.GetRecord(1)->fListName, "CutOut_1");
    EXPECT_EQ(cutOuts.GetRecord(1)->Get(0)->FElement, etCircle);
    // The circle was loop 2 in the section, but in a list of its own its label starts again at 0.
    // In the combined list further down the same circle carries label 1.
    EXPECT_EQ(cutOuts.GetRecord(1)->Get(0)->FLoopLabel, 0);
    // The heading is expected at index 0, so nothing may write to FVerifyLog earlier in this test.
    // The other entry ties a loop number to the index of its list.
    EXPECT_EQ(f.FVerifyLog.IndexOf("Cut Outs from IdfFile"), 0);
    EXPECT_GE(f.FVerifyLog.IndexOf("Loop 2 | Index : 1"), 0);

    // Lists already holding one list: the names follow the index, not the cut-out's number.
    TOutlineLists held;
    held.Add(std::make_shared<TBoardOutlineObjectList>());
    f.CutOutsToLists(held);
    ASSERT_EQ(held.Count(), 3);
    EXPECT_EQ(held.GetRecord(1)->fListName, "CutOut_1");
    EXPECT_EQ(held.GetRecord(2)->fListName, "CutOut_2");

    TBoardOutlineObjectList all;
    f.CutOutsToList(all);
    // Four lines of the square cut-out plus the circle. Labels count the cut-outs from 0, not the
    // loops of the section.
    ASSERT_EQ(all.Count(), 5);
    EXPECT_EQ(all.Get(0)->FLoopLabel, 0);
    EXPECT_EQ(all.Get(4)->FLoopLabel, 1);

    TBoardOutlineObjectList outline;
    EXPECT_TRUE(f.BoardOutlineOrPanelToList(outline));
    EXPECT_EQ(outline.Count(), 4);

    TIdfFile panelOnly;
    // The file is marked as a panel but holds just a board outline section, so a search for the
    // panel outline fails. Passing false as the second argument of IdfBoardOutlineToList still
    // finds the board outline, whatever this flag says.
    panelOnly.FIsPanelFile = true;
    addBoardWithCutOuts(panelOnly);
    TBoardOutlineObjectList none;
    EXPECT_FALSE(panelOnly.BoardOutlineOrPanelToList(none));
    EXPECT_FALSE(panelOnly.IdfBoardOutlineToList(none, true));
    EXPECT_TRUE(panelOnly.IdfBoardOutlineToList(none, false));
}

TEST(IdfSectionReading, MiscOutlinesAreNumberedInEachCallAndFeatureListsNamedByKindIndexAndSide)
{
    TIdfFile f;
    // The first four sections have empty names, which forces the readers to generate one. The
    // region added last has its own name, and that one is kept.
    f.FSectionList.push_back(section(stROUTE_KEEPOUT, square(0, 0, 0, 10), "", ltTOP));
    f.FSectionList.push_back(section(stROUTE_KEEPOUT, square(0, 20, 0, 10), "", ltBOTTOM));
    TSectionPtr place = section(stPLACE_OUTLINE, square(0, 40, 0, 10), "", ltBOTH);
    place->FThickness = 5.0;
    f.FSectionList.push_back(place);
    TSectionPtr thou = section(stVIA_KEEPOUT, square(0, 60, 0, 10), "", ltTOP);
    // This section differs from the keepouts above in its units. With no thickness set on either,
    // the expected body height is 1.0 in thou and 0.1 otherwise, while the place outline keeps its
    // 5.0.
    thou->FUnits = utTHOU;
    f.FSectionList.push_back(thou);
    f.FSectionList.push_back(section(stPLACE_REGION, square(0, 80, 0, 10), "Analog", ltTOP));

    // The second pass must give the same names as the first. A counter that lived on between calls
    // would name the lists Keepout_3 and Keepout_4.
    for (int call = 0; call < 2; ++call) {
        TOutlineLists lists;
        f.MiscOutlinesToOutlineList(lists, stROUTE_KEEPOUT, "Keepout");
        ASSERT_EQ(lists.Count(), 2);
        EXPECT_EQ(lists.GetRecord(0)->fListName, "Keepout_1");
        EXPECT_EQ(lists.GetRecord(1)->fListName, "Keepout_2");
    }
    TOutlineLists regions;
    f.MiscOutlinesToOutlineList(regions, stPLACE_REGION, "Region");
    ASSERT_EQ(regions.Count(), 1);
    EXPECT_EQ(regions.GetRecord(0)->fListName, "Analog");

    struct Expected {
        const char* name;
        const char* attribute;
        double height;
        bool top;
        bool singleDir;
    };
    // A generated name is kind, number and side, and the attribute has the same parts with the
    // number after the bar. Numbers run within a kind, so the place outline is 1 although it is
    // the third section. A section on both sides counts as top but is not extruded in a single
    // direction.
    const Expected expected[] = {
        {"RouteKeepout_1_Top", "ROUTE_KEEPOUT__Top|1", 0.1, true, true},
        {"RouteKeepout_2_Bottom", "ROUTE_KEEPOUT__Bottom|2", 0.1, false, true},
        {"PlaceOutline_1_Both", "PLACE_OUTLINE__Both|1", 5.0, true, false},
        {"ViaKeepout_1_Top", "VIA_KEEPOUT__Top|1", 1.0, true, true},
        {"Analog", "Analog", 0.1, true, true},
    };
    TOutlineLists lists;
    f.GetMiscFeatureOutlineLists(lists);
    ASSERT_EQ(lists.Count(), 5);
    // Enumeration order of the kinds: route outline, place outline, route keepout, via keepout ...
    const int order[] = {1, 2, 0, 3, 4};
    for (int i = 0; i < 5; ++i) {
        const TBoardOutlineObjectList& l = *lists.GetRecord(order[i]);
        const Expected& x = expected[i];
        SCOPED_TRACE(x.name);
        EXPECT_EQ(l.fListName, x.name);
        EXPECT_EQ(l.fAttributeName, x.attribute);
        EXPECT_DOUBLE_EQ(l.fBodyHeight, x.height);
        EXPECT_EQ(l.fTop, x.top);
        EXPECT_EQ(l.fExtrudeSingleDir, x.singleDir);
        EXPECT_EQ(l.Count(), 4);
    }

    TOutlineLists keepouts;
    // The matching lists are moved, not copied: two go to keepouts and three of the five stay
    // behind. The checks on the full result therefore have to come before this call.
    TIdfFile::GetMiscOutlinesFromListByType(stROUTE_KEEPOUT, lists, keepouts);
    ASSERT_EQ(keepouts.Count(), 2);
    EXPECT_EQ(lists.Count(), 3);
    EXPECT_EQ(keepouts.GetRecord(1)->fListName, "RouteKeepout_2_Bottom");
    rtl::TStringList names;
    names.Add("RouteKeepout_1_Top");
    names.Add("PlaceOutline_1_Both");
    names.Add("RouteKeepout_2_Bottom");
    rtl::TStringList picked;
    // Works on names alone and picks those of the given kind in their existing order, leaving the
    // source list of names to the caller.
    TIdfFile::PopulateMiscOutlineTreeViewStringListsByType(stROUTE_KEEPOUT, names, picked);
    EXPECT_EQ(picked.CommaText(), "RouteKeepout_1_Top,RouteKeepout_2_Bottom");
}

TEST(IdfSectionReading, PcbFeatureSectionsAreKeptApartFromMiscOutlines)
{
    TIdfFile f;
    // Both sections have type stOTHER_OUTLINE, so the name alone decides: TOPPADS is read as a PCB
    // feature and Fixture as a misc outline.
    f.FSectionList.push_back(section(stOTHER_OUTLINE, square(0, 0, 0, 10), "TOPPADS"));
    f.FSectionList.push_back(section(stOTHER_OUTLINE, square(0, 20, 0, 10), "Fixture"));
    rtl::TStringList texts;
    // The fifth field gives the side on which a text is listed. One Top and two Bottom lines lead
    // to the counts 1 and 2 below.
    texts.Add("R1|RefDes|Arial|0.00|Top|LL");
    texts.Add("C1|RefDes|Arial|0.00|Bottom|LL");
    texts.Add("C2|RefDes|Arial|0.00|Bottom|LL");
    f.CreateNotesSectionFromStringList("SketchText", texts);

    TOutlineLists features;
    f.PcbFeatureOtherOutlinesToOutlineList(features);
    ASSERT_EQ(features.Count(), 3);
    EXPECT_EQ(features.GetRecord(0)->fListName, "TOPPADS");
    EXPECT_EQ(features.GetRecord(1)->fListName, "TopNotesText");
    EXPECT_EQ(features.GetRecord(1)->Count(), 1);
    EXPECT_EQ(features.GetRecord(2)->fListName, "BottomNotesText");
    EXPECT_EQ(features.GetRecord(2)->Count(), 2);

    TOutlineLists misc;
    f.MiscOutlinesToOutlineList(misc, stOTHER_OUTLINE, "Other");
    ASSERT_EQ(misc.Count(), 1);
    // The start at X 20 shows that the remaining list is Fixture, since the TOPPADS square starts
    // at 0.
    EXPECT_EQ(misc.GetRecord(0)->Get(0)->FX1, 20.0);

    TIdfFile noTexts;
    noTexts.FSectionList.push_back(section(stOTHER_OUTLINE, square(0, 0, 0, 10), "VIAS"));
    TOutlineLists only;
    noTexts.PcbFeatureOtherOutlinesToOutlineList(only);
    EXPECT_EQ(only.Count(), 1);  // empty text lists are dropped
}

TEST(IdfSectionReading, LibraryEntriesRouteSectionsAndOtherOutlineText)
{
    TIdfFile f;
    TSectionPtr mech = section(stMECHANICAL, square(0, 0, 0, 4), "BRACKET");
    mech->FThickness = 7.0;
    f.FSectionList.push_back(mech);
    // An entry without records yields no body, so three library sections give two lists.
    // Electrical bodies come first, although the mechanical one was added before them.
    f.FSectionList.push_back(section(stELECTRICAL, {}, "EMPTY"));
    TSectionPtr elec = section(stELECTRICAL, {{0, rtLINE, 0, 0}, {0, rtCIRCLE, 1, 0, 0, 0, 0, 1}}, "CAP");
    elec->FThickness = 2.5;
    f.FSectionList.push_back(elec);
    TSectionPtr route = section(stROUTE_OUTLINE, square(0, 0, 0, 50), "");
    f.FSectionList.push_back(route);
    TSectionPtr keepout = section(stROUTE_KEEPOUT, square(0, 0, 0, 5), "");
    f.FSectionList.push_back(keepout);
    TSectionPtr other = section(stOTHER_OUTLINE, square(0, 1, 2, 3), "Fixture");
    other->FUnits = utMM;
    f.FSectionList.push_back(other);

    TOutlineLists bodies;
    f.GetElecAndMechOutlines(bodies);
    ASSERT_EQ(bodies.Count(), 2);
    EXPECT_EQ(bodies.GetRecord(0)->fListName, "CAP");
    EXPECT_EQ(bodies.GetRecord(0)->fBodyHeight, 2.5);
    EXPECT_EQ(bodies.GetRecord(1)->fListName, "BRACKET");
    EXPECT_EQ(bodies.GetRecord(1)->fBodyHeight, 7.0);

    TSectionList routes;
    // The two calls share one list: the second adds to what the first put there.
    f.RoutOutlinesToList(routes);
    f.RoutKeepoutsToList(routes);
    ASSERT_EQ(routes.size(), 2U);
    EXPECT_EQ(routes[0], route);  // the file's own objects
    EXPECT_EQ(routes[1], keepout);

    // This leftover line shows that OtherOutlineSectionToList empties FBoardStrings. A caller that
    // still needs the loaded board text has to copy it first.
    f.FBoardStrings.Add("a line of the loaded board");
    rtl::TStringList text;
    // The name is matched without regard to case: "fixture" finds the section called Fixture.
    f.OtherOutlineSectionToList("fixture", utMM, text);
    EXPECT_EQ(f.FBoardStrings.Count(), 0);
    ASSERT_GE(text.Count(), 3);
    EXPECT_EQ(text[0], ".OTHER_OUTLINE ECAD");
    EXPECT_EQ(text[1], "Fixture 1.00 TOP");
    // The first record of square(0, 1, 2, 3): loop 0, X 1, Y 2 and a zero angle. Section and
    // request are both in millimetres, so the numbers are unscaled.
    EXPECT_EQ(text[2], "0 1.00 2.00 0.00");
    rtl::TStringList nothing;
    f.OtherOutlineSectionToList("Missing", utMM, nothing);
    EXPECT_EQ(nothing.Count(), 0);
}

}  // namespace
