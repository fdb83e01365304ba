// Placement record: construction and copies, rotations, STEP offsets and data line, parameters and
// the comparison of two records.
#include <gtest/gtest.h>

#include "PlacementTestSupport.h"
#include "rtl/FormatSettings.h"

namespace {

using placement_test::Record;

// A closed 4 by 3 extruded body at (x, 0).
TBoardOutlineObjectListPtr rectangleBody(double x, double height)
{
    // The four lines run head to tail and the last ends where the first began. The closed loop
    // matters to GroupBodies, whose test counts loops.
    auto body = std::make_shared<TBoardOutlineObjectList>();
    body->AddLine(x, 0, x + 4, 0);
    body->AddLine(x + 4, 0, x + 4, 3);
    body->AddLine(x + 4, 3, x, 3);
    body->AddLine(x, 3, x, 0);
    body->fBodyHeight = height;
    body->fOutlineType = otBodyExtruded;
    return body;
}

TEST(PlacementRecord, ConstructorNormalisesRotationOnce)
{
    // A negative angle gets one turn added and exactly 360 becomes 0, with no repetition: -90
    // gives 270, -400 gives just -40, and 450 and 720 stay as they are. Code reading FRotation
    // cannot count on a range from 0 to 360.
    const struct {
        double given;
        double kept;
    } cases[] = {{-90, 270}, {360, 0}, {720, 720}, {-360, 0}, {-400, -40}, {450, 450}, {359.5, 359.5}};
    for (const auto& c : cases) {
        const Record record("R1", "SO8", "", 0, 0, c.given, true);
        EXPECT_EQ(record.FRotation, c.kept) << c.given;
    }
}

TEST(PlacementRecord, NormaliseRotationMapsOnlyWholeTurns)
{
    // Despite its name this maps just 360 and -360 to 0. Unlike the constructor it leaves -90
    // negative, and 720 and 359.9999 also pass unchanged.
    const struct {
        double given;
        double normalised;
    } cases[] = {{359.9999, 359.9999}, {720, 720}, {-360, 0}, {360, 0}, {-90, -90}};
    for (const auto& c : cases) {
        Record record;
        // The field is assigned directly because the constructor would already have changed the
        // angle.
        record.FRotation = c.given;
        record.NormaliseRotation();
        EXPECT_EQ(record.FRotation, c.normalised) << c.given;
    }
}

TEST(PlacementRecord, CompareRotationNormalisesBothSides)
{
    // Both angles are brought to the same range first, so -90 equals 270 and 0 equals 360. A
    // difference of 0.005 degrees still counts as equal, 0.02 does not, and -10 against 10 shows
    // that the sign is not dropped.
    const struct {
        double a;
        double b;
        bool equal;
    } cases[] = {{-90, 270, true}, {0, 360, true}, {10, 10.02, false}, {10, 10.005, true}, {-10, 10, false}};
    for (const auto& c : cases) {
        Record a;
        Record b;
        a.FRotation = c.a;
        b.FRotation = c.b;
        EXPECT_EQ(a.CompareRotation(b), c.equal) << c.a << " " << c.b;
    }
}

TEST(PlacementRecord, StepOffsetAndRotationChecks)
{
    // Offsets count from about 0.0001 in either direction: 0.00009 is ignored, 0.00011 and
    // -0.00011 are not. Rotations have no such margin, as 0.000001 already counts. The
    // quarter-turn check is looser: -90.08 and 180.05 pass as multiples of 90, while 45 does not.
    const struct {
        double xo, yo, zo, xr, yr, zr;
        bool offsets;
        bool rotations;
        bool quarterTurns;
    } cases[] = {
        {0.00009, 0, -0.00005, 0, 0, 0, false, false, true},
        {0.00011, 0, 0, 0, 0, 0, true, false, true},
        {0, 0, -0.00011, 0, 0, 0, true, false, true},
        {0, 0, 0, 0.000001, 0, 0, false, true, true},
        {0, 0, 0, 0.05, -90.08, 270, false, true, true},
        {0, 0, 0, 0, 45, 0, false, true, false},
        {0, 0, 0, 0, -359.95, 180.05, false, true, true},
    };
    for (const auto& c : cases) {
        Record record;
        record.AddOffsetData(c.xo, c.yo, c.zo, c.xr, c.yr, c.zr);
        // FIsOffset tells that offset data was given, not that it matters, so it is true even in
        // the first row, where the offsets are negligible.
        EXPECT_TRUE(record.FIsOffset);
        EXPECT_EQ(record.CheckForStepModelOffsets(), c.offsets) << c.xo << " " << c.zo;
        EXPECT_EQ(record.CheckForStepModelRotations(), c.rotations) << c.xr;
        EXPECT_EQ(record.CheckStepModelForOffsetsAndRotations(), c.offsets || c.rotations);
        EXPECT_EQ(record.CheckFor90DegreeIncrementRotations(), c.quarterTurns) << c.yr;
    }
}

TEST(PlacementRecord, AdjustmentNeedsOffsetsOrRotations)
{
    // The 0.001 passed below is the limit for offsets: 0.0005 is under it and 0.002 over it. For
    // rotations 0.05 degrees is ignored and 0.2 counts, a coarser limit than in
    // CheckForStepModelRotations. Either kind alone is enough to require an adjustment.
    const struct {
        double xo, xr;
        bool noOffsets, noRotations, adjust;
    } cases[] = {{0.0005, 0.05, true, true, false}, {0.0005, 0.2, true, false, true}, {0.002, 0, false, false, true}};
    for (const auto& c : cases) {
        Record record;
        record.AddOffsetData(c.xo, 0, 0, c.xr, 0, 0);
        // Both flags start with the opposite of the expected value, so a call that failed to write
        // them would be noticed.
        bool noOffsets = !c.noOffsets;
        bool noRotations = !c.noRotations;
        EXPECT_EQ(record.Adjust3dPartToMatchEcadOriginAndOrientation(0.001, noOffsets, noRotations), c.adjust);
        EXPECT_EQ(noOffsets, c.noOffsets);
        EXPECT_EQ(noRotations, c.noRotations);
    }
}

TEST(PlacementRecord, ParameterValuesIgnoreCase)
{
    Record record;
    record.fSchParams = "C12|Value=10k|Tolerance=5%";
    EXPECT_EQ(record.GetParamValue("value"), "10k");
    EXPECT_EQ(record.GetParamValue("VALUE"), "10k");
    EXPECT_EQ(record.GetParamValue("Power"), "");
    // The leading C12 has no equals sign, so it is not a parameter and cannot be found as one.
    EXPECT_EQ(record.GetParamValue("C12"), "");
    EXPECT_TRUE(record.CheckForParameter("tolerance", "5%"));
    // The value is compared without regard to case as well as the name, so 10K matches 10k.
    EXPECT_TRUE(record.CheckForParameter("Value", "10K"));
    EXPECT_FALSE(record.CheckForParameter("Value", "1k"));
    // An absent parameter does not match an empty value, although GetParamValue returns an empty
    // text for it. This is how a caller can tell the two apart.
    EXPECT_FALSE(record.CheckForParameter("Power", ""));
}

TEST(PlacementRecord, StepDataLineUsesPointAndCleansPackageName)
{
    Record bottom("U1", "SO/8", "", 0, 0, 0, false);
    EXPECT_EQ(bottom.GetStepData("ALTIUM"), "SO_8=BOTTOM,0,0,0,0,0,0,ALTIUM");

    rtl::ScopedFormatSettings keep;
    // With a comma as decimal separator, numbers written by the local settings would run into the
    // commas that part the fields. The data line must therefore use a point whatever the settings
    // say.
    rtl::FormatSettings().DecimalSeparator = ',';
    Record top("U2", "QFN:32|A", "", 0, 0, 0, true);
    top.AddOffsetData(0.5, -1.25, 1e-7, 90, 0, -45.5);
    const std::string line = top.GetStepData("OPEN CASCADE");
    // Colon and bar in the package name become underscores, and the source is put in quotes
    // because it contains a space. The tiny offset is written with an exponent and is not rounded
    // to 0.
    EXPECT_EQ(line, "QFN_32_A=TOP,0.5,-1.25,1E-7,90,0,-45.5,\"OPEN CASCADE\"");

    Record read;
    // The loader expects just the fields after the equals sign, so the package name is cut off
    // first. The separator is still a comma here, so reading must also use the point.
    read.LoadStepRotationAndOffsetData(line.substr(line.find('=') + 1));
    EXPECT_EQ(read.FYOffset, -1.25);
    EXPECT_EQ(read.FZOffset, 1e-7);
    EXPECT_EQ(read.FZRot, -45.5);
    EXPECT_TRUE(read.fHasRotationsOrOffsets);
    EXPECT_EQ(read.fStepModelSource, ssUNKNOWN);
    // Loading again replaces the earlier values: all zeros clear the flag that the previous line
    // had set. The source name is recognised in lower case.
    read.LoadStepRotationAndOffsetData("TOP,0,0,0,0,0,0,opencascade");
    EXPECT_EQ(read.fStepModelSource, ssOPENCASCADE);
    EXPECT_FALSE(read.fHasRotationsOrOffsets);
    // This text is for display and does follow the local settings, hence the decimal commas.
    EXPECT_EQ(read.ReportAxisRotations(), "Rx = 0,0 | Ry = 0,0 | Rz = 0,0");
}

// CreateFromObject copies plain values and leaves the pointers to sub-objects null. Code that
// handles such a record has to test each pointer before using it.
TEST(PlacementRecord, CopyFromObjectHoldsNoSubObjects)
{
    Record source("R7", "0603", "10k", 12.5, -3, 90, false);
    source.FOutlineList->AddLine(0, 0, 1, 0);
    source.fBodies->Add(std::make_shared<TBoardOutlineObjectList>());
    source.fStepModel->Add("ISO-10303-21;");
    source.fHasStepModel = true;
    source.AddOffsetData(0.1, 0.2, 0.3, 0, 0, 90);
    source.FZ = -1.6;

    const TIdfPartPlacementObjectPtr copy = Record::CreateFromObject(source);
    EXPECT_EQ(copy->Des(), "R7");
    EXPECT_EQ(copy->FX, 12.5);
    EXPECT_EQ(copy->FZ, -1.6);
    EXPECT_EQ(copy->FRotation, 90);
    EXPECT_FALSE(copy->FTop);
    EXPECT_EQ(copy->FZOffset, 0.3);
    EXPECT_EQ(copy->FZRot, 90);
    // The flag is copied although the STEP text is not, so a true value here does not mean that
    // fStepModel can be used.
    EXPECT_TRUE(copy->fHasStepModel);
    EXPECT_TRUE(copy->fHasRotationsOrOffsets);
    EXPECT_FALSE(copy->FOutlineList || copy->fBodies || copy->fStepModel || copy->fSilkScreen || copy->fDesText ||
                 copy->fDesListByComment || copy->fAssemblyData || copy->fTopAssemblyElements);

    // Every operation passes the absent sub-objects over.
    copy->ApplyScaleFactorToObject(2);
    copy->ApplyScaleFactorToBodies(2);
    copy->OffsetToObjectOutlines(1, 1);
    copy->PopulateOutlineFromBodies();
    copy->GroupBodies();
    // Without a STEP list to fill, the data is refused with false.
    EXPECT_FALSE(copy->AddStepDataExt("TOP,0,0,0,0,0,0,X", *source.fStepModel));
    rtl::TStringList lines;
    copy->DisplayObjectShapesToList(lines);
    copy->ReportObjectToList(lines);
    // Scaling by 2 takes the position from 12.5 to 25. The later shift by (1, 1) applies to
    // outlines alone and leaves the position as it is.
    EXPECT_EQ(copy->FX, 25);
    // The display line puts the outline count in square brackets, and a record without an outline
    // list leaves that part out.
    EXPECT_EQ(copy->DisplayObject().find(" ["), std::string::npos);
    // Updating a record without lists from one that has them must neither fail nor take anything
    // from the source, whose outline is counted next.
    copy->UpdateFromObject(source);
    EXPECT_EQ(source.FOutlineList->Count(), 1);
}

TEST(PlacementRecord, SideAndKindTexts)
{
    Record record;
    for (const char* top : {"top", "TOP", "Top"}) {
        // The flag is reset before each text, so a success from the previous round cannot hide a
        // failure.
        record.FTop = false;
        record.SetTopAsString(top);
        EXPECT_TRUE(record.FTop) << top;
        EXPECT_EQ(record.TopAsString(), "Top");
    }
    // Any text other than the whole word top, in whatever case, means bottom. An empty text does
    // too, and so does Topside, which merely begins with the word.
    for (const char* bottom : {"Bottom", "", "Topside"}) {
        record.FTop = true;
        record.SetTopAsString(bottom);
        EXPECT_FALSE(record.FTop) << bottom;
    }
    record.SetIsElectricalAsString("electrical");
    EXPECT_EQ(record.IsElectricalAsString(), "Electrical");
    // The same pattern holds here: a text that is not recognised as electrical makes the part
    // mechanical.
    record.SetIsElectricalAsString("Mech");
    EXPECT_EQ(record.IsElectricalAsString(), "Mechanical");
}

// A comparison returns whether the records agree and also writes its findings into the comment of
// the record it is called on. Repeated calls must not pile those notes up.
TEST(PlacementRecord, ComparisonNotesReplaceThoseOfThePreviousComparison)
{
    Record pcb("U1", "SO8", "10k", 100, 200, 90, true);
    Record moved("U1", "SO8", "", 150, 200, 90, true);
    EXPECT_FALSE(pcb.CompareWithObject(moved, 0.000001));
    // A move of 50 in X makes the result false but leaves no note, so the comment alone does not
    // tell whether the records agree.
    EXPECT_EQ(pcb.FComment, "10k");

    Record turned("U1", "SO8", "", 100, 200, 180, false);
    EXPECT_FALSE(pcb.CompareWithObject(turned, 0.000001));
    EXPECT_EQ(pcb.FComment, "10k | Rotation Changed 90 > 180 | Changed Sides");
    // The move check compares again: the notes are replaced, not added to.
    EXPECT_FALSE(pcb.CompareWithObject(turned, 0.000001));
    EXPECT_EQ(pcb.FComment, "10k | Rotation Changed 90 > 180 | Changed Sides");

    Record raised("U1", "SO8", "", 100, 200, 90, true);
    raised.FIdfOffset = 0.5;
    EXPECT_FALSE(pcb.CompareWithObject(raised, 0.000001));
    // The earlier rotation and side notes are gone and only the new finding follows the original
    // 10k.
    EXPECT_EQ(pcb.FComment, "10k | Offset Changed");

    // A comment changed since then keeps its text; the new notes follow it.
    pcb.FComment = "22k";
    EXPECT_FALSE(pcb.CompareWithObject(raised, 0.000001));
    EXPECT_EQ(pcb.FComment, "22k | Offset Changed");
    pcb.FIdfOffset = 0.5;
    // Once the offsets agree the note is removed and the user's own text remains. The other record
    // has an empty comment, so comments play no part in the result.
    EXPECT_TRUE(pcb.CompareWithObject(raised, 0.000001));
    EXPECT_EQ(pcb.FComment, "22k");
}

// A side change is reported only if the side differs and the position agrees within the tolerance.
// Here 0.0000005 lies within 0.000001 and 0.000002 lies outside. The last case has the same place
// but also the same side.
TEST(PlacementRecord, SideChangeTestNeedsTheSamePlace)
{
    Record pcb("U1", "SO8", "", 100, 200, 0, true);
    Record flipped("U1", "SO8", "", 100.0000005, 200, 0, false);
    EXPECT_TRUE(pcb.ChangeSideTest(flipped, 0.000001));
    flipped.FX = 100.000002;
    EXPECT_FALSE(pcb.ChangeSideTest(flipped, 0.000001));
    flipped.FTop = true;
    flipped.FX = 100;
    EXPECT_FALSE(pcb.ChangeSideTest(flipped, 0.000001));
}

// UpdateFromObject treats the sub-objects in different ways, so the target is given contents of
// its own beforehand to tell appending, replacing and leaving alone apart.
TEST(PlacementRecord, UpdateFromObjectAppendsListsAndLeavesOwnFields)
{
    Record source("C1", "0402", "100n", 1, 2, 45, true);
    source.fDesListByComment->Add("C1");
    source.fSilkScreen->AddLine(0, 0, 1, 1);
    source.fSilkScreen->fAttributeName = "0402";
    source.fSilkScreenBottom->AddLine(0, 0, 2, 2);
    source.fUniqueId = "ID1";
    source.fBoardRegion = "Rigid";
    source.FUpdateAction = Record::uaMOVE;

    Record target("X", "", "", 0, 0, 0, false);
    target.fDesListByComment->Add("C9");
    target.fSilkScreen->AddLine(5, 5, 6, 6);
    target.FOutlineList->AddLine(9, 9, 8, 8);
    target.UpdateFromObject(source);

    EXPECT_EQ(target.Des(), "C1");
    EXPECT_EQ(target.FRotation, 45);
    EXPECT_TRUE(target.FTop);
    EXPECT_EQ(placement_test::Lines(*target.fDesListByComment), (std::vector<std::string>{"C9", "C1"}));
    // Designators and top silk screen are appended: one line of its own and one from the source
    // make two.
    EXPECT_EQ(target.fSilkScreen->Count(), 2);
    EXPECT_EQ(target.fSilkScreen->fAttributeName, "0402");
    // The outline is replaced, not appended, and the source has an empty one, so the target loses
    // the line it had.
    EXPECT_EQ(target.FOutlineList->Count(), 0);
    // The bottom silk screen, unique ID, board region and update action are not taken over,
    // although the source has values for them. Whoever needs them must copy them separately.
    EXPECT_EQ(target.fSilkScreenBottom->Count(), 0);
    EXPECT_EQ(target.fUniqueId, "");
    EXPECT_EQ(target.fBoardRegion, "");
    EXPECT_EQ(target.FUpdateAction, Record::uaNONE);
}

TEST(PlacementRecord, PlacementHeightIgnoresTinyOffsets)
{
    Record record("R1", "0603", "", 3, 4, 0, true);
    // The offset is added to the given height, 1.6 + 0.5 = 2.1 and 1.6 - 0.5 = 1.1, but 0.0000005
    // is treated as none. The comparison allows for rounding because these sums are not exact in
    // binary.
    const struct {
        double offset;
        double z;
    } cases[] = {{0.0000005, 1.6}, {0.5, 2.1}, {-0.5, 1.1}};
    for (const auto& c : cases) {
        record.FIdfOffset = c.offset;
        record.AssignZVal(1.6);
        EXPECT_DOUBLE_EQ(record.FZ, c.z) << c.offset;
    }
}

TEST(PlacementRecord, OutlineFromBodiesEnclosesThemAndTakesTheTallest)
{
    Record record("U1", "QFP", "", 0, 0, 0, true);
    record.fBodies->Add(rectangleBody(0, 2));
    // This body spans x 10 to 14 and the first one 0 to 4, so the box around both is 14 wide, gap
    // included, and 3 high. Its height is the larger of 2 and 5.
    record.fBodies->Add(rectangleBody(10, 5));
    record.PopulateOutlineFromBodies();
    double xl = 0, yl = 0, xh = 0, yh = 0;
    record.FOutlineList->GetBoundingRectangle(xl, yl, xh, yh);
    EXPECT_EQ(record.FOutlineList->Count(), 4);
    EXPECT_EQ(xh - xl, 14);
    EXPECT_EQ(yh - yl, 3);
    EXPECT_EQ(record.FOutlineList->fListName, "QFP_Default_Brect");
    EXPECT_EQ(record.FOutlineList->fBodyHeight, 5);
    // The bodies are used up: once the outline stands for them the list is empty, so a caller who
    // still needs them has to copy them first.
    EXPECT_EQ(record.fBodies->Count(), 0);
}

TEST(PlacementRecord, GroupBodiesMergesAlikeBodiesIntoClosedLoops)
{
    Record record("U1", "QFP", "", 0, 0, 0, true);
    record.fBodies->Add(rectangleBody(0, 2));
    // A height of 2.00005 is close enough to 2 to count as alike, and the merged body keeps the
    // height of the first.
    record.fBodies->Add(rectangleBody(10, 2.00005));
    record.GroupBodies();
    ASSERT_EQ(record.fBodies->Count(), 1);
    const TBoardOutlineObjectList& merged = *record.fBodies->GetRecord(0);
    EXPECT_EQ(merged.Count(), 8);
    // The rectangles do not touch, so merging puts their lines in one list, 4 + 4 = 8, but keeps
    // two closed loops.
    EXPECT_EQ(merged.fNumLoops, 2);
    EXPECT_EQ(merged.fBodyHeight, 2);
    EXPECT_EQ(merged.fOutlineType, otBodyExtruded);
}

TEST(PlacementRecord, AssemblyDrawingElementsOfABottomComponent)
{
    TBoardOutlineObjectList outline;
    outline.AddLine(0, 0, 4, 0);
    outline.AddLine(4, 0, 4, 1);
    outline.AddLine(4, 1, 0, 1);
    outline.AddLine(0, 1, 0, 0);
    // The position is in finer units than the outline: the last argument of the call below, 100,
    // divides it, so (2000, 1000) becomes (20, 10).
    Record record("U5", "SO8", "", 2000, 1000, 90, false);
    TBoardOutlineObjectList drawing;
    record.AddPadsAssemblyDrawingElements(outline, 2, 0.8, 0.5, drawing, 100);
    // Four outline lines come first and the designator text last, which is why index 4 is read
    // below.
    ASSERT_EQ(drawing.Count(), 5);
    // Mirrored to x -4..0, turned by -90 degrees to x 0..1, y 0..4, moved by (20, 10).
    double xl = 0, yl = 0, xh = 0, yh = 0;
    drawing.GetBoundingRectangle(xl, yl, xh, yh);
    EXPECT_NEAR(xl, 20, 1e-9);
    EXPECT_NEAR(xh, 21, 1e-9);
    EXPECT_NEAR(yl, 10, 1e-9);
    EXPECT_NEAR(yh, 14, 1e-9);
    const TOutlineObject& text = *drawing.GetRecord(4);
    EXPECT_EQ(text.FElement, etText);
    EXPECT_EQ(text.FComment, "U5");
    // The text sits in the middle of the placed outline: halfway from 20 to 21 and from 10 to 14.
    EXPECT_NEAR(text.FXC, 20.5, 1e-9);
    EXPECT_NEAR(text.FYC, 12, 1e-9);
    EXPECT_EQ(text.FStartAngle, 90);
    EXPECT_EQ(text.fTextHeight, 0.8);

    TBoardOutlineObjectList cadence;
    record.AddCadenceAssemblyDrawingElements(outline, 2, 1.5, 0.5, cadence);
    ASSERT_EQ(cadence.Count(), 5);
    // Here the outline goes in as it is, neither mirrored, turned nor moved: the first line still
    // ends at x = 4.
    EXPECT_EQ(cadence.GetRecord(0)->FX2, 4);
    EXPECT_EQ(cadence.GetRecord(4)->FFontName, "Arial");
    EXPECT_EQ(cadence.GetRecord(4)->fTextWidthFactor, 1);
    EXPECT_EQ(cadence.GetRecord(4)->fTextHeight, 0.5);
    // Both calls work on copies, so the caller's outline keeps its four lines and can be used
    // again.
    EXPECT_EQ(outline.Count(), 4);
}

TEST(PlacementRecord, DisplayLine)
{
    Record record("R1", "0603", "10k", 1.5, 2, 90, false);
    record.FPartFolder = "/parts/";
    record.FPartName = "res";
    record.FPartExt = ".SLDPRT";
    record.FActualPart = "/parts/res.SLDPRT";
    record.FPartConfig = "Default";
    record.AddOffsetData(1, 2, 3, 4, 5, 6);
    record.FOutlineList->AddLine(0, 0, 1, 0);
    record.fHasCoordSys = true;
    // The whole line is compared, so separators and spacing matter, including the double spaces
    // between the angles and the empty fields that keep their bars. The 1 in brackets goes with
    // the single outline line added above.
    EXPECT_EQ(record.DisplayObject(),
              "R1 | 0603 | 10k | /parts/res.SLDPRT | /parts/res.SLDPRT > Default | 1.5, 2, 90, 0 | Bottom | 0603 | "
              "Default | Electrical | Existing Part | 0 |  | Offsets : 1 2 3 4  5  6 |  | Has Coord Sys [1]");
    EXPECT_EQ(record.DisplayStepModelRotations(), "Rot : 4 | 5 | 6");
}

}  // namespace
