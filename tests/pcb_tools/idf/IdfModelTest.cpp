/*
 * Pins the starting state of the IDF model objects: sections, their records and the file that
 * holds them. Sections are held through shared pointers, so one can sit in several files at once,
 * while a record is moved into its section and belongs to it. The tests also fix how record texts
 * are cut to length and, with a replaced clock, how the creation time is written.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "pcb_tools/idf/IdfClock.h"
#include "pcb_tools/idf/IdfFile.h"
#include "rtl/DateTime.h"

namespace {

// A section made by CreateNew comes with placeholder texts, millimetres, a log and properties; one
// that is merely constructed has neither lists nor units. Code that uses FLog or FProperties must
// know which of the two it holds.
TEST(IdfSection, CreateNewGivesTheBuildersDefaults)
{
    const TSectionPtr s = TSection::CreateNew();
    EXPECT_EQ(s->FType, stNONE);
    EXPECT_EQ(s->FOwner, otECAD);
    EXPECT_EQ(s->FName, "UndefinedName");
    EXPECT_EQ(s->FPartNumber, "UndefinedPart");
    EXPECT_EQ(s->FUnits, utMM);
    EXPECT_EQ(s->FThickness, 1.0);
    EXPECT_EQ(s->FLayerType, ltTOP);
    EXPECT_EQ(s->FNumLines + s->FNumCircles + s->FNumArcs + s->FNumDrilledHoles + s->FNumLoops + s->FNumNotes +
                  s->FNumPlaceMents,
              0);
    ASSERT_TRUE(s->FLog && s->FProperties);
    EXPECT_EQ(s->FLog->Count() + s->FProperties->Count(), 0);
    EXPECT_EQ(s->Count(), 0);

    const TSection bare;
    EXPECT_EQ(bare.FOwner, otNONE);
    EXPECT_EQ(bare.FUnits, utNONE);
    EXPECT_EQ(bare.FThickness, 0.0);
    EXPECT_EQ(bare.FLayerType, ltNONE);
    EXPECT_TRUE(bare.FName.empty() && bare.FPartNumber.empty());
    EXPECT_FALSE(bare.FLog || bare.FProperties);
}

TEST(IdfSection, RecordsBelongToTheirSectionAndSectionsAreShared)
{
    auto record = std::make_unique<TDataRec>();
    record->RecType = rtDRILLED_HOLE;
    record->Radius = 0.5;
    const TSectionPtr section = TSection::CreateNew();
    // Add takes over the record and returns its index. With one record only index 0 is valid, so
    // reading index 1 throws.
    EXPECT_EQ(section->Add(std::move(record)), 0);
    EXPECT_THROW(section->Items(1), rtl::EListError);

    TIdfFile first;
    TIdfFile second;
    first.FSectionList.push_back(section);
    second.FSectionList.push_back(section);
    first.FSectionList.clear();
    // The other file still holds the section and its record.
    ASSERT_EQ(second.FSectionList.front()->Count(), 1);
    EXPECT_EQ(second.FSectionList.front()->Items(0).Radius, 0.5);
}

TEST(IdfSection, NewRecordHasEveryFieldZeroAndShortTextsAreCut)
{
    TDataRec r;
    EXPECT_EQ(r.RecType, rtNONE);
    EXPECT_EQ(r.Direction, 0);
    EXPECT_EQ(r.PlatingStyle, psNONE);
    EXPECT_EQ(r.HoleOwner, otNONE);
    EXPECT_EQ(r.Side, ltNONE);
    EXPECT_EQ(r.Status, otNONE);
    EXPECT_EQ(r.Radius + r.Xorig + r.Yorig + r.Offset + r.Rotation + r.TextHeight + r.TextLength, 0.0);

    // The limit is 12 characters: PRESSFIT_PIN fits exactly, and the rest is dropped without an
    // error.
    r.UserHoleType = "PRESSFIT_PIN_LONG";
    EXPECT_EQ(r.UserHoleType.str(), "PRESSFIT_PIN");
    r.PackageName = std::string(300, 'p');
    EXPECT_EQ(r.PackageName.str().size(), 255u);
    // Characters, not bytes: a two-byte character is kept whole.
    r.UserHoleType = "\xC3\x98" + std::string(12, 'x');
    // One two-byte character and eleven x make 12 characters but 13 bytes. A cut by bytes would
    // lose one x.
    EXPECT_EQ(r.UserHoleType.str(), "\xC3\x98" + std::string(11, 'x'));
    r.PartNo = "";
    EXPECT_TRUE(r.PartNo.empty());
}

TEST(IdfFileObject, NewFileHasTheDefaultsOfTheFormat)
{
    // Has to be in place before the file object is built, because that object gets its creation
    // time without any further call. The 5th of March shows that the day is written before the
    // month.
    const ScopedIdfClock clock([] { return rtl::EncodeDate(2024, 3, 5) + rtl::EncodeTime(14, 7, 9, 0); });
    const TIdfFile f;
    EXPECT_EQ(f.FBrdFileVersion, 3);
    EXPECT_EQ(f.FLibFileVersion, 3);
    EXPECT_EQ(f.FSource, "Brenvault IDF");
    EXPECT_EQ(f.FFileVersion, "1.0");
    EXPECT_EQ(f.FCreated, "05/03/2024 14:07:09");
    EXPECT_EQ(f.FOutputUnits, utMETRE);
    // The extension brd appears twice with different partners, so the map has to stay an ordered
    // list of pairs; a container with unique keys would lose one.
    EXPECT_EQ(std::vector<std::string>(f.FFileExtMap.begin(), f.FFileExtMap.end()),
              (std::vector<std::string>{"brd=lib", "brd=pro", "bdf=ldf", "emn=emp", "idb=idl"}));
    EXPECT_EQ(f.FMissingPlaceRegionNameIndex, 0);
    EXPECT_EQ(f.FFindSectionType, stNONE);
    EXPECT_EQ(f.FIdfSeparator, " ");
    EXPECT_FALSE(f.FIgnoreRegionalDecPoint || f.fExchangePackageNameAndPartType || f.FDebugOn || f.FIsPanelFile);
    EXPECT_TRUE(f.fTopAssemblyElements.fTop);
    EXPECT_FALSE(f.fBottomAssemblyElements.fTop);
    EXPECT_TRUE(f.fTopAssemblyElements.OwnsObjects() && f.fBottomAssemblyElements.OwnsObjects() &&
                f.FCommandList.OwnsObjects());
    EXPECT_TRUE(f.FSectionList.empty());
}

}  // namespace
