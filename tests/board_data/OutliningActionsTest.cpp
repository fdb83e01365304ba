// What each outlining action gathers, teardrops united into shapes, the layer stack reports and the
// chosen schematic document parameters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <tuple>
#include <string>
#include <vector>

#include "board_data/BoardDataEngine.h"
#include "BoardDataTestSupport.h"
#include "geometry/ClipperConnector.h"
#include "platform/host/sim/SimProject.h"
#include "platform/registry/sim/SimRegistry.h"
#include "shell_services/GetRegInfoExt.h"
#include "shell_services/Settings.h"
#include "support/DocumentHost.h"
#include "support/RunSettingsChange.h"

namespace {

using Engine = TCommonPcb3DFormAdV8;
using testsupport::linesOf;

// 1 mm in internal units.
constexpr double kMm = 1e7 / 25.4;

// Every thickness and colour has a value of its own, so a wrong output also tells which setting it
// was taken from. The top and bottom mask thicknesses differ for the same reason.
class OutliningActions : public testsupport::BoardDataTest {
protected:
    OutliningActions()
    {
        engine.fCopperThickessInPcbUnits = 0.035 * kMm;
        engine.fBoardThicknessInPcbUnits = 1.6 * kMm;
        engine.fTopSolderMaskThicknessInPcbUnits = 4000;
        engine.fBottomSolderMaskThicknessInPcbUnits = 5000;
        engine.fCopperColour = 0x11;
        engine.fOverlayColour = 0x22;
        engine.fSolderMaskColour = 0x33;
    }

    // Held by value, so each test starts with a new engine and the settings of the constructor.
    Engine engine;
};

// One set of the values that GetDataFromOutliningAction works on. The action goes in as the side
// form and comes back as the generic one; the rest are results.
struct Outputs {
    TOutliningAction action;
    TV7_Layer layer;
    std::string featureName;
    bool top;
    bool dir;
    double thickness;
    double offset;
    std::string mpId;
    rtl::TColor colour;
};

// Every output set to a value no row gives.
Outputs untouched(TOutliningAction aAction) { return {aAction, 4711, "unset", true, true, -1, -1, "unset", 0x99}; }

// The fields are handed over as the output arguments themselves, so whatever the engine does not
// write keeps its marker value and shows up in the comparison.
Outputs run(const Engine& aEngine, TOutliningAction aAction)
{
    Outputs o = untouched(aAction);
    aEngine.GetDataFromOutliningAction(o.action, o.top, o.dir, o.layer, o.featureName, o.mpId, o.thickness, o.offset,
                                       o.colour);
    return o;
}

TEST_F(OutliningActions, EachSideFormGivesItsLayerNamesSideAndGenericAction)
{
    // In internal units the copper is about 13,779.5 and the board about 629,921.3. They are not
    // whole numbers, so thickness and offset are compared as doubles.
    const double C = 0.035 * kMm, B = 1.6 * kMm, Mt = 4000, Mb = 5000;
    const TV7_Layer top = TopLayerValue(), bottom = BottomLayerValue();
    const TV7_Layer topOverlay = LayerFromV6(eV6_TopOverlay), bottomOverlay = LayerFromV6(eV6_BottomOverlay);
    const std::string copper = "CopperColour", silk = "SilkScreenColour", mask = "SolderMaskColour";
    // Top rows start at offset 0 with the direction flag false, bottom rows have it true and,
    // apart from the solder mask, start at the board thickness. The plain via action is the odd
    // one: it counts as top, yet has the flag true.
    const struct {
        TOutliningAction in;
        Outputs out;
    } rows[] = {
        {olTOPPADS, {olPADS, top, "TopPads", true, false, C, 0, copper, 0x11}},
        {olBOTTOMPADS, {olPADS, bottom, "BottomPads", false, true, C, B, copper, 0x11}},
        {olVIAS, {olVIAS, top, "ViaPads", true, true, C, 0, copper, 0x11}},
        {olTOPVIAS, {olVIAS, top, "TopViaPads", true, false, C, 0, copper, 0x11}},
        {olBOTTOMVIAS, {olVIAS, bottom, "BottomViaPads", false, true, C, B, copper, 0x11}},
        {olTOPTRACKS, {olTRACKS, top, "TopTracks", true, false, C, 0, copper, 0x11}},
        {olBOTTOMTRACKS, {olTRACKS, bottom, "BottomTracks", false, true, C, B, copper, 0x11}},
        {olTOPOVERLAY, {olOVERLAYS, topOverlay, "TopOverlay", true, false, Mt, 0, silk, 0x22}},
        {olBOTTOMOVERLAY, {olOVERLAYS, bottomOverlay, "BottomOverlay", false, true, Mb, B, silk, 0x22}},
        {olTOPOVERLAYTEXT, {olOVERLAYTEXT, topOverlay, "TopOverlayText", true, false, Mt, 0, silk, 0x22}},
        {olBOTTOMOVERLAYTEXT, {olOVERLAYTEXT, bottomOverlay, "BottomOverlayText", false, true, Mb, B, silk, 0x22}},
        {olTOPPOLYGONS, {olPOLYGONS, top, "TopPolygons", true, false, C, 0, copper, 0x11}},
        {olBOTTOMPOLYGONS, {olPOLYGONS, bottom, "BottomPolygons", false, true, C, B, copper, 0x11}},
        // Assembly data keeps the layer it was given.
        {olTOPASSEMBLYDATA, {olASSEMBLYDATA, 4711, "TopAssemblyData", true, false, C + 2000, 0, silk, 0x22}},
        {olBOTTOMASSEMBLYDATA, {olASSEMBLYDATA, 4711, "BottomAssemblyData", false, true, C + 2000, B, silk, 0x22}},
        {olTOPSOLDERMASK, {olSOLDERMASK, top, "TopSolderMask", true, false, Mt, 0, mask, 0x33}},
        // The bottom solder mask keeps offset 0.
        {olBOTTOMSOLDERMASK, {olSOLDERMASK, bottom, "BottomSolderMask", false, true, Mb, 0, mask, 0x33}},
    };
    // One engine serves all the rows; run takes it as const, so no row can influence the next.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.out.featureName);
        const Outputs o = run(engine, row.in);
        EXPECT_EQ(o.action, row.out.action);
        EXPECT_EQ(o.layer, row.out.layer);
        EXPECT_EQ(o.featureName, row.out.featureName);
        EXPECT_EQ(o.top, row.out.top);
        EXPECT_EQ(o.dir, row.out.dir);
        EXPECT_DOUBLE_EQ(o.thickness, row.out.thickness);
        EXPECT_DOUBLE_EQ(o.offset, row.out.offset);
        EXPECT_EQ(o.mpId, row.out.mpId);
        EXPECT_EQ(o.colour, row.out.colour);
    }

    // Every other action leaves every output as it was.
    for (int a = olALLSELECTED; a <= olNONE; ++a) {
        const auto action = static_cast<TOutliningAction>(a);
        // Actions with a row of their own were checked above. The rest of the range, including
        // both ends, must have no effect.
        if (std::any_of(std::begin(rows), std::end(rows), [action](const auto& r) { return r.in == action; }))
            continue;
        SCOPED_TRACE(a);
        const Outputs o = run(engine, action);
        // Starts from the same action, so the comparison also demands that the action itself is
        // not translated.
        const Outputs u = untouched(action);
        // Compared as tuples so that one check covers all nine outputs.
        EXPECT_EQ(std::tie(o.action, o.layer, o.featureName, o.top, o.dir, o.thickness, o.offset, o.mpId, o.colour),
                  std::tie(u.action, u.layer, u.featureName, u.top, u.dir, u.thickness, u.offset, u.mpId, u.colour));
    }
}

// A track end with its list name; a teardrop when asked.
TBoardOutlineObjectListPtr trackList(double x1, double y1, double x2, double y2, const std::string& name, bool tearDrop)
{
    auto list = std::make_shared<TBoardOutlineObjectList>();
    list->fListName = name;
    // This flag, not the list name, is what marks a list as a teardrop here; the names only let
    // the test follow the order.
    list->fIsAltiumTearDropElement = tearDrop;
    const int i = list->AddLine(x1, y1, x2, y2);
    // AddLine returns the index of the new element. The width of 100,000 units, 10 mil, gives the
    // line an area; a bare centre line would enclose nothing to unite.
    list->Get(i)->fWidthOrHeight = 100000;
    return list;
}

// The drops stand between and after the tracks, so the result shows both that they are taken out
// and that the tracks keep their order. Both drops start at the end of Track A and lean to
// opposite sides, so they overlap there.
TEST_F(OutliningActions, OverlappingTeardropsBecomeOneShapeAfterTheOtherLists)
{
    TOutlineLists lists;
    lists.Add(trackList(0, 0, 1000000, 0, "Track A", false));
    lists.Add(trackList(1000000, 0, 1100000, 50000, "Drop 1", true));
    lists.Add(trackList(0, 3000000, 1000000, 3000000, "Track B", false));
    lists.Add(trackList(1000000, 0, 1100000, -50000, "Drop 2", true));

    // The clipper's union of the same polygons, for comparison.
    TOutlineLists expected;
    // Only the two drops go into the comparison, turned into polygons one after the other in the
    // same list.
    for (const int i : {3, 1})
        lists[i]->ElementsToPolygons(1000, expected);
    // The clipper works on straight edges, so the round line ends are broken into short segments
    // before the union.
    for (const auto& polygon : expected)
        polygon->StrokeArcs(1000);
    ASSERT_TRUE(TAltiumPolygonClipper().ClipWithUnion(expected));
    // One polygon means that the drops really overlap; two would make the comparison below
    // meaningless.
    ASSERT_EQ(expected.Count(), 1);

    EXPECT_TRUE(engine.HandleTearDrops(lists));
    // Four lists less the two drops, plus the one shape that replaces them.
    ASSERT_EQ(lists.Count(), 3);
    EXPECT_EQ(lists[0]->fListName, "Track A");
    EXPECT_EQ(lists[1]->fListName, "Track B");
    EXPECT_FALSE(lists[0]->fIsAltiumTearDropElement);
    EXPECT_EQ(lists[0]->Count(), 1);
    const TBoardOutlineObjectList& shape = *lists[2];
    EXPECT_TRUE(shape.fIsAltiumTearDropElement);
    // The same number of elements and the same area stand in for comparing the shape point by
    // point.
    ASSERT_EQ(shape.Count(), expected[0]->Count());
    EXPECT_NEAR(OutlineListArea(shape), OutlineListArea(*expected[0]), 1e-6);
    // The union is more than either drop: both are in it.
    TOutlineLists one;
    trackList(1000000, 0, 1100000, 50000, "", true)->ElementsToPolygons(1000, one);
    one[0]->StrokeArcs(1000);
    // The area carries a sign that depends on the direction of the outline, so sizes are compared
    // without it. The factor 1.2 leaves no doubt that more than one drop is in the shape.
    EXPECT_GT(std::fabs(OutlineListArea(shape)), std::fabs(OutlineListArea(*one[0])) * 1.2);

    // Without teardrops the clipper has nothing to unite: false, the lists as they were.
    EXPECT_FALSE(engine.HandleTearDrops(lists));
    EXPECT_EQ(lists.Count(), 3);
}

TEST_F(OutliningActions, TheStackReportOfAPlainBoardIsItsOneStack)
{
    engine.PopulateMultiLayerObjectList();
    engine.FStatusReportList->Clear();
    engine.LayerStackToMessagesPanel();
    const auto lines = linesOf(*engine.FStatusReportList);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], engine.fMultiLayerObjectList->fCreatedFrom + " Report : " + engine.fMultiLayerObjectList->fName);
    // Counts the headings, since each reported stack would begin with one; the comparison adds 1
    // for a line that has the text and 0 otherwise.
    int reports = 0;
    for (const auto& line : lines)
        reports += line.find(" Report : ") != std::string::npos;
    EXPECT_EQ(reports, 1);

    // The older layer report, also shown in the Messages panel.
    engine.FStatusReportList->Clear();
    engine.LayerObjectListToMessagePanel();
    rtl::TStringList expected;
    // The expected lines come from the stack's own report, so the test checks the passing on and
    // not the wording.
    engine.fMultiLayerObjectList->CreateLayerReport(expected);
    EXPECT_EQ(linesOf(*engine.FStatusReportList), linesOf(expected));
    engine.ReportLayerObjectListToMessagePanel();
    // Showing the report empties the status list; its lines have moved to the panel.
    EXPECT_TRUE(engine.FStatusReportList->Empty());
    // The panel holds at least one message more than the report has lines.
    EXPECT_GT(panel().MessagesCount(), expected.Count());
}

TEST_F(OutliningActions, PolygonRegionsOfALayerAreAppended)
{
    pcb.AddPolygon(2000000, 2000000, 3000000, 2500000);
    pcb.AddRegion(testsupport::PcbBoardFixture::rectangle(5000000, 5000000, 6000000, 6000000));  // no pour
    TBoardOutlineObjectList list;
    // An element already in the list, to show that the call appends and does not start over.
    list.AddLine(0, 0, 1, 1);
    engine.GetRegionsFromSolidPolygons(TopLayerValue(), list);
    // The earlier line plus the four sides of the one polygon; the loose region would have made it
    // nine.
    ASSERT_EQ(list.Count(), 5);
    EXPECT_EQ(list[0]->FX2, 1);  // what the list held stays
    double xl, yl, xh, yh;
    // Collects only the new elements, because the line at the origin would stretch the rectangle
    // to 0.
    TBoardOutlineObjectList added;
    for (int i = 1; i < 5; ++i)
        added.Add(list[i]);
    added.GetBoundingRectangleComplex(xl, yl, xh, yh);
    // Exactly the polygon's corners as placed, with no origin taken off and no scaling.
    EXPECT_EQ((std::vector<double>{xl, yl, xh, yh}), (std::vector<double>{2000000, 2000000, 3000000, 2500000}));
}

// Both documents have a revision, spelled differently and with different values, while only the
// second has a sheet. That separates the rules for case, for precedence and for looking further
// than the first document.
class SelectedDocParameters : public ::testing::Test {
protected:
    SelectedDocParameters()
    {
        store.SetKey(kApplicationRegistryKey);
        h.client->Workspace()->SetFocusedProject(project);
        first->AddParameter({"Revision", "B"});
        first->AddParameter({"Title", "Demo"});
        second->AddParameter({"REVISION", "C"});
        second->AddParameter({"Sheet", "2"});
        // The engine keeps a pointer to the store, so the store has to live at least as long as
        // the engine.
        changeSettings(engine, [&](TRunSettings& s) { s.FReg = &store; });
    }

    // The order of these members matters: the documents are created from the project, and the
    // engine comes last so that it is destroyed before the store it points to.
    testsupport::DocumentHost h;
    sim::ScopedRegistry registry;
    TGetInfoFromRegistry store;
    std::shared_ptr<sim::SimProject> project = std::make_shared<sim::SimProject>("P.PrjPcb", "/p/P.PrjPcb");
    std::shared_ptr<sim::SimProjectDocument> first = project->AddSourceDocument("/p/A.SchDoc", "SCH");
    std::shared_ptr<sim::SimProjectDocument> second = project->AddSourceDocument("/p/B.SchDoc", "SCH");
    Engine engine;
};

TEST_F(SelectedDocParameters, ChosenNamesGiveTheFirstDocumentsValuesInTheSettingsOrder)
{
    // Names are separated by a bar and matched without regard to case, and the output takes the
    // document's spelling. So "sheet|revision" gives Sheet=2 from the second document, then
    // Revision=B from the first. A name that no document has leaves no line.
    const struct {
        const char* setting;
        std::vector<std::string> lines;
    } cases[] = {
        {"Revision|Author", {"Revision=B"}},
        {"sheet|revision", {"Sheet=2", "Revision=B"}},
        {"", {}},
        {"Author", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        // Written before each call on the same engine, so the expected lines also need the setting
        // to be read afresh every time.
        store.SetStringInRegistry("SelectedDocParameters", c.setting);
        rtl::TStringList list;
        engine.GetSelectedDocParameterValues(list);
        EXPECT_EQ(linesOf(list), c.lines);
    }
}

}  // namespace
