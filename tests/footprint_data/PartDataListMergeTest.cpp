/*
 * Checks how edited rows are merged into the entries of a file, first on small lists worked out by
 * hand and then on random ones. In the random test the same starting list goes through the list's
 * own merge and through the linear scan of the reference header, and the results must agree in
 * order, texts and change marks. Both kinds of test compare the text that describe makes of a
 * list.
 */
#include <gtest/gtest.h>

#include <random>

#include "footprint_data/PartDataList.h"
#include "footprint_data/PartDataMergeReference.h"

using namespace part_data;

namespace {

// An empty slot gets a line of its own instead of being skipped, so a merge that moved or lost a
// slot would show up in the comparison.
std::vector<std::string> describe(const TPartDataList& list)
{
    std::vector<std::string> out;
    for (int i = 0; i < list.Count(); ++i) {
        const TPartData* d = list.GetPartRecord(i);
        out.push_back(d ? d->FPackageName + "/" + d->FPartNumber + "/" + d->FPartName + "|" + d->FConfigName + " " +
                              d->ChangeDataToStr()
                        : "(empty)");
    }
    return out;
}

TPartDataList entries(int mode, std::initializer_list<std::array<const char*, 4>> rows)
{
    TPartDataList list;
    list.fPartSelectionIndex = mode;
    for (const auto& [package, number, part, config] : rows)
        list.Add(TPartData(package, number, part)).FConfigName = config;
    return list;
}

}  // namespace

// The rows are handled from the end: the empty slot is passed over, C1 differs only in its
// configuration and stays as it is, so8 replaces the part of SO8, and then R2 is appended before
// R1.
TEST(PartDataListMerge, RowsAreAppendedFromTheLastAndChangesMarked)
{
    TPartDataList file = entries(0, {{"SO8", "", "so8.sldprt", ""}, {"C1", "", "c.sldprt", "A"}});
    TPartDataList rows = entries(0, {{"R1", "", "r1.sldprt", ""},
                                     {"R2", "", "r2.sldprt", ""},
                                     {"so8", "", "SO8.SLDPRT", ""},
                                     {"C1", "", "c.sldprt", "B"}});
    rows.AddSlot(nullptr);
    file.UpdateFromListForIdf(rows);
    EXPECT_EQ(describe(file), (std::vector<std::string>{"so8//SO8.SLDPRT| PartName changed",
                                                        "C1//c.sldprt|A No change",
                                                        "R2//r2.sldprt| Part data added",
                                                        "R1//r1.sldprt| Part data added"}));

    // In the second merge R1 and R2 already exist with equal parts and keep their marks. C1 now
    // counts as changed, and its mark speaks of the part name although only the configuration
    // differs.
    file.fUseConfigurations = true;
    file.UpdateFromListForIdf(rows);
    EXPECT_EQ(describe(file)[1], "C1//c.sldprt|B PartName changed") << "with configurations they count too";
}

TEST(PartDataListMerge, IndexedMergeMatchesTheScan)
{
    // The fixed seed makes a failing round come back on the next run. The word lists below are
    // short and hold the same names in different case, so that keys collide often.
    std::mt19937 rng(7);
    const char* packages[] = {"SO8", "so8", "R0603", "r0603", "C1", ""};
    const char* numbers[] = {"", "PN1", "pn1", "PN2"};
    const char* parts[] = {"a.sldprt", "A.SLDPRT", "b.sldprt", ""};
    const char* configs[] = {"", "Default", "default"};
    auto randomList = [&](int mode, int size) {
        TPartDataList list;
        list.fPartSelectionIndex = mode;
        for (int i = 0; i < size; ++i) {
            // About one slot in fifteen is left empty, in the rows as well as in the list they are
            // merged into.
            if (rng() % 15 == 0) {
                list.AddSlot(nullptr);
                continue;
            }
            list.Add(TPartData(packages[rng() % std::size(packages)], numbers[rng() % std::size(numbers)],
                               parts[rng() % std::size(parts)]))
                .FConfigName = configs[rng() % std::size(configs)];
        }
        return list;
    };
    for (int round = 0; round < 300; ++round) {
        // The mode changes each round and the configuration switch every three rounds, so six
        // rounds cover all six pairings; round 4, for example, runs mode 1 with configurations on.
        const int mode = round % 3;
        const bool configs = (round / 3) % 2 == 1;
        const TPartDataList rows = randomList(mode, static_cast<int>(rng() % 12));
        TPartDataList indexed = randomList(mode, static_cast<int>(rng() % 12));
        TPartDataList scanned;
        scanned.fPartSelectionIndex = mode;
        // Rebuilds the random list slot by slot, empty ones included, because both merges must
        // start from the same positions.
        for (int i = 0; i < indexed.Count(); ++i) {
            const TPartData* d = indexed.GetPartRecord(i);
            if (d)
                scanned.Add(*d);
            else
                scanned.AddSlot(nullptr);
        }
        indexed.fUseConfigurations = scanned.fUseConfigurations = configs;
        indexed.UpdateFromListForIdf(rows);
        part_data_reference::UpdateFromListForIdf(scanned, rows);
        ASSERT_EQ(describe(indexed), describe(scanned)) << "round " << round;
    }
}

// Here pn1 finds PN1 and replaces its key spelling, part and configuration, and PN2 is appended.
// Unlike the merge above, neither entry is marked as changed or added.
TEST(PartDataListMerge, UpdateFromListCopiesOverTheModesEntry)
{
    TPartDataList file = entries(1, {{"", "PN1", "old.sldprt", ""}});
    const TPartDataList rows = entries(1, {{"", "pn1", "new.sldprt", "Cfg"}, {"", "PN2", "two.sldprt", ""}});
    file.UpdateFromList(rows);
    EXPECT_EQ(describe(file), (std::vector<std::string>{"/pn1/new.sldprt|Cfg No change",
                                                        "/PN2/two.sldprt| No change"}));
}
