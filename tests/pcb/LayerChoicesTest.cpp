/*
 * Checks which layers of a board are offered and preselected in combo boxes and caption lists, and
 * which names are formed for exported features from a layer and a kind. The expected lists rest on
 * the fixture's board, where mechanical layers 1 (Assembly Top) and 13 (3D Bodies) are the enabled
 * ones. A stored choice reaches the combo fillers through a settings pointer, which may be null.
 * The naming tests run tables of cases and fill the output strings beforehand, so that a name left
 * alone differs from one that was cleared.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "pcb/LayerChoices.h"
#include "platform/registry/sim/SimRegistry.h"
#include "shell_services/GetRegInfoExt.h"
#include "support/PcbBoardFixture.h"

namespace {

using testsupport::PcbBoardFixture;

// A settings store of its own in memory.
struct Settings {
    TGetInfoFromRegistry store{std::make_unique<sim::SimRegistry>(sim::RegistryStore::InMemory())};
    // The key is set before any value is written or the store is handed to a combo filler.
    Settings() { store.SetKey("Altium\\Ad17\\SolidWorks"); }
};

std::vector<std::string> linesOf(const rtl::TStringList& list)
{
    std::vector<std::string> lines;
    for (int i = 0; i < list.Count(); ++i)
        lines.push_back(list[i]);
    return lines;
}

TEST(LayerChoices, OutlineLayerComboChoosesTheStoredLayerOnlyAmongEnabledMechanicalLayers)
{
    struct Case {
        const char* what;
        int stored;  // -1: no value stored
        bool with3DOutline;
        const char* chosen;
    };
    // A stored layer is taken only if the combo offers it; otherwise the choice falls back to the
    // first item, Board Shape.
    const Case cases[] = {
        {"nothing stored", -1, false, "Board Shape"},
        {"stored 0", 0, false, "Board Shape"},
        {"an enabled layer", eV6_Mechanical13, false, "3D Bodies"},
        {"a layer not enabled", eV6_Mechanical4, false, "Board Shape"},
        {"a layer that is no mechanical layer", eV6_TopOverlay, false, "Board Shape"},
        {"3DOutline overrides", eV6_Mechanical13, true, "3DOutline"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PcbBoardFixture f;
        // Named but not enabled, so the layer must stay out of the items even in the case where it
        // is the stored one.
        f.board->Stack()->Others()->Mechanical(4)->SetState_LayerName("Notes");
        if (c.with3DOutline) {
            const auto layer = f.board->Stack()->Others()->Mechanical(5);
            layer->SetState_LayerName("3DOutline");
            layer->SetEnabled(true);
        }
        Settings settings;
        // With -1 the value stays absent, which is a different case from a stored 0 although both
        // lead to Board Shape.
        if (c.stored >= 0)
            settings.store.SetIntegerInRegistry("OutlineLayer", c.stored);
        TComboBox combo;
        FillOutlineLayerCombo(f.board, &settings.store, combo);
        EXPECT_EQ(combo.Items()[0], "Board Shape");
        // Three items are Board Shape and the two enabled layers; an enabled 3DOutline layer makes
        // the fourth.
        EXPECT_EQ(combo.Items().Count(), c.with3DOutline ? 4 : 3);
        EXPECT_EQ(combo.Text(), c.chosen);
    }
    PcbBoardFixture f;
    TComboBox combo;
    FillOutlineLayerCombo(f.board, nullptr, combo);
    EXPECT_EQ(linesOf(combo.Items()), (std::vector<std::string>{"Board Shape", "Assembly Top", "3D Bodies"}));
    EXPECT_EQ(combo.ItemIndex(), 0);
    // Without a board the combo is not touched at all, not even given Board Shape, whereas missing
    // settings merely lead to the default.
    TComboBox untouched;
    FillOutlineLayerCombo(nullptr, nullptr, untouched);
    EXPECT_EQ(untouched.Items().Count(), 0);
    EXPECT_EQ(untouched.ItemIndex(), -1);
}

TEST(LayerChoices, ComponentOutlineComboDefaultsToMechanicalTen)
{
    PcbBoardFixture f;
    TComboBox combo;
    combo.Items().Add("3d bodies");  // held already, in another case
    FillComponentOutlineLayerCombo(f.board, nullptr, combo);
    // The item held already stands for mechanical layer 13, so fifteen more are added to it.
    // Layers that are not enabled, such as Mechanical 2, are offered here too, unlike in the
    // outline layer combo.
    ASSERT_EQ(combo.Items().Count(), 16);
    EXPECT_EQ(combo.Items()[1], "Assembly Top");
    EXPECT_EQ(combo.Items()[2], "Mechanical 2");
    EXPECT_EQ(combo.Text(), "Mechanical 10");

    Settings settings;
    settings.store.SetIntegerInRegistry("CompOutlineLayer", eV6_Mechanical13);
    FillComponentOutlineLayerCombo(f.board, &settings.store, combo);
    // Filling again adds no duplicates, so the count stays at 16.
    EXPECT_EQ(combo.Items().Count(), 16);
    EXPECT_EQ(combo.ItemIndex(), 0);  // "3d bodies", the same text without regard to case
    settings.store.SetIntegerInRegistry("CompOutlineLayer", eV6_TopOverlay);
    FillComponentOutlineLayerCombo(f.board, &settings.store, combo);
    // A stored layer that is not mechanical leaves index 0, where the call before had put it, and
    // does not bring back Mechanical 10.
    EXPECT_EQ(combo.ItemIndex(), 0);
}

TEST(LayerChoices, MechanicalLayersOfTheBoardsWalk)
{
    PcbBoardFixture f;
    rtl::TStringList lines;
    // An entry held beforehand shows that both calls append. The flag selects the form: false
    // gives "Mechanical 1=Assembly Top", true gives the layer's own name alone.
    lines.Add("Kept");
    ListMechanicalLayerCaptions(f.board, false, lines);
    ListMechanicalLayerCaptions(f.board, true, lines);
    EXPECT_EQ(linesOf(lines), (std::vector<std::string>{"Kept", "Mechanical 1=Assembly Top", "Mechanical 13=3D Bodies",
                                                         "Assembly Top", "3D Bodies"}));
    // The walk is made fresh each time and follows the layers enabled then.
    f.board->Stack()->Others()->Mechanical(1)->SetEnabled(false);
    std::vector<std::shared_ptr<IPCB_LayerObject>> layers;
    CollectMechanicalLayers(f.board, layers);
    ASSERT_EQ(layers.size(), 1u);
    EXPECT_EQ(layers[0]->V7_LayerID(), MechanicalLayerValue(13));
    const auto walk = f.board->MechanicalLayerIterator();
    // The walk starts before its first layer, so Layer() is 0 until Next() has succeeded once.
    // With one layer enabled the second Next() ends it, and a further call must stay at the end.
    EXPECT_EQ(walk->Layer(), 0);
    EXPECT_TRUE(walk->Next());
    EXPECT_FALSE(walk->Next());
    EXPECT_FALSE(walk->Next());
    EXPECT_EQ(walk->LayerObject(), nullptr);
}

TEST(ExportedFeatureNames, TemporaryPcbNamesPerKind)
{
    PcbBoardFixture f;
    // In the file name each slash and backslash becomes an underscore while the dots stay, so
    // "..\..\Shared/Notes" turns into ".._.._Shared_Notes".
    f.board->Stack()->Others()->Mechanical(2)->SetState_LayerName("..\\..\\Shared/Notes");
    struct Case {
        TV7_Layer layer;
        TOutliningAction kind;
        const char* file;
        const char* display;
    };
    // The layer supplies the first part of the name, and a side in the kind is ignored:
    // olBOTTOMVIAS on the top layer still gives "Top Layer Vias". Planes set the file name but not
    // the display name, and kinds without a name leave both strings as they were.
    const Case cases[] = {
        {TopLayerValue(), olTOPPOLYGONS, "Top LayerPolygonOutline.PcbDoc", "Top Layer Polygons"},
        {BottomLayerValue(), olPADS, "Bottom LayerPadsOutline.PcbDoc", "Bottom Layer Pads"},
        {TopLayerValue(), olBOTTOMVIAS, "Top LayerViasOutline.PcbDoc", "Top Layer Vias"},
        {TopLayerValue(), olTRACKS, "Top LayerTracksOutline.PcbDoc", "Top Layer Tracks"},
        {eV6_TopOverlay, olTOPOVERLAY, "Top OverlayOutline.PcbDoc", "Top Overlay"},
        {eV6_TopOverlay, olOVERLAYTEXT, "Top OverlayTextOutline.PcbDoc", "Top Overlay Text"},
        {MechanicalLayerValue(13), olASSEMBLYDATA, "3D BodiesAssemblyDataOutline.PcbDoc", "3D Bodies AssemblyData"},
        {PlaneLayerValue(1), olPLANES, "GNDPlaneOutline.PcbDoc", "unchanged"},
        {TopLayerValue(), olSOLDERMASK, "unchanged", "unchanged"},
        {TopLayerValue(), olNONE, "unchanged", "unchanged"},
        // The user's layer name cannot lead the document out of its folder; the display keeps it.
        {MechanicalLayerValue(2), olPADS, ".._.._Shared_NotesPadsOutline.PcbDoc", "..\\..\\Shared/Notes Pads"},
        {0x7FFFFFFF, olPADS, "PadsOutline.PcbDoc", " Pads"},  // not a layer: the name of layer 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::string file = "unchanged", display = "unchanged";
        GetOutliningTempPcbNames(f.board, c.layer, c.kind, file, display);
        EXPECT_EQ(file, c.file);
        EXPECT_EQ(display, c.display);
    }
}

TEST(ExportedFeatureNames, LayerFeatureNamesAnswerTheirSideOnly)
{
    PcbBoardFixture f;
    struct Case {
        TOutliningAction kind;
        bool top;
        const char* extra;
        const char* name;
    };
    // A kind that names a side answers only when the flag asks for that side, while a kind without
    // one, such as olPADS, also answers for the bottom. The bar is written even when the extra
    // text is empty.
    const Case cases[] = {
        {olTOPPADS, true, "A", "Top Layer_Pads|A"},      {olTOPPADS, false, "A", ""},
        {olPADS, false, "A", "Top Layer_Pads|A"},        {olBOTTOMVIAS, false, "", "Top Layer_Vias|"},
        {olBOTTOMVIAS, true, "", ""},                    {olTRACKS, true, "B", "Top Layer_Tracks|B"},
        {olTOPOVERLAY, true, "", "Top Layer_SilkScreen|"}, {olBOTTOMOVERLAYTEXT, false, "", "Top Layer_SilkScreenText|"},
        {olTOPPOLYGONS, true, "", "Top Layer_Polygons|"}, {olBOTTOMPLANES, false, "", "Top Layer_Planes|"},
        {olASSEMBLYDATA, true, "", ""},                   {olSOLDERMASK, true, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The old text must be gone in each case: where no name applies it is cleared, not kept as
        // in the temporary document names.
        std::string name = "old";
        GetLayerFeatureName(f.board, TopLayerValue(), c.kind, name, c.top, c.extra);
        EXPECT_EQ(name, c.name);
    }
}

TEST(ExportedFeatureNames, StandardFeatureNamesByLayerAndKind)
{
    struct Case {
        TV7_Layer layer;
        TOutliningAction kind;
        const char* name;
    };
    // On the outer layers a kind that does not fit the side falls through to tracks, so
    // olBOTTOMPADS on the top layer gives "TopTracks". On the overlays the fallback is the plain
    // overlay name, and this also wins over assembly data. On the mechanical and mid layers shown,
    // the assembly kind alone decides the name, and other kinds give an empty one.
    const Case cases[] = {
        {TopLayerValue(), olPADS, "TopPads"},           {TopLayerValue(), olTOPVIAS, "TopVias"},
        {TopLayerValue(), olTOPPOLYGONS, "TopPolygons"}, {TopLayerValue(), olBOTTOMPADS, "TopTracks"},
        {BottomLayerValue(), olBOTTOMPADS, "BottomPads"}, {BottomLayerValue(), olVIAS, "BottomVias"},
        {BottomLayerValue(), olPOLYGONS, "BottomPolygons"}, {BottomLayerValue(), olTOPPADS, "BottomTracks"},
        {eV6_TopOverlay, olTOPOVERLAYTEXT, "TopOverlayText"}, {eV6_TopOverlay, olBOTTOMOVERLAYTEXT, "TopOverlay"},
        {eV6_BottomOverlay, olOVERLAYTEXT, "BottomOverlayText"}, {eV6_BottomOverlay, olPADS, "BottomOverlay"},
        {MechanicalLayerValue(1), olTOPASSEMBLYDATA, "TopAssembly"},
        {eV6_TopOverlay, olTOPASSEMBLYDATA, "TopOverlay"},
        {MidLayerValue(1), olBOTTOMASSEMBLYDATA, "BottomAssembly"}, {MidLayerValue(1), olPADS, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string name = "old";
        GetStandardFeatureName(c.layer, c.kind, name);
        EXPECT_EQ(name, c.name);
    }
}

}  // namespace
