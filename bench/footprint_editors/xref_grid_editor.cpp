// The cross-reference grid editor on files and boards of growing size: showing with "Load all Data
// From Xref file" ticked (the file read twice, the board keys matched through the index, every row
// put in the grid), and OK with "Yes" (the rows gathered by key and merged into the file, which is
// rewritten). The file holds n lines, a tenth of them a second line for a key; the board has n keys,
// half of them in the file; before each save the file is put back and a third of the rows changed.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "footprint_editors/PackageNamePartNumberPartEditor.h"
#include "platform/os/sim/LinuxOs.h"
#include "platform/registry/sim/SimRegistry.h"
#include "platform/vcl/sim/RecordingResponder.h"
#include "shell_services/Settings.h"
#include "support/TempFolder.h"

namespace {

struct Setting {
    test_support::TempFolder folder{"vantrel-bench-xref-grid"};
    sim::ScopedRegistry registry;
    ScopedOsServices os{std::make_shared<sim::LinuxOs>()};
    sim::ScopedResponder responder{std::make_shared<sim::RecordingResponder>()};
    std::string file = (folder.Path() / "parts.xrf").string();
    std::string text;

    explicit Setting(int n)
    {
        InitializeSettingsStore();
        for (int i = 0; i < n; ++i) {
            text += "FP" + std::to_string(i * 2) + "=C:\\Parts\\fp" + std::to_string(i) + ".sldprt\r\n";
            if (i % 10 == 0)
                text += "fp" + std::to_string(i * 2) + "=C:\\Parts\\again" + std::to_string(i) + ".sldprt\r\n";
        }
        restore();
        SettingsStore()->SetBooleanInRegistry(xref_editor::kLoadAllSetting, true);
    }
    ~Setting() { FinalizeSettingsStore(); }
    void restore() const { std::ofstream(file, std::ios::binary) << text; }

    std::unique_ptr<TPackageNamePartNumberPartForm> editor(int n) const
    {
        auto form = std::make_unique<TPackageNamePartNumberPartForm>();
        form->ConfigureForPartXrefStandard();
        form->FReg = SettingsStore();
        form->FPartXrefLibFilename = file;
        form->fDefaultXrefFileName = (folder.Path() / "board.xrf").string();
        for (int i = 0; i < n; ++i)
            form->comboPackageName.Items().Add("fp" + std::to_string(i));
        return form;
    }
};

void BM_XrefGridEditorShowLoadAll(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    Setting setting(n);
    double rows = 0;
    for (auto _ : state) {
        auto form = setting.editor(n);
        form->FormShow();
        rows = form->vtPartDataGrid.RootNodeCount();
    }
    state.counters["rows"] = rows;
    state.SetComplexityN(n);
}

void BM_XrefGridEditorSaveWithUpdate(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    Setting setting(n);
    auto form = setting.editor(n);
    form->FormShow();
    double logged = 0;
    for (auto _ : state) {
        state.PauseTiming();
        setting.restore();
        int i = 0;
        for (TVirtualNode* row = form->vtPartDataGrid.GetFirst(); row; row = form->vtPartDataGrid.GetNext(row), ++i)
            if (i % 3 == 0)
                form->RowRecord(row)->values[1] = "changed" + std::to_string(i) + ".sldprt";
        state.ResumeTiming();
        if (!form->SaveGridToXrefFile(xref_editor::kOkSaveTitle, false))
            state.SkipWithError("the merge failed");
        logged = form->FLogList.Count();
    }
    state.counters["logged"] = logged;
    state.SetComplexityN(n);
}

BENCHMARK(BM_XrefGridEditorShowLoadAll)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_XrefGridEditorSaveWithUpdate)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
