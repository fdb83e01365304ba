// Comparing the PCB's placement list with the assembly's: the update action of every component in
// both directions, and the difference reports.
#include <gtest/gtest.h>

#include "PlacementTestSupport.h"

namespace {

using placement_test::AddRecords;
using placement_test::Lines;
using placement_test::Record;
using placement_test::RecordFields;

// Far below the smallest difference the test data uses between positions or angles, which is one
// whole unit, so rounding never decides a result here.
constexpr double kTolerance = 0.000001;

// The enum value indexes the table directly, without a range check. The names must stay in the
// order of the enum, and a new action needs an entry here before a test prints it, or the read
// goes past the eight entries.
std::string actionName(Record::TUpdateAction aAction)
{
    static const char* const names[] = {"NONE",  "MOVE", "PLACE", "DELETE", "CHANGEPART", "MOVEDINASSEMBLY",
                                        "MOVEDINPCB", "CHANGESIDE"};
    return names[aAction];
}

// Flattens the list to texts such as "R1:MOVE" in list order, so one vector comparison checks the
// actions, the order of the records and whether the comparison added any.
std::vector<std::string> actions(const TIdfPartPlacementObjectList& aList)
{
    std::vector<std::string> result;
    for (const TIdfPartPlacementObjectPtr& record : aList)
        result.push_back(record->Des() + ":" + actionName(record->FUpdateAction));
    return result;
}

// One run of the comparison: the two input lists, the two switches, the expected return value and
// the expected state of the PCB list afterwards. The expected actions may name a part that is not
// in the PCB input, because the comparison can append records from the assembly.
struct CompareCase {
    const char* name;
    std::vector<RecordFields> pcb;
    std::vector<RecordFields> assembly;
    bool updatePcb;
    bool selectedOnly;
    bool differs;
    std::vector<std::string> actions;
};

TEST(PlacementListCompare, UpdateActionsInBothDirections)
{
    // The values are designator, package, comment, X, Y, rotation and whether the part is on the
    // top side. The variants below change one or two of them, so each case isolates what the
    // comparison reacts to.
    const RecordFields r1{"R1", "0603", "10k", 100, 200, 90, true};
    const RecordFields r1Moved{"R1", "0603", "", 150, 200, 90, true};
    const RecordFields r1Turned{"R1", "0603", "", 100, 200, 180, true};
    const RecordFields r1Flipped{"R1", "0603", "", 100, 200, 90, false};
    // Side and X both differ from r1 (100 to 120). The case using it expects MOVE, whereas the
    // flip alone gives CHANGESIDE, so a move takes precedence in the action.
    const RecordFields r1FlippedMoved{"R1", "0603", "", 120, 200, 90, false};
    // Only the comment differs from r1, and its case expects NONE: comments do not count as a
    // difference.
    const RecordFields r1OtherCase{"R1", "0603", "", 100, 200, 90, true};
    const RecordFields u1{"U1", "SOIC8", "MCU", 0, 0, 0, true};
    // The package differs from u1 only in letter case, which is enough for CHANGEPART, so packages
    // are compared case-sensitively.
    const RecordFields u1Lower{"U1", "soic8", "", 0, 0, 0, true};
    // Changed package and changed position together. CHANGEPART is expected, so the part change
    // outranks the move.
    const RecordFields u1LowerMoved{"U1", "soic8", "", 50, 0, 0, true};
    const RecordFields c9{"C9", "0402", "", 1, 1, 0, true};
    // The third value tells which side is to be brought up to date, and it swaps PLACE and DELETE.
    // R1 on the PCB only is PLACE when the assembly is updated and DELETE when the PCB is. C9 in
    // the assembly only is DELETE in the first direction and PLACE in the second, appended after
    // the PCB's own records. With the fourth value set, C9 is skipped when the assembly is
    // updated, so that case reports no difference, but it is still appended when the PCB is
    // updated.
    const CompareCase cases[] = {
        {"same places", {r1, u1}, {u1, r1}, false, false, false, {"R1:NONE", "U1:NONE"}},
        {"pcb only, assembly updated", {r1, u1}, {u1}, false, false, true, {"R1:PLACE", "U1:NONE"}},
        {"pcb only, pcb updated", {r1, u1}, {u1}, true, false, true, {"R1:DELETE", "U1:NONE"}},
        {"assembly only, assembly updated", {u1}, {u1, c9}, false, false, true, {"U1:NONE", "C9:DELETE"}},
        {"assembly only, pcb updated", {u1}, {u1, c9}, true, false, true, {"U1:NONE", "C9:PLACE"}},
        {"assembly only, selected", {u1}, {u1, c9}, false, true, false, {"U1:NONE"}},
        {"assembly only, selected, pcb updated", {u1}, {c9}, true, true, true, {"U1:DELETE", "C9:PLACE"}},
        {"footprint case", {u1}, {u1Lower}, false, false, true, {"U1:CHANGEPART"}},
        {"footprint and move", {u1}, {u1LowerMoved}, true, false, true, {"U1:CHANGEPART"}},
        {"moved", {r1}, {r1Moved}, false, false, true, {"R1:MOVE"}},
        {"turned", {r1}, {r1Turned}, true, false, true, {"R1:MOVE"}},
        {"side", {r1}, {r1Flipped}, false, false, true, {"R1:CHANGESIDE"}},
        {"side and move", {r1}, {r1FlippedMoved}, true, false, true, {"R1:MOVE"}},
        {"same, other comment", {r1}, {r1OtherCase}, true, false, false, {"R1:NONE"}},
        {"empty assembly", {r1, u1}, {}, false, false, true, {"R1:PLACE", "U1:PLACE"}},
        {"both empty", {}, {}, false, false, false, {}},
    };
    for (const CompareCase& c : cases) {
        // The comparison writes into the PCB list, so each case builds its own lists instead of
        // reusing those of the case before.
        TIdfPartPlacementObjectList pcb;
        TIdfPartPlacementObjectList assembly;
        AddRecords(pcb, c.pcb);
        AddRecords(assembly, c.assembly);
        EXPECT_EQ(pcb.ComparePlacementListsForAltium(assembly, kTolerance, c.updatePcb, c.selectedOnly), c.differs)
            << c.name;
        // Has to follow the comparison, which sets the actions. Both checks are non-fatal, so one
        // failing case still lets the remaining ones run.
        EXPECT_EQ(actions(pcb), c.actions) << c.name;
    }
}

// Looks at what the comparison leaves in the PCB records besides the action: notes in the comment
// and values taken from the matching assembly record. R1 is turned, R2 is moved and flipped, U1
// has another package spelling, and C9 exists in the assembly only.
TEST(PlacementListCompare, NotesAndTakenOverValues)
{
    TIdfPartPlacementObjectList pcb;
    TIdfPartPlacementObjectList assembly;
    AddRecords(pcb, {{"R1", "0603", "10k", 100, 200, 90, true},
                     {"R2", "0603", "1k", 0, 0, 0, true},
                     {"U1", "SOIC8", "MCU", 0, 0, 0, true}});
    AddRecords(assembly, {{"R1", "0603", "", 100, 200, 180, true},
                          {"R2", "0603", "", 30, 0, 0, false},
                          {"U1", "soic8", "", 0, 0, 0, true},
                          {"C9", "0402", "", 7, 8, 270, false}});
    // The outlines end at X 1 on the PCB and X 2 in the assembly, so the end point read back later
    // tells which one the record holds.
    pcb[0]->FOutlineList->AddLine(0, 0, 1, 0);
    assembly[0]->FOutlineList->AddLine(0, 0, 2, 0);
    assembly[0]->FOutlineList->fListName = "R1 outline";
    assembly[0]->FHeight = 0.6;
    assembly[2]->FPackageName = "soic8";
    assembly[2]->FActualPart = "/parts/soic8.SLDPRT";
    assembly[3]->FOutlineList->AddLine(0, 0, 3, 0);

    EXPECT_TRUE(pcb.ComparePlacementListsForAltium(assembly, kTolerance, true, false));
    const Record& r1 = *pcb[0];
    // The PCB's own comment stays in front, and the note follows after " | " with the old and the
    // new angle.
    EXPECT_EQ(r1.FComment, "10k | Rotation Changed 90 > 180");
    EXPECT_EQ(r1.FRotation, 180);
    EXPECT_EQ(r1.FHeight, 0.6);
    // A count of one shows that the assembly's outline replaced the old one instead of being added
    // to it. The check is fatal because the next line reads record 0.
    ASSERT_EQ(r1.FOutlineList->Count(), 1);
    EXPECT_EQ(r1.FOutlineList->GetRecord(0)->FX2, 2);
    EXPECT_EQ(r1.FOutlineList->fListName, "R1 outline");
    // R2 also went from X 0 to 30, yet only the change of side is noted.
    EXPECT_EQ(pcb[1]->FComment, "1k | Changed Sides");
    EXPECT_EQ(pcb[1]->FX, 30);
    EXPECT_FALSE(pcb[1]->FTop);
    EXPECT_EQ(pcb[2]->FComment, "MCU");
    EXPECT_EQ(pcb[2]->FPackageName, "soic8");
    EXPECT_EQ(pcb[2]->FActualPart, "/parts/soic8.SLDPRT");
    // C9 was appended, making four records. Reading index 3 depends on this, hence the fatal
    // check.
    ASSERT_EQ(pcb.Count(), 4);
    const Record& c9 = *pcb[3];
    EXPECT_EQ(c9.FRotation, 270);
    EXPECT_EQ(c9.FX, 7);
    EXPECT_EQ(c9.FOutlineList->GetRecord(0)->FX2, 3);

    // The worker's move check compares again: the notes do not pile up.
    EXPECT_TRUE(pcb.CompareObjects(0, *assembly[0], kTolerance));
    // R1 already took over the 180 degrees, so the second comparison finds the records alike and
    // the old rotation note is gone from the comment. CompareObjects returns true for that match,
    // while the list comparison above returns true for a difference.
    EXPECT_EQ(pcb[0]->FComment, "10k");
}

// The three reports share state: GetDifferenceReport compares the lists and updates the assembly,
// and the two later reports get no IDF list, so they work from what it left behind. The order of
// the calls therefore matters.
TEST(PlacementListCompare, DifferenceReportsAndStatuses)
{
    TIdfPartPlacementObjectList assembly;
    TIdfPartPlacementObjectList idf;
    AddRecords(assembly, {{"R1", "0603", "10k", 0, 0, 0, true},
                          {"R2", "0603", "", 0, 0, 0, true},
                          {"R3", "0603", "", 0, 0, 0, true},
                          {"R4", "0603", "", 0, 0, 0, true},
                          {"R5", "0603", "", 0, 0, 0, true}});
    // Relative to the assembly, R1 is moved, R2 has another package, R3 is flipped, R4 is absent,
    // R5 is identical and C1 is new.
    AddRecords(idf, {{"R1", "0603", "", 5, 0, 0, true},
                     {"R2", "0805", "", 0, 0, 0, true},
                     {"R3", "0603", "", 0, 0, 0, false},
                     {"R5", "0603", "", 0, 0, 0, true},
                     {"C1", "0402", "", 0, 0, 0, true}});
    rtl::TStringList report;
    report.Add("Before");
    assembly.GetDifferenceReport(idf, kTolerance, report);
    // The existing line "Before" is kept, as the report is appended. Lines follow the assembly's
    // order, with parts found only in the IDF list last. R3 and R5 get no line: a change of side
    // alone is not reported.
    EXPECT_EQ(Lines(report), (std::vector<std::string>{"Before", "Placement Differences Report", "", "R1 has moved",
                                                        "R2 Part has changed", "R4 is missing from PCB",
                                                        "C1 is missing from Assembly"}));
    // The call also takes the IDF values over into the assembly, including R3's side, although
    // R3's status stays csNONE.
    EXPECT_EQ(assembly[0]->FX, 5);
    EXPECT_EQ(assembly[1]->FPackageName, "0805");
    EXPECT_FALSE(assembly[2]->FTop);
    EXPECT_EQ(assembly[2]->FCompareStatus, csNONE);

    rtl::TStringList assemblyIdf;
    assembly.ReportAssemblyIdfCompareResult(assemblyIdf);
    // The text after the bar is package and comment joined without a separator, so R1 gives "0603"
    // plus "10k". R2 shows 0805, the package already taken over from the IDF list.
    EXPECT_EQ(Lines(assemblyIdf),
              (std::vector<std::string>{"", "Placement Differences Report", "", "R1 position different in IDF | 060310k",
                                        "R2 Package Name changed in IDF | 0805", "R4 missing from IDF | 0603",
                                        "C1 missing from Assembly | 0402"}));
    rtl::TStringList idfAssembly;
    assembly.ReportIdfAssemblyCompareResult(idfAssembly);
    // The opposite direction writes no heading and no package text, and its wording differs from
    // the report above.
    EXPECT_EQ(Lines(idfAssembly),
              (std::vector<std::string>{"R1 position different in Assembly", "R2 Part Name changed in Assembly",
                                        "R4 missing from IDF", "C1 missing from Assembly"}));

    TIdfPartPlacementObjectList same;
    AddRecords(same, {{"R1", "0603"}});
    rtl::TStringList none;
    // The list is compared with itself, so both arguments are the same object. Without differences
    // the report is a single line with no heading.
    same.GetDifferenceReport(same, kTolerance, none);
    EXPECT_EQ(Lines(none), (std::vector<std::string>{"No Placement Differences"}));
    rtl::TStringList noneIdf;
    same.ReportAssemblyIdfCompareResult(noneIdf);
    // Index 3 follows the three heading lines (blank, title, blank), which this report writes even
    // when nothing differs.
    EXPECT_EQ(noneIdf[3], "No differences between Assembly and IDF");
}

TEST(PlacementListCompare, SidesToMoveAndRecordChecks)
{
    TIdfPartPlacementObjectList list;
    AddRecords(list, {{"R1", "0603", "", 0, 0, 0, true}, {"R2", "0603", "", 0, 0, 0, false}});
    // Each call marks only the parts of its own side and leaves earlier marks alone, so after the
    // second call both records are set to MOVE.
    list.SetBottomPartsToMove();
    EXPECT_EQ(actions(list), (std::vector<std::string>{"R1:NONE", "R2:MOVE"}));
    list.SetTopPartsToMove();
    EXPECT_EQ(actions(list), (std::vector<std::string>{"R1:MOVE", "R2:MOVE"}));

    const Record other("R1", "0603", "", 0, 0, 0, true);
    EXPECT_TRUE(list.CompareDesAndFootprint(0, other));
    EXPECT_FALSE(list.CompareDesAndFootprint(1, other));
    // Package name and footprint start out equal but are separate fields. Changing the footprint
    // alone breaks the footprint match and leaves the package match intact.
    list[0]->fFootprint = "0603A";
    EXPECT_FALSE(list.CompareDesAndFootprint(0, other));
    EXPECT_TRUE(list.CompareDesAndPackageName(0, other));

    // Differs from R1 in designator, package, comment and rotation, so the checks below can tell
    // copied fields from kept ones.
    Record source("R9", "0805", "22k", 4, 5, 270, false);
    source.FPartName = "res";
    source.FOutlineList->AddLine(0, 0, 6, 0);
    // Copies the comment, rotation, part name and outline, but the target keeps its designator and
    // package name, that is, its identity.
    list.UpdateFromObject(0, source);
    EXPECT_EQ(list[0]->Des(), "R1");
    EXPECT_EQ(list[0]->FPackageName, "0603");
    EXPECT_EQ(list[0]->FComment, "22k");
    EXPECT_EQ(list[0]->FRotation, 270);
    EXPECT_EQ(list[0]->FPartName, "res");
    EXPECT_EQ(list[0]->FOutlineList->GetRecord(0)->FX2, 6);
}

}  // namespace
