// Part naming on the sample board and its project.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "PartNamingTestSupport.h"
#include "pcb/BoardIterators.h"
#include "platform/host/sim/SimPcbFile.h"
#include "platform/host/sim/SimProjectFile.h"
#include "support/FileBytes.h"

namespace {

namespace fs = std::filesystem;

// The test data folder lies two levels below the one that holds the examples; weakly_canonical
// takes the ".." steps out of the path.
const fs::path kSample = fs::weakly_canonical(fs::path(VANTREL_TEST_DATA) / ".." / ".." / "examples" / "Demo");

// Names the components of a real board from each source in turn. The constructor makes the sample
// board current, focuses its project so that schematic parameters can be read, and collects the
// components once. Named() then builds a separate engine per source from that one collection, so
// the results can be compared by designator.
class PartNamingSample : public testsupport::PartNamingTest {
protected:
    PartNamingSample()
    {
        host.client->PcbServer()->SetCurrentBoard(board);
        host.client->Workspace()->SetFocusedProject(sim::ReadProjectFile(kSample / "Demo.PrjPcb"));
        // The object set lets only components through, so the cast in Named() does not meet
        // another kind of primitive.
        CollectBoardPrimitives(board, components, TObjectSet{eComponentObject}, BodyLayerSet());
    }

    // An engine of the source whose list holds every component of the sample, named by the source.
    std::unique_ptr<TCommonPcb3DFormAdV8> Named(int source)
    {
        // The source is stored before the engine is made, and the cross-reference is loaded before
        // the first entry is added, because entries are named as they are added. Source 4 needs
        // the cross-reference as well as source 1, since it looks the comments up there.
        store.SetIntegerInRegistry("PartSelectionIndex", source);
        auto engine = NewEngine();
        engine->GetFpXrefList();
        for (const auto& item : components)
            AddEntry(*engine, std::dynamic_pointer_cast<IPCB_Component>(item));
        // This works on entries already in the list, so it has to follow the loop. With true, for
        // source 0, the parameters supply configurations only; with false, for source 5, they
        // supply part names too.
        if (source == 0 || source == 5)
            engine->GetPartDataFromSchematicParameters(source == 0);
        return engine;
    }

    // Joins folder, name and configuration into one text such as "Models\TO220|Vertical". The
    // extension is left out, so a part listed as Res0603.sldprt appears as "Res0603". The bar is
    // there even when the configuration is empty, which keeps an empty one apart from "Default".
    static std::map<std::string, std::string> NamesByDes(const TCommonPcb3DFormAdV8& engine)
    {
        std::map<std::string, std::string> names;
        for (const auto& entry : *engine.FPartPlacementList)
            names[entry->Des()] = entry->FPartFolder + entry->FPartName + "|" + entry->FPartConfig;
        return names;
    }

    std::shared_ptr<sim::SimBoard> board =
        sim::BoardFromText(test_support::ReadFileBytes(kSample / "Demo.PcbDoc"), kSample / "Demo.PcbDoc");
    TInterfaceList components;
};

TEST_F(PartNamingSample, EveryComponentIsNamedByEachSource)
{
    ASSERT_EQ(components.size(), 31u);
    // The first line is keyed by a footprint and serves source 1; the second is keyed by a comment
    // and serves source 4.
    store.SetStringInRegistry("FootprintXrefFile", file("Demo.xrf", "R0603=Res0603.sldprt|Thin\n100nF=Cap100n\n"));
    const auto footprint = NamesByDes(*Named(0));
    const auto xref = NamesByDes(*Named(1));
    const auto libRef = NamesByDes(*Named(2));
    const auto model = NamesByDes(*Named(3));
    const auto comment = NamesByDes(*Named(4));
    const auto parameter = NamesByDes(*Named(5));
    // Since the maps are keyed by designator, 31 names also mean that no two components share one.
    for (const auto* names : {&footprint, &xref, &libRef, &model, &comment, &parameter})
        EXPECT_EQ(names->size(), 31u);

    EXPECT_EQ(footprint.at("U5"), "TO220|Default");  // the project's "Default" parameter is "Default"
    EXPECT_EQ(footprint.at("Y1"), "HC49|Low");
    EXPECT_EQ(footprint.at("R1"), "R0603|Default");
    EXPECT_EQ(xref.at("R1"), "Res0603|Thin");
    // C0603 is not in the cross-reference, so the footprint itself becomes the name.
    EXPECT_EQ(xref.at("C1"), "C0603|Default");
    // A library reference without a bar gives an empty configuration, not "Default".
    EXPECT_EQ(libRef.at("R1"), "Res1|");
    EXPECT_EQ(libRef.at("J1"), "Header 4|");
    EXPECT_EQ(model.at("U5"), "Models\\TO220|Vertical");
    EXPECT_EQ(model.at("U1"), "SOIC8|Default");
    EXPECT_EQ(comment.at("C1"), "Cap100n|");
    // The comment "Header 4" is not listed, so it becomes the name itself with the space replaced
    // by an underscore.
    EXPECT_EQ(comment.at("J1"), "Header_4|Default");
    // Source 5: the project's "Solid_Model" parts take their names, the others keep their footprints.
    const std::map<std::string, std::string> fromParameters = {
        {"J1", "Header4_Gold|Gold"}, {"U5", "TO220_Regulator|Default"}, {"Y1", "HC49_Crystal|Low"}};
    // Components without such a parameter must match source 0 in the configuration too, so R1 has
    // to come out as "R0603|Default" from both sources.
    for (const auto& [des, name] : parameter) {
        const auto found = fromParameters.find(des);
        EXPECT_EQ(name, found != fromParameters.end() ? found->second : footprint.at(des)) << des;
    }
}

TEST_F(PartNamingSample, PartsFoundInThePartFolderAndAutoPartsForTheRest)
{
    // The file lies one level below the part folder, so it is found only if subfolders are
    // searched.
    const std::string part = file("Parts/Passives/R0603.sldprt");
    auto engine = Named(0);
    // The order matters: the first call decides which entries are auto parts, and the next two
    // deal with the auto parts and the existing parts on the strength of that decision.
    engine->AssignAutoParts();
    engine->AddAutoPartsToPlacementList(false);
    engine->AddExistingPartsToPlacementList();
    int found = 0;
    for (const auto& entry : *engine->FPartPlacementList) {
        SCOPED_TRACE(entry->Des());
        if (entry->fFootprint == "R0603") {
            ++found;
            EXPECT_FALSE(entry->FAutoPart);
            EXPECT_EQ(entry->FActualPart, part);
        } else {
            EXPECT_TRUE(entry->FAutoPart);
            EXPECT_EQ(entry->FActualPart, engine->fAutoPartsFolder + entry->FPartName + ".sldprt");
        }
    }
    // The number of R0603 components on the board. It shows that the branch for found parts was
    // really taken, and for each of them.
    EXPECT_EQ(found, 10);
}

// Uses the parameters of the real project, so it covers the match between board and schematic for
// the whole sample, with R1 and J1 looked at in detail.
TEST_F(PartNamingSample, EveryComponentFindsItsSchematicPartByUniqueId)
{
    store.SetBooleanInRegistry("PdmSupport", true);
    store.SetStringInRegistry("SelectedSchParameters", "PN|Comment");
    auto engine = Named(0);
    engine->GetParameterData();
    // A component without a matching schematic part would leave a message here, so an empty panel
    // means that all were matched.
    EXPECT_EQ(engine->fMessagePanelMgr->Count(), 0);
    const auto& list = *engine->FPartPlacementList;
    // The library reference comes first, without a name. The items after it do not follow the
    // setting, which lists PN before Comment.
    EXPECT_EQ(list.GetPartRecord(list.GetIndexOfDes("R1"))->fSchParams, "Res1|Comment=10k|PN=RC0603FR-0710KL");
    // An item that contains a space is put in quotes as a whole, name included; the others stay
    // bare.
    EXPECT_EQ(list.GetPartRecord(list.GetIndexOfDes("J1"))->fSchParams, "\"Header 4\"|\"Comment=Header 4\"|PN=PH1-04-UA");
}

}  // namespace
