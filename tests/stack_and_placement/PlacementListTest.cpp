// Placement list: lookups, copies, sorting, scaling, designator lists, propagation, STEP data,
// sub-assemblies and the listings.
#include <gtest/gtest.h>

#include <any>
#include <stdexcept>

#include "PlacementTestSupport.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Memo.h"
#include "platform/vcl/TreeView.h"
#include "platform/vcl/sim/RecordingResponder.h"

namespace {

using placement_test::AddRecords;
using placement_test::Designators;
using placement_test::Lines;
using placement_test::Record;

// Designators must match exactly while footprints, comments and package names match in either
// case. R1 and r1 are both in the list so that an exact match has two different answers, 0 and 1,
// and u1 finds nothing although U1 is there.
TEST(PlacementList, LookupsByDesignatorAreExactAndOthersIgnoreCase)
{
    TIdfPartPlacementObjectList list;
    AddRecords(list, {{"R1", "SOIC8", "10k"}, {"r1", "0603", "1k"}, {"U1", "QFP", "MCU", 0, 0, 0, false}});
    // U1 is the only record with its side flag false, so this height is the one
    // GetZValForFirstBottomPart has to return.
    list[2]->FZ = -1.6;
    EXPECT_EQ(list.GetIndexOfDes("R1"), 0);
    EXPECT_EQ(list.GetIndexOfDes("r1"), 1);
    EXPECT_EQ(list.GetIndexOfDes("u1"), -1);
    EXPECT_EQ(list.GetIndexOfFootprint("soic8"), 0);
    EXPECT_EQ(list.GetIndexOfComment("mcu"), 2);
    EXPECT_EQ(list.GetIndexOfPackageNameAndPartNumber("qfp", "Mcu"), 2);
    EXPECT_EQ(list.GetZValForFirstBottomPart(), -1.6);
    EXPECT_EQ(list.GetDesForFootprint("0603"), "r1");
    // The list holds both R1 and r1, so this passes whether or not the prefix test regards case.
    EXPECT_TRUE(list.DesPrefixInUse('r'));
    EXPECT_FALSE(list.DesPrefixInUse('C'));

    TIdfPartPlacementObjectList topOnly;
    AddRecords(topOnly, {{"R1", "0603"}});
    // Without a bottom record the height falls back to -1. It is a usable Z value, not the "not
    // found" index that the lookups return.
    EXPECT_EQ(topOnly.GetZValForFirstBottomPart(), -1);
}

// The text getters answer an unknown designator with an empty string and do not throw, so a caller
// cannot tell an unknown part from one whose text is empty.
TEST(PlacementList, UnknownDesignatorGivesEmptyTexts)
{
    TIdfPartPlacementObjectList list;
    AddRecords(list, {{"R1", "0603", "10k"}});
    list[0]->FPartConfig = "Default";
    EXPECT_EQ(list.GetConfigForDes("R1"), "Default");
    EXPECT_EQ(list.GetFootprintForDes("R1"), "0603");
    EXPECT_EQ(list.GetCommentForDes("R1"), "10k");
    EXPECT_EQ(list.GetPackageNameForDes("R1"), "0603");
    // r1 differs from the stored R1 only in case, which holds these getters to the same exact
    // match as GetIndexOfDes. The empty designator must not fall through to the first record.
    for (const char* des : {"R2", "r1", ""}) {
        EXPECT_EQ(list.GetConfigForDes(des), "");
        EXPECT_EQ(list.GetFootprintForDes(des), "");
        EXPECT_EQ(list.GetCommentForDes(des), "");
        EXPECT_EQ(list.GetPackageNameForDes(des), "");
    }
}

// AddFromRecord makes a deep copy: the outline, the bodies with their lines and the STEP text must
// be separate objects afterwards. With shared pointers alone, an edit of the source would show up
// in the list.
TEST(PlacementList, AddFromRecordKeepsRotationAndCopiesSubObjects)
{
    Record source("Q1", "SOT23", "BC847", 5, 6, -90, true);
    // The constructor has already turned -90 into 270, so the field is set again here. The copy
    // must then hold -90, which shows that adding does not normalise the angle a second time.
    source.FRotation = -90;
    source.FOutlineList->AddLine(0, 0, 1, 0);
    auto body = std::make_shared<TBoardOutlineObjectList>();
    body->AddLine(0, 0, 2, 0);
    body->fListName = "BodyExtrude_1";
    // The source holds this same body through a shared pointer, so the later edits through body
    // are edits of the source as well.
    source.fBodies->Add(body);
    source.fStepModel->Add("DATA;");

    TIdfPartPlacementObjectList list;
    // AddFromRecord returns the index of the new record, and the reference stays good because the
    // list goes on owning that record.
    const Record& copy = *list[list.AddFromRecord(source)];
    EXPECT_EQ(copy.FRotation, -90);
    ASSERT_EQ(copy.FOutlineList->Count(), 1);
    ASSERT_EQ(copy.fBodies->Count(), 1);
    EXPECT_EQ(copy.fBodies->GetRecord(0)->fListName, "BodyExtrude_1");
    // Changes to the source after the copy do not reach it.
    source.FOutlineList->GetRecord(0)->FX2 = 99;
    // Bodies are nested two deep. Changing a line inside the body and adding a line to it test
    // both levels, so a copy of the outer list alone would fail.
    body->GetRecord(0)->FX2 = 99;
    body->AddLine(2, 0, 2, 2);
    source.fStepModel->Add("MORE;");
    EXPECT_EQ(copy.FOutlineList->GetRecord(0)->FX2, 1);
    EXPECT_EQ(copy.fBodies->GetRecord(0)->GetRecord(0)->FX2, 2);
    EXPECT_EQ(copy.fBodies->GetRecord(0)->Count(), 1);
    EXPECT_EQ(copy.fStepModel->Count(), 1);
}

// The steps build on each other: every sort starts from the order left by the one before, and
// indices used in between refer to that order.
TEST(PlacementList, SortsAlphanumerically)
{
    TIdfPartPlacementObjectList list;
    AddRecords(list, {{"C10", "B"}, {"C2", "a"}, {"R1", "C"}, {"C1A", "A1"}, {"C1", "A"}});
    // The expected order is the one in which the records were added, so this sort has to leave
    // them where they are.
    list.SortByIdfPartNumber();
    EXPECT_EQ(Designators(list), (std::vector<std::string>{"C10", "C2", "R1", "C1A", "C1"}));
    // Runs of digits compare as numbers, so C2 comes before C10, and a shorter text comes before
    // its own extension, C1 before C1A.
    list.SortByDesignator();
    EXPECT_EQ(Designators(list), (std::vector<std::string>{"C1", "C1A", "C2", "C10", "R1"}));
    list.SortByPackageName();  // A, A1, B, C, a: lower case after every upper-case letter
    EXPECT_EQ(Designators(list), (std::vector<std::string>{"C1", "C1A", "C10", "R1", "C2"}));
    // Lookups give the present position, not the one at the time of adding: C2 was added at 1 and
    // now stands at 4. An index kept across a sort is therefore stale.
    EXPECT_EQ(list.GetIndexOfDes("C2"), 4);

    // These indices follow the package order just checked, so P2 goes to C1, P10 to C1A, P1 to C10
    // and Q to R1. C2 gets no part.
    list[0]->FActualPart = "/z/P2.SLDPRT";
    list[1]->FActualPart = "/a/P10.SLDPRT";
    list[2]->FActualPart = "/b/P1.SLDPRT";
    list[3]->FActualPart = "/c/Q.SLDPRT";
    // The file name decides and the folder does not: P1, P2, P10, Q, although P2 lies in /z and
    // P10 in /a. The empty part of C2 sorts first.
    list.SortByPartName();
    EXPECT_EQ(Designators(list), (std::vector<std::string>{"C2", "C10", "C1", "C1A", "R1"}));
}

TEST(PlacementList, DesignatorOrderForTheAssembly)
{
    TIdfPartPlacementObjectList list;
    AddRecords(list, {{"C10", "B"}, {"C2", "a"}, {"R1", "C"}, {"C1A", "A1"}, {"C1", "A"}});
    // This sort also reports success. For the same records it has to reach the same order as
    // SortByDesignator.
    EXPECT_TRUE(list.SortBydesignatorComplex());
    EXPECT_EQ(Designators(list), (std::vector<std::string>{"C1", "C1A", "C2", "C10", "R1"}));
}

TEST(PlacementList, OutlineScalingPassesOverRecordsWithoutOutlines)
{
    TIdfPartPlacementObjectList list;
    AddRecords(list, {{"R1", "0603"}});
    list[0]->FOutlineList->AddLine(0, 0, 10, 0);
    // CreateFromObject leaves the sub-object pointers null, so this middle record has no outline
    // list at all. Scaling must step over it and still reach the third record.
    list.Add(Record::CreateFromObject(*list[0]));
    AddRecords(list, {{"R3", "0603"}});
    list[2]->fSilkScreen->AddLine(0, 0, 0, 4);
    list.ApplyFactorToObjects(0.5);
    EXPECT_EQ(list[0]->FOutlineList->GetRecord(0)->FX2, 5);
    EXPECT_EQ(list[2]->fSilkScreen->GetRecord(0)->FY2, 2);
}

// A responder that fails, as a person closing the program mid-run would make it.
class FailingResponder : public IDialogResponder {
public:
    // The dialog text becomes the message of the exception, so whoever catches it can read what
    // would have been shown.
    DialogAnswer Respond(const DialogRequest& request) override { throw std::runtime_error(request.Text); }
};

// A failure while scaling must come out as an exception that names the record at fault and the
// cause, even when the dialog itself throws.
TEST(PlacementList, OutlineScalingFailureNamesTheRecord)
{
    TIdfPartPlacementObjectList list;
    AddRecords(list, {{"R1", "0603"}, {"U2", "QFP"}, {"R3", "0603"}});
    for (int i = 0; i < 3; ++i)
        list[i]->FOutlineList->AddLine(0, 0, 1e200, 0);
    // With the factor 1e100 the other outlines go from 1e200 to 1e300, which a double can hold.
    // This one would reach 1e400, beyond the largest double of about 1.8e308, so only U2
    // overflows.
    list[1]->FOutlineList->GetRecord(0)->FX2 = 1e300;
    const sim::ScopedResponder failing(std::make_shared<FailingResponder>());
    try {
        list.ApplyScaleFactorToOutlines(1e100);
        FAIL() << "the overflow was not reported";
    } catch (const rtl::Exception& e) {
        EXPECT_NE(std::string(e.what()).find("U2"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("Floating point overflow"), std::string::npos) << e.what();
    }
    // Scaling stops at the failing record and does not undo earlier work: the first outline is
    // already scaled, the third still has its old value. The list is left in mixed scale after the
    // exception.
    EXPECT_EQ(list[0]->FOutlineList->GetRecord(0)->FX2, 1e300);
    EXPECT_EQ(list[2]->FOutlineList->GetRecord(0)->FX2, 1e200);
}

TEST(PlacementList, DesignatorListsByComment)
{
    TIdfPartPlacementObjectList list;
    AddRecords(list, {{"R1", "0603", "10k"}, {"R2", "0603", "10k"}, {"R3", "0603", "1k"}, {"R4", "0603", "10k"},
                      {"R5", "0603", ""}});
    list.PopulateDesListsByComment();
    // Each of the three records with 10k gets the whole group, itself included, in list order. A
    // record with a comment of its own lists just itself.
    const std::vector<std::string> group = {"R1", "R2", "R4"};
    EXPECT_EQ(Lines(*list[0]->fDesListByComment), group);
    EXPECT_EQ(Lines(*list[1]->fDesListByComment), group);
    EXPECT_EQ(Lines(*list[3]->fDesListByComment), group);
    EXPECT_EQ(Lines(*list[2]->fDesListByComment), (std::vector<std::string>{"R3"}));
    // An empty comment is no group, so the record gets no list, not even its own designator.
    EXPECT_TRUE(list[4]->fDesListByComment->Empty());

    // A comment differing only in case joins the first record's list and keeps its own empty.
    TIdfPartPlacementObjectList variants;
    AddRecords(variants, {{"A1", "SO8", "10k"}, {"A2", "so8", "10K"}, {"A3", "SO8", "10k"}});
    variants.PopulateDesListsByComment();
    variants.PopulateDesListsByFootprint();
    // Package names vary in case just as the comments do, so one loop over pointers to members can
    // check both lists. A3 is spelled like A1 and receives the full list, including A2.
    for (auto member : {&Record::fDesListByComment, &Record::fDesListByFootprint}) {
        EXPECT_EQ(Lines(*((*variants[0]).*member)), (std::vector<std::string>{"A1", "A2", "A3"}));
        EXPECT_EQ(Lines(*((*variants[2]).*member)), (std::vector<std::string>{"A1", "A2", "A3"}));
        EXPECT_TRUE(((*variants[1]).*member)->Empty());
    }
}

TEST(PlacementList, StepDataPerPackage)
{
    TIdfPartPlacementObjectList list;
    AddRecords(list, {{"U1", "SO/8"}, {"U2", "so/8"}, {"U3", "QFN"}});
    // U1 and U2 have the same package but for case and both carry a model, while U3 has none. That
    // should yield a single model file, taken from U1.
    for (int i = 0; i < 2; ++i) {
        list[i]->fStepModel->Add("MODEL " + std::to_string(i));
        list[i]->fHasStepModel = true;
    }
    rtl::TStringList models;
    EXPECT_TRUE(list.PopulateStepData("/boards/Demo.PcbDoc", "ALTIUM", models));
    // The slash in SO/8 becomes an underscore to give a usable file name. The last entry takes the
    // board path with its extension changed to PCO.
    ASSERT_EQ(Lines(models), (std::vector<std::string>{"SO_8.step", "/boards/Demo.PCO"}));
    // The entry holds the record's own STEP text by shared pointer, not a copy, so editing it
    // through the list would change the record. The any_cast needs exactly this pointer type or it
    // throws.
    EXPECT_EQ(std::any_cast<std::shared_ptr<rtl::TStringList>>(models.Objects(0)), list[0]->fStepModel);
    const auto pco = std::any_cast<std::shared_ptr<rtl::TStringList>>(models.Objects(1));
    // The PCO text also has one line per package, not per component, with the given source name at
    // its end.
    EXPECT_EQ(Lines(*pco), (std::vector<std::string>{"SO_8=TOP,0,0,0,0,0,0,ALTIUM"}));

    TIdfPartPlacementObjectList none;
    AddRecords(none, {{"U1", "SO8"}});
    rtl::TStringList nothing;
    // Having no models counts as success, and then no PCO entry is made either.
    EXPECT_TRUE(none.PopulateStepData("Demo.PcbDoc", "ALTIUM", nothing));
    EXPECT_TRUE(nothing.Empty());
}

TEST(PlacementList, StepModelsToTransformAndBack)
{
    TIdfPartPlacementObjectList list;
    AddRecords(list, {{"U1", "SO8"}, {"U2", "so8"}, {"U3", "QFN"}, {"U4", "BGA"}});
    for (int i = 0; i < 3; ++i) {
        list[i]->fStepModel->Add("MODEL " + list[i]->Des());
        list[i]->fHasStepModel = true;
        // U1 and U2 get a quarter turn about Z and U3 all zeros. So U3 has a model with nothing to
        // transform, and U4 has no model.
        list[i]->AddOffsetData(0, 0, 0, 0, 0, i < 2 ? 90 : 0);
        list[i]->fHasRotationsOrOffsets = list[i]->CheckStepModelForOffsetsAndRotations();
    }
    TIdfPartPlacementObjectList toTransform;
    EXPECT_TRUE(list.GetObjectsWithStepModelsToTransform(toTransform));
    // One record stands for a package: U2 needs the same turn, but its so8 equals SO8 when case is
    // ignored.
    EXPECT_EQ(Designators(toTransform), (std::vector<std::string>{"U1"}));

    toTransform[0]->fStepModel->Clear();
    toTransform[0]->fStepModel->Add("TRANSFORMED");
    // After this the name matches U2 exactly and U1 only without regard to case. The new model
    // must still land in U1, and U2 keeps its own.
    toTransform[0]->FPackageName = "so8";
    EXPECT_TRUE(list.UpdateStepModelsInPlaceList(toTransform));
    EXPECT_EQ(Lines(*list[0]->fStepModel), (std::vector<std::string>{"TRANSFORMED"}));
    EXPECT_EQ(Lines(*list[1]->fStepModel), (std::vector<std::string>{"MODEL U2"}));
    // An empty list of transformed records is reported as false, unlike the calls above that treat
    // having nothing to do as success.
    EXPECT_FALSE(list.UpdateStepModelsInPlaceList(TIdfPartPlacementObjectList()));

    list.fContainsStepModels = true;
    rtl::TStringList report;
    list.ReportStepRotationsAndOffsets(report);
    // The report has a line for each record with a model, so both spellings of the package appear
    // and U4 does not. A record whose model source was not set prints Unknown.
    EXPECT_EQ(Lines(report), (std::vector<std::string>{"SO8=TOP,0,0,0,0,0,90,Unknown", "so8=TOP,0,0,0,0,0,90,Unknown",
                                                        "QFN=TOP,0,0,0,0,0,0,Unknown"}));
}

TEST(PlacementList, SilkScreensOutlinesAndPartsByPackageName)
{
    TIdfPartPlacementObjectList list;
    AddRecords(list, {{"U1", "QFN"}, {"U2", "SO8", "", 0, 0, 90, true}, {"U3", "so8", "", 0, 0, 0, false},
                      {"U4", "SO8", "", 0, 0, 0, false}});
    TBoardOutlineObjectList silk;
    silk.AddLine(1, 2, 3, 2);
    // The request in lower case reaches U2 and U4, both spelled SO8, but not U3, which is spelled
    // so8. The attribute name likewise takes the spelling of the first match, not that of the
    // request.
    list.AddSilkScreenByPackageName("so8", silk);
    list.AddBottomSilkScreenByPackageName("qfn", silk);
    EXPECT_EQ(list[1]->fSilkScreen->Count(), 1);
    EXPECT_EQ(list[1]->fSilkScreen->fAttributeName, "SO8");
    EXPECT_EQ(list[2]->fSilkScreen->Count(), 0);
    EXPECT_EQ(list[3]->fSilkScreen->Count(), 1);
    EXPECT_EQ(list[0]->fSilkScreenBottom->Count(), 1);

    rtl::TStringList parts;
    list.GetPlaceListOfParts(parts);
    // Packages that differ only in case form one part, listed under the first spelling. Its object
    // is the first record of that package, here U2.
    EXPECT_EQ(Lines(parts), (std::vector<std::string>{"QFN", "SO8"}));
    EXPECT_EQ(std::any_cast<TIdfPartPlacementObjectPtr>(parts.Objects(1)), list[1]);

    // Into the component's own frame: turned back by its rotation, a bottom one seen from below.
    list[1]->FOutlineList->AddLine(1, 0, 2, 0);
    list.XformOutline(1, 0, 0);
    // U2 is a top component at 90 degrees, so its outline is turned by -90 and the end point (2,
    // 0) becomes (0, -2). The tolerance is needed because the cosine of 90 degrees does not come
    // out as an exact zero.
    EXPECT_NEAR(list[1]->FOutlineList->GetRecord(0)->FY2, -2, 1e-9);
    EXPECT_NEAR(list[1]->FOutlineList->GetRecord(0)->FX2, 0, 1e-9);
    list[3]->FOutlineList->AddLine(1, 2, 3, 4);
    list.XformOutline(3, 0, 0);
    EXPECT_NEAR(list[3]->FOutlineList->GetRecord(0)->FX2, 3, 1e-9);
    // U4 is a bottom component at 0 degrees: no turn, just the sign of Y changes, so (3, 4)
    // becomes (3, -4).
    EXPECT_NEAR(list[3]->FOutlineList->GetRecord(0)->FY2, -4, 1e-9);
}

// Values spread from the given index to later records only, and the text must match in case. R0
// stands before the source, R3 differs in case, and R4 shares the comment but not the package.
TEST(PlacementList, PropagationToLaterRecordsWithTheSameText)
{
    TIdfPartPlacementObjectList list;
    AddRecords(list, {{"R0", "SO8", "10k"}, {"R1", "SO8", "10k"}, {"R2", "SO8", "10k"}, {"R3", "so8", "10K"},
                      {"R4", "QFP", "10k"}});
    list[1]->FActualPart = "/p/R.SLDPRT";
    list[1]->FHeight = 0.6;
    list[1]->AddOffsetData(1, 2, 3, 0, 0, 90);
    list[1]->fStepModel->Add("STEP");
    list.UpdateOtherFootprintsWithActualPart(1);
    list.UpdateOtherCommentsWithHeight(1);
    list.UpdateOtherPackageNamesWithStepData(1);
    // R2 matches in everything and takes all values. R4 has the comment 10k in common with R1, so
    // it takes the height of 0.6 and nothing else.
    const struct {
        int index;
        std::string actualPart;
        double height;
        double zRot;
        int stepLines;
    } expected[] = {{0, "", 0, 0, 0}, {2, "/p/R.SLDPRT", 0.6, 90, 1}, {3, "", 0, 0, 0}, {4, "", 0.6, 0, 0}};
    for (const auto& e : expected) {
        const Record& r = *list[e.index];
        EXPECT_EQ(r.FActualPart, e.actualPart) << e.index;
        EXPECT_EQ(r.FHeight, e.height) << e.index;
        EXPECT_EQ(r.FZRot, e.zRot) << e.index;
        EXPECT_EQ(r.fStepModel->Count(), e.stepLines) << e.index;
    }
    EXPECT_TRUE(list[2]->fHasRotationsOrOffsets);

    list[0]->FPartName = "res";
    list[0]->FOutlineList->AddLine(0, 0, 1, 1);
    list[2]->FPartName = "res";
    list[3]->FPartName = "RES";
    // No index is passed here: R0 supplies its outline to the later record with the same part
    // name. RES is not res, so R3 stays without one.
    list.UpdateOtherEntriesWithOutlinesByPartName();
    EXPECT_EQ(list[2]->FOutlineList->Count(), 1);
    EXPECT_EQ(list[3]->FOutlineList->Count(), 0);
}

TEST(PlacementList, PackageNamesMadeUniqueAndCleaned)
{
    TIdfPartPlacementObjectList list;
    AddRecords(list, {{"U1", "SO8"}, {"U2", "#QFN"}, {"U3", "so8"}, {"U4", "SO8"}});
    // The number counts earlier records of the same package without regard to case, starting at 0,
    // while each name keeps its own spelling. That gives SO8_0, so8_1 and SO8_2, and #QFN starts
    // again at 0.
    list.AssignUniquePackageNames();
    EXPECT_EQ(list[0]->UniquePackageName(), "SO8_0");
    EXPECT_EQ(list[2]->UniquePackageName(), "so8_1");
    EXPECT_EQ(list[3]->UniquePackageName(), "SO8_2");
    EXPECT_EQ(list[1]->UniquePackageName(), "#QFN_0");
    rtl::TStringList log;
    // A leading # would make the line a comment in an IDF file, so it is replaced by an
    // underscore. Only the changed record is logged.
    list.CheckPackagesNamesForCommentCharAndFix(log);
    EXPECT_EQ(list[1]->FPackageName, "_QFN");
    EXPECT_EQ(Lines(log),
              (std::vector<std::string>{"Re-named package name for U2 to : _QFN | Starts with IDF comment Character - #"}));
}

TEST(PlacementList, SubAssembliesByLetterAndSize)
{
    TIdfPartPlacementObjectList list;
    AddRecords(list, {{"R1", "A"}, {"R2", "A"}, {"r3", "A"}, {"C1", "A"}});
    // The size has to be set before the assignment, which splits the records by it.
    list.fPartsPerSubAssembly = 2;
    list.AssignObjectsToSubAssemblies();
    // R1 and R2 fill the first sub-assembly, and r3 starts a second under the same letter, case
    // ignored. C1 starts another although there is room left, and the number runs on to 3 instead
    // of restarting.
    EXPECT_EQ(Lines(list.fSubAssemblyNameList), (std::vector<std::string>{"R_SubAssy_1", "R_SubAssy_2", "C_SubAssy_3"}));
    EXPECT_EQ(list[2]->fSubAssyIndex, 2);
    list.GetPartsForSubAssy(1);
    // Sub-assemblies count from 1, but the part list holds record indices from 0, stored as text.
    EXPECT_EQ(Lines(list.fSubAssemblyPartIndexList), (std::vector<std::string>{"0", "1"}));

    list[0]->FActualPart = "/p/R1.SLDPRT";
    const auto responder = std::make_shared<sim::RecordingResponder>();
    const sim::ScopedResponder scoped(responder);
    list.TestPlaceBySubAssy();
    // One dialog is shown per sub-assembly, also for those whose records have no actual part. The
    // assertion guards the access to the first request below.
    ASSERT_EQ(responder->Requests().size(), 3u);
    // R2 belongs to this sub-assembly too, but without an actual part it adds no line.
    EXPECT_EQ(responder->Requests()[0].Text, "R_SubAssy_1\r\n/p/R1.SLDPRT\r\n");
}

TEST(PlacementList, TreeViewAndMemo)
{
    TIdfPartPlacementObjectList list;
    AddRecords(list, {{"U1", "SOIC8"}, {"R1", "0603"}, {"U2", "soic8"}, {"R2", "0603"}});
    list[0]->FOutlineList->AddLine(0, 0, 1, 0);
    auto body = std::make_shared<TBoardOutlineObjectList>();
    body->fListName = "BodyExtrude_1";
    list[1]->fBodies->Add(body);

    TTreeView tree;
    TTreeNode* root = tree.AddChild(nullptr, "Board");
    list.PopulateTreeView(tree, root);
    ASSERT_EQ(root->Count(), 2);
    const TTreeNode& placement = *root->Item(0);
    EXPECT_EQ(placement.Text(), "Placement");
    // The Placement branch has one node per record in list order. A record gets child nodes only
    // for the sub-objects it has, so U2 below has none.
    ASSERT_EQ(placement.Count(), 4);
    EXPECT_EQ(placement.Item(0)->Item(0)->Text(), "Part Outline");
    EXPECT_EQ(placement.Item(1)->Item(0)->Text(), "Bodies");
    EXPECT_EQ(placement.Item(1)->Item(0)->Item(0)->Text(), "BodyExtrude_1");
    EXPECT_EQ(placement.Item(2)->Count(), 0);
    const TTreeNode& parts = *root->Item(1);
    EXPECT_EQ(parts.Text(), "Parts");
    // The Parts branch groups the same records by package without regard to case and in sorted
    // order: 0603 comes first although SOIC8 was added first, and U2 with soic8 sits under SOIC8.
    ASSERT_EQ(parts.Count(), 2);
    EXPECT_EQ(parts.Item(0)->Text(), "0603");
    EXPECT_EQ(parts.Item(0)->Count(), 2);
    EXPECT_EQ(parts.Item(1)->Text(), "SOIC8");
    EXPECT_EQ(parts.Item(1)->Item(1)->Text(), "U2");

    TMemo memo;
    list.ListToMemo(memo);
    EXPECT_EQ(memo.Lines()[0], Record::ShowFields());
    EXPECT_EQ(memo.Lines()[1], list[0]->DisplayObject());
    EXPECT_EQ(memo.Lines().Count(), 1 + 4 + 1 + 1);  // header, records, R1's body name, U1's outline line
}

}  // namespace
