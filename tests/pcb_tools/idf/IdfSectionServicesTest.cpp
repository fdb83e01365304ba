/*
 * Checks how TIdfFile keeps its list of sections, converts STEP lines and placement lists to and
 * from sections, and renders units, hole names, summaries and whole files as text. Several tests
 * start from the board and library that idf_sample::BuildBoardAndLibrary puts into a file, and
 * their expected counts and texts depend on that sample. Statement order matters in places,
 * because calls move a find position, share section objects between files or shift the placement
 * list they are given. The clock, the dialog responder and the decimal separator are replaced
 * through scoped objects that have to outlive the calls under test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "IdfSampleBoard.h"
#include "pcb_tools/idf/IdfClock.h"
#include "pcb_tools/idf/IdfFile.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/sim/RecordingResponder.h"
#include "rtl/DateTime.h"
#include "rtl/FormatSettings.h"
#include "stack_and_placement/PlacementList.h"
#include "stack_and_placement/PlacementRecord.h"

namespace {

// Copies the lines into a vector so that two lists can be compared as a whole in one expectation.
std::vector<std::string> linesOf(const rtl::TStringList& list)
{
    return std::vector<std::string>(list.begin(), list.end());
}

// --- The section list ---

TEST(IdfSectionList, AddFindCountAndDrop)
{
    TIdfFile f;
    TSectionPtr added;
    // AddSection returns the index of the new section and hands the section itself back through
    // its first argument. The variable is reused for N2 below, while N1 lives on in the file's
    // list.
    EXPECT_EQ(f.AddSection(added, stNOTES, "N1", utTHOU), 0);
    EXPECT_EQ(added->FName, "N1");
    EXPECT_EQ(added->FUnits, utTHOU);
    EXPECT_EQ(added->FThickness, 1.0);  // the builders' defaults
    EXPECT_EQ(f.AddHeader("Board", utMM), 1);
    f.CreateHeader("Second", utMETRE);
    f.AddSection(added, stNOTES, "N2", utMM);
    ASSERT_EQ(f.FSectionList.size(), 4u);
    EXPECT_EQ(f.FSectionList[2]->FType, stHEADER);
    EXPECT_EQ(f.FSectionList[2]->FName, "Second");

    // FindFirstSection sets both the type and the position from which FindNextSection goes on.
    // Counting headers in between must not disturb that, or N2 would be missed.
    EXPECT_EQ(f.FindFirstSection(stNOTES)->FName, "N1");
    EXPECT_EQ(f.SectionCount(stHEADER), 2);  // leaves the find state alone
    EXPECT_EQ(f.FindNextSection()->FName, "N2");
    EXPECT_EQ(f.FindNextSection(), nullptr);
    // A second call past the end gives null again and does not wrap round to N1.
    EXPECT_EQ(f.FindNextSection(), nullptr);
    EXPECT_EQ(f.FindFirstSection(stPLACEMENT), nullptr);

    f.DeleteSectionByType(stNOTES);
    EXPECT_EQ(f.SectionCount(stNOTES), 0);
    // The two headers remain, Board and Second.
    EXPECT_EQ(f.FSectionList.size(), 2u);
    f.ClearAllSections();
    EXPECT_TRUE(f.FSectionList.empty());
}

TEST(IdfSectionList, AssignSharesTheSectionsAndTakesTheBoardPath)
{
    TIdfFile source;
    idf_sample::BuildBoardAndLibrary(source);
    source.FBoardFile.Path = "/boards/demo.emn";
    TIdfFile target;
    // The target already has a section of its own, which shows that assigning appends: the size is
    // the source's plus one.
    target.CreateHeader("Own", utMM);
    target.AssignFromIdfFile(source);
    EXPECT_EQ(target.FSectionList.size(), source.FSectionList.size() + 1);
    EXPECT_EQ(target.FBoardFile.Path, "/boards/demo.emn");
    // The same section objects: a change through one file shows in the other.
    source.FindFirstSection(stBOARD_OUTLINE)->FThickness = 0.0031;
    // The thickness was written through source, and target picks it up because its list points to
    // the same board outline section.
    target.UpdateBoardThickness();
    EXPECT_EQ(target.FBoardThickness, 0.0031);
    // A file that lets go of its sections leaves the other's intact.
    source.ClearAllSections();
    // Ownership is shared, so clearing the source drops its references while the placement section
    // and its three records live on through the target.
    EXPECT_EQ(target.FindFirstSection(stPLACEMENT)->Count(), 3);
}

TEST(IdfSectionList, ClearAllLogsEmptiesTheFiveLogs)
{
    TIdfFile f;
    for (TSearchStringList* log : {&f.FSummaryLog, &f.FVerifyLog, &f.FErrorLog, &f.FWarningLog, &f.FStatusLog})
        log->Add("line");
    // FDebugLog is not one of the five logs that ClearAllLogs empties, so its line has to survive.
    f.FDebugLog.Add("kept");
    f.ClearAllLogs();
    for (TSearchStringList* log : {&f.FSummaryLog, &f.FVerifyLog, &f.FErrorLog, &f.FWarningLog, &f.FStatusLog})
        EXPECT_TRUE(log->Empty());
    EXPECT_EQ(f.FDebugLog.Count(), 1);
}

// --- STEP model sections ---

TEST(IdfStepSections, BuiltFilledAndCopiedOut)
{
    TIdfFile f;
    rtl::TStringList lines;
    lines.Add("R0805.step");
    lines.Add("second");
    EXPECT_EQ(f.AddStepModelSection("R0805", ltBOTTOM, lines, 0.0006, utMETRE), 0);
    TSection& step = *f.FSectionList[0];
    EXPECT_EQ(step.FType, stSTEPMODEL);
    EXPECT_EQ(step.FPartNumber, "");
    EXPECT_EQ(step.FLayerType, ltBOTTOM);
    EXPECT_EQ(step.Count(), 0);  // the lines are added separately

    TIdfFile::AddStepModelDataToSection(step, lines);
    TSection notes;
    notes.FType = stNOTES;
    // The type is checked before anything is added: given a notes section, the call leaves it
    // empty and does not throw.
    TIdfFile::AddStepModelDataToSection(notes, lines);
    EXPECT_EQ(notes.Count(), 0);
    rtl::TStringList back;
    TIdfFile::StepSectiontoStepList(step, back);
    EXPECT_EQ(linesOf(back), linesOf(lines));

    // The offsets and rotations are six different numbers, so two swapped fields would show up in
    // the comparison below. The part number comes back as the comment, and the thickness given to
    // AddStepModelSection as the height.
    step.FPartNumber = "10k";
    step.FXoffset = 1;
    step.FYoffset = 2;
    step.FZOffset = 3;
    step.FXRot = 90;
    step.FYRot = 180;
    step.FZRot = 270;
    TIdfPartPlacementObject part;
    TIdfFile::StepSectiontoPlacementObject(step, part);
    EXPECT_EQ(part.FPackageName, "R0805");
    EXPECT_EQ(part.FComment, "10k");
    EXPECT_EQ(part.FHeight, 0.0006);
    EXPECT_EQ((std::vector<double>{part.FXOffset, part.FYOffset, part.FZOffset, part.FXRot, part.FYRot, part.FZRot}),
              (std::vector<double>{1, 2, 3, 90, 180, 270}));
}

// --- Placement sections from placement lists ---

TEST(IdfPlacementSections, BuiltFromAPlacementList)
{
    // The first argument is true for the top side. A bottom rotation is turned by 180 and brought
    // back below 360: 270 becomes 450 and then 90, and 180 becomes 360 and then 0. On the top side
    // the angle stays, except that 360 turns into 0.
    EXPECT_EQ(TIdfFile::GetIdfAngle(false, 90), 270.0);
    EXPECT_EQ(TIdfFile::GetIdfAngle(false, 270), 90.0);
    EXPECT_EQ(TIdfFile::GetIdfAngle(false, 180), 0.0);
    EXPECT_EQ(TIdfFile::GetIdfAngle(false, 0), 180.0);
    EXPECT_EQ(TIdfFile::GetIdfAngle(true, 360), 0.0);
    EXPECT_EQ(TIdfFile::GetIdfAngle(true, 45), 45.0);

    TIdfPartPlacementObjectList list;
    // The last argument is the side, and false puts U1 on the bottom. That is what makes its
    // rotation of 30 differ between the two sections built below.
    list.Add(std::make_shared<TIdfPartPlacementObject>("U1", "SOIC8", "PN-1", 0.01, 0.02, 30, false));
    auto fiducial = std::make_shared<TIdfPartPlacementObject>("FID1", "FID", "F", 0.03, 0.04, 0, true);
    // A part that is not electrical is written with the designator NOREFDES in place of its own,
    // FID1.
    fiducial->FIsElectrical = false;
    fiducial->FIdfOffset = 0.0002;
    list.Add(fiducial);

    TIdfFile f;
    f.FXoffset = 0.001;
    f.FYoffset = 0.002;
    // The order of these two builds matters, since both subtract the file's offset from the same
    // list. U1 starts at X 0.01 and is at 0.009 in the first section and 0.008 in the second; its
    // Y goes from 0.02 through 0.018 to 0.016.
    f.CreatePlacementSectionFromIdfPartPlacementList(list, utMETRE);
    f.CreatePlacementSectionFromAltiumPartPlacementList(list, utMETRE);
    ASSERT_EQ(f.SectionCount(stPLACEMENT), 2);
    const TSection& idf = *f.FSectionList[0];
    const TSection& pcb = *f.FSectionList[1];
    EXPECT_EQ(idf.FName, "Unknown");
    EXPECT_EQ(idf.FUnits, utMETRE);
    // A bottom part of rotation 30: 210 as an IDF rotation, 150 as a PCB rotation.
    EXPECT_EQ(idf.Items(0).Rotation, 210.0);
    // The IDF rotation is 30 + 180, the PCB rotation 180 - 30.
    EXPECT_EQ(pcb.Items(0).Rotation, 150.0);
    const TDataRec& u1 = idf.Items(0);
    EXPECT_EQ(u1.RecType, rtPLACEMENT);
    EXPECT_EQ(u1.Designator, "U1");
    EXPECT_EQ(u1.PackageName.str(), "SOIC8");
    EXPECT_EQ(u1.PartNo.str(), "PN-1");
    EXPECT_EQ(u1.Side, ltBOTTOM);
    EXPECT_EQ(u1.Status, otPLACED);
    EXPECT_EQ(u1.RefDesignator, apNONE);
    EXPECT_EQ(idf.Items(1).Designator, "NOREFDES");
    EXPECT_EQ(idf.Items(1).Side, ltTOP);
    EXPECT_EQ(idf.Items(1).Offset, 0.0002);
    // Each build moves the list by the file's offset again, and the list stays moved.
    EXPECT_DOUBLE_EQ(u1.X, 0.009);
    EXPECT_DOUBLE_EQ(pcb.Items(0).X, 0.008);
    EXPECT_DOUBLE_EQ(list[0]->FY, 0.016);
}

// --- Questions about a section ---

TEST(IdfSectionQueries, NamesPackagesAndBodyShapes)
{
    TIdfFile f;
    idf_sample::BuildBoardAndLibrary(f);
    EXPECT_EQ(f.FindFirstSection(stPLACE_KEEPOUT)->TypeName(), "PLACE_KEEPOUT");
    const TSectionPtr placement = f.FindFirstSection(stPLACEMENT);
    // The whole name has to match: the shorter "SOIC" is not found although "soic 8" is.
    EXPECT_TRUE(placement->hasPackageName("soic 8"));
    EXPECT_FALSE(placement->hasPackageName("SOIC"));
    // Only a placement section holds packages.
    EXPECT_FALSE(f.FindFirstSection(stELECTRICAL)->hasPackageName("R0805"));

    struct Case {
        const char* text;
        bool sphere;
        bool cylinder;
        double x;
        double y;
        const char* plane;
    };
    // A cylinder needs exactly three fields, the first two of them numbers. The third may be
    // empty, so "90|0|" counts and "90|0" does not. A number may be written with a point or a
    // comma, even both in one text, as in "12,5|-7.25|1".
    const Case cases[] = {
        {"sphere", true, false, 0, 0, "untouched"},
        {"", false, false, 0, 0, "untouched"},
        {"90|0|xy", false, true, 90, 0, "xy"},
        {"12,5|-7.25|1", false, true, 12.5, -7.25, "1"},
        {"90|0", false, false, 0, 0, "untouched"},
        {"90|0|xy|z", false, false, 0, 0, "untouched"},
        {"ninety|0|xy", false, false, 0, 0, "untouched"},
        {"90|0|", false, true, 90, 0, ""},
    };
    const rtl::ScopedFormatSettings keep;
    // Each text is read under both settings of the global decimal separator, and the result must
    // not depend on it.
    for (const char separator : {'.', ','}) {
        rtl::FormatSettings().DecimalSeparator = separator;
        for (const Case& c : cases) {
            TSection body;
            body.FCylOrSphereData = c.text;
            // The starting values are chosen to reveal what IsCyl writes. On failure it sets x and
            // y to 0 but leaves the plane as it was, so callers must not take the zeros for a
            // valid axis.
            double x = 1;
            double y = 1;
            std::string plane = "untouched";
            EXPECT_EQ(body.IsSphere(), c.sphere) << c.text;
            EXPECT_EQ(body.IsCyl(x, y, plane), c.cylinder) << c.text;
            EXPECT_EQ(x, c.x) << c.text;
            EXPECT_EQ(y, c.y) << c.text;
            EXPECT_EQ(plane, c.plane) << c.text;
        }
    }
}

// --- Texts ---

TEST(IdfTexts, UnitsFileTypesHoleIdsAndNameValues)
{
    const std::vector<std::pair<TUnitsType, std::string>> units{
        {utNONE, ""}, {utMM, "mm"}, {utTHOU, "thou"}, {utTNM, "tnm"}, {utINCH, "inch"}, {utMETRE, "metre"}, {utCM, "cm"}};
    // Each pair is checked in both directions, so a unit written as text reads back as the same
    // unit. The empty text stands for utNONE, which is also the answer for an unknown word such as
    // "mils".
    for (const auto& [unit, text] : units) {
        EXPECT_EQ(TIdfFile::UnitsToStr(unit), text);
        EXPECT_EQ(TIdfFile::StrToUnits(text), unit) << text;
    }
    for (const char* mm : {"MM", "mm", "Mm"})
        EXPECT_EQ(TIdfFile::StrToUnits(mm), utMM);
    EXPECT_EQ(TIdfFile::StrToUnits("mils"), utNONE);

    EXPECT_EQ(TIdfFile::IdfFileTypeToStr(ftNONE), "");
    EXPECT_EQ(TIdfFile::IdfFileTypeToStr(ftBOARD_FILE), "Board File");
    EXPECT_EQ(TIdfFile::IdfFileTypeToStr(ftPANEL_FILE), "Panel File");
    EXPECT_EQ(TIdfFile::IdfFileTypeToStr(ftLIBRARY_FILE), "Library File");

    // The name is built from plating, hole type and the word Holes. The plated via is the
    // exception and has no plating prefix.
    EXPECT_EQ(TIdfFile::BuildHoleId(htVIA, psPTH), "ViaHoles");
    EXPECT_EQ(TIdfFile::BuildHoleId(htVIA, psNPTH), "NonPlatedViaHoles");
    EXPECT_EQ(TIdfFile::BuildHoleId(htMTG, psPTH), "PlatedMountingHoles");
    EXPECT_EQ(TIdfFile::BuildHoleId(htNONE, psNONE), "NonePlatedNoneHoles");
    EXPECT_EQ(TIdfFile::BuildHoleId(htTOOL, psNPTH), "NonPlatedToolHoles");
    EXPECT_EQ(TIdfFile::BuildHoleId(htOTHER, psPTH), "PlatedOtherHoles");
    EXPECT_EQ(TIdfFile::BuildHoleId(htPIN, psPTH), "PlatedPinHoles");

    // The text is cut at the first delimiter, so later ones stay in the value. Without a delimiter
    // the whole text is the name and the value is empty.
    EXPECT_EQ(TIdfFile::GetNameValueData("Key=Value=More", "=", true), "Key");
    EXPECT_EQ(TIdfFile::GetNameValueData("Key=Value=More", "=", false), "Value=More");
    EXPECT_EQ(TIdfFile::GetNameValueData("Key -> Value", " -> ", false), "Value");
    EXPECT_EQ(TIdfFile::GetNameValueData("NoDelimiter", "=", true), "NoDelimiter");
    EXPECT_EQ(TIdfFile::GetNameValueData("NoDelimiter", "=", false), "");
}

TEST(IdfTexts, SummaryRebuiltFromTheFile)
{
    // A fixed clock makes the heading predictable. The summary prints the day before the month.
    const ScopedIdfClock clock([] { return rtl::EncodeDate(2024, 3, 5) + rtl::EncodeTime(14, 7, 9, 0); });
    TIdfFile f;
    // The old line must be gone afterwards, because the whole log is compared and not just its
    // end.
    f.FSummaryLog.Add("old");
    f.FBoardFile.Path = "b.emn";
    f.FLibFile.Path = "b.emp";
    f.FIdfBoardName = "Demo";
    f.FIdfBoardUnits = "MM";
    f.FBrdFileVersion = 2;
    f.FBrdCreated = "c";
    f.FBrdRelease = "1";
    f.FPartsOnPCB = "3";
    f.FDrilledHolesInPCB = "4";
    f.FIdfLibraryName = "lib";
    f.FLibCreated = "lc";
    f.FLibRelease = "2";
    f.FElecPartCount = 5;
    f.FDecimalSepStr = "Dot";
    f.CreateIdfSummary();
    const std::vector<std::string> expected{
        "IDF Import Log \t\t05/03/2024 14:07:09", "Board File:    \t\tb.emn", "Lib File:      \t\tb.emp",
        "Board Name:    \t\tDemo", "Board Units:   \t\tMM", "Board IDF Ver:\t\t2.0",
        "Board Source:  \t\tBrenvault IDF", "Board Created: \t\tc", "Board Release: \t\t1", "Parts:         \t\t3",
        "Drilled Holes  \t\t4", "Lib Name:   \t\tlib", "Lib IDF Ver:  \t\t3.0", "Lib Created:  \t\tlc",
        "Lib Release:  \t\t2", "Elec Parts   \t\t5", "Mech Parts   \t\t0", "Decimal Separator:  \tDot"};
    EXPECT_EQ(linesOf(f.FSummaryLog), expected);
    // The body line appears when the count is not zero. It then takes index 17, right after the
    // mechanical parts, where the decimal separator stood in the first summary.
    f.FAltiumBodyCount = 1;
    f.CreateIdfSummary();
    EXPECT_EQ(f.FSummaryLog[17], "Altium Body Parts   \t1");
}

TEST(IdfTexts, ShownAndListedFiles)
{
    const ScopedIdfClock clock([] { return rtl::EncodeDate(2024, 3, 5); });
    // The responder records the dialogs, so the shown texts can be read back in call order: board
    // first, library second.
    auto responder = std::make_shared<sim::RecordingResponder>();
    const ScopedDialogResponder scoped(responder);
    TIdfFile f;
    idf_sample::BuildBoardAndLibrary(f);
    f.ShowBoardFile();
    f.ShowLibraryFile();
    ASSERT_EQ(responder->Requests().size(), 2u);
    // The older writers in thou with three decimals, offered for the clipboard.
    EXPECT_NE(responder->Requests()[0].Text.find("0 1968.504 0.000 0.000"), std::string::npos);
    EXPECT_NE(responder->Requests()[0].Text.find("Copy to Clipboard? "), std::string::npos);
    EXPECT_NE(responder->Requests()[1].Text.find(".ELECTRICAL"), std::string::npos);

    f.LoadLists(utMM);
    // The same length as in the dialog text above, this time in millimetres: 50 / 0.0254 is
    // 1968.504 thou.
    EXPECT_NE(f.FBoardStrings.IndexOf("0 50.000 0.000 0.000"), -1);
    EXPECT_NE(f.FLibStrings.IndexOf(".MECHANICAL"), -1);

    f.FSectionList.push_back(TSection::CreateNew());
    f.FSectionList.back()->FType = stNOTES;  // without notes: skipped
    std::vector<std::shared_ptr<rtl::TStringList>> notes;
    f.NotesToList(notes);
    // The sample's own note is the one list left once the empty section is skipped.
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(linesOf(*notes[0]), std::vector<std::string>{"Rev A, 2024"});
}

}  // namespace
