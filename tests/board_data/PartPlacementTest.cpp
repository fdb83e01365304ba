/*
 * Checks the placement list on entries built in memory: designators grouped by part number, body
 * outlines scaled, variant lists shared between entries, and the errors raised for a wrong index
 * or entry kind. Entries come from makeEntry, and results are flattened into plain string vectors
 * so that whole lists compare in one step. Grouping is checked against hand-written lists and, on
 * random data, against a reference implementation. Each test builds its own lists, so none depends
 * on another having run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "BoardDataTestSupport.h"
#include "DesListsReference.h"
#include "board_data/PartPlacement.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"

namespace {

// The part number travels inside the schematic parameter text: "R1" with "A" gives
// "R1|Value=10k|PN=A". Without a part number fSchParams is left alone, which makes an entry with
// no value to group by.
TPartPlacementObjectPtr makeEntry(const std::string& des, const std::string& partNumber = "")
{
    auto entry = std::make_shared<TPartPlacementObject>(des, "RES0603", "10k", 0, 0, 0, true);
    entry->fFootprint = "RES0603";
    if (!partNumber.empty())
        entry->fSchParams = des + "|Value=10k|PN=" + partNumber;
    return entry;
}

std::vector<std::string> lines(const rtl::TStringList& list) { return {list.begin(), list.end()}; }

// Gives one list per entry in entry order, so members of a group repeat the same strings. Each
// entry's list is dereferenced unchecked, so call this after PopulateDesListsByParameter.
std::vector<std::vector<std::string>> desListsByParameter(const TPartPlacementObjectList& list)
{
    std::vector<std::vector<std::string>> result;
    for (const TIdfPartPlacementObjectPtr& record : list)
        result.push_back(lines(*record->fDesListByParameter));
    return result;
}

using Lists = std::vector<std::vector<std::string>>;

TEST(PartPlacementList, DesignatorListsByPartNumberAreRebuiltOnEveryCall)
{
    TPartPlacementObjectList list;
    list.Add(makeEntry("R1", "A"));
    list.Add(makeEntry("R2", "A"));
    list.Add(makeEntry("R3", "B"));
    const Lists expected{{"R1", "R2"}, {"R1", "R2"}, {"R3"}};
    list.PopulateDesListsByParameter();
    EXPECT_EQ(desListsByParameter(list), expected);
    // Appending to the lists of the first call would show here as R1, R2, R1, R2.
    list.PopulateDesListsByParameter();
    EXPECT_EQ(desListsByParameter(list), expected);

    // No value: an empty list. A value differing only in case joins the first entry's list.
    list.Add(makeEntry("R4"));
    list.Add(makeEntry("R5", "a"));
    list.PopulateDesListsByParameter();
    // R5 shows up in the lists of R1 and R2, while its own list comes out empty, just like that of
    // R4.
    EXPECT_EQ(desListsByParameter(list), (Lists{{"R1", "R2", "R5"}, {"R1", "R2", "R5"}, {"R3"}, {}, {}}));
}

TEST(PartPlacementList, DesignatorListsByPartNumberMatchTheStepByStepReading)
{
    // The fixed seed gives the same values on every run, so a failing round can be repeated.
    std::mt19937 random(49);
    const std::vector<std::string> values{"", "A", "a", "B", "b", "C", "PN-100", "pn-100"};
    for (int round = 0; round < 5; ++round) {
        TPartPlacementObjectList fast;
        TPartPlacementObjectList reference;
        for (int i = 0; i < 200; ++i) {
            const std::string value = values[random() % values.size()];
            fast.Add(makeEntry("U" + std::to_string(i), value));
            reference.Add(makeEntry("U" + std::to_string(i), value));
        }
        fast.PopulateDesListsByParameter();
        // Only the fast list is populated twice, so anything left over from its first call would
        // differ from the reference.
        fast.PopulateDesListsByParameter();
        board_data_reference::PopulateDesListsByParameter(reference);
        EXPECT_EQ(desListsByParameter(fast), desListsByParameter(reference)) << "round " << round;
    }
}

TEST(PartPlacementList, BodyOutlinesAreScaledOnlyForAutoParts)
{
    TPartPlacementObjectList list;
    for (const bool autoPart : {true, false}) {
        auto entry = makeEntry(autoPart ? "U1" : "U2");
        entry->FAutoPart = autoPart;
        TBoardOutlineObjectList body;
        body.AddLine(10, 20, 30, 40);
        entry->fBodyOutlines.AddSingleList(body);
        list.Add(entry);
    }
    list.Add(makeEntry("U3"));  // an auto part without bodies
    list.GetPartObject(2)->FAutoPart = true;
    list.ApplyScaleFactorToBodyOutlines(0.5);
    const auto firstElement = [&list](int i) { return *list.GetPartObject(i)->fBodyOutlines.GetRecord(0)->Get(0); };
    // The line's end at x = 30 is halved to 15 for the auto part U1; U2 keeps 30.
    EXPECT_EQ(firstElement(0).FX2, 15);
    EXPECT_EQ(firstElement(1).FX2, 30);
    EXPECT_EQ(list.GetPartObject(2)->fBodyOutlines.Count(), 0);
}

TEST(PartPlacementList, VariantDesignatorListsAreSharedAndShown)
{
    auto shared = std::make_shared<rtl::TStringList>();
    shared->Add("R1");
    shared->Add("R 2");
    TPartPlacementObjectList list;
    for (const char* des : {"R1", "R2"}) {
        auto entry = makeEntry(des);
        entry->fVariantDesLists.AddObject("Assembled", shared);
        list.Add(entry);
    }
    list.GetPartObject(1)->fVariantDesLists.Add("Bare");  // a line without a list

    rtl::TStringList shown;
    list.DesListsForAllPartObjectsToList(shown);
    // Entries are joined with commas, and "R 2" is quoted because of its space.
    EXPECT_EQ(lines(shown), (std::vector<std::string>{"RES0603(R1)", "Assembled : R1,\"R 2\"", "RES0603(R2)",
                                                      "Assembled : R1,\"R 2\"", "Bare : "}));

    const auto responder = std::make_shared<sim::RecordingResponder>();
    const ScopedDialogResponder responderScope{responder};
    list.ShowDesListsForAllPartObjects();
    ASSERT_EQ(responder->Requests().size(), 1u);
    EXPECT_EQ(responder->Requests()[0].Text, shown.Text());

    // One list, seen from both entries, and it outlives the entry that goes first.
    list.GetPartObject(0)->VariantDesList(0)->Add("R3");
    // R2's entry moves up to index 0. After the reset below, the test holds no reference of its
    // own, so the strings must survive through that entry.
    list.Delete(0);
    shared.reset();
    EXPECT_EQ(lines(*list.GetPartObject(0)->VariantDesList(0)), (std::vector<std::string>{"R1", "R 2", "R3"}));
    EXPECT_EQ(list.GetPartObject(0)->VariantDesList(1), nullptr);
}

TEST(PartPlacementList, BodyKindsAndEntriesOfAnotherKind)
{
    const auto element = [](TElementType kind) {
        auto e = std::make_shared<TOutlineObject>();
        e->FElement = kind;
        return e;
    };
    auto entry = makeEntry("U1");
    for (const std::vector<TElementType>& kinds : std::vector<std::vector<TElementType>>{
             {etSphere}, {etCylinder}, {etSphere, etSphere}, {etLine}, {}}) {
        TBoardOutlineObjectList body;
        for (const TElementType kind : kinds)
            body.Add(element(kind));
        entry->fBodyOutlines.AddSingleList(body);
    }
    // Only a list holding exactly one sphere or one cylinder gets its own name; two spheres, a
    // line or an empty list all read as Extrude.
    const std::vector<std::string> expected{"Sphere", "Cylinder", "Extrude", "Extrude", "Extrude"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(entry->GetBodyTypeStrFromListIndex(i), expected[static_cast<std::size_t>(i)]) << i;
    EXPECT_THROW(entry->GetBodyTypeStrFromListIndex(5), rtl::EListError);

    TPartPlacementObjectList list;
    // The list accepts an entry of the base type, but GetPartObject raises an exception instead of
    // returning it as a part entry.
    list.Add(std::make_shared<TIdfPartPlacementObject>("R9", "RES", "1k", 0, 0, 0, true));
    EXPECT_THROW(list.GetPartObject(0), rtl::Exception);
    EXPECT_THROW(list.GetPartObject(1), rtl::EListError);
}

}  // namespace
