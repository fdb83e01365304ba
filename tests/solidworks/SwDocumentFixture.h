#pragma once
// A running simulated SolidWorks with a temporary folder for files and a responder that records the
// message boxes, for the document-layer tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/vcl/sim/RecordingResponder.h"
#include "rtl/StringList.h"
#include "support/SldWorksTestSupport.h"
#include "support/TempFolder.h"

inline std::vector<std::string> LinesOf(const rtl::TStringList& strings)
{
    std::vector<std::string> lines;
    for (int i = 0; i < strings.Count(); ++i)
        lines.push_back(strings[i]);
    return lines;
}

class SwDocumentFixture : public ::testing::Test {
protected:
    // The texts of the message boxes shown so far.
    std::vector<std::string> Boxes() const
    {
        std::vector<std::string> texts;
        for (const auto& request : responder.Requests())
            texts.push_back(request.Text);
        return texts;
    }
    std::string File(const std::string& name) const { return (folder.Path() / name).string(); }
    // Saves the document under the folder's file of that name.
    void SaveAs(const std::shared_ptr<IModelDoc2>& model, const std::string& name)
    {
        long errors = 0;
        long warnings = 0;
        ASSERT_TRUE(model->Extension()->SaveAs(File(name), 0, kSwSaveSilent, errors, warnings)) << errors;
    }

    // Saves the document, closes it and opens the file again.
    std::shared_ptr<IModelDoc2> Reopen(const std::shared_ptr<IModelDoc2>& model, const std::string& name)
    {
        SaveAs(model, name);
        app->CloseDoc(model->GetTitle());
        long errors = 0;
        long warnings = 0;
        return app->OpenDoc6(File(name), model->GetType(), kSwOpenSilent, "", errors, warnings);
    }
    // Saves the document and opens its file in the other application (a fresh one).
    std::shared_ptr<IModelDoc2> SaveAndOpenIn(test_support::SimSolidWorks& other, const std::shared_ptr<IModelDoc2>& model,
                                              const std::string& name)
    {
        SaveAs(model, name);
        long errors = 0;
        long warnings = 0;
        auto opened = other.App()->OpenDoc6(File(name), model->GetType(), kSwOpenSilent, "", errors, warnings);
        EXPECT_TRUE(opened) << errors;
        return opened;
    }
    // A rectangle on the plane extruded by the depth.
    std::shared_ptr<IFeature> Plate(const std::shared_ptr<IModelDoc2>& model, const std::shared_ptr<IFeature>& plane,
                                    double depth = 0.0016)
    {
        test_support::OpenSketch(model, plane);
        test_support::DrawRectangle(model, 0, 0, 0.05, 0.03);
        return test_support::Extrude(model, {depth});
    }
    bool Called(const std::string& call) const
    {
        const auto& calls = app->Runtime().Calls();
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }

    test_support::TempFolder folder;
    test_support::SimSolidWorks sw;
    std::shared_ptr<sim::SimSldWorks> app = sw.App();
    sim::RecordingResponder responder;
    ScopedDialogResponder scopedResponder{std::shared_ptr<IDialogResponder>(&responder, [](IDialogResponder*) {})};
};
