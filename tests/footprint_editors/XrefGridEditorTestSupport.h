#pragma once
// The cross-reference grid editor as its opener sets it up, with files in a temporary folder, scripted
// dialogs, the simulated OS services and a settings store of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "footprint_editors/PackageNamePartNumberPartEditor.h"
#include "platform/os/sim/LinuxOs.h"
#include "platform/registry/sim/SimRegistry.h"
#include "platform/vcl/sim/RecordingResponder.h"
#include "shell_services/Settings.h"
#include "support/TempFolder.h"

using Rows = std::vector<std::vector<std::string>>;

class XrefGridEditorTest : public ::testing::Test {
protected:
    XrefGridEditorTest() { InitializeSettingsStore(); }
    ~XrefGridEditorTest() override { FinalizeSettingsStore(); }

    std::string File(const std::string& name) const { return (temp_.Path() / name).string(); }
    void Write(const std::string& name, const std::string& bytes) const
    {
        std::filesystem::create_directories(std::filesystem::path(File(name)).parent_path());
        std::ofstream(File(name), std::ios::binary) << bytes;
    }
    std::string Read(const std::string& name) const
    {
        std::ifstream in(File(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // The editor as the preferences' "Edit" button sets it up on a board with these keys: mode 0
    // footprints, 1 comments, 2 package name and part number; the file "parts.xrf" of the folder.
    std::unique_ptr<TPackageNamePartNumberPartForm> Editor(int mode, const std::vector<std::string>& keys,
                                                           bool configs = false)
    {
        auto form = std::make_unique<TPackageNamePartNumberPartForm>(configs ? "PartXrefWithConfigsNew"
                                                                             : "PackageNamePartNumberPartForm");
        Prepare(*form, mode, keys, configs);
        return form;
    }
    // The set-up of Editor on a form made elsewhere.
    void Prepare(TPackageNamePartNumberPartForm& f, int mode, const std::vector<std::string>& keys, bool configs)
    {
        TPackageNamePartNumberPartForm* form = &f;
        form->fPartSelectionIndex = mode;
        if (mode == 2) {
            form->ConfigureForPackageNameAndPartNumberMode();
        } else {
            if (configs)
                form->ConfigureForPartXrefStandardWithConfigs();
            else
                form->ConfigureForPartXrefStandard();
            form->ConfigureForAltium(mode == 0);
        }
        form->SetCaption(std::string(mode == 1 ? "Comment" : "Footprint") + " to Part Xref file");
        form->FReg = SettingsStore();
        form->FPartExt = ".sldprt";
        form->FAssyExt = ".sldasm";
        form->FPartXrefExt = ".xrf";
        form->FHelpFilename = File("Help/SwVantrel.chm");
        form->FPartXrefLibFilename = File("parts.xrf");
        form->FRecurseDirs = true;
        form->fDefaultXrefFileName = File("board.xrf");
        form->fConnectToSw = configs;
        form->fUseConfigs = configs;
        for (const std::string& key : keys)
            form->comboPackageName.Items().Add(key);
    }

    // The grid's rows, each the texts of its three cells.
    static Rows RowsOf(const TPackageNamePartNumberPartForm& form)
    {
        Rows rows;
        for (TVirtualNode* n = form.vtPartDataGrid.GetFirst(); n; n = form.vtPartDataGrid.GetNext(n))
            rows.push_back({form.CellOf(n, 0), form.CellOf(n, 1), form.CellOf(n, 2)});
        return rows;
    }
    static TVirtualNode* Row(const TPackageNamePartNumberPartForm& form, int index)
    {
        TVirtualNode* n = form.vtPartDataGrid.GetFirst();
        for (int i = 0; n && i < index; ++i)
            n = form.vtPartDataGrid.GetNext(n);
        return n;
    }
    static void SetCell(TPackageNamePartNumberPartForm& form, int row, int column, const std::string& text)
    {
        form.RowRecord(Row(form, row))->values[static_cast<std::size_t>(column)] = text;
    }

    // Shows the editor; the script acts on it, then the button is pressed (Cancel follows when the
    // button leaves the dialog open).
    int Show(TPackageNamePartNumberPartForm& form, const std::function<void(TPackageNamePartNumberPartForm&)>& act,
             const std::string& button)
    {
        dialogs->QueueFormAnswer<TPackageNamePartNumberPartForm>(act, button);
        return form.ShowModal();
    }
    void QueueFile(const std::string& path) { dialogs->QueueAnswer(DialogAnswer{mrOk, path}); }
    // The texts of the message boxes asked so far.
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> texts;
        for (const DialogRequest& r : dialogs->Requests())
            if (r.Kind == dkMessage)
                texts.push_back(r.Text);
        return texts;
    }
    const DialogRequest* LastOf(DialogKind kind) const
    {
        const DialogRequest* last = nullptr;
        for (const DialogRequest& r : dialogs->Requests())
            if (r.Kind == kind)
                last = &r;
        return last;
    }

    test_support::TempFolder temp_{"vantrel-xref-grid"};
    sim::ScopedRegistry registry_;
    std::shared_ptr<sim::RecordingResponder> dialogs = std::make_shared<sim::RecordingResponder>();
    sim::ScopedResponder responderScope_{dialogs};
    std::shared_ptr<sim::LinuxOs> os = std::make_shared<sim::LinuxOs>();
    ScopedOsServices osScope_{os};
};
