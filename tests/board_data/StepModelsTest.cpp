/*
 * Checks how the engine reads a component's STEP model into its place-list entry, shares part
 * files among entries of one footprint and writes the model text out. The fixture puts a small
 * STEP file in a temporary folder and points the engine's part folder there. StepComponent builds
 * components whose generic body refers to that file, and AddEntry lists them for the engine. The
 * tests then run engine operations and compare entries, reports, files and the board. The order of
 * the AddEntry calls matters, since the first entry of a footprint supplies the part.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "AutoPartTestSupport.h"
#include "platform/os/OsServices.h"
#include "platform/os/sim/LinuxOs.h"
#include "platform/host/sim/SimPcbFile.h"
#include "support/FileBytes.h"
#include "support/RunSettingsChange.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Five lines, a count the last test relies on when it reads the text back.
constexpr const char* kStepText = "ISO-10303-21;\nHEADER;\nFILE_NAME('SOIC8');\nENDSEC;\nEND-ISO-10303-21;\n";

void WriteFile(const fs::path& file, const std::string& text)
{
    // Binary mode keeps the line ends as given, so files can be compared byte for byte. An
    // existing file is replaced.
    std::ofstream out(file, std::ios::binary);
    out << text;
}

// Directory iteration has no fixed order, so the names are sorted to compare with a fixed list.
// Listing the whole folder also reveals files left over from an export.
std::vector<std::string> FileNamesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class StepModels : public testsupport::AutoPartTest {
protected:
    StepModels()
    {
        WriteFile(modelFile, kStepText);
        // Ends in a slash because part file names are appended directly, as the expected paths
        // below show. The folder is only named here and does not exist yet.
        engine->fStepFileFolder = (folder.Path() / "STEP_PARTS").string() + "/";
    }

    // A component with a generic body whose model origin lies (500000, 200000) off its location in its
    // own frame, turned and put on its side afterwards as the host places a footprint.
    std::shared_ptr<sim::SimComponent> StepComponent(const std::string& des, TCoord x, TCoord y, double rotation,
                                                     bool top, const std::string& pattern = "SOIC8",
                                                     double modelRotZ = 45)
    {
        // Everything is built relative to the location passed in, so components differ only in
        // where and how they are placed.
        return Place(des, pattern, x, y, rotation, top, [&](auto c, TCoord cx, TCoord cy) {
            pcb.AddTo(c, pcb.AddPad(cx - 300000, cy, 200000, 400000, eRectangular, 0, 0, TopLayerValue()));
            pcb.AddTo(c, pcb.AddTrack(cx - 1000000, cy - 500000, cx + 1000000, cy - 500000, 100000,
                                      LayerFromV6(eV6_TopOverlay)));
            auto body = pcb.AddBody(testsupport::PcbBoardFixture::rectangle(cx - 1000000, cy - 800000,
                                                                              cx + 1000000, cy + 800000),
                                    600000, 10000);
            sim::SimModelData model;
            model.Type = e3DModelType_Generic;
            // The body refers to the file on disk, so a test that deletes it makes the export
            // fail.
            model.FileName = modelFile.string();
            model.RotX = 90;
            model.RotZ = modelRotZ;
            // With the origin below, this sets the offsets the tests expect: 500000 in X, 200000
            // in Y and 25000 in Z.
            model.Dz = 25000;
            model.OriginX = cx + 500000;
            model.OriginY = cy + 200000;
            body->SetModel(std::make_shared<sim::SimModel>(model));
            pcb.AddTo(c, body);
        });
    }

    test_support::TempFolder folder{"vantrel-step"};
    // Must stay declared after folder, since members are initialised in order and this path is
    // built from it.
    fs::path modelFile = folder.Path() / "SOIC8.step";
};

// U4 lies on the bottom turned by 30 degrees, yet must give the same offsets and rotations as U1,
// which lies unturned on top. Reading must leave no trace on the board.
TEST_F(StepModels, BottomComponentIsReadAsItsTopTwinAndPutBack)
{
    const auto top = StepComponent("U1", 10000000, 10000000, 0, true);
    const auto bottom = StepComponent("U4", 25000000, 20000000, 30, false, "SOIC8B");
    // Taken before the engine reads anything, so the comparison at the end covers any change the
    // reading makes.
    const auto bottomText = sim::BoardFileText(*pcb.board, folder.Path());
    const auto e1 = AddEntry(top, "C:\\Parts\\SOIC8.SLDPRT");
    const auto e2 = AddEntry(bottom, "C:\\Parts\\SOIC8B.SLDPRT");

    ASSERT_TRUE(engine->AddStepBodyDataToPlaceObject(*e1));
    ASSERT_TRUE(engine->AddStepBodyDataToPlaceObject(*e2));
    EXPECT_DOUBLE_EQ(e1->FXOffset, 500000);
    EXPECT_DOUBLE_EQ(e1->FYOffset, 200000);
    // One unit of slack, since U4's coordinates pass through a turn of 30 degrees and may be
    // rounded.
    EXPECT_NEAR(e2->FXOffset, e1->FXOffset, 1);
    EXPECT_NEAR(e2->FYOffset, e1->FYOffset, 1);
    for (const auto& e : {e1, e2}) {
        EXPECT_DOUBLE_EQ(e->FZOffset, 25000);
        EXPECT_DOUBLE_EQ(e->FXRot, 90);
        EXPECT_DOUBLE_EQ(e->FYRot, 0);
        EXPECT_DOUBLE_EQ(e->FZRot, 45);
        EXPECT_TRUE(e->fHasStepModel);
        EXPECT_TRUE(e->fHasRotationsOrOffsets);
    }
    // The entry came with a path in another folder; reading the model redirects it to the engine's
    // part folder.
    EXPECT_EQ(e1->FActualPart, engine->fStepFileFolder + "SOIC8.SLDPRT");

    // Back on the bottom, where it was and as it was turned; nothing of the board changed.
    EXPECT_EQ(bottom->GetState_V7Layer(), BottomLayerValue());
    EXPECT_DOUBLE_EQ(bottom->GetState_Rotation(), 30);
    EXPECT_EQ(bottom->GetState_XLocation(), 25000000);
    EXPECT_EQ(bottom->GetState_YLocation(), 20000000);
    EXPECT_EQ(sim::BoardFileText(*pcb.board, folder.Path()), bottomText);
}

// Only closeness to 360 counts. 359.9 and 360.2 are at most 0.2 away and become 0, while 359.7 and
// 360.25 are further off and stay. 0.1 also stays, although it is just as near to no rotation.
TEST_F(StepModels, RotationsWithinAFifthOfADegreeOfAFullTurnAreNone)
{
    const struct {
        double given, stored;
    } cases[] = {{359.9, 0}, {359.7, 359.7}, {360.2, 0}, {360.25, 360.25}, {0.1, 0.1}};
    for (const auto& c : cases) {
        sim::SimModelData data;
        data.RotX = c.given;
        data.RotY = c.given;
        data.RotZ = c.given;
        data.Dz = 7;
        // Start values that no case expects, so an output left unset fails.
        double x = -1, y = -1, z = -1, dz = -1;
        TCommonPcb3DFormAdV8::GetStepModelDataFromCompModel(std::make_shared<sim::SimModel>(data), x, y, z, dz);
        EXPECT_DOUBLE_EQ(x, c.stored) << c.given;
        EXPECT_DOUBLE_EQ(y, c.stored) << c.given;
        EXPECT_DOUBLE_EQ(z, c.stored) << c.given;
        EXPECT_DOUBLE_EQ(dz, 7);
    }
    // The same rule reached through a component on the board rather than a bare model.
    const auto comp = StepComponent("U1", 10000000, 10000000, 0, true, "SOIC8", 359.9);
    const auto entry = AddEntry(comp);
    ASSERT_TRUE(engine->AddStepBodyDataToPlaceObject(*entry));
    EXPECT_DOUBLE_EQ(entry->FZRot, 0);
}

// U1 and U2 share a footprint, so only U1 is read. U2 keeps zero offsets and no model of its own
// but takes over U1's part path in place of its own. R1 has no model and keeps its path.
TEST_F(StepModels, OnlyTheFirstEntryOfAFootprintIsReadAndOthersShareItsPart)
{
    changeSettings(*engine, [](TRunSettings& s) { s.fCreatePartsFromEmbeddedStepModels = true; });
    const auto u1 = AddEntry(StepComponent("U1", 10000000, 10000000, 0, true), "C:\\Parts\\SOIC8.SLDPRT");
    const auto u2 = AddEntry(StepComponent("U2", 20000000, 10000000, 90, true), "C:\\Parts\\other.SLDPRT");
    const auto r1 = AddEntry(pcb.AddComponent("R1", "R0603", 30000000, 10000000), "C:\\Parts\\R0603.SLDPRT");

    engine->AddStepModelsToPlaceList();
    EXPECT_TRUE(u1->fHasStepModel);
    EXPECT_DOUBLE_EQ(u1->FXOffset, 500000);
    EXPECT_FALSE(u2->fHasStepModel);
    EXPECT_DOUBLE_EQ(u2->FXOffset, 0);
    EXPECT_DOUBLE_EQ(u2->FZRot, 0);
    EXPECT_EQ(u1->FActualPart, engine->fStepFileFolder + "SOIC8.SLDPRT");
    EXPECT_EQ(u2->FActualPart, u1->FActualPart);
    EXPECT_EQ(r1->FActualPart, "C:\\Parts\\R0603.SLDPRT");
    EXPECT_TRUE(engine->FPartPlacementList->fContainsStepModels);
    EXPECT_TRUE(fs::is_directory(folder.Path() / "STEP_PARTS"));
    // The report shows lengths in mils, so 500000, 200000 and 25000 appear as 50.0, 20.0 and 2.5,
    // although the entry itself still holds 500000.
    EXPECT_EQ(testsupport::linesOf(*engine->FStatusReportList),
              (std::vector<std::string>{"Step Part folder : " + engine->fStepFileFolder,
                                        "Step Models added to place list :",
                                        "SOIC8 | 90.0 | 0.0 | 45.0 | 50.0 | 20.0 | 2.5 > U1 | TopLayer",
                                        "Step Models added : 1"}));
}

TEST_F(StepModels, PartFilesHandedOnThroughTheIndexAsTheListWouldHandThem)
{
    // Footprints differing only in case are one footprint for the handled list but not for handing on.
    const char* footprints[] = {"A", "B", "a", "A", "C", "B", "a", "A", "B", "C"};
    int n = 0;
    for (const char* footprint : footprints) {
        // Steps of 3000000 leave a gap between neighbouring bodies, which are 2000000 wide.
        const auto comp = StepComponent("U" + std::to_string(n), 2000000 + 3000000 * n, 10000000, 0, true, footprint);
        AddEntry(comp, std::string("C:\\Parts\\") + footprint + std::to_string(n) + ".SLDPRT");
        ++n;
    }
    // Entry 4 is the first "C". Switching off its automatic part adds an entry that is treated
    // differently from the other first ones.
    engine->FPartPlacementList->GetPartObject(4)->FAutoPart = false;
    engine->AddStepModelsToPlaceList();
    auto& list = *engine->FPartPlacementList;
    std::vector<std::string> parts;
    for (int i = 0; i < list.Count(); ++i)
        parts.push_back(list.GetPartObject(i)->FActualPart);
    // Entries 0 and 7 are both "A", so the part is shared. Entry 6 is "a": it counts as already
    // handled because of "A", but it does not receive that part and keeps its own path.
    EXPECT_EQ(parts[7], parts[0]);
    EXPECT_EQ(parts[6], "C:\\Parts\\a6.SLDPRT");
    // Runs the list's own way of handing on for each entry with a model. It must find nothing left
    // to change, which shows that both ways agree.
    for (int i = 0; i < list.Count(); ++i)
        if (list.GetPartObject(i)->fHasStepModel)
            list.UpdateOtherFootprintsWithActualPart(i);
    for (int i = 0; i < list.Count(); ++i)
        EXPECT_EQ(list.GetPartObject(i)->FActualPart, parts[static_cast<std::size_t>(i)]) << i;
}

// Moves from a good export to ones that must fail, and checks after the first failure that the
// earlier target file survives. The order matters, since deleting the model file affects all later
// steps.
TEST_F(StepModels, ExportTrueOnlyWhenThisExportWroteTheFile)
{
    const auto comp = StepComponent("U1", 10000000, 10000000, 0, true);
    const auto body = engine->GetGenericModelBodyFromBodies(comp, nullptr);
    ASSERT_TRUE(body);
    const fs::path out = folder.Path() / "out";
    fs::create_directory(out);
    const fs::path target = out / "U1.step";

    EXPECT_TRUE(engine->StepModelFromBodyToFile(body, target.string()));
    EXPECT_EQ(test_support::ReadFileBytes(target), kStepText);
    // The target must be the only file, so no intermediate file may remain.
    EXPECT_EQ(FileNamesIn(out), std::vector<std::string>{"U1.step"});

    // A model file that cannot be read: nothing written, the earlier file kept.
    WriteFile(target, "old");
    fs::remove(modelFile);
    EXPECT_FALSE(engine->StepModelFromBodyToFile(body, target.string()));
    EXPECT_EQ(test_support::ReadFileBytes(target), "old");
    EXPECT_EQ(FileNamesIn(out), std::vector<std::string>{"U1.step"});
    const auto entry = AddEntry(comp);
    // Set by hand because the error message names this footprint.
    entry->fFootprint = "SOIC8";
    EXPECT_FALSE(engine->SaveStepModelToFile(*entry, target.string()));
    EXPECT_EQ(testsupport::linesOf(*engine->FErrorReportList),
              std::vector<std::string>{"Failed to save step file for : SOIC8"});

    // A body without a model, and a component without a STEP model.
    body->SetModel(nullptr);
    EXPECT_FALSE(engine->StepModelFromBodyToFile(body, target.string()));
    const auto plain = pcb.AddComponent("R1", "R0603", 20000000, 10000000);
    EXPECT_FALSE(engine->SaveStepModelToFile(*AddEntry(plain), target.string()));
    // The only status line: the failed body exports above add none.
    EXPECT_EQ(testsupport::linesOf(*engine->FStatusReportList),
              std::vector<std::string>{"No Step Model data: R1 | R0603"});
}

// U2 has the footprint of U1 but no body, so it can get the file name only from U1. R1 shares no
// footprint and stays empty.
TEST_F(StepModels, OperationsNoCommandReaches)
{
    const auto u1 = AddEntry(StepComponent("U1", 10000000, 10000000, 0, true));
    const auto u2 = AddEntry(pcb.AddComponent("U2", "SOIC8", 20000000, 10000000));
    const auto r1 = AddEntry(pcb.AddComponent("R1", "R0603", 30000000, 10000000));
    engine->AddExistingStepModelsToPlaceList();
    EXPECT_EQ(u1->fStepFileName, modelFile.string());
    EXPECT_EQ(u2->fStepFileName, modelFile.string());
    EXPECT_EQ(r1->fStepFileName, "");

    // The STEP text through a scratch file in the data folder, gone afterwards.
    auto os = std::make_shared<sim::LinuxOs>();
    ScopedOsServices osScope{os};
    const fs::path data = folder.Path() / "data";
    fs::create_directory(data);
    const char* before = std::getenv("XDG_DATA_HOME");
    // Copied because the pointer from getenv may no longer be valid after setenv. Later, before is
    // only tested for null, to tell an unset variable from an empty one.
    const std::string saved = before ? before : "";
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    EXPECT_TRUE(engine->AddStepModelToPlaceObject(*u1));
    EXPECT_EQ(u1->fStepModel->Count(), 5);
    // The folder was created empty, so anything in it now would be a scratch file left behind.
    EXPECT_TRUE(fs::is_empty(data));
    EXPECT_FALSE(engine->GetStepModelDataAndAddToPartObject(*r1));
    // Restores the environment for later tests in the process. The checks since the change are
    // non-fatal, so a failed one does not skip this.
    if (before)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");

    engine->ScaleStepModelOffsetDataToCurrentUnits();  // the fixture board shows mils
    u1->FXOffset = 500000;
    // The earlier call must not keep this one from scaling: 500000 units become 50 mils.
    engine->ScaleStepModelOffsetDataToCurrentUnits();
    EXPECT_DOUBLE_EQ(u1->FXOffset, 50);
}

}  // namespace
