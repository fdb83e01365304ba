/*
 * Checks how the engine turns component bodies into outline lists for auto parts, and what it uses
 * when there are none. The fixture's Body gives its bodies the same height, standoff and model
 * lift, so the heights and offsets expected from them are fixed sums. The tests build components
 * in a simulated board or library, call the engine and compare list names, element counts and
 * coordinates relative to the component or the library origin. The last test covers the colour
 * chosen from a designator.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AutoPartTestSupport.h"
#include "support/RunSettingsChange.h"

namespace {

using testsupport::BoundsOf;

class AutoPartBodies : public testsupport::AutoPartTest {
protected:
    std::shared_ptr<sim::SimComponentBody> Body(const std::shared_ptr<sim::SimComponent>& comp, T3DModelType type,
                                                std::vector<sim::SimPoint> outline, rtl::TColor colour,
                                                const std::string& file = "")
    {
        // Height 500000 and standoff 20000 give the body height 500000 - 20000 = 480000 that the
        // tests expect; the model's Dz of 30000 is the offset expected of spheres and cylinders.
        auto body = pcb.AddBody(std::move(outline), 500000, 20000);
        sim::SimModelData model;
        model.Type = type;
        model.FileName = file;
        model.Dz = 30000;
        body->SetModel(std::make_shared<sim::SimModel>(model));
        body->SetBodyColor3D(colour);
        return pcb.AddTo(comp, body);
    }

    static std::vector<sim::SimPoint> Box(TCoord x1, TCoord y1, TCoord x2, TCoord y2)
    {
        return testsupport::PcbBoardFixture::rectangle(x1, y1, x2, y2);
    }

    // The component stands well away from zero, so a coordinate left in board terms would miss the
    // expected values by millions.
    static constexpr TCoord X = 20000000, Y = 15000000;
};

TEST_F(AutoPartBodies, MatchingExtrusionsMergeAndSpheresStayApart)
{
    const auto comp = pcb.AddComponent("U1", "BLOCK", X, Y);
    Body(comp, e3DModelType_Extruded, Box(X - 2000000, Y - 1000000, X + 2000000, Y + 1000000), rtl::clRed);
    Body(comp, e3DModelType_Extruded, Box(X + 2500000, Y, X + 3000000, Y + 500000), rtl::clRed);
    Body(comp, e3DModelType_Extruded, Box(X - 500000, Y + 1500000, X, Y + 2000000), rtl::clBlue);
    Body(comp, e3DModelType_Sphere, Box(X - 3000000, Y - 500000, X - 2000000, Y + 500000), rtl::clRed);
    Body(comp, e3DModelType_Sphere, Box(X - 3000000, Y - 500000, X - 2000000, Y + 500000), rtl::clRed);

    TListOfOutlines lists;
    // None of these bodies names a model file, so the caller's text must survive the call.
    std::string stepFile = "untouched";
    engine->GetComponentBodyData(comp, lists, stepFile);
    EXPECT_EQ(stepFile, "untouched");
    ASSERT_EQ(lists.Count(), 4);
    // The numbers count the bodies from 0 in the order added. Body 1 has the type and colour of
    // body 0 and joins it, 4 + 4 = 8 elements; the blue body 2 gets its own list. The two spheres
    // are alike in everything and still give two lists of one element.
    const std::vector<std::pair<std::string, int>> expected{
        {"BodyExtrude_0", 8}, {"BodyExtrude_2", 4}, {"BodySphere_3", 1}, {"BodySphere_4", 1}};
    for (int i = 0; i < 4; ++i) {
        const auto& list = *lists.GetRecord(i);
        EXPECT_EQ(list.fListName, expected[static_cast<std::size_t>(i)].first) << i;
        EXPECT_EQ(list.Count(), expected[static_cast<std::size_t>(i)].second) << i;
        EXPECT_EQ(list.fAttributeName, "Created from : U1");
        EXPECT_DOUBLE_EQ(list.fBodyHeight, 480000);
    }
    EXPECT_EQ(lists.GetRecord(1)->fColour, rtl::clBlue);
    // Extrusions stand on their standoff; a sphere is lifted by its model's Dz, in the component's frame.
    EXPECT_DOUBLE_EQ(lists.GetRecord(0)->fOffSet, 20000);
    EXPECT_DOUBLE_EQ(lists.GetRecord(2)->fOffSet, 30000);
    EXPECT_EQ(lists.GetRecord(2)->GetRecord(0)->FElement, etSphere);
    // The centre of the sphere's box: (X - 3000000 + X - 2000000) / 2 - X = -2500000.
    EXPECT_NEAR(lists.GetRecord(2)->GetRecord(0)->FXC, -2500000, 1);
}

TEST_F(AutoPartBodies, CylinderAndGenericBodiesAreNamedByTheirPosition)
{
    const auto comp = pcb.AddComponent("Q1", "TO92", X, Y);
    Body(comp, e3DModelType_Extruded, Box(X - 2000000, Y - 2000000, X + 2000000, Y + 2000000), rtl::clGray);
    const auto cylinder = Body(comp, e3DModelType_Cylinder, Box(X, Y, X + 1000000, Y + 1000000), rtl::clRed);
    Body(comp, e3DModelType_Generic, Box(X - 1000000, Y - 1000000, X, Y), rtl::clTeal, "/parts/Models/TO92.step");
    // Set only after the bodies are in place; the positions expected below are still those of the
    // unturned component.
    comp->SetState_Rotation(90);

    TListOfOutlines lists;
    std::string stepFile;
    engine->GetComponentBodyData(comp, lists, stepFile);
    EXPECT_EQ(stepFile, "/parts/Models/TO92.step");
    ASSERT_EQ(lists.Count(), 3);
    const auto& cyl = *lists.GetRecord(1);
    EXPECT_EQ(cyl.fListName, "BodyCylinder_1");
    EXPECT_EQ(cylinder->GetState_Identifier(), "BodyCylinder_1");
    ASSERT_EQ(cyl.Count(), 1);
    EXPECT_EQ(cyl.GetRecord(0)->FElement, etCylinder);
    // The box runs from X to X + 1000000, so its centre lies 500000 from the component both ways;
    // 2 units are left for rounding.
    EXPECT_NEAR(cyl.GetRecord(0)->FXC, 500000, 2);
    EXPECT_NEAR(cyl.GetRecord(0)->FYC, 500000, 2);
    EXPECT_DOUBLE_EQ(cyl.fOffSet, 30000);
    // A generic body is its outline, no marker element ahead of it.
    const auto& generic = *lists.GetRecord(2);
    // The 2 is the body's place in the component, counted from 0 across the types.
    EXPECT_EQ(generic.fListName, "Generic_2_TO92");
    EXPECT_EQ(generic.Count(), 4);
    EXPECT_EQ(generic.GetRecord(0)->FElement, etLine);
}

TEST_F(AutoPartBodies, LibraryFootprintBodiesLieRelativeToTheLibraryOrigin)
{
    const auto libraryBoard = std::make_shared<sim::SimBoard>("Parts.PcbLib");
    libraryBoard->SetOrigin(5000000, 5000000);
    const auto library = std::make_shared<sim::SimLibrary>(libraryBoard);
    const auto footprint = sim::SimLibComponent::Create();
    footprint->SetData(sim::SimLibComponentData{"SOT23", 5000000, 5000000});
    library->RegisterComponent(footprint);
    client->PcbServer()->SetCurrentLibrary(library);
    const auto body = sim::SimComponentBody::Create();
    // With the origin at 5000000 the corners 5000000, 5000000 and 6000000, 5500000 come out as 0,
    // 0 and 1000000, 500000.
    body->SetOutline(Box(5000000, 5000000, 6000000, 5500000));
    body->SetOverallHeight(400000);
    // Default model data is enough to make the body an extrusion, as the expected list name shows.
    body->SetModel(std::make_shared<sim::SimModel>(sim::SimModelData{}));
    footprint->AddPCBObject(body->Handle());

    TPartPlacementObject part("", "", "", 0, 0, 0, true);
    engine->GetPcbLibComponentBodyData(part);
    EXPECT_EQ(part.FPackageName, "SOT23");
    ASSERT_EQ(part.fBodyOutlines.Count(), 1);
    EXPECT_EQ(BoundsOf(*part.fBodyOutlines.GetRecord(0)), (std::vector<double>{0, 0, 1000000, 500000}));
    EXPECT_EQ(part.fBodyOutlines.GetRecord(0)->fListName, "BodyExtrude_0");
}

TEST_F(AutoPartBodies, DefaultOutlineOnlyForAnEntryWithoutOne)
{
    const auto bare = pcb.AddComponent("R1", "R0603", X, Y);
    bare->SetState_Height(1234567);
    pcb.AddTo(bare, pcb.AddTrack(X - 300000, Y - 100000, X + 300000, Y + 100000));
    const auto drawn = pcb.AddComponent("R2", "R0603", X + 5000000, Y);
    pcb.AddTo(drawn, pcb.AddTrack(X + 4700000, Y, X + 5300000, Y));
    const auto first = AddEntry(bare);
    const auto second = AddEntry(drawn);
    // A single line is enough to count as an outline, so this entry must keep both its count and
    // its name.
    second->FOutlineList->AddLine(0, 0, 1, 1);
    second->FOutlineList->fListName = "Mine";

    engine->AddDefaultPartOutline(0);
    engine->AddDefaultPartOutline(1);
    const auto& outline = *first->FOutlineList;
    EXPECT_EQ(outline.Count(), 4);
    EXPECT_EQ(outline.fListName, "PartOutline");
    EXPECT_DOUBLE_EQ(outline.fOffSet, 0);
    EXPECT_FALSE(outline.fReverseExtrudeDir);
    // The height comes from the component, as this part has no body to take it from.
    EXPECT_DOUBLE_EQ(outline.fBodyHeight, 1234567);
    EXPECT_EQ(outline.fAttributeName, "Created from : R1");
    EXPECT_EQ(outline.fColour, rtl::clLime);
    EXPECT_EQ(second->FOutlineList->Count(), 1);
    EXPECT_EQ(second->FOutlineList->fListName, "Mine");
}

TEST_F(AutoPartBodies, AutoPartsTakeBodiesElseTheirFootprintOutline)
{
    changeSettings(*engine, [](TRunSettings& s) { s.fUseBodiesForAutoParts = true; });
    const auto withBody = pcb.AddComponent("U1", "BLOCK", X, Y);
    Body(withBody, e3DModelType_Extruded, Box(X - 1000000, Y - 1000000, X + 1000000, Y + 1000000), rtl::clRed);
    const auto withoutBody = pcb.AddComponent("U2", "PADS", X + 5000000, Y);
    pcb.AddTo(withoutBody, pcb.AddPad(X + 5000000, Y, 200000, 400000, eRectangular, 0, 0, TopLayerValue()));
    const auto notAuto = pcb.AddComponent("U3", "BLOCK", X - 5000000, Y);
    Body(notAuto, e3DModelType_Extruded, Box(X - 6000000, Y, X - 5000000, Y + 1000000), rtl::clRed);
    const auto e1 = AddEntry(withBody);
    const auto e2 = AddEntry(withoutBody);
    const auto e3 = AddEntry(notAuto);
    // U3 has a body like U1's, so it is this flag that keeps both of its lists empty.
    e3->FAutoPart = false;

    engine->AddOutlinesToAutoParts();
    EXPECT_EQ(e1->fBodyOutlines.Count(), 1);
    // No footprint outline is read for a part built from its bodies.
    EXPECT_TRUE(e1->FOutlineList->Count() == 0 || e1->FOutlineList->fListName == "PartOutline");
    EXPECT_EQ(e2->fBodyOutlines.Count(), 0);
    EXPECT_EQ(e2->FOutlineList->Count(), 4);
    EXPECT_NE(e2->FOutlineList->fListName, "PartOutline");
    // The pad is 200000 by 400000 and centred on the component, which gives plus and minus half of
    // each.
    EXPECT_EQ(BoundsOf(*e2->FOutlineList), (std::vector<double>{-100000, -200000, 100000, 200000}));
    EXPECT_EQ(e3->fBodyOutlines.Count(), 0);
    EXPECT_EQ(e3->FOutlineList->Count(), 0);

    // Without the setting bodies are not used.
    changeSettings(*engine, [](TRunSettings& s) { s.fUseBodiesForAutoParts = false; });
    // U1 still has its body, so the setting alone makes this false.
    EXPECT_FALSE(engine->AddBodyDataToPartObject(0));
}

TEST_F(AutoPartBodies, ColourByTheDesignatorsFirstLetter)
{
    struct Case {
        const char* colourList;
        const char* designator;
        rtl::TColor expected;
    };
    // U12 finds U in the list and takes its blue; R5 finds no R there and gets lime. A colour may
    // be a name or a $ number, and a name that is no colour gives red.
    const Case cases[] = {
        {"U=clBlue", "U12", rtl::clBlue},   {"U=clBlue", "", 255},
        {"U=clBlue", "R5", rtl::clLime},    {"", "U12", rtl::clBlack},
        {"C=$0000FF00", "C3", 0x0000FF00},  {"U=notacolour", "U1", rtl::clRed},
    };
    for (const Case& c : cases) {
        // One engine serves all the cases, so the list has to be read from the store on each call.
        store.SetStringInRegistry("ColourList", c.colourList);
        EXPECT_EQ(engine->GetAutoPartColourFromDes(c.designator), c.expected) << c.colourList << " " << c.designator;
    }
}

}  // namespace
