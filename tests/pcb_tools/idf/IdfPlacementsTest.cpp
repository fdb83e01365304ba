// Placements between placement lists and IDF files: library entries built from a placement list and
// read back from IDF text, placements and package names read from files, the placement comparison,
// and other tools' placements carried through a placement list into a file of our own.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "IdfRoundTrip.h"
#include "IdfSampleBoard.h"
#include "pcb_tools/idf/IdfFile.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/sim/RecordingResponder.h"
#include "rtl/FormatSettings.h"
#include "stack_and_placement/PlacementList.h"

namespace {

TIdfPartPlacementObjectPtr addPart(TIdfPartPlacementObjectList& aList, const std::string& aDes,
                                   const std::string& aPackage, const std::string& aPartNo, bool aTop,
                                   double aHeight)
{
    auto p = std::make_shared<TIdfPartPlacementObject>(aDes, aPackage, aPartNo, 0.01, 0.02, 0.0, aTop);
    p->FHeight = aHeight;
    aList.Add(p);
    return p;
}

void addSquare(TBoardOutlineObjectList& aList, double aHalf)
{
    aList.AddLine(-aHalf, -aHalf, aHalf, -aHalf);
    aList.AddLine(aHalf, -aHalf, aHalf, aHalf);
    aList.AddLine(aHalf, aHalf, -aHalf, aHalf);
    aList.AddLine(-aHalf, aHalf, -aHalf, -aHalf);
}

TBoardOutlineObjectListPtr addBody(TIdfPartPlacementObject& aPart, TElementType aKind, double aHeight,
                                   double aOffset, std::uint32_t aColour)
{
    auto body = std::make_shared<TBoardOutlineObjectList>();
    body->SetOwnsObjects(true);
    body->Get(body->AddCircle(0, 0, 0.001))->FElement = aKind;
    body->fBodyHeight = aHeight;
    body->fOffSet = aOffset;
    body->fColour = aColour;
    aPart.fBodies->Add(body);
    return body;
}

// Every placement case of the library builder: electrical and mechanical outlines, a cylinder and a
// sphere body, a STEP model, a package placed twice (the second, in other case, with a body of its
// own), a placement with neither bodies nor outline followed by one of its package that has both.
struct LibrarySample {
    TIdfPartPlacementObjectList parts;
    TBoardOutlineObjectListPtr cylinder;
    TBoardOutlineObjectListPtr sphere;

    LibrarySample()
    {
        const auto r1 = addPart(parts, "R1", "R0805", "10k", true, 0.0006);
        addSquare(*r1->FOutlineList, 0.001);
        const auto hs = addPart(parts, "HS1", "HEAT SINK", "HS-1", false, 0.01);
        hs->FIsElectrical = false;
        hs->FOutlineList->AddCircle(0, 0, 0.005);
        const auto led = addPart(parts, "D1", "LED5", "LED-RED", true, 0.0086);
        cylinder = addBody(*led, etCylinder, 0.0075, 0.0001, 255);
        cylinder->fCylRx = 90.5;
        cylinder->fCylRy = 0.25;
        cylinder->fBodyBasePlaneId = "xy";
        sphere = addBody(*led, etSphere, 0.0025, 0.0075, 65280);
        const auto r2 = addPart(parts, "R2", "r0805", "22k", true, 0.0009);
        addBody(*r2, etCircle, 0.0009, 0, 1);
        addPart(parts, "X1", "EMPTY", "", true, 0.001);
        const auto x2 = addPart(parts, "X2", "EMPTY", "", true, 0.001);
        addSquare(*x2->FOutlineList, 0.002);
        addBody(*x2, etCircle, 0.001, 0, 1);
        const auto u1 = addPart(parts, "U1", "QFN16", "PN-QFN", true, 0.0009);
        addSquare(*u1->FOutlineList, 0.0015);
        u1->fStepModel->Add("ISO-10303-21;");
        u1->AddOffsetData(0.0001, 0.0002, 0.0003, 90, 0, 180);
    }
};

struct Entry {
    TSectionType kind;
    std::string name;
    std::string partNumber;
    double height;
    double offset;
    int colour;
    std::string cylOrSphere;
};

TEST(IdfPlacements, LibraryEntriesFromAPlacementListAreWrittenAndReadBack)
{
    // A user's decimal comma must not reach the file's cylinder text.
    const rtl::ScopedFormatSettings keep;
    rtl::FormatSettings().DecimalSeparator = ',';

    LibrarySample sample;
    TIdfFile f;
    f.CreateHeader("Board", utMETRE);
    f.CreateLibraryFileDataFromPartPlacementList(sample.parts, utMETRE);
    f.CreateLibEntryForStepModels(*sample.parts[6], utMETRE);  // made by nothing else

    // The placement's own body lists now hold circles where the cylinder and the sphere were.
    EXPECT_EQ(sample.cylinder->Get(0)->FElement, etCircle);
    EXPECT_EQ(sample.sphere->Get(0)->FElement, etCircle);

    rtl::TStringList brd;
    rtl::TStringList lib;
    f.SaveIdfToLists(3, utMM, 4, brd, lib);
    TIdfFile read;
    ASSERT_TRUE(read.LoadFiles(brd, lib)) << read.FErrorLog.Text();
    EXPECT_EQ(read.FErrorLog.Count(), 0) << read.FErrorLog.Text();

    // R2 (r0805), X1 and X2 (EMPTY) make nothing: only the first placement of a package counts, any case.
    // Body entries carry no part number: written empty, read as "UNKNOWN".
    const std::vector<Entry> expected = {
        {stELECTRICAL, "R0805", "10k", 0.0006, 0, 0, ""},
        {stMECHANICAL, "HEAT SINK", "HS-1", 0.01, 0, 0, ""},
        {stALTIUMBODYELEMENT, "LED5", "UNKNOWN", 0.0075, 0.0001, 255, "90.5|0.25|xy"},
        {stALTIUMBODYELEMENT, "LED5", "UNKNOWN", 0.0025, 0.0075, 65280, "Sphere"},
        {stELECTRICAL, "QFN16", "PN-QFN", 0.0009, 0, 0, ""},
        {stSTEPMODEL, "QFN16", "PN-QFN", 0.0009, 0, 0, ""},
    };
    std::vector<TSectionPtr> entries;
    for (const TSectionPtr& s : read.FSectionList)
        if (s->FType >= stELECTRICAL)
            entries.push_back(s);
    ASSERT_EQ(entries.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const Entry& e = expected[i];
        const TSection& s = *entries[i];
        SCOPED_TRACE(e.name + " " + std::to_string(i));
        EXPECT_EQ(s.FType, e.kind);
        EXPECT_EQ(s.FName, e.name);
        EXPECT_EQ(s.FPartNumber, e.partNumber);
        EXPECT_NEAR(s.FThickness, e.height, 1e-9);
        EXPECT_NEAR(s.FOffset, e.offset, 1e-9);
        EXPECT_EQ(s.FBodyColour, e.colour);
        EXPECT_EQ(s.FCylOrSphereData, e.cylOrSphere);
    }
    double rx = 0;
    double ry = 0;
    std::string plane;
    ASSERT_TRUE(entries[2]->IsCyl(rx, ry, plane));
    EXPECT_EQ(rx, 90.5);
    EXPECT_EQ(ry, 0.25);
    EXPECT_EQ(plane, "xy");
    EXPECT_TRUE(entries[3]->IsSphere());
    // The outlines: a square of four lines (five points) and a circle (centre and radius).
    EXPECT_EQ(entries[0]->Count(), 5);
    EXPECT_NEAR(entries[0]->Items(2).X, 0.001, 1e-9);
    EXPECT_EQ(entries[1]->Items(1).RecType, rtCIRCLE);
    EXPECT_NEAR(entries[1]->Items(1).Radius, 0.005, 1e-9);
    EXPECT_EQ(entries[2]->Items(1).RecType, rtCIRCLE);
    // The STEP entry's offsets and rotations are the placement's.
    EXPECT_NEAR(entries[5]->FZOffset, 0.0003, 1e-12);
    EXPECT_EQ(entries[5]->FXRot, 90.0);
    EXPECT_EQ(entries[5]->FZRot, 180.0);

    EXPECT_TRUE(read.LibrarySectionExists("r0805"));    // any case
    EXPECT_TRUE(read.LibrarySectionExists("QFN16"));    // electrical and STEP model
    EXPECT_FALSE(read.LibrarySectionExists("LED5"));    // body sections only
    EXPECT_FALSE(read.LibrarySectionExists("EMPTY"));
}

TEST(IdfPlacements, PlacementsPackageNamesAndOutlinesReadFromAFile)
{
    TIdfFile f;
    TSection& placement = idf_sample::AddSection(f, stPLACEMENT, "P", otECAD, ltTOP, 0);
    TDataRec& u1 = idf_sample::AddPart(placement, "SOIC8", "PN-1", "U1", 0.01, 0.02, -90.0);
    u1.Offset = 0.0002;
    u1.Side = ltBOTTOM;
    idf_sample::AddPart(placement, "soic8", "PN-2", "U2", 0.03, 0.04, 450.0);  // side unset: top
    idf_sample::AddPart(placement, "R0805", "10k", "R1", 0, 0, 0);
    idf_sample::AddPart(placement, "R0805", "22k", "R2", 0, 0, 0);
    idf_sample::AddPart(placement, "A=B", "", "X1", 0, 0, 0);
    idf_sample::AddPart(placement, "A=B", "", "X2", 0, 0, 0);
    idf_sample::AddPart(idf_sample::AddSection(f, stPLACEMENT, "Second", otECAD, ltTOP, 0), "LATE", "", "Z9", 0, 0, 0);
    TSection& soic = idf_sample::AddSection(f, stMECHANICAL, "SOIC8", otNONE, ltNONE, 0.0015);
    idf_sample::AddCircle(soic, 0, 0, 0, 0.002);
    TSection& r0805 = idf_sample::AddSection(f, stELECTRICAL, "R0805", otNONE, ltNONE, 0.0006);
    idf_sample::AddPolygon(r0805, 0, {{0, 0}, {0.001, 0}, {0.001, 0.001}, {0, 0}});
    TSection& again = idf_sample::AddSection(f, stELECTRICAL, "R0805", otNONE, ltNONE, 0.0007);
    again.FPartNumber = "10k";  // IDF keys entries by name and part number
    idf_sample::AddCircle(again, 0, 0, 0, 0.0005);

    TIdfPartPlacementObjectList parts;
    f.LoadPlacementList(parts);
    ASSERT_EQ(parts.Count(), 6);  // the first placement section only
    const TIdfPartPlacementObject& p = *parts[0];
    EXPECT_EQ(p.Des(), "U1");
    EXPECT_EQ(p.FPackageName, "SOIC8");
    EXPECT_EQ(p.FComment, "PN-1");
    EXPECT_EQ(p.FX, 0.01);
    EXPECT_EQ(p.FY, 0.02);
    EXPECT_EQ(p.FRotation, -90.0);  // as read, not brought into 0 to 360
    EXPECT_FALSE(p.FTop);
    EXPECT_EQ(p.FIdfOffset, 0.0002);
    EXPECT_EQ(parts[1]->FRotation, 450.0);
    EXPECT_TRUE(parts[1]->FTop);

    // One entry per placement, by exact package name: the one of its part number, else the first.
    f.AddOutlinesToPlacementList(parts);
    EXPECT_EQ(parts[0]->FOutlineList->Count(), 1);
    EXPECT_EQ(parts[0]->FHeight, 0.0015);
    EXPECT_EQ(parts[1]->FOutlineList->Count(), 0);  // "soic8"
    EXPECT_EQ(parts[1]->FHeight, 0.0);
    ASSERT_EQ(parts[2]->FOutlineList->Count(), 1);  // R0805 of 10k, never both entries traced as one
    EXPECT_EQ(parts[2]->FOutlineList->Get(0)->FElement, etCircle);
    EXPECT_EQ(parts[2]->FHeight, 0.0007);
    EXPECT_EQ(parts[3]->FOutlineList->Count(), 3);  // no R0805 of 22k: the first R0805
    EXPECT_EQ(parts[3]->FHeight, 0.0006);

    TIdfPartPlacementObjectList ext;
    f.LoadPlacementList(ext);
    f.AddOutlinesToPlacementListExt(ext);  // the first list of the name only
    EXPECT_EQ(ext[2]->FOutlineList->Count(), 3);
    EXPECT_EQ(ext[2]->FHeight, 0.0006);
    EXPECT_EQ(ext[3]->FOutlineList->Count(), 3);
    EXPECT_EQ(ext[0]->FOutlineList->Count(), 1);
    EXPECT_EQ(ext[1]->FOutlineList->Count(), 0);

    rtl::TStringList names;
    names.Add("r0805");  // a name already listed counts
    f.GetPackageNameListFromIdfPlacementSection(names);
    EXPECT_EQ(names.CommaText(), "r0805,SOIC8,A=B");
    rtl::TStringList library;
    f.GetPackageNameListFromIdfLibraryFile(library);
    EXPECT_EQ(library.CommaText(), "R0805,R0805,SOIC8");

    // "package=designator" per package not yet a name; a name ends at the first "=", so the
    // package "A=B" is never found again and each of its placements adds a line.
    rtl::TStringList des;
    des.Add("R0805");  // a line without "=" has no name
    f.GetDesVsPackageName(des);
    EXPECT_EQ(des.CommaText(), "R0805,SOIC8=U1,R0805=R1,A=B=X1,A=B=X2");
    f.GetDesVsPackageNameExt();
    EXPECT_EQ(f.FPackageNameVDesList.CommaText(), "SOIC8=U1,R0805=R1,A=B=X1,A=B=X2");

    auto responder = std::make_shared<sim::RecordingResponder>();
    const ScopedDialogResponder scoped(responder);
    f.ShowPlacementSection();
    ASSERT_EQ(responder->Requests().size(), 1u);
    EXPECT_NE(responder->Requests()[0].Text.find("U1 | SOIC8 | PN-1\r\nU2 | soic8 | PN-2"), std::string::npos)
        << responder->Requests()[0].Text;
}

TEST(IdfPlacements, FindPartFromIdfPlacementComparesByDesignator)
{
    struct Case {
        const char* name;
        std::string des;
        double x, y, rotation;
        TLayerType side;
        double idfRotation;  // of the IDF record C1
        TUpdatePlacementAction action;
        bool tagged;
    };
    const Case cases[] = {
        {"same", "C1", 0.01, 0.02, 0, ltTOP, 0, upNONE, true},
        {"0 and 360", "C1", 0.01, 0.02, 360, ltTOP, 0, upNONE, true},
        {"-10 and 350", "C1", 0.01, 0.02, -10, ltTOP, 350, upNONE, true},
        {"within 1e-7", "C1", 0.01 + 5e-8, 0.02, 0, ltTOP, 0, upNONE, true},
        {"moved", "C1", 0.01 + 2e-7, 0.02, 0, ltTOP, 0, upMOVE, true},
        {"turned", "C1", 0.01, 0.02, 90, ltTOP, 0, upMOVE, true},
        {"other side", "C1", 0.01, 0.02, 0, ltBOTTOM, 0, upMOVE, true},
        {"designator case", "c1", 0.01, 0.02, 0, ltTOP, 0, upDELETE, false},
        {"missing", "C9", 0.01, 0.02, 0, ltTOP, 0, upDELETE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TIdfFile f;
        TSection& idf = idf_sample::AddSection(f, stPLACEMENT, "IDF", otECAD, ltTOP, 0);
        idf_sample::AddPart(idf, "OTHER", "", "U7", 0.5, 0.5, 0);
        TDataRec& e = idf_sample::AddPart(idf, "CAP", "PN", "C1", 0.01, 0.02, c.idfRotation);
        e.Side = ltTOP;
        e.Offset = 0.0003;
        TDataRec& twin = idf_sample::AddPart(idf, "CAP2", "PN", "C1", 0.9, 0.9, 0);  // only the first counts
        TSection& mcad = idf_sample::AddSection(f, stPLACEMENT, "MCAD", otMCAD, ltTOP, 0);
        idf_sample::AddPart(mcad, "ANY", "", "U7", 0.5, 0.5, 0);
        TDataRec& m = idf_sample::AddPart(mcad, "OLD", "PN", c.des, c.x, c.y, c.rotation);
        m.Side = c.side;

        TIdfFile::FindPartFromIDFPlacement(idf, mcad, 1);
        EXPECT_EQ(m.UpdatePlacementAction, c.action);
        EXPECT_EQ(e.Tag, c.tagged);
        EXPECT_FALSE(twin.Tag);
        EXPECT_FALSE(idf.Items(0).Tag);
        if (c.action == upMOVE) {  // the IDF values taken over
            EXPECT_EQ(m.X, 0.01);
            EXPECT_EQ(m.Rotation, c.idfRotation);
            EXPECT_EQ(m.Side, ltTOP);
            EXPECT_EQ(m.Offset, 0.0003);
            EXPECT_EQ(m.PackageName, "CAP");
        } else {
            EXPECT_EQ(m.X, c.x);
            EXPECT_EQ(m.PackageName, "OLD");
        }
    }

    // With no IDF record at all the part is missing too.
    TIdfFile f;
    TSection& empty = idf_sample::AddSection(f, stPLACEMENT, "IDF", otECAD, ltTOP, 0);
    TSection& mcad = idf_sample::AddSection(f, stPLACEMENT, "MCAD", otMCAD, ltTOP, 0);
    idf_sample::AddPart(mcad, "ANY", "", "U7", 0.5, 0.5, 0);
    TIdfFile::FindPartFromIDFPlacement(empty, mcad, 0);
    EXPECT_EQ(mcad.Items(0).UpdatePlacementAction, upDELETE);
}

// The name lookups are hashed; a walk over the earlier names, as string lists search, gives the same.
TEST(IdfPlacements, HashedNameLookupsGiveWhatAWalkGives)
{
    const char* pool[] = {"SO8", "so8", "R0805", "A=B", "a=b", "", "Ünï", "ÜNï", "R0805 ", "X"};
    TIdfFile f;
    TSection& placement = idf_sample::AddSection(f, stPLACEMENT, "P", otECAD, ltTOP, 0);
    TIdfPartPlacementObjectList parts;
    unsigned state = 12345;
    for (int i = 0; i < 300; ++i) {
        state = state * 1103515245u + 12345u;
        const std::string package = pool[(state >> 16) % std::size(pool)];
        const std::string des = "D" + std::to_string(i);
        idf_sample::AddPart(placement, package, "", des, 0, 0, 0);
        const auto part = addPart(parts, des, package, "", true, 0.001);
        if ((state >> 8) % 3 != 0)
            addSquare(*part->FOutlineList, 0.001 * (1 + i % 7));
    }
    const auto seeded = [] {
        rtl::TStringList list;
        list.Add("x");
        list.Add("r0805=Z1");
        return list;
    };

    rtl::TStringList names = seeded();
    f.GetPackageNameListFromIdfPlacementSection(names);
    rtl::TStringList walkedNames = seeded();
    rtl::TStringList des = seeded();
    f.GetDesVsPackageName(des);
    rtl::TStringList walkedDes = seeded();
    for (int i = 0; i < placement.Count(); ++i) {
        const TDataRec& r = placement.Items(i);
        if (walkedNames.IndexOf(r.PackageName.str()) < 0)
            walkedNames.Add(r.PackageName.str());
        if (walkedDes.IndexOfName(r.PackageName.str()) < 0)
            walkedDes.Add(r.PackageName.str() + "=" + r.Designator);
    }
    EXPECT_EQ(names.Text(), walkedNames.Text());
    EXPECT_EQ(des.Text(), walkedDes.Text());

    TIdfFile library;
    library.CreateLibraryFileDataFromPartPlacementList(parts, utMETRE);
    TIdfFile walkedLibrary;
    rtl::TStringList seen;
    for (const TIdfPartPlacementObjectPtr& part : parts) {
        if (seen.IndexOf(part->FPackageName) >= 0)
            continue;
        seen.Add(part->FPackageName);
        if (part->FOutlineList->Count() > 0)
            walkedLibrary.CreateElecOrMechSectionFromPlacementObject(*part, utMETRE);
    }
    ASSERT_EQ(library.FSectionList.size(), walkedLibrary.FSectionList.size());
    for (size_t i = 0; i < library.FSectionList.size(); ++i) {
        EXPECT_EQ(library.FSectionList[i]->FName, walkedLibrary.FSectionList[i]->FName);
        EXPECT_EQ(library.FSectionList[i]->Count(), walkedLibrary.FSectionList[i]->Count());
    }
}

// --- Other tools' placements through a placement list into a file of our own ---

struct Pair {
    const char* name;
    TUnitsType units;
    int placements;
    int entries;
};

void loadPair(TIdfFile& f, const std::string& aName)
{
    const std::string base = std::string(VANTREL_TEST_DATA) + "/idf/real/" + aName;
    f.FBoardFile.Path = base + ".emn";
    f.FLibFile.Path = base + ".emp";
    ASSERT_TRUE(f.LoadFiles(false)) << aName << "\n" << f.FErrorLog.Text();
}

const TSection* firstOf(const TIdfFile& f, TSectionType aType)
{
    for (const TSectionPtr& s : f.FSectionList)
        if (s->FType == aType)
            return s.get();
    return nullptr;
}

// The entry a placement takes its outline from: the first of its package and part number, else the
// first of its package; electrical before mechanical.
const TSection* entryOf(const TIdfFile& f, const std::string& aPackage, const std::string& aPartNo)
{
    const TSection* first = nullptr;
    for (const TSectionType kind : {stELECTRICAL, stMECHANICAL})
        for (const TSectionPtr& s : f.FSectionList)
            if (s->FType == kind && s->FName == aPackage) {
                if (s->FPartNumber == aPartNo)
                    return s.get();
                if (first == nullptr)
                    first = s.get();
            }
    return first;
}

TEST(IdfPlacements, OtherToolsPlacementsComeBackThroughAPlacementList)
{
    for (const Pair& pair : {Pair{"idf_example", utTHOU, 11, 5}, Pair{"ISOL", utTHOU, 174, 62}}) {
        SCOPED_TRACE(pair.name);
        TIdfFile original;
        loadPair(original, pair.name);
        const TSection& was = *firstOf(original, stPLACEMENT);
        ASSERT_EQ(was.Count(), pair.placements);
        ASSERT_EQ(original.SectionCount(stELECTRICAL) + original.SectionCount(stMECHANICAL), pair.entries);

        TIdfPartPlacementObjectList parts;
        original.LoadPlacementList(parts);
        original.AddOutlinesToPlacementList(parts);
        // The list holds IDF rotations as read; the section builder takes a bottom part's rotation
        // as the model's and turns it by 180, so the list is turned first, as an export's is.
        for (const TIdfPartPlacementObjectPtr& p : parts)
            p->FRotation = TIdfFile::GetIdfAngle(p->FTop, p->FRotation);

        TIdfFile rebuilt;
        rebuilt.CreateHeader(original.FIdfBoardName, utMETRE);
        rebuilt.CreatePlacementSectionFromIdfPartPlacementList(parts, utMETRE);
        rebuilt.CreateLibraryFileDataFromPartPlacementList(parts, utMETRE);
        TIdfFile read;
        idf_round_trip::WriteAndReadAgain(rebuilt, 3, pair.units, 6, read);
        if (HasFatalFailure())
            return;

        const double tol = 0.5e-6 * TIdfFile::GeometryUnitFactor(pair.units, utMETRE) * 1.0001;
        const TSection& got = *firstOf(read, stPLACEMENT);
        ASSERT_EQ(got.Count(), was.Count());
        for (int i = 0; i < was.Count(); ++i) {
            const TDataRec& a = was.Items(i);
            const TDataRec& b = got.Items(i);
            SCOPED_TRACE(a.Designator);
            EXPECT_EQ(b.Designator, a.Designator);
            EXPECT_EQ(b.PackageName.str(), a.PackageName.str());
            // An empty part number is written as the writer's default.
            EXPECT_EQ(b.PartNo.str(), a.PartNo.empty() ? std::string("Unknown") : a.PartNo.str());
            EXPECT_NEAR(b.X, a.X, tol);
            EXPECT_NEAR(b.Y, a.Y, tol);
            EXPECT_NEAR(b.Offset, a.Offset, tol);
            EXPECT_NEAR(b.Rotation, a.Rotation, 1e-9);
            EXPECT_EQ(b.Side, a.Side);
            // The list carries no placement status: every part comes back PLACED.
            EXPECT_EQ(b.Status, otPLACED);
        }

        // Every package a placement uses has its outline and height again: those of the entry its
        // first placement took, under that placement's part number. The kind is not carried (a read
        // placement is electrical, so a mechanical entry comes back electrical), nor are entries no
        // first placement took (ISOL has seven SMD_C_0603-R entries, one per part number).
        std::map<std::string, std::pair<const TSection*, std::string>> used;
        for (int i = 0; i < was.Count(); ++i) {
            const TDataRec& r = was.Items(i);
            if (const TSection* entry = entryOf(original, r.PackageName, r.PartNo))
                used.try_emplace(r.PackageName, entry, r.PartNo);
        }
        EXPECT_EQ(read.SectionCount(stELECTRICAL) + read.SectionCount(stMECHANICAL), static_cast<int>(used.size()));
        for (const auto& [name, taken] : used) {
            SCOPED_TRACE(name);
            const TSection* a = taken.first;
            const TSection* found = entryOf(read, name, "");
            ASSERT_NE(found, nullptr);
            const TSection& b = *found;
            EXPECT_EQ(b.FType, stELECTRICAL);
            EXPECT_EQ(b.FPartNumber, taken.second.empty() ? std::string("UNKNOWN") : taken.second);
            EXPECT_NEAR(b.FThickness, a->FThickness, tol);
            ASSERT_EQ(b.Count(), a->Count());
            for (int r = 0; r < a->Count(); ++r) {
                const TDataRec& x = a->Items(r);
                const TDataRec& y = b.Items(r);
                EXPECT_EQ(y.Loop, x.Loop);
                EXPECT_EQ(y.RecType, x.RecType);
                if (x.RecType == rtCIRCLE) {  // held as centre and radius
                    EXPECT_NEAR(y.Radius, x.Radius, 2 * tol);
                } else {
                    EXPECT_NEAR(y.X, x.X, tol);
                    EXPECT_NEAR(y.Y, x.Y, tol);
                }
            }
        }
    }
}

}  // namespace
