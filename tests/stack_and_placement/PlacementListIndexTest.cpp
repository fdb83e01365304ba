// The designator index and the one-pass walks against the plain walks on the same inputs: repeated
// designators, designators differing only in case, every kind of change to the list.
#include <gtest/gtest.h>

#include <random>

#include "PlacementReference.h"
#include "PlacementTestSupport.h"

namespace {

using placement_test::MakeRecord;
using placement_test::Record;

// A short list, so random picks repeat designators often. It has pairs that differ only in case,
// numbers of different length (R2 and R10) and with a leading zero (U9 and U09), and an empty
// designator.
const std::vector<std::string> kDesignators = {"R1", "r1", "R2", "R10", "C1", "c1", "C1A", "U9", "U09", ""};

// The list must not be empty, as the remainder would then divide by zero. The C++ standard fixes
// the output of mt19937 but not that of its distributions, so taking the remainder gives the same
// picks with every library.
std::string pick(std::mt19937& rng, const std::vector<std::string>& from)
{
    return from[rng() % from.size()];
}

// Asks for every designator, present or not, so stale index entries show up as well as missing
// ones. A failed ASSERT leaves only this helper, not the calling test.
void expectIndexMatchesWalk(const TIdfPartPlacementObjectList& aList, const std::string& aStep)
{
    for (const std::string& des : kDesignators)
        ASSERT_EQ(aList.GetIndexOfDes(des), placement_reference::IndexOfDes(aList, des)) << des << " after " << aStep;
}

// Applies 3000 random changes and compares the index with a plain search after each one. The fixed
// seed makes a failure repeatable, and the step name in the message tells which change caused it.
TEST(PlacementListIndex, FindsTheFirstDesignatorAfterEveryChange)
{
    std::mt19937 rng(7);
    TIdfPartPlacementObjectList list;
    TIdfPartPlacementObjectList other;  // shares some records with list
    // Belongs to neither list, so renaming it must not affect any lookup.
    const TIdfPartPlacementObjectPtr loose = MakeRecord({"R1", "X"});
    for (int step = 0; step < 3000; ++step) {
        const int count = list.Count();
        const int i = count > 0 ? static_cast<int>(rng() % count) : 0;
        const int j = count > 0 ? static_cast<int>(rng() % count) : 0;
        std::string what;
        // An empty list always gets an add, since the other changes need a valid index. Otherwise
        // 0 to 7 select the cases below and 8 falls to the default, a sort.
        switch (count == 0 ? 0 : rng() % 9) {
        case 0: what = "add"; list.Add(MakeRecord({pick(rng, kDesignators), "X"})); break;
        case 1: what = "add copy"; list.AddFromRecord(*list[i]); break;
        case 2: what = "insert"; list.Insert(i, MakeRecord({pick(rng, kDesignators), "X"})); break;
        case 3: what = "delete"; list.Delete(i); break;
        case 4: what = "move"; list.Move(i, j); break;
        case 5: what = "rename"; list[i]->SetDes(pick(rng, kDesignators)); break;
        case 6:
            what = "rename through another list";
            // The same record sits in both lists and is renamed through the second one. The first
            // list gets no call of its own, yet its lookups must follow the new designator.
            other.Add(list[i]);
            other[other.Count() - 1]->SetDes(pick(rng, kDesignators));
            break;
        case 7:
            // The record is changed directly, not through a list method, so the index has to cope
            // with that too. The loose record is renamed in the same step.
            what = "copy over a record";
            list[i]->UpdateFromObject(*list[j]);
            loose->SetDes(pick(rng, kDesignators));
            break;
        default:
            what = "sort";
            if (rng() % 2)
                list.SortByDesignator();
            else
                list.SortBydesignatorComplex();
        }
        // Both lists are checked after every step, because a rename in one can change a record
        // that the other holds as well.
        expectIndexMatchesWalk(list, what);
        expectIndexMatchesWalk(other, what);
    }
    list.FreeObjectsInList();
    // An emptied list must not find anything from its former contents.
    expectIndexMatchesWalk(list, "clear");
}

// Two lists of separate records with the same designators; each record carries its position in
// FDisplayName.
void twinLists(const std::vector<std::string>& aDesignators, TIdfPartPlacementObjectList& aFirst,
               TIdfPartPlacementObjectList& aSecond)
{
    for (std::size_t i = 0; i < aDesignators.size(); ++i) {
        // Makes a separate record for each list. With shared records, sorting or filling one list
        // could hide an error in the other.
        for (TIdfPartPlacementObjectList* list : {&aFirst, &aSecond}) {
            const int index = list->Add(MakeRecord({aDesignators[i], "X"}));
            (*list)[index]->FDisplayName = std::to_string(i);
        }
    }
}

// Reads back the original positions. Two records named R1 look alike by designator, but their tags
// show whether they have changed places.
std::vector<std::string> tags(const TIdfPartPlacementObjectList& aList)
{
    std::vector<std::string> result;
    for (const TIdfPartPlacementObjectPtr& record : aList)
        result.push_back(record->FDisplayName);
    return result;
}

TEST(PlacementListIndex, DesignatorOrderMatchesTheWalk)
{
    std::mt19937 rng(11);
    for (int round = 0; round < 200; ++round) {
        // Lengths run from 0 to 39, so empty lists occur, and with ten designators to pick from,
        // any list longer than ten has repeats.
        std::vector<std::string> designators(rng() % 40);
        for (std::string& des : designators)
            des = pick(rng, kDesignators);
        TIdfPartPlacementObjectList fast;
        TIdfPartPlacementObjectList walked;
        twinLists(designators, fast, walked);
        fast.SortBydesignatorComplex();
        placement_reference::SortBydesignatorComplex(walked);
        // Comparing tags demands the same order among equal designators too, not just a correctly
        // sorted sequence.
        ASSERT_EQ(tags(fast), tags(walked)) << "round " << round;
    }
}

TEST(PlacementListIndex, DesignatorListsMatchTheWalk)
{
    // Contains pairs that differ only in case, an empty text, and "22k" twice, which makes it
    // twice as likely and so gives larger groups.
    const std::vector<std::string> texts = {"10k", "10K", "1k", "", "22k", "22K", "22k"};
    std::mt19937 rng(5);
    for (int round = 0; round < 150; ++round) {
        std::vector<std::string> designators(rng() % 30);
        // Designators are unique here, R0, R1 and so on, so each line in a collected list points
        // to exactly one record.
        for (std::size_t i = 0; i < designators.size(); ++i)
            designators[i] = "R" + std::to_string(i);
        TIdfPartPlacementObjectList fast;
        TIdfPartPlacementObjectList walked;
        twinLists(designators, fast, walked);
        for (int i = 0; i < fast.Count(); ++i) {
            // The random values are drawn once per record, before the loop over the two lists.
            // Drawing inside that loop would give the twins different inputs.
            const std::string comment = pick(rng, texts);
            const std::string footprint = pick(rng, texts);
            const bool prefilled = rng() % 4 == 0;
            for (TIdfPartPlacementObjectList* list : {&fast, &walked}) {
                (*list)[i]->FComment = comment;
                (*list)[i]->fFootprint = footprint;
                // About one record in four starts with an entry in its comment list, so the
                // treatment of existing entries is compared as well.
                if (prefilled)
                    (*list)[i]->fDesListByComment->Add("OLD");
            }
        }
        fast.PopulateDesListsByComment();
        fast.PopulateDesListsByFootprint();
        // The reference walk takes two functions: one gives the text to group by, the other the
        // list to fill. That lets one walk check both the comment and the footprint lists.
        placement_reference::PopulateDesLists(
            walked, [](const Record& r) { return r.FComment; },
            [](Record& r) -> rtl::TStringList& { return *r.fDesListByComment; });
        placement_reference::PopulateDesLists(
            walked, [](const Record& r) { return r.fFootprint; },
            [](Record& r) -> rtl::TStringList& { return *r.fDesListByFootprint; });
        for (int i = 0; i < fast.Count(); ++i) {
            ASSERT_EQ(placement_test::Lines(*fast[i]->fDesListByComment),
                      placement_test::Lines(*walked[i]->fDesListByComment))
                << "round " << round << " record " << i;
            ASSERT_EQ(placement_test::Lines(*fast[i]->fDesListByFootprint),
                      placement_test::Lines(*walked[i]->fDesListByFootprint))
                << "round " << round << " record " << i;
        }
    }
}

// Draws from very few values (X 0 to 2, rotation 0, 90 or 180), so equal and differing records
// both turn up often. The values in braces are evaluated from left to right, so the same generator
// state always builds the same records.
void fillRandom(std::mt19937& rng, TIdfPartPlacementObjectList& aList, int aCount)
{
    const std::vector<std::string> footprints = {"SO8", "so8", "0603"};
    for (int i = 0; i < aCount; ++i) {
        const int index = aList.Add(MakeRecord({pick(rng, kDesignators), pick(rng, footprints), "C",
                                               static_cast<double>(rng() % 3), 0, 90.0 * (rng() % 3), rng() % 2 == 0}));
        aList[index]->FIdfOffset = 0.5 * (rng() % 2);
        aList[index]->FOutlineList->AddLine(0, 0, rng() % 5, 0);
    }
}

// Joins the fields the comparison may change into one text per record, so a mismatch shows all of
// them together. Appended records appear as extra entries.
std::vector<std::string> outcome(const TIdfPartPlacementObjectList& aList)
{
    std::vector<std::string> result;
    for (const TIdfPartPlacementObjectPtr& r : aList)
        result.push_back(r->Des() + "|" + r->FPackageName + "|" + r->FComment + "|" + std::to_string(r->FUpdateAction) +
                         "|" + std::to_string(r->FX) + "|" + std::to_string(r->FRotation) + "|" +
                         std::to_string(r->FTop) + "|" + std::to_string(r->FOutlineList->GetRecord(0)->FX2));
    return result;
}

TEST(PlacementListIndex, ComparisonMatchesTheWalk)
{
    std::mt19937 rng(3);
    for (int round = 0; round < 200; ++round) {
        const bool update = rng() % 2;
        const bool selected = rng() % 2;
        // Counts run from 0 to 11, so either list, or both, can be empty.
        const int pcbCount = static_cast<int>(rng() % 12);
        const int assemblyCount = static_cast<int>(rng() % 12);
        std::mt19937 pcbRng(rng());
        std::mt19937 assemblyRng(rng());
        TIdfPartPlacementObjectList fast;
        TIdfPartPlacementObjectList walked;
        TIdfPartPlacementObjectList assembly;
        // The generator must be copied before the first fill advances it. Both PCB lists are then
        // built from the same state and are equal but separate.
        std::mt19937 twin = pcbRng;
        fillRandom(pcbRng, fast, pcbCount);
        fillRandom(twin, walked, pcbCount);
        fillRandom(assemblyRng, assembly, assemblyCount);
        // Both runs use the same assembly list, so a change made to it by this call would carry
        // over into the reference run.
        const bool differs = fast.ComparePlacementListsForAltium(assembly, 0.000001, update, selected);
        ASSERT_EQ(differs, placement_reference::ComparePlacementListsForAltium(walked, assembly, 0.000001, update,
                                                                                selected));
        // The return value alone is too coarse: it can agree while actions, notes or copied values
        // differ.
        ASSERT_EQ(outcome(fast), outcome(walked)) << "round " << round;
    }
}

}  // namespace
