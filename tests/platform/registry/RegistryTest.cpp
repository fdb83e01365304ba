/*
 * Checks the simulated registry from the outside, through the accessors that programs use and the
 * files it keeps. A store holds the tree of keys and values, in memory or backed by a JSON file,
 * and accessors sharing one store see each other's changes. With a file behind it, a change is
 * saved before the call returns, so tests open the same path again to see what reached the disk.
 * Files that cannot be used lead to a report and an empty store, not to an exception from opening.
 * The last tests set process-wide state, the environment and the registry factory, and put it back
 * when they end.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "platform/registry/sim/SimRegistry.h"
#include "rtl/Strings.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// A temporary folder named after this test file.
class TempFolder : public test_support::TempFolder {
public:
    TempFolder() : test_support::TempFolder("vantrel-registry") {}
};

// Binary mode keeps the bytes as given, so they can later be compared with the file's content. The
// stream is a temporary that closes at the end of the statement, so the text is on disk before the
// next step opens the file. The parent folder must already exist.
void writeFile(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// "\\k" repeated: a key path `levels` deep.
std::string keyPath(int levels) {
    // The leading backslash makes the path start at the root: keyPath(2) gives \k\k.
    std::string path;
    for (int i = 0; i < levels; ++i) path += "\\k";
    return path;
}

// The roots of a file whose current-user root holds keys `levels` deep, each named "k".
std::string nestedKeys(int levels) {
    // One level gives {"HKEY_CURRENT_USER": {"keys": {"k": {}}}}. Each level opens two braces,
    // hence the two closed per level below. The result is the value of "roots", so the caller
    // still has to close the object around it.
    std::string text = R"({"HKEY_CURRENT_USER": )";
    for (int i = 0; i < levels; ++i) text += R"({"keys": {"k": )";
    text += "{}";
    for (int i = 0; i < levels; ++i) text += "}}";
    return text + "}";
}

}  // namespace

TEST(SimRegistry, NamesIgnoreCaseAndKeepTheirFirstSpelling) {
    auto store = sim::RegistryStore::InMemory();
    sim::SimRegistry reg(store);
    ASSERT_TRUE(reg.OpenKey("\\Software\\Brenvault\\Altium", true));
    reg.WriteInteger("Count", 3);
    reg.WriteString("COUNT", "replaced");  // the same value, now a string

    // A second accessor on the same store has to find the key by its content there, not through
    // anything the first one remembers.
    sim::SimRegistry other(store);
    ASSERT_TRUE(other.OpenKey("\\SOFTWARE\\brenvault\\ALTIUM", false));
    // The path comes back as the key was first spelled, not as it was asked for here, and without
    // the leading backslash.
    EXPECT_EQ(other.CurrentPath(), "Software\\Brenvault\\Altium");
    EXPECT_EQ(other.GetDataType("count"), rdString);
    EXPECT_EQ(other.ReadString("cOuNt"), "replaced");
    // The later write used COUNT, yet the stored name must still be Count.
    EXPECT_NE(store->ToJsonText().find("\"Count\""), std::string::npos);
}

TEST(SimRegistry, OpenKeyPathsAndCreation) {
    sim::SimRegistry reg(sim::RegistryStore::InMemory());
    EXPECT_FALSE(reg.OpenKey("\\Software\\Missing", false));
    EXPECT_EQ(reg.CurrentPath(), "");
    ASSERT_TRUE(reg.OpenKey("\\Software\\A", true));
    // A relative path goes below the open key; a failed open keeps the key that was open.
    EXPECT_FALSE(reg.OpenKey("B", false));
    EXPECT_EQ(reg.CurrentPath(), "Software\\A");
    ASSERT_TRUE(reg.OpenKey("B\\\\C\\", true));
    EXPECT_EQ(reg.CurrentPath(), "Software\\A\\B\\C");
    ASSERT_TRUE(reg.OpenKey("\\Software\\A", false));
    EXPECT_EQ(reg.CurrentPath(), "Software\\A");
    reg.CloseKey();
    // With no key open, value calls throw instead of falling back on the root.
    EXPECT_THROW(reg.ValueExists("x"), ERegistryException);
    // Each root is a tree of its own.
    reg.SetRootKey(rkLocalMachine);
    EXPECT_FALSE(reg.OpenKey("\\Software\\A", false));
}

TEST(SimRegistry, TypedValuesAndMismatchedReads) {
    sim::SimRegistry reg(sim::RegistryStore::InMemory());
    ASSERT_TRUE(reg.OpenKey("\\K", true));
    reg.WriteInteger("dword", -7);
    reg.WriteString("sz", "text");
    reg.WriteExpandString("expand", "%HOME%\\x");
    reg.WriteBinaryData("bin", {1, 2, 3, 4, 5, 6, 7, 8});

    // Every name is tried with all three readers. The flags tell which reader may succeed, and the
    // others must throw.
    struct Case {
        const char* name;
        TRegDataType type;
        bool integerOk, stringOk, binaryOk;
    };
    // The expand row allows ReadString, since both text types share that reader. In the last row
    // rdUnknown means there is no such value, which is why the existence check below can be
    // derived from the type.
    const Case cases[] = {
        {"dword", rdInteger, true, false, false},
        {"sz", rdString, false, true, false},
        {"expand", rdExpandString, false, true, false},
        {"bin", rdBinary, false, false, true},
        {"missing", rdUnknown, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(reg.GetDataType(c.name), c.type);
        EXPECT_EQ(reg.ValueExists(c.name), c.type != rdUnknown);
        // Reads never convert: a number is not given as text, nor text as a number, and a missing
        // value throws instead of giving a default.
        if (c.integerOk) EXPECT_NO_THROW(reg.ReadInteger(c.name)); else EXPECT_THROW(reg.ReadInteger(c.name), ERegistryException);
        if (c.stringOk) EXPECT_NO_THROW(reg.ReadString(c.name)); else EXPECT_THROW(reg.ReadString(c.name), ERegistryException);
        if (c.binaryOk) EXPECT_NO_THROW(reg.ReadBinaryData(c.name)); else EXPECT_THROW(reg.ReadBinaryData(c.name), ERegistryException);
    }
    EXPECT_EQ(reg.ReadInteger("dword"), -7);
    EXPECT_EQ(reg.ReadString("expand"), "%HOME%\\x");  // never expanded
    EXPECT_EQ(reg.ReadBinaryData("bin"), (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    // The byte C3 opens a two-byte UTF-8 sequence, and "(" cannot continue it. Such text is
    // refused before anything is stored, as the next line checks.
    EXPECT_THROW(reg.WriteString("bad", "\xC3("), ERegistryException);
    EXPECT_FALSE(reg.ValueExists("bad"));
}

TEST(SimRegistry, DeletingValuesAndKeysWithTheirContents) {
    sim::SimRegistry reg(sim::RegistryStore::InMemory());
    // One call creates all three levels, so Mid has a key below it when it is deleted.
    ASSERT_TRUE(reg.OpenKey("\\Top\\Mid\\Leaf", true));
    reg.WriteInteger("v", 1);
    ASSERT_TRUE(reg.OpenKey("\\Top", false));
    reg.WriteInteger("keep", 2);
    EXPECT_TRUE(reg.DeleteValue("KEEP"));
    // The call above removed the value under another spelling, so nothing is left here. A missing
    // value gives false, not an exception.
    EXPECT_FALSE(reg.DeleteValue("keep"));

    EXPECT_FALSE(reg.DeleteKey("Nothing"));
    EXPECT_TRUE(reg.DeleteKey("mid"));  // relative to the open key, with all it holds
    EXPECT_FALSE(reg.OpenKey("\\Top\\Mid\\Leaf", false));
    EXPECT_FALSE(reg.OpenKey("\\Top\\Mid", false));
    EXPECT_FALSE(reg.DeleteKey("\\"));  // a root stays
}

TEST(SimRegistry, KeyDeletedByAnotherAccessorFailsCleanly) {
    auto store = sim::RegistryStore::InMemory();
    sim::SimRegistry a(store), b(store);
    ASSERT_TRUE(a.OpenKey("\\K\\Sub", true));
    ASSERT_TRUE(b.DeleteKey("\\K"));
    // Accessor a still has the deleted key open. Reading and writing must both throw, and the
    // write must not bring the key back, which the last check confirms through the other accessor.
    EXPECT_THROW(a.ValueExists("x"), ERegistryException);
    EXPECT_THROW(a.WriteInteger("x", 1), ERegistryException);
    EXPECT_FALSE(b.OpenKey("\\K\\Sub", false));
}

TEST(SimRegistry, RefusedAccessRaisesOnEveryOperation) {
    auto store = sim::RegistryStore::InMemory();
    sim::SimRegistry reg(store);
    ASSERT_TRUE(reg.OpenKey("\\K", true));
    reg.WriteInteger("v", 1);
    // The refusal belongs to the store, so it also reaches an accessor that opened its key
    // earlier.
    store->SetAccessRefused(true);
    // Wrapping the calls lets one loop expect an exception from each. Even the calls that answer a
    // missing key or value with false must throw here, so that refused access is not mistaken for
    // absence.
    const std::function<void()> operations[] = {
        [&] { reg.OpenKey("\\K", false); },   [&] { reg.OpenKey("\\New", true); },
        [&] { reg.ValueExists("v"); },        [&] { reg.ReadInteger("v"); },
        [&] { reg.WriteInteger("v", 2); },    [&] { reg.DeleteValue("v"); },
        [&] { reg.DeleteKey("\\K"); },
    };
    for (const auto& op : operations) EXPECT_THROW(op(), ERegistryException);
    store->SetAccessRefused(false);
    // The refused write, deletions and key creation must have left no trace: v still holds 1, and
    // New does not exist.
    EXPECT_EQ(reg.ReadInteger("v"), 1);
    EXPECT_FALSE(reg.OpenKey("\\New", false));
}

TEST(SimRegistry, FileKeepsEveryTypeAcrossInstances) {
    TempFolder temp;
    // The folder "sub" does not exist yet, so saving has to create it.
    const fs::path file = temp.Path() / "sub" / "registry.json";
    {
        // The block ends the life of this accessor and its store, so the reads further down can
        // come from nowhere but the file.
        sim::SimRegistry reg(sim::RegistryStore::OpenFile(file));
        ASSERT_TRUE(reg.OpenKey("\\Software\\Brenvault\\App", true));
        // The lowest 32-bit integer is written as a subtraction because 2147483648 does not fit an
        // int and so cannot simply be negated.
        reg.WriteInteger("Min", -2147483647 - 1);
        reg.WriteInteger("Max", 2147483647);
        // Two-byte UTF-8, quotes and a backslash in one text: the last two need escaping in JSON
        // and must come back unchanged.
        reg.WriteString("Text", "caf\xC3\xA9 \"quoted\" \\ back");
        reg.WriteExpandString("Path", "%APPDATA%\\x");
        reg.WriteBinaryData("Bytes", {0x00, 0xFF, 0x10});
    }
    auto store = sim::RegistryStore::OpenFile(file);
    // An empty report means that the file loaded without complaint.
    EXPECT_EQ(store->LoadReport(), "");
    sim::SimRegistry reg(store);
    ASSERT_TRUE(reg.OpenKey("\\software\\brenvault\\app", false));
    EXPECT_EQ(reg.ReadInteger("Min"), -2147483647 - 1);
    EXPECT_EQ(reg.ReadInteger("Max"), 2147483647);
    EXPECT_EQ(reg.ReadString("Text"), "caf\xC3\xA9 \"quoted\" \\ back");
    EXPECT_EQ(reg.GetDataType("Path"), rdExpandString);
    EXPECT_EQ(reg.ReadBinaryData("Bytes"), (std::vector<std::uint8_t>{0x00, 0xFF, 0x10}));
    // Only the file itself is there: the write went through a temporary file that was renamed.
    EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1);
}

TEST(SimRegistry, HandWrittenFileInTheDocumentedFormat) {
    TempFolder temp;
    const fs::path file = temp.Path() / "registry.json";
    // The number 4294967295 is the unsigned form of a 32-bit value with all bits set, so it reads
    // back as -1. Binary data is two hexadecimal digits per byte in storage order, with lower-case
    // letters accepted. The root has no "values" and Software no "keys": both may be left out.
    writeFile(file, R"({
  "format": "vantrel registry",
  "version": 1,
  "roots": {
    "HKEY_CURRENT_USER": {
      "keys": {
        "Software": {
          "values": {
            "Flag": { "type": "REG_DWORD", "data": 4294967295 },
            "Real": { "type": "REG_BINARY", "data": "000000000000f03f" }
          }
        }
      }
    }
  }
})");
    sim::SimRegistry reg(sim::RegistryStore::OpenFile(file));
    ASSERT_TRUE(reg.OpenKey("\\Software", false));
    EXPECT_EQ(reg.ReadInteger("Flag"), -1);
    EXPECT_EQ(reg.ReadBinaryData("Real"), (std::vector<std::uint8_t>{0, 0, 0, 0, 0, 0, 0xF0, 0x3F}));
}

TEST(SimRegistry, DamagedFileIsReportedAndKeptAside) {
    // Stops right after "roots", so each case adds the value of that member and the brace that
    // closes the whole object.
    const std::string header = R"({"format": "vantrel registry", "version": 1, "roots": )";
    // The reason is a part of the report that must appear, not the whole message.
    struct Case {
        const char* what;
        std::string text;
        std::string reason;
    };
    // Several cases sit just past a limit: 4294967296 is one more than a DWORD holds, and 65
    // levels are one more than the 64 allowed. The column in the long-number case follows from the
    // text before it: the header takes 54 characters and the path down to "data" another 69, so
    // the number starts at column 124. Changing the header's wording therefore changes that
    // expected text.
    const Case cases[] = {
        {"cut short", header + R"({"HKEY_CURRENT_USER": {"keys": )", "not valid JSON"},
        {"empty", "", "not valid JSON"},
        {"other JSON", R"({"hello": 1})", "not a registry file"},
        {"newer version", R"({"format": "vantrel registry", "version": 2})", "version"},
        {"unknown root", header + R"({"HKEY_NOWHERE": {}}})", "HKEY_NOWHERE"},
        {"unknown type", header + R"({"HKEY_CURRENT_USER": {"values": {"v": {"type": "REG_QWORD", "data": 1}}}}})", "REG_QWORD"},
        {"dword too big", header + R"({"HKEY_CURRENT_USER": {"values": {"v": {"type": "REG_DWORD", "data": 4294967296}}}}})", "DWORD"},
        {"bad hex", header + R"({"HKEY_CURRENT_USER": {"values": {"v": {"type": "REG_BINARY", "data": "0G"}}}}})", "hexadecimal"},
        {"keys differing in case", header + R"({"HKEY_CURRENT_USER": {"keys": {"A": {}, "a": {}}}}})", "twice"},
        // Deep enough to overflow the stack if it were parsed and copied level by level.
        {"2,500 keys deep", header + nestedKeys(2500) + "}", "its keys lie deeper than 64 keys"},
        {"65 keys deep", header + nestedKeys(65) + "}", "key 'HKEY_CURRENT_USER" + keyPath(65) + "' lies deeper"},
        // A damaged token is refused by its length, quoted short, at its line and column.
        {"number of 100,000 digits", header + R"({"HKEY_CURRENT_USER": {"values": {"v": {"type": "REG_DWORD", "data": )" +
             std::string(100000, '7') + "}}}}}", "line 1, column 124: a number of 100000 characters ('77777777777777777777777777777777...')"},
        {"text of 100,000 bytes", header + R"({"HKEY_CURRENT_USER": {"values": {"v": {"type": "REG_SZ", "data": ")" +
             std::string(100000, 'x') + "\"}}}}}", "a text of 100000 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh folder for each case keeps the name ending in .corrupt free, so no case gets a
        // numbered one.
        TempFolder temp;
        const fs::path file = temp.Path() / "registry.json";
        writeFile(file, c.text);
        std::string reported;
        // The callback has run by the time OpenFile returns, and must get the same text that the
        // store keeps as its load report.
        auto store = sim::RegistryStore::OpenFile(file, [&](const std::string& text) { reported = text; });

        EXPECT_EQ(reported, store->LoadReport());
        EXPECT_NE(reported.find(file.string()), std::string::npos) << reported;
        EXPECT_NE(reported.find(c.reason), std::string::npos) << reported;
        const fs::path aside = temp.Path() / "registry.json.corrupt";
        EXPECT_EQ(store->SetAsideFile(), aside);
        EXPECT_NE(reported.find(aside.string()), std::string::npos) << reported;
        // The damaged content must survive byte for byte under the new name, and the old name must
        // be free, so that the next save overwrites nothing.
        EXPECT_EQ(test_support::ReadFileBytes(aside), c.text);
        EXPECT_FALSE(fs::exists(file));

        // The store starts empty and saves a sound file again.
        sim::SimRegistry reg(store);
        // Opening without creation shows that nothing of the damaged file was taken over, not even
        // the parts before the damage.
        EXPECT_FALSE(reg.OpenKey("\\Software", false));
        ASSERT_TRUE(reg.OpenKey("\\Software", true));
        reg.WriteInteger("v", 1);
        EXPECT_EQ(sim::RegistryStore::OpenFile(file)->LoadReport(), "");
    }
}

TEST(SimRegistry, SecondDamagedFileDoesNotReplaceTheFirst) {
    TempFolder temp;
    const fs::path file = temp.Path() / "registry.json";
    const auto quiet = [](const std::string&) {};
    writeFile(file, "first");
    // The returned store is dropped. What matters is that opening moved the first file aside,
    // which frees its name for the second.
    sim::RegistryStore::OpenFile(file, quiet);
    writeFile(file, "second");
    auto store = sim::RegistryStore::OpenFile(file, quiet);
    // The plain name is taken by now, so a number is added instead of replacing what was kept.
    EXPECT_EQ(store->SetAsideFile(), temp.Path() / "registry.json.corrupt-2");
    EXPECT_EQ(test_support::ReadFileBytes(temp.Path() / "registry.json.corrupt"), "first");
    EXPECT_EQ(test_support::ReadFileBytes(temp.Path() / "registry.json.corrupt-2"), "second");
}

TEST(SimRegistry, PathThatIsNoRegularFileIsLeftAlone) {
    TempFolder temp;
    const fs::path folder = temp.Path() / "folder.json";
    fs::create_directory(folder);
    writeFile(folder / "inside", "keep me");
    const fs::path fifo = temp.Path() / "fifo.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The link is judged by what it leads to, so it is expected to be reported as a folder too.
    const fs::path linkToFolder = temp.Path() / "link.json";
    fs::create_directory_symlink(folder, linkToFolder);
    const struct {
        fs::path path;
        const char* kind;
    } cases[] = {{folder, "a folder"}, {fifo, "a FIFO"}, {linkToFolder, "a folder"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.string());
        std::string reported;
        // A FIFO would hold the start up for ever if it were opened.
        auto store = sim::RegistryStore::OpenFile(c.path, [&](const std::string& text) { reported = text; });
        EXPECT_NE(reported.find(c.path.string()), std::string::npos) << reported;
        EXPECT_NE(reported.find(std::string("it is ") + c.kind + ", not a regular file"), std::string::npos) << reported;
        // The content of such a path is never parsed, so the report must not speak of JSON.
        EXPECT_EQ(reported.find("JSON"), std::string::npos) << reported;
        EXPECT_TRUE(store->SetAsideFile().empty());
        sim::SimRegistry reg(store);
        // Creating a key needs a save, which cannot work here, so the call throws. The next line
        // checks that the key was not left in memory either.
        EXPECT_THROW(reg.OpenKey("\\Software", true), ERegistryException);
        EXPECT_FALSE(reg.OpenKey("\\Software", false));
    }
    EXPECT_EQ(test_support::ReadFileBytes(folder / "inside"), "keep me");
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(fs::is_symlink(linkToFolder));
    // The three entries are the folder, the FIFO and the link. Anything set aside or left over
    // from a save would change the count.
    EXPECT_EQ(std::distance(fs::directory_iterator(temp.Path()), fs::directory_iterator()), 3) << "nothing renamed";
}

TEST(SimRegistry, LinkToAFileIsReadAndWrittenThrough) {
    TempFolder temp;
    const fs::path real = temp.Path() / "real.json";
    const fs::path link = temp.Path() / "registry.json";
    {
        sim::SimRegistry reg(sim::RegistryStore::OpenFile(real));
        ASSERT_TRUE(reg.OpenKey("\\K", true));
        reg.WriteInteger("v", 1);
    }
    // A relative target is resolved from the link's own folder, where the real file lies.
    fs::create_symlink("real.json", link);
    sim::SimRegistry reg(sim::RegistryStore::OpenFile(link));
    ASSERT_TRUE(reg.OpenKey("\\K", false));
    EXPECT_EQ(reg.ReadInteger("v"), 1);
    // Saving renames a finished file into place. Done on the link's own name, that would put a
    // plain file where the link was and leave the real file at 1, so the target has to be the one
    // replaced.
    reg.WriteInteger("v", 2);
    EXPECT_TRUE(fs::is_symlink(link)) << "the link stays a link";
    sim::SimRegistry check(sim::RegistryStore::OpenFile(real));
    ASSERT_TRUE(check.OpenKey("\\K", false));
    EXPECT_EQ(check.ReadInteger("v"), 2);
}

TEST(SimRegistry, UnusablePathIsReportedAndNothingIsSaved) {
    TempFolder temp;
    // A name longer than any file system takes: it can be neither looked at nor set aside.
    const fs::path file = temp.Path() / (std::string(300, 'n') + ".json");
    std::string reported;
    // Declared ahead of the assertion because the macro puts its statement in a block of its own,
    // and the store is needed after it.
    std::shared_ptr<sim::RegistryStore> store;
    ASSERT_NO_THROW(store = sim::RegistryStore::OpenFile(file, [&](const std::string& text) { reported = text; }));
    EXPECT_NE(reported.find("cannot be looked at"), std::string::npos) << reported;
    EXPECT_EQ(reported.find(".corrupt"), std::string::npos) << reported;
    sim::SimRegistry reg(store);
    // Looking for a key still works on the empty store. Creating one throws, since it could not be
    // saved.
    EXPECT_FALSE(reg.OpenKey("\\Software", false));
    EXPECT_THROW(reg.OpenKey("\\Software", true), ERegistryException);
    EXPECT_TRUE(fs::is_empty(temp.Path()));
}

TEST(SimRegistry, NoKeyIsCreatedDeeperThanTheFileHolds) {
    TempFolder temp;
    const fs::path file = temp.Path() / "registry.json";
    sim::SimRegistry reg(sim::RegistryStore::OpenFile(file));
    // The bound matches the one for loading. A deeper key would be saved into a file that the next
    // start refuses as damaged and sets aside.
    EXPECT_THROW(reg.OpenKey(keyPath(65), true), ERegistryException);
    ASSERT_TRUE(reg.OpenKey(keyPath(64), true));
    reg.WriteInteger("v", 1);
    EXPECT_EQ(sim::RegistryStore::OpenFile(file)->LoadReport(), "");
}

TEST(SimRegistry, RootsTheFileCannotNameAreRefused) {
    sim::SimRegistry reg(sim::RegistryStore::InMemory());
    ASSERT_TRUE(reg.OpenKey("\\K", true));
    // This value is none of the five roots listed below. The call must throw before it touches the
    // current root or the open key.
    EXPECT_THROW(reg.SetRootKey(static_cast<TRegRootKey>(0x80000004u)), ERegistryException);
    EXPECT_EQ(reg.RootKey(), rkCurrentUser);
    EXPECT_EQ(reg.CurrentPath(), "K") << "the refused root changed nothing";
    for (const TRegRootKey root : {rkClassesRoot, rkCurrentUser, rkLocalMachine, rkUsers, rkCurrentConfig}) {
        EXPECT_NO_THROW(reg.SetRootKey(root));
    }
}

namespace {

// A file of `perCase` names in upper and as many in lower case: the file's byte order ("B..." before
// "a...") is the reverse of the registry's case-insensitive order. Loading and saving it once must give
// the values in that order.
double loadAndSaveNamesOfBothCases(int perCase) {
    // With perCase 2 the file lists B0, B1, a0, a1, and the registry's order is a0, a1, B0, B1.
    std::string values;
    for (const char* prefix : {"B", "a"}) {
        for (int i = 0; i < perCase; ++i) {
            if (!values.empty()) values += ',';
            values += '"' + std::string(prefix) + std::to_string(i) + R"(": {"type": "REG_DWORD", "data": )" +
                      std::to_string(i) + "}";
        }
    }
    TempFolder temp;
    const fs::path file = temp.Path() / "registry.json";
    writeFile(file, R"({"format": "vantrel registry", "version": 1, "roots": {"HKEY_CURRENT_USER": {"values": {)" +
                        values + "}}}}");
    // The time covers one load and one save, without the building of the text above.
    const auto start = std::chrono::steady_clock::now();
    auto store = sim::RegistryStore::OpenFile(file);
    sim::SimRegistry reg(store);
    EXPECT_TRUE(reg.OpenKey("\\", false));
    reg.WriteInteger("changed", 1);  // saves the whole file
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(store->LoadReport(), "");
    // The empty path stands for the root key itself.
    const sim::RegistryKeyNode* root = store->FindKey(rkCurrentUser, {});
    EXPECT_NE(root, nullptr);
    // Returns by hand because the fatal assertions of GoogleTest work only in functions that
    // return void.
    if (root == nullptr) return seconds;
    // One more than the file held, for the value "changed" written above: 601 values when perCase
    // is 300.
    EXPECT_EQ(root->Values.size(), 2u * perCase + 1);
    EXPECT_TRUE(std::is_sorted(root->Values.begin(), root->Values.end(), [](const auto& a, const auto& b) {
        return rtl::CompareText(a.first, b.first) < 0;
    }));
    // Looks up a name the file spells with a capital B. Finding its own number there shows that
    // sorting kept names and data together.
    const auto* last = root->FindValue("b" + std::to_string(perCase - 1));
    EXPECT_NE(last, nullptr);
    if (last != nullptr) {
        EXPECT_EQ(last->Dword, perCase - 1);
    }
    return seconds;
}

}  // namespace

TEST(SimRegistry, FilesLoadInTheRegistrysOrder) {
    // The time is of no interest here. The checks are made inside the helper.
    loadAndSaveNamesOfBothCases(300);
}

TEST(SimRegistry, LargeFilesLoadInOneSort) {
    const double seconds = loadAndSaveNamesOfBothCases(30000);
    // Inserting each value at its place, or writing each through a look-up of the ones before it,
    // takes a minute here.
    EXPECT_LT(seconds, 20.0) << "loading and saving take one sort and one pass";
}

TEST(SimRegistry, FilesAboveTheSizeBoundAreDamage) {
    // However it reads.
    TempFolder other;
    const fs::path huge = other.Path() / "registry.json";
    writeFile(huge, "{}");
    // Grows the file to one byte past the bound. The added part reads as zeros, so no large text
    // has to be built.
    fs::resize_file(huge, sim::kMaxRegistryFileSize + 1);
    std::string reported;
    auto refused = sim::RegistryStore::OpenFile(huge, [&](const std::string& text) { reported = text; });
    EXPECT_NE(reported.find("larger than"), std::string::npos) << reported;
    // Unlike a path that is no regular file, an oversized file counts as damaged and is moved
    // aside.
    EXPECT_FALSE(refused->SetAsideFile().empty());
}

TEST(SimRegistry, FileBelowAPlainFileIsNeverWritten) {
    TempFolder temp;
    writeFile(temp.Path() / "plain", "keep me");
    // The parent of this path is a plain file, so no folder can be created there for the save.
    sim::SimRegistry reg(sim::RegistryStore::OpenFile(temp.Path() / "plain" / "registry.json"));
    EXPECT_THROW(reg.OpenKey("\\Software", true), ERegistryException);
    EXPECT_FALSE(reg.OpenKey("\\Software", false));
    EXPECT_EQ(test_support::ReadFileBytes(temp.Path() / "plain"), "keep me");
}

TEST(SimRegistry, FailedSaveLeavesNoChangeBehind) {
    TempFolder temp;
    // The folder is missing at first, and the first save creates it.
    const fs::path folder = temp.Path() / "later";
    auto store = sim::RegistryStore::OpenFile(folder / "registry.json");
    sim::SimRegistry reg(store);
    ASSERT_TRUE(reg.OpenKey("\\K", true));
    reg.WriteInteger("v", 1);
    // Puts a plain file where the folder was, so the next save can neither find the folder nor
    // create it again.
    fs::remove_all(folder);
    writeFile(folder, "a file where the folder was");
    // Caught by hand so that the message can be checked too. FAIL leaves the test if no exception
    // comes.
    try {
        reg.WriteInteger("v", 2);
        FAIL() << "the write should have failed";
    } catch (const ERegistryException& e) {
        EXPECT_NE(std::string(e.what()).find("could not be saved"), std::string::npos) << e.what();
    }
    // The change is undone in memory when saving fails, so the store never shows what the file
    // does not hold. The same goes for the new key below.
    EXPECT_EQ(reg.ReadInteger("v"), 1);
    EXPECT_THROW(reg.OpenKey("\\Other", true), ERegistryException);
    EXPECT_FALSE(reg.OpenKey("\\Other", false));
}

TEST(SimRegistry, DefaultFileLocation) {
    // Remembers a variable when built and restores it when destroyed, even if an assertion ends
    // the test early. The optional tells an unset variable from an empty one. The value is copied
    // because a later setenv may invalidate the pointer from getenv.
    struct SavedVariable {
        const char* name;
        std::optional<std::string> value;
        explicit SavedVariable(const char* n) : name(n) {
            if (const char* v = std::getenv(n)) value = v;
        }
        ~SavedVariable() { value ? setenv(name, value->c_str(), 1) : unsetenv(name); }
    };
    SavedVariable file(sim::kRegistryFileVariable), xdg("XDG_CONFIG_HOME"), home("HOME");

    struct Case {
        const char* file;
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // The rows show the order of choice: the registry's own variable, then XDG_CONFIG_HOME, then
    // .config below HOME. In the third row an empty variable counts as unset and a relative XDG
    // path is passed over, so HOME decides.
    const Case cases[] = {
        {"/data/reg.json", "/xdg", "/home/u", "/data/reg.json"},
        {nullptr, "/xdg", "/home/u", "/xdg/vantrel/registry.json"},
        {"", "relative", "/home/u", "/home/u/.config/vantrel/registry.json"},
        {nullptr, nullptr, "/home/u", "/home/u/.config/vantrel/registry.json"},
    };
    // A null pointer removes the variable, which is not the same as setting it to empty text.
    const auto set = [](const char* name, const char* value) { value ? setenv(name, value, 1) : unsetenv(name); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        set(sim::kRegistryFileVariable, c.file);
        set("XDG_CONFIG_HOME", c.xdg);
        set("HOME", c.home);
        EXPECT_EQ(sim::DefaultRegistryFile(), fs::path(c.expected));
    }
    set(sim::kRegistryFileVariable, nullptr);
    set("XDG_CONFIG_HOME", nullptr);
    set("HOME", nullptr);
    // With none of the three set there is no place to choose, and the call throws instead of
    // guessing one.
    EXPECT_THROW(sim::DefaultRegistryFile(), ERegistryException);
}

TEST(RegistryFactory, ChosenRegistryAndScopedChoice) {
    // Starts from an empty factory, so the result does not depend on what was installed before
    // this test.
    rtl::ScopedService<TRegistryFactory> none(RegistryFactorySlot(), {});
    EXPECT_THROW(CreateRegistry(), ERegistryException);
    {
        sim::ScopedRegistry scope;
        auto a = CreateRegistry();
        ASSERT_TRUE(a->OpenKey("\\Shared", true));
        a->WriteInteger("v", 9);
        auto b = CreateRegistry();  // a second accessor on the same registry
        ASSERT_TRUE(b->OpenKey("\\Shared", false));
        EXPECT_EQ(b->ReadInteger("v"), 9);
    }
    // The end of the block takes the scoped registry away and brings the empty factory back.
    EXPECT_THROW(CreateRegistry(), ERegistryException);
}
