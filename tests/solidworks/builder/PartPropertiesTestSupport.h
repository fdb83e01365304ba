#pragma once
// A connected worker and a PCB assembly saved in the test's folder: the board part tagged, one tagged
// component per placement, the PCB's placement records with their host components; helpers to read a
// part's custom properties back from its file.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "SketchingTestSupport.h"
#include "board_data/PartPlacement.h"
#include "solidworks/SwConfigurations.h"
#include "solidworks/SwCustomProperties.h"
#include "solidworks/SwPlacedParts.h"

namespace testsupport {

class PartPropertiesTest : public SketchingTest {
protected:
    struct Placed {
        std::string Des;
        std::string Part;  // file name in the case folder
        std::string Footprint;
        std::string Config;     // FPartConfig
        std::string SchParams;  // fSchParams
        std::string Comment = {};  // the footprint when empty
    };

    void SetUp() override
    {
        SketchingTest::SetUp();
        w->FBoardThickness = 0.0016;
    }

    // The file in the folder of the current case.
    std::string caseFile(const std::string& name) const { return (caseFolder / name).string(); }

    std::string SaveAs(const std::shared_ptr<IModelDoc2>& model, const std::string& file)
    {
        long errors = 0, warnings = 0;
        EXPECT_TRUE(model->Extension()->SaveAs(file, 0, kSwSaveSilent, errors, warnings)) << errors;
        opened.push_back(model->GetTitle());
        return file;
    }
    std::string PartFile(const std::string& name)
    {
        const std::string file = caseFile(name);
        if (std::filesystem::exists(file))
            return file;
        auto model = app->INewPart();
        test_support::OpenSketch(model, test_support::FeatureNamed(model, "Front Plane"));
        test_support::DrawRectangle(model, -0.001, -0.0005, 0.001, 0.0005);
        test_support::Extrude(model, {0.0005});
        return SaveAs(model, file);
    }

    // A fresh folder for a case, its documents and the worker's lists emptied.
    void NewCase(const std::string& name)
    {
        CloseAll();
        caseFolder = folder.Path() / name;
        std::filesystem::create_directories(caseFolder);
        w->FPartPlacementList->FreeObjectsInList();
        w->fSwPartPlacementList->FreeObjectsInList();
        w->FStatusReportList->Clear();
        w->FErrorReportList->Clear();
        w->fMessagePanelMgr->FreeListObjects();
        for (const auto& component : components)
            board.board->RemovePCBObject(component);
        components.clear();
    }

    // The assembly of the placements saved, closed with its parts and opened again (active). The PCB
    // side gets a placement record and a host component per placement.
    std::shared_ptr<IModelDoc2> PlacedAssembly(const std::vector<Placed>& placements)
    {
        const std::string boardFile = PartFile("BoardOutLine.SLDPRT");
        auto assembly = app->INewAssembly();
        auto asAssembly = std::dynamic_pointer_cast<IAssemblyDoc>(assembly);
        EXPECT_TRUE(AssignBoardOutlinePartAttribute(assembly, w->FAttDef, asAssembly->AddComponent4(boardFile, "", 0, 0, 0)));
        TCoord x = 1000000;
        for (const Placed& p : placements) {
            const std::string partFile = PartFile(p.Part);
            const std::string comment = p.Comment.empty() ? p.Footprint : p.Comment;
            TSwPartPlacementObject placement(p.Des, p.Footprint, comment, 0, 0, 0, true);
            placement.fSwComp = asAssembly->AddComponent4(partFile, "", 0, 0, 0);
            EXPECT_TRUE(AddPartAttributeToComponent(assembly, w->FAttDef, placement)) << placement.fBoardRegion;

            auto record = std::make_shared<TPartPlacementObject>(p.Des, p.Footprint, comment, 0, 0, 0, true);
            record->fFootprint = p.Footprint;
            record->FPartConfig = p.Config;
            record->fSchParams = p.SchParams;
            // The library reference is the part's name.
            auto component = board.AddComponent(p.Des, p.Footprint, x += 100000, 1000000);
            sim::SimComponentData data = component->Data();
            data.SourceLibReference = std::filesystem::path(p.Part).stem().string();
            component->SetData(data);
            record->fComp = component;
            components.push_back(component);
            w->FPartPlacementList->Add(record);
        }
        const std::string file = SaveAs(assembly, caseFile("Board.SLDASM"));
        w->FPcbAssemblyFileName = file;
        CloseAll();
        long errors = 0, warnings = 0;
        auto reopened = app->OpenDoc6(file, swDocASSEMBLY, kSwOpenSilent, "", errors, warnings);
        EXPECT_TRUE(reopened) << errors;
        opened.push_back(reopened->GetTitle());
        return reopened;
    }

    // The document read again from its file, every document closed first.
    std::shared_ptr<IModelDoc2> Reopened(const std::string& file, int type)
    {
        CloseAll();
        long errors = 0, warnings = 0;
        auto model = app->OpenDoc6(file, type, kSwOpenSilent, "", errors, warnings);
        EXPECT_TRUE(model) << errors;
        if (model)
            opened.push_back(model->GetTitle());
        return model;
    }
    std::shared_ptr<IModelDoc2> ReopenedAssembly() { return Reopened(caseFile("Board.SLDASM"), swDocASSEMBLY); }
    bool Called(const std::string& call) const
    {
        const auto& calls = app->Runtime().Calls();
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
    // The part read again from its file.
    std::shared_ptr<IModelDoc2> ReopenedPart(const std::string& partName) { return Reopened(caseFile(partName), swDocPART); }
    // "name=value" of the configuration's properties in the part file as saved ('' the default).
    std::vector<std::string> SavedProperties(const std::string& partName, const std::string& configuration = "")
    {
        rtl::TStringList list;
        CustomPropertiesToList(GetConfigCustomPropertyManager(ReopenedPart(partName), configuration), list);
        return LinesOf(list);
    }
    std::vector<std::string> SavedConfigurations(const std::string& partName)
    {
        rtl::TStringList names;
        GetConfigurationNames(ReopenedPart(partName), names);
        return LinesOf(names);
    }
    void CloseAll()
    {
        for (const std::string& title : opened)
            app->CloseDoc(title);
        opened.clear();
    }
    // The cross-probing entries' texts.
    std::vector<std::string> Xprobes() const
    {
        std::vector<std::string> texts;
        for (int i = 0; i < w->fMessagePanelMgr->Count(); ++i) {
            const auto& entry = w->fMessagePanelMgr->GetObject(i);
            if (entry.fClass == "Xprobe" && entry.fImageIndex == 175 && entry.fProcess == "PCB:Zoom")
                texts.push_back(entry.fMessageText);
        }
        return texts;
    }
    // How often the part was saved since the call of the status bar's count given.
    int Saves(const std::string& fileName, std::size_t since = 0)
    {
        const auto& calls = client->StatusBar().Calls();
        int count = 0;
        for (std::size_t i = since; i < calls.size(); ++i)
            count += calls[i].Text == "Save : " + fileName;
        return count;
    }

    std::filesystem::path caseFolder = folder.Path();
    std::vector<std::string> opened;
    std::vector<std::shared_ptr<IPCB_Primitive>> components;  // placed on the board by this case
};

}  // namespace testsupport
