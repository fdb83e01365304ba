// The settings file: its JSON text alone, and the file with what happens to it when it is damaged or
// is no file at all.
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "fuzz/targets/FuzzInput.h"
#include "fuzz/targets/FuzzTargets.h"
#include "platform/registry/sim/SimRegistry.h"
#include "support/FileBytes.h"

namespace fs = std::filesystem;

namespace fuzz {

namespace {

// One folder for the whole run, emptied before every input.
const fs::path& workFolder()
{
    static const fs::path folder = [] {
        std::string pattern = (fs::temp_directory_path() / "vantrel-fuzz-registry-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        return fs::path(pattern);
    }();
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(folder, ignored)) {
        fs::remove_all(entry.path(), ignored);
    }
    return folder;
}

}  // namespace

// A text that loads is written back, and what is written loads again to the same text.
int RegistryText(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto store = sim::RegistryStore::InMemory();
    try {
        store->LoadJsonText(text);
    } catch (const ERegistryException&) {
        return 0;
    }
    const std::string written = store->ToJsonText();
    auto again = sim::RegistryStore::InMemory();
    try {
        again->LoadJsonText(written);
    } catch (const ERegistryException& e) {
        Require(false, std::string("a written registry does not load: ") + e.what());
    }
    Require(again->ToJsonText() == written, "a written registry loads to another text");
    return 0;
}

// The first byte chooses what the path names (a file, a folder, a link to a file, a FIFO); the rest
// is the file's content. Whatever it is, opening never hangs or raises, a damaged file is kept
// aside unchanged, what is no file is left alone, and a store that may save, saves a file that loads.
int RegistryFile(const std::uint8_t* data, std::size_t size)
{
    FuzzInput in(data, size);
    const int kind = in.Pick(4);
    const std::string content = in.Rest();
    const fs::path folder = workFolder();
    const fs::path file = folder / "registry.json";
    switch (kind) {
    case 0: std::ofstream(file, std::ios::binary) << content; break;
    case 1: fs::create_directory(file); break;
    case 2:
        std::ofstream(folder / "target.json", std::ios::binary) << content;
        fs::create_symlink("target.json", file);
        break;
    default: Require(::mkfifo(file.c_str(), 0600) == 0, "a FIFO could not be made"); break;
    }
    std::string reported;
    auto store = sim::RegistryStore::OpenFile(file, [&](const std::string& text) { reported = text; });
    Require(reported == store->LoadReport(), "the report differs from the one kept");
    if (kind == 1 || kind == 3) {
        Require(!reported.empty() && store->SetAsideFile().empty(), "a path that is no file was taken or moved");
        Require(kind == 1 ? fs::is_directory(file) : fs::is_fifo(file), "a path that is no file was changed");
        return 0;
    }
    if (!reported.empty()) {
        Require(!store->SetAsideFile().empty() && test_support::ReadFileBytes(store->SetAsideFile()) == content,
                "a damaged file was not kept aside as it was");
    }
    sim::SimRegistry reg(store);
    try {
        if (reg.OpenKey("\\Fuzz", true)) {
            reg.WriteInteger("Written", 1);
        }
    } catch (const ERegistryException& e) {
        Require(false, std::string("a store that may save could not: ") + e.what());
    }
    auto reopened = sim::RegistryStore::OpenFile(file, [](const std::string&) {});
    Require(reopened->LoadReport().empty(), "a saved file does not load: " + reopened->LoadReport());
    Require(kind != 2 || !reported.empty() || fs::is_symlink(file), "saving replaced the link");
    return 0;
}

}  // namespace fuzz
