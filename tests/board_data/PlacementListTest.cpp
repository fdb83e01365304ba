// Building the run's placement list from the board's components, and its scaling.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "BoardDataTestSupport.h"
#include "PartNamingTestSupport.h"
#include "pcb/BoardIterators.h"
#include "rtl/Exception.h"

namespace {

using testsupport::linesOf;

// A component whose height the host cannot read; its texts are those of an ordinary component.
class HeightlessComponent : public sim::SimComponent {
public:
    // Name and Comment both go to the inner component, so a designator set through Name() is
    // stored there and read back from there.
    std::shared_ptr<IPCB_Text> Name() const override { return texts_->Name(); }
    std::shared_ptr<IPCB_Text> Comment() const override { return texts_->Comment(); }
    // Throwing from the getter stops the filling of an entry midway, which shows which fields are
    // set before the height and which after it.
    TCoord GetState_Height() const override { throw rtl::Exception("height unreadable"); }

private:
    std::shared_ptr<sim::SimComponent> texts_ = sim::SimComponent::Create();
};

// Light weight builds (true) and full builds (false) are both tested here. The tests fill a
// fixture board, make a new engine, let it look at the selection, and then compare the list it
// builds.
class PlacementList : public testsupport::PartNamingTest {
protected:
    // The designators of the list, in list order.
    static std::vector<std::string> DesignatorsOf(const TCommonPcb3DFormAdV8& engine)
    {
        std::vector<std::string> des;
        for (const auto& entry : *engine.FPartPlacementList)
            des.push_back(entry->Des());
        return des;
    }
    static TPartPlacementObjectPtr EntryOf(const TCommonPcb3DFormAdV8& engine, const std::string& des)
    {
        const auto& list = *engine.FPartPlacementList;
        // A negative index means that the designator is not in the list. It becomes a null entry,
        // so callers can assert on it instead of indexing out of range.
        const int index = list.GetIndexOfDes(des);
        return index < 0 ? nullptr : list.GetPartObject(index);
    }
};

TEST_F(PlacementList, ComponentsTakenByPanelChecksSelectionAndChoice)
{
    // Seven components with footprints, in an order that is not alphabetical (the R parts come
    // before the C parts), so the expected lists also show that board order is kept.
    for (const char* des : {"R1", "R2", "R3", "C1", "C2", "C3", "U1"})
        AddComponent(des, des[0] == 'U' ? "SOIC8" : "R0603");
    AddComponent("X1", "");  // no footprint: never taken

    struct Case {
        const char* name;
        std::vector<std::string> selected;
        const char* checked;
        std::vector<std::string> expected;
    };
    // The second case is a union: R1 and C1 are selected, r2, c2 and U1 are checked, and R3 and C3
    // drop out. The lower case r2 still matches R2. In the third case X1 is checked but has no
    // footprint, so it stays out. In the last one U1 is named first, yet C2 leads because the list
    // follows the board.
    const std::vector<Case> cases = {
        {"nothing selected, no panel list", {}, "", {"R1", "R2", "R3", "C1", "C2", "C3", "U1"}},
        {"two selected, three checked", {"R1", "C1"}, "r2,c2,U1", {"R1", "R2", "C1", "C2", "U1"}},
        {"checked only", {}, "R3,C3,X1", {"R3", "C3"}},
        {"selected only", {"U1", "C2"}, "", {"C2", "U1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TInterfaceList components;
        CollectBoardPrimitives(pcb.board, components, TObjectSet{eComponentObject},
                               TV6_LayerSet::Range(eV6_TopLayer, eV6_ViaHoleLayer));
        for (const auto& item : components) {
            const auto comp = std::dynamic_pointer_cast<IPCB_Component>(item);
            const std::string des = comp->Name()->GetState_Text();
            // Sets the state both ways, so a component selected by the case before is cleared
            // again.
            comp->SetState_Selected(std::find(c.selected.begin(), c.selected.end(), des) != c.selected.end());
        }
        // Written for an empty choice too, otherwise the checked list of the case before would
        // still apply.
        store.SetStringInRegistry("CheckedComponentsOnPanel", c.checked);
        auto engine = NewEngine();
        engine->CheckForSelectedComps();
        engine->PrepareGlobalPlacementList(true);
        EXPECT_EQ(DesignatorsOf(*engine), c.expected);
    }
}

TEST_F(PlacementList, ComponentWithoutFootprintIsReportedAndLeftOut)
{
    AddComponent("R1", "R0603");
    AddComponent("J7", "");
    auto engine = NewEngine();
    engine->CheckForSelectedComps();
    engine->PrepareGlobalPlacementList(true);
    EXPECT_EQ(DesignatorsOf(*engine), std::vector<std::string>{"R1"});
    // One heading line is followed by the designators, one to a line. The component left out does
    // not stop R1 from being listed.
    EXPECT_EQ(linesOf(*engine->FErrorReportList),
              (std::vector<std::string>{"These Components Have Missing Footprints: ", "J7"}));
}

TEST_F(PlacementList, EntryTakesTheComponentsFields)
{
    // Gives a colour to the designators with the prefix R and none to U, so the two entries can be
    // told apart by colour at the end.
    store.SetStringInRegistry("ColourList", "R=clBlue");
    const auto r1 = AddComponent("R1", "R0603", "10k", "Res1", "UID1");
    const auto u1 = AddComponent("U1", "SOIC8", "NE555", "Timer", "UID2");
    // SetData takes the whole record, so the current one is copied and changed to keep the fields
    // that are not set here.
    sim::SimComponentData data = u1->Data();
    data.Height = 62000;
    data.Rotation = 90;
    u1->SetData(data);
    // Moves U1 to the bottom side, from which FTop false and a negative FZ must follow.
    u1->SetState_V7Layer(BottomLayerValue());

    auto engine = NewEngine();
    engine->CheckForSelectedComps();
    // 1.6 mm is 0.062992 inch or 62.992 mil, and at 10000 units to the mil that makes about 629921
    // units.
    const double thickness = 1.6 / 25.4 * 1000 * 10000;  // 1.6 mm in internal units
    // Set by hand because this test does not prepare an export, and before the build because the
    // height of the bottom entry is taken from it.
    engine->fBoardThicknessInPcbUnits = thickness;
    engine->PrepareGlobalPlacementList(true);

    const auto top = EntryOf(*engine, "R1");
    const auto bottom = EntryOf(*engine, "U1");
    ASSERT_TRUE(top && bottom);
    struct Row {
        TPartPlacementObjectPtr entry;
        std::shared_ptr<sim::SimComponent> comp;
        std::string footprint, comment, pdmKey, uniqueId;
        double height, z;
        bool isTop;
        double rotation;
    };
    // R1 keeps the height of 100000 that AddComponent gives, while U1 has the 62000 and the 90
    // degrees set above. The different values show that each entry is filled from its own
    // component.
    for (const auto& row : {Row{top, r1, "R0603", "10k", "Res1", "UID1", 100000, 0, true, 0},
                            Row{bottom, u1, "SOIC8", "NE555", "Timer", "UID2", 62000, -thickness, false, 90}}) {
        SCOPED_TRACE(row.entry->Des());
        EXPECT_EQ(row.entry->FPackageName, row.footprint);
        EXPECT_EQ(row.entry->fFootprint, row.footprint);
        EXPECT_EQ(row.entry->FComment, row.comment);
        EXPECT_EQ(row.entry->FPdmKey, row.pdmKey);
        EXPECT_EQ(row.entry->fUniqueId, row.uniqueId);
        // An id that no earlier entry uses becomes the attribute name unchanged.
        EXPECT_EQ(row.entry->FAttributeName, row.uniqueId);
        EXPECT_DOUBLE_EQ(row.entry->FHeight, row.height);
        EXPECT_DOUBLE_EQ(row.entry->FZ, row.z);
        EXPECT_EQ(row.entry->FTop, row.isTop);
        EXPECT_DOUBLE_EQ(row.entry->FRotation, row.rotation);
        EXPECT_EQ(row.entry->fComp, std::shared_ptr<IPCB_Component>(row.comp));
        // Without a part lookup the footprint itself serves as the part name, with the
        // configuration Default.
        EXPECT_EQ(row.entry->FPartName, row.footprint);
        EXPECT_EQ(row.entry->FPartConfig, "Default");
        // Light weight: positions stay board coordinates, no part file is looked for.
        EXPECT_DOUBLE_EQ(row.entry->FX, static_cast<double>(row.comp->GetState_XLocation()));
        EXPECT_DOUBLE_EQ(row.entry->FY, static_cast<double>(row.comp->GetState_YLocation()));
        EXPECT_FALSE(row.entry->FAutoPart);
        EXPECT_TRUE(row.entry->FActualPart.empty());
        EXPECT_EQ(row.entry->FOutlineList->Count(), 0);
    }
    EXPECT_EQ(top->fPartColour, engine->GetAutoPartColourFromDes("R1"));
    EXPECT_NE(top->fPartColour, bottom->fPartColour);
}

TEST_F(PlacementList, ComponentThatRaisesStaysAsFarAsFilled)
{
    // Made directly because AddComponent creates ordinary components. It is put on the board
    // before R1, so the failing entry comes first and R1 shows whether the build goes on.
    auto broken = std::make_shared<HeightlessComponent>();
    broken->SetData(sim::SimComponentData{3000000, 2000000, 0, "SOIC8", "", eComponentKind_Standard, true, false});
    broken->Name()->SetState_Text("U9");
    // The source id is not among the values given above, so it is added in a second pass through a
    // copy of the record.
    sim::SimComponentData data = broken->Data();
    data.SourceUniqueId = "UID9";
    broken->SetData(data);
    pcb.board->AddPCBObject(broken->Handle());
    AddComponent("R1", "R0603");

    auto engine = NewEngine();
    engine->CheckForSelectedComps();
    engine->PrepareGlobalPlacementList(true);
    ASSERT_EQ(DesignatorsOf(*engine), (std::vector<std::string>{"U9", "R1"}));
    // The report line joins the designator and the text of the exception, and is the only error of
    // the run.
    EXPECT_EQ(linesOf(*engine->FErrorReportList),
              std::vector<std::string>{"Exception adding entry to place list : U9 | height unreadable"});
    // The entry is in the list although its filling broke off, so code that walks the list can
    // meet entries whose later fields still have their initial values.
    const auto partial = EntryOf(*engine, "U9");
    EXPECT_EQ(partial->FAttributeName, "UID9");  // filled before the height
    EXPECT_EQ(partial->FPartName, "SOIC8");
    EXPECT_TRUE(partial->fUniqueId.empty());  // not reached
    // The exception ends the filling of one entry, not the loop: the component after it is read
    // completely.
    EXPECT_DOUBLE_EQ(EntryOf(*engine, "R1")->FHeight, 100000);
}

TEST_F(PlacementList, DuplicateUniqueIdsGetTheDesignatorAndOneCrossProbe)
{
    AddComponent("R1", "R0603", "", "", "SAME");
    AddComponent("R2", "R0603", "", "", "SAME");
    AddComponent("R3", "R0603");
    auto engine = NewEngine();
    engine->CheckForSelectedComps();
    engine->PrepareGlobalPlacementList(true);
    std::vector<std::string> names;
    for (const auto& entry : *engine->FPartPlacementList)
        names.push_back(entry->FAttributeName);
    // R1 comes first and keeps SAME. R2 finds it taken and gets its designator appended. R3 has no
    // id, so its designator stands in for the id and is then appended as well, giving R3_R3.
    EXPECT_EQ(names, (std::vector<std::string>{"SAME", "SAME_R2", "R3_R3"}));
    // Only the repeated id is reported. The missing id of R3 is made up without a message.
    ASSERT_EQ(engine->fMessagePanelMgr->Count(), 1);
    const auto& message = engine->fMessagePanelMgr->GetObject(0);
    EXPECT_EQ(message.fClass, "Xprobe");
    EXPECT_EQ(message.fSource, "");
    EXPECT_EQ(message.fMessageText, "Duplicate Unique ID for : R2");
    EXPECT_EQ(message.fImageIndex, 175);
    EXPECT_TRUE(engine->FErrorReportList->Empty());
}

// The names kept in a set while the list is built are those that asking the list for each would give.
TEST_F(PlacementList, AttributeNamesMatchTheScanOfTheList)
{
    // Repeated ids, ids missing, and ids that equal a name made unique before them.
    for (int i = 0; i < 40; ++i) {
        const std::string des = "R" + std::to_string(i);
        // Components 4, 9, 14 and so on have no id. The others cycle through three: R0 has ID0, R1
        // has ID1, R2 has ID2, and R3 repeats ID0.
        std::string id = i % 5 == 4 ? std::string() : "ID" + std::to_string(i % 3);
        if (i == 20)
            id = "ID1_R4";
        // R9 has no id, since 9 % 5 is 4, and is therefore named R9_R9. The real id given to R21
        // then clashes with a name that was made up earlier.
        if (i == 21)
            id = "R9_R9";
        AddComponent(des, "R0603", "", "", id);
    }
    auto engine = NewEngine();
    engine->CheckForSelectedComps();
    engine->PrepareGlobalPlacementList(true);

    // The second engine builds its list by hand, one entry at a time, so that each name is worked
    // out against the entries already in the list.
    auto scanning = NewEngine();
    TInterfaceList components;
    scanning->CheckForSelectedComps();
    scanning->GetComponentsToProcess(components);
    // Checked first because the loop reads the built list at the indexes of the collected
    // components.
    ASSERT_EQ(static_cast<int>(components.size()), engine->FPartPlacementList->Count());
    for (std::size_t i = 0; i < components.size(); ++i) {
        const auto comp = std::dynamic_pointer_cast<IPCB_Component>(components[i]);
        // Only the designator and the attribute name count for the comparison. The footprint,
        // position and side are fillers.
        auto entry = std::make_shared<TPartPlacementObject>(comp->Name()->GetState_Text(), "R0603", "", 0, 0, 0, true);
        // The name must be asked for before the entry is added, or the entry could clash with
        // itself, and the entry must be added before the next name is asked for, or repeats would
        // go unseen.
        entry->FAttributeName = scanning->GetUniqueAttributeName(comp);
        scanning->FPartPlacementList->Add(entry);
        EXPECT_EQ(engine->FPartPlacementList->GetPartRecord(static_cast<int>(i))->FAttributeName, entry->FAttributeName)
            << entry->Des();
    }
    EXPECT_EQ(engine->fMessagePanelMgr->Count(), scanning->fMessagePanelMgr->Count());
    // Guards the test itself: 32 of the 40 components have an id and nearly all of these are
    // repeats, so a low count would mean that the clashes were not exercised.
    EXPECT_GT(engine->fMessagePanelMgr->Count(), 10);
}

TEST_F(PlacementList, FullBuildCompletesEntriesAndABuildStartsAfresh)
{
    const std::string part = file("Parts/R0603.sldprt");
    const auto r1 = AddComponent("R1", "R0603");
    AddComponent("U1", "SOIC8");
    sim::SimComponentData data = r1->Data();
    // A full turn, which the full build must bring back to 0 as checked below.
    data.Rotation = 360;
    r1->SetData(data);
    auto engine = NewEngine();
    engine->CheckForSelectedComps();
    engine->PrepareGlobalPlacementList(false);
    // If the list were not emptied first, it would hold four entries instead of two.
    engine->PrepareGlobalPlacementList(false);  // the second build replaces the first
    ASSERT_EQ(DesignatorsOf(*engine), (std::vector<std::string>{"R1", "U1"}));

    const auto found = EntryOf(*engine, "R1");
    const auto automatic = EntryOf(*engine, "U1");
    // Unlike the light weight build, the full build subtracts the board origin from the position.
    EXPECT_DOUBLE_EQ(found->FX, static_cast<double>(r1->GetState_XLocation() - pcb.board->GetState_XOrigin()));
    EXPECT_DOUBLE_EQ(found->FY, static_cast<double>(r1->GetState_YLocation() - pcb.board->GetState_YOrigin()));
    EXPECT_DOUBLE_EQ(found->FRotation, 0);
    EXPECT_FALSE(found->FAutoPart);
    EXPECT_EQ(found->FActualPart, part);
    EXPECT_TRUE(automatic->FAutoPart);
    // No part file exists for SOIC8, so the entry points to the file name the auto part will have:
    // the auto parts folder and the footprint.
    EXPECT_EQ(automatic->FActualPart, engine->fAutoPartsFolder + "SOIC8.sldprt");
    EXPECT_GT(automatic->FOutlineList->Count(), 0);  // the default outline of an auto part
    // Two builds give no duplicate message, so names handed out by the first build do not count as
    // taken in the second.
    EXPECT_EQ(engine->fMessagePanelMgr->Count(), 0);
}

TEST_F(PlacementList, ScalingTakesEveryLengthToTheFactor)
{
    // One metre is 39.37007874 inches, times 1000 mil, times 10000 units. Lengths given as
    // multiples of m therefore come out as plain numbers after scaling by 1 / m.
    const double m = 393700787.4;  // internal units in one metre
    auto engine = NewEngine();
    // Both entries get the same lengths and differ in designator and FAutoPart, so a difference
    // after scaling can come only from that flag.
    auto make = [&](const std::string& des, bool autoPart) {
        auto entry = std::make_shared<TPartPlacementObject>(des, "FP", "", 2 * m, -m, 0, true);
        entry->InitObject();
        entry->FAutoPart = autoPart;
        entry->FHeight = m / 2;
        entry->FZ = -m / 4;
        // Three offsets, which are lengths, and then three rotations. The 90 must come through the
        // scaling unchanged.
        entry->AddOffsetData(m, 2 * m, 3 * m, 90, 0, 0);
        entry->FOutlineList->AddLine(0, 0, m, 0);
        auto body = std::make_shared<TBoardOutlineObjectList>();
        body->AddLine(0, 0, 0, m);
        entry->fBodyOutlines.Add(body);
        engine->FPartPlacementList->Add(entry);
        return entry;
    };
    const auto autoPart = make("U1", true);
    const auto found = make("R1", false);
    // The factor turns internal units into metres: FX goes from 2 * m to 2, and FHeight from m / 2
    // to 0.5.
    engine->ScalePlacementList(1 / m);

    for (const auto& entry : {autoPart, found}) {
        SCOPED_TRACE(entry->Des());
        EXPECT_NEAR(entry->FX, 2, 1e-12);
        EXPECT_NEAR(entry->FY, -1, 1e-12);
        EXPECT_NEAR(entry->FHeight, 0.5, 1e-12);
        EXPECT_NEAR(entry->FZ, -0.25, 1e-12);
        EXPECT_NEAR(entry->FXOffset, 1, 1e-12);
        EXPECT_NEAR(entry->FZOffset, 3, 1e-12);
        EXPECT_DOUBLE_EQ(entry->FXRot, 90);
        EXPECT_NEAR((*entry->FOutlineList)[0]->FX2, 1, 1e-12);
    }
    // The body line ran from 0 to m in Y, so its end lands on 1 for the auto part.
    EXPECT_NEAR((*autoPart->fBodyOutlines.GetRecord(0))[0]->FY2, 1, 1e-12);
    EXPECT_DOUBLE_EQ((*found->fBodyOutlines.GetRecord(0))[0]->FY2, m);  // found parts keep their bodies
}

}  // namespace
