/*
 * Checks how TPartDataList reads part records from a hint map and which files it turns down. The
 * tests build map text from fixed seven-line blocks, write it to the temporary folder, queue that
 * path as the dialog answer and compare the loaded records as joined strings. Loading returns true
 * once a record has been read, even if a later block is cut short.
 */
#include <gtest/gtest.h>

#include "footprint_data/FootprintTestSupport.h"
#include "footprint_data/PartDataList.h"

using namespace part_data;

namespace {

std::string block(const std::string& package, const std::string& number, const std::string& part,
                  const std::string& end)
{
    // Six lines follow the start line: the values sit on the first, second and fourth of them, and
    // the end mark on the sixth. The skipped lines keep those positions.
    return "(map_objects_by_name\r\npackage \"" + package + "\"\r\npart_number " + number +
           "\r\nskipped\r\nname \"" + part + "\"\r\nskipped\r\n" + end + "\r\n";
}

std::vector<std::string> packagesOf(const TPartDataList& list)
{
    std::vector<std::string> out;
    for (int i = 0; i < list.Count(); ++i)
        out.push_back(list.GetPartRecord(i)->FPackageName + "/" + list.GetPartRecord(i)->FPartNumber + "/" +
                      list.GetPartRecord(i)->FPartName);
    return out;
}

}  // namespace

TEST(HintMap, LineValues)
{
    // The value is what follows the first blank, or the whole line if there is none. A quote is
    // removed only at the very start or end of it, so with a trailing semicolon the closing quote
    // stays.
    const std::pair<const char*, const char*> cases[] = {
        {"NoBlank", "NoBlank"},
        {"name \"R0603\"", "R0603"},
        {" leading blank", "leading blank"},
        {"name \"R0603\";", "R0603\";"},
        {"name \"", ""},
        {"name a b", "a b"},
        {"", ""},
    };
    for (const auto& [line, value] : cases)
        EXPECT_EQ(HintMapLineValue(line), value) << line;
}

using HintMapFiles = FootprintFilesTest;

TEST_F(HintMapFiles, BlocksEndInAnyCaseAndTheScanGoesOn)
{
    // The bare ")" after C1 is not accepted as an end, so C1 is still recorded but LOST is never
    // reached. END and end) both let the scan go on.
    Write("board.map", "header line\r\n" + block("SO8", "PN1", "so8.sldprt", "END") +
                           block("R0603", "PN2", "r.sldprt", "end)") + block("C1", "PN3", "c.sldprt", ")") +
                           block("LOST", "PN4", "l.sldprt", "END"));
    TPartDataList list;
    dialogs_->QueueAnswer({mrOk, File("board.map")});
    std::string chosen;
    ASSERT_TRUE(list.LoadCadenceEcadHintMap(chosen));
    EXPECT_EQ(chosen, File("board.map"));
    // A block without its end stops the scan after its own record.
    EXPECT_EQ(packagesOf(list),
              (std::vector<std::string>{"SO8/PN1/so8.sldprt", "R0603/PN2/r.sldprt", "C1/PN3/c.sldprt"}));
    const DialogRequest& asked = Asked().at(0);
    EXPECT_EQ(asked.Kind, dkOpenFile);
    EXPECT_EQ(asked.Caption, "Browse to Ecad Hint Map file");
    EXPECT_EQ(asked.Filter, "All Files (*.*)|*.*|ecad_hint(*.map)|*.map");
    EXPECT_EQ(asked.FilterIndex, 2);
}

TEST_F(HintMapFiles, WhatIsNoHintMapReadsNothing)
{
    TPartDataList list;
    std::string chosen;
    EXPECT_FALSE(list.LoadCadenceEcadHintMap(chosen)) << "cancelled";
    dialogs_->QueueAnswer({mrOk, File("missing.map")});
    EXPECT_FALSE(list.LoadCadenceEcadHintMap(chosen));
    // The two requests are the cancelled dialog and the one that chose the missing file; an error
    // message would make three.
    EXPECT_EQ(Asked().size(), 2u) << "a missing file shows nothing";

    // The only block start has fewer than six lines after it.
    Write("short.map", "map_objects_by_name\r\n a\r\n b\r\n c\r\n d\r\nEND\r\n");
    dialogs_->QueueAnswer({mrOk, File("short.map")});
    EXPECT_FALSE(list.LoadCadenceEcadHintMap(chosen));
    EXPECT_EQ(Asked().back().Text, "Not a Hint Map : " + File("short.map"));
    EXPECT_EQ(Asked().back().Type, mtError);
    EXPECT_EQ(list.Count(), 0);

    // A short block after a valid one ends the scan without a record.
    Write("tail.map", block("SO8", "PN1", "so8.sldprt", "END") + "map_objects_by_name\r\n x\r\n");
    dialogs_->QueueAnswer({mrOk, File("tail.map")});
    ASSERT_TRUE(list.LoadCadenceEcadHintMap(chosen));
    EXPECT_EQ(packagesOf(list), (std::vector<std::string>{"SO8/PN1/so8.sldprt"}));
}
