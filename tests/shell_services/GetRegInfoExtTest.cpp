/*
 * Tests the typed settings store against an in-memory registry: what it writes, what it returns
 * for missing, mistyped or refused values, and when a read changes what is stored. The store under
 * test and a second raw accessor share one registry, so a test can plant a value on one side and
 * inspect it from the other. Plain reads write nothing for a missing value, the create reads write
 * the default, and several typed reads replace a value of the wrong type. The last tests cover
 * folders, deletion, other roots and form positions.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/registry/sim/SimRegistry.h"
#include "platform/vcl/Form.h"
#include "shell_services/GetRegInfoExt.h"

namespace {

// The full path that belongs to the shorter key text set in the fixture; the store puts the
// leading part in front itself.
constexpr const char* kKey = "\\Software\\Brenvault\\Altium\\Ad17\\SolidWorks";

class SettingsStoreTest : public ::testing::Test {
protected:
    // reg_ and raw_ are both built from store_, so store_ has to stay declared above them.
    SettingsStoreTest() : reg_(std::make_unique<sim::SimRegistry>(store_)) { reg_.SetKey("Altium\\Ad17\\SolidWorks"); }

    // A second accessor sets up and looks at what the store finds in the registry.
    sim::SimRegistry& Raw(const std::string& key = kKey) {
        // Opening with true creates the key when it is absent. A test that wants to prove a key
        // missing must therefore ask KeyExists before it calls Raw.
        raw_.CloseKey();
        raw_.OpenKey(key, true);
        return raw_;
    }
    bool KeyExists(const std::string& key) {
        raw_.CloseKey();
        // Opens without creating, so asking leaves the registry as it was. After a hit raw_ stays
        // on that key until the next call closes it.
        return raw_.OpenKey(key, false);
    }

    std::shared_ptr<sim::RegistryStore> store_ = sim::RegistryStore::InMemory();
    TGetInfoFromRegistry reg_;
    sim::SimRegistry raw_{store_};
};

}  // namespace

TEST_F(SettingsStoreTest, ValuesKeepTheirTypes) {
    EXPECT_TRUE(reg_.SetIntegerInRegistry("Int", -42));
    EXPECT_TRUE(reg_.SetBooleanInRegistry("True", true));
    EXPECT_TRUE(reg_.SetBooleanInRegistry("False", false));
    EXPECT_TRUE(reg_.SetStringInRegistry("Text", "clGreen"));
    EXPECT_TRUE(reg_.SetRealInRegistry("Real", 1.0));
    EXPECT_TRUE(reg_.SetDateTimeInRegistry("When", 45000.25));

    sim::SimRegistry& raw = Raw();
    EXPECT_EQ(raw.ReadInteger("Int"), -42);
    // Booleans are kept as integers, 1 or 0, so there is no stored type of their own.
    EXPECT_EQ(raw.ReadInteger("True"), 1);
    EXPECT_EQ(raw.ReadInteger("False"), 0);
    EXPECT_EQ(raw.GetDataType("Text"), rdString);
    // An IEEE-754 double, least significant byte first.
    EXPECT_EQ(raw.ReadBinaryData("Real"), (std::vector<std::uint8_t>{0, 0, 0, 0, 0, 0, 0xF0, 0x3F}));

    EXPECT_EQ(reg_.GetIntegerFromRegistryExt("Int", 0), -42);
    EXPECT_TRUE(reg_.GetBooleanFromRegistry("True"));
    // The default is the opposite of the stored value, so a read that fell back to it would be
    // noticed.
    EXPECT_FALSE(reg_.GetBooleanFromRegistryExt("False", true));
    EXPECT_EQ(reg_.GetStringFromRegistry("Text"), "clGreen");
    EXPECT_EQ(reg_.GetRealFromRegistryExt("Real", 0), 1.0);
    EXPECT_EQ(reg_.GetDateTimeFromRegistry("When"), 45000.25);
}

TEST_F(SettingsStoreTest, AnyNonZeroDwordReadsAsTrue) {
    Raw().WriteInteger("Five", 5);
    Raw().WriteInteger("Minus", -1);
    EXPECT_TRUE(reg_.GetBooleanFromRegistryExt("Five", false));
    EXPECT_TRUE(reg_.GetBooleanFromRegistryExt("Minus", false));
    EXPECT_EQ(Raw().ReadInteger("Five"), 5);  // a read leaves a sound value alone
}

TEST_F(SettingsStoreTest, MissingValuesGiveTheDefaultAndWriteNothing) {
    // Without a default from the caller, integers, reals and dates give -1, Booleans give false.
    EXPECT_EQ(reg_.GetIntegerFromRegistry("Nothing"), -1);
    EXPECT_EQ(reg_.GetIntegerFromRegistryExt("Nothing", 7), 7);
    EXPECT_EQ(reg_.GetRealFromRegistry("Nothing"), -1.0);
    EXPECT_FALSE(reg_.GetBooleanFromRegistry("Nothing"));
    EXPECT_EQ(reg_.GetStringFromRegistryExt("Nothing", "dflt"), "dflt");
    EXPECT_EQ(reg_.GetDateTimeFromRegistry("Nothing"), -1.0);
    EXPECT_FALSE(KeyExists(kKey));  // not even the key was created
    // Writing another value creates the key, so the next read gets past opening it and has to deal
    // with the missing value itself.
    reg_.SetIntegerInRegistry("Other", 1);
    EXPECT_EQ(reg_.GetIntegerFromRegistry("Nothing"), -1);
    EXPECT_FALSE(Raw().ValueExists("Nothing"));
}

TEST_F(SettingsStoreTest, WrongStoredTypeGivesTheDefaultAndIsRepaired) {
    // store plants the wrong value, readAndCheck reads it and checks the default, and repairedType
    // is what the value must have become afterwards.
    struct Case {
        const char* what;
        std::function<void(TRegistry&)> store;
        std::function<void(TGetInfoFromRegistry&)> readAndCheck;
        TRegDataType repairedType;
    };
    // Nothing is converted: the text "12" read as an integer gives the default 33, not 12. The
    // Boolean case expects an integer after repair because Booleans are stored that way. Four
    // bytes are too short for an eight-byte real, so right type and wrong length also count as a
    // mismatch.
    const Case cases[] = {
        {"string read as integer", [](TRegistry& r) { r.WriteString("V", "12"); },
         [](TGetInfoFromRegistry& s) { EXPECT_EQ(s.GetIntegerFromRegistryExt("V", 33), 33); }, rdInteger},
        {"string read as Boolean", [](TRegistry& r) { r.WriteString("V", "1"); },
         [](TGetInfoFromRegistry& s) { EXPECT_FALSE(s.GetBooleanFromRegistryExt("V", false)); }, rdInteger},
        {"dword read as text", [](TRegistry& r) { r.WriteInteger("V", 4); },
         [](TGetInfoFromRegistry& s) { EXPECT_EQ(s.GetStringFromRegistryExt("V", "d"), "d"); }, rdString},
        {"dword read as real", [](TRegistry& r) { r.WriteInteger("V", 4); },
         [](TGetInfoFromRegistry& s) { EXPECT_EQ(s.GetRealFromRegistryExt("V", 2.5), 2.5); }, rdBinary},
        {"short binary read as real", [](TRegistry& r) { r.WriteBinaryData("V", {1, 2, 3, 4}); },
         [](TGetInfoFromRegistry& s) { EXPECT_EQ(s.GetRealFromRegistryExt("V", 2.5), 2.5); }, rdBinary},
        {"binary read as integer with create", [](TRegistry& r) { r.WriteBinaryData("V", {1}); },
         [](TGetInfoFromRegistry& s) { EXPECT_EQ(s.GetIntegerWithCreate("V", 8), 8); }, rdInteger},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases use the same name, so the value left by the previous one is removed first.
        Raw().DeleteValue("V");
        c.store(Raw());
        c.readAndCheck(reg_);
        EXPECT_EQ(Raw().GetDataType("V"), c.repairedType);
    }
    // The repair holds the default itself.
    Raw().WriteString("V", "x");
    // The result is dropped on purpose; the call is made for the repair it writes.
    reg_.GetIntegerFromRegistryExt("V", 33);
    EXPECT_EQ(Raw().ReadInteger("V"), 33);
    Raw().WriteInteger("V", 1);
    reg_.GetRealFromRegistryExt("V", 2.5);
    // The second read has a different default, 0, so 2.5 can only come from the repaired value.
    EXPECT_EQ(reg_.GetRealFromRegistryExt("V", 0), 2.5);
}

TEST_F(SettingsStoreTest, DateTimeReadNeverRepairs) {
    Raw().WriteString("When", "yesterday");
    // Unlike the typed reads above, a mistyped date gives -1 and the text stays in the registry.
    EXPECT_EQ(reg_.GetDateTimeFromRegistry("When"), -1.0);
    EXPECT_EQ(Raw().ReadString("When"), "yesterday");
}

TEST_F(SettingsStoreTest, TextReads) {
    Raw().WriteString("Empty", "");
    // Stored empty text is answered with the default but counts as a sound value, so it is not
    // overwritten.
    EXPECT_EQ(reg_.GetStringFromRegistryExt("Empty", "abc"), "abc");
    EXPECT_EQ(Raw().GetDataType("Empty"), rdString);
    EXPECT_EQ(Raw().ReadString("Empty"), "");
    // The variable comes back as written; expanding it is left to the caller.
    Raw().WriteExpandString("Expand", "%APPDATA%\\Parts");
    EXPECT_EQ(reg_.GetStringFromRegistry("Expand"), "%APPDATA%\\Parts");
}

TEST_F(SettingsStoreTest, CreateOnReadWritesOnlyWhatIsMissing) {
    EXPECT_TRUE(reg_.GetBooleanWithCreateExt("Flag", true));
    EXPECT_EQ(Raw().GetDataType("Flag"), rdInteger);
    EXPECT_EQ(Raw().ReadInteger("Flag"), 1);
    EXPECT_FALSE(reg_.GetBooleanWithCreate("Off"));
    EXPECT_EQ(Raw().ReadInteger("Off"), 0);
    EXPECT_EQ(reg_.GetIntegerWithCreate("Count", 12), 12);
    EXPECT_EQ(Raw().ReadInteger("Count"), 12);
    EXPECT_EQ(reg_.GetDoubleWithCreate("Scale", 0.5), 0.5);
    // A plain read, whose own default is -1, returns 0.5 and so proves that the value was written.
    EXPECT_EQ(reg_.GetRealFromRegistry("Scale"), 0.5);

    // A stored value wins over the default and stays as it is.
    Raw().WriteInteger("Flag", 0);
    Raw().WriteInteger("Count", 3);
    // The stored 0 must win over the default true, so a stored false is not mistaken for a missing
    // value.
    EXPECT_FALSE(reg_.GetBooleanWithCreateExt("Flag", true));
    EXPECT_EQ(reg_.GetIntegerWithCreate("Count", 12), 3);
    EXPECT_EQ(Raw().ReadInteger("Count"), 3);
}

TEST_F(SettingsStoreTest, RefusedAccessFallsBackAndChangesNothing) {
    reg_.SetIntegerInRegistry("Kept", 5);
    store_->SetAccessRefused(true);
    // The stored 5 cannot be reached while access is refused, so the caller's 9 comes back.
    EXPECT_EQ(reg_.GetIntegerFromRegistryExt("Kept", 9), 9);
    EXPECT_TRUE(reg_.GetBooleanWithCreateExt("New", true));
    EXPECT_EQ(reg_.GetStringInFolder("Folder", "Name", "d"), "d");
    EXPECT_FALSE(reg_.SetIntegerInRegistry("Kept", 6));
    EXPECT_FALSE(reg_.SetStringInFolder("Folder", "Name", "x"));
    EXPECT_FALSE(reg_.EntryExists("Kept"));
    EXPECT_FALSE(reg_.DeleteEntry("Kept"));
    EXPECT_FALSE(reg_.DeleteKeyEntry("Folder"));
    EXPECT_FALSE(reg_.DeleteKeyAnywhereInCurrentUser(kKey));
    // The one operation here that reports refusal with an exception; the setters and deletes above
    // return false.
    EXPECT_THROW(reg_.CreateKeyIntWithRoot("\\Elsewhere", "V", 1, rkCurrentUser), ERegistryException);
    // The folder calls that failed must also have put the key text back.
    EXPECT_EQ(reg_.GetRegKey(), "Altium\\Ad17\\SolidWorks");
    // Access has to be restored before Raw can open the key to see what is stored.
    store_->SetAccessRefused(false);

    EXPECT_EQ(Raw().ReadInteger("Kept"), 5);
    EXPECT_FALSE(Raw().ValueExists("New"));
    EXPECT_FALSE(KeyExists(std::string(kKey) + "\\Folder"));
    EXPECT_FALSE(KeyExists("\\Elsewhere"));
}

TEST_F(SettingsStoreTest, FolderOperations) {
    struct Case {
        const char* folder;
        std::string expectedKey;
    };
    // A folder name is appended unless its text already occurs in the key. "Ad17" occurs and adds
    // nothing, while "ad17" differs in case and becomes a subkey.
    const Case cases[] = {
        {"UpdateFrom3dSettings", std::string(kKey) + "\\UpdateFrom3dSettings"},
        {"Ad17", kKey},      // already part of the key: the key itself
        {"", kKey},          // no folder
        {"ad17", std::string(kKey) + "\\ad17"},  // the test is case-sensitive
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        EXPECT_TRUE(reg_.SetStringInFolder(c.folder, "Where", c.folder));
        EXPECT_TRUE(reg_.SetBooleanInFolder(c.folder, "Flag", true));
        EXPECT_EQ(Raw(c.expectedKey).ReadString("Where"), c.folder);
        EXPECT_EQ(Raw(c.expectedKey).ReadInteger("Flag"), 1);
        // With no folder the text written is empty too, and empty text reads as the default, hence
        // the "?".
        EXPECT_EQ(reg_.GetStringInFolder(c.folder, "Where", "?"), c.folder[0] ? c.folder : "?");
        EXPECT_TRUE(reg_.GetBooleanInFolder(c.folder, "Flag", false));
        EXPECT_EQ(reg_.GetRegKey(), "Altium\\Ad17\\SolidWorks");  // restored after each call
    }
    // The folder read repairs in the folder, not in the key.
    Raw(std::string(kKey) + "\\UpdateFrom3dSettings").WriteString("Flag", "bad");
    EXPECT_FALSE(reg_.GetBooleanInFolder("UpdateFrom3dSettings", "Flag", false));
    EXPECT_EQ(Raw(std::string(kKey) + "\\UpdateFrom3dSettings").ReadInteger("Flag"), 0);
    EXPECT_EQ(Raw().ReadInteger("Flag"), 1);
}

TEST_F(SettingsStoreTest, RegKeyText) {
    struct Case {
        const char* key;
        bool anywhere;
        const char* expected;
    };
    // The last two cases go through SetKeyAnywhere, which keeps the text as given except that the
    // first standard prefix inside it is cut out with both its delimiters. That joins X and Y into
    // "\XY", while the second occurrence stays.
    const Case cases[] = {
        {"Altium\\Ad17\\SolidWorks", false, "Altium\\Ad17\\SolidWorks"},
        {"", false, ""},
        {"\\Software\\Other\\Key", true, "\\Software\\Other\\Key"},
        {"\\X\\Software\\Brenvault\\Y\\Software\\Brenvault\\Z", true, "\\XY\\Software\\Brenvault\\Z"},
    };
    for (const Case& c : cases) {
        c.anywhere ? reg_.SetKeyAnywhere(c.key) : reg_.SetKey(c.key);
        EXPECT_EQ(reg_.GetRegKey(), c.expected) << c.key;
    }
}

TEST_F(SettingsStoreTest, EntriesAndKeysAreDeleted) {
    EXPECT_FALSE(reg_.EntryExists("A"));
    EXPECT_FALSE(reg_.DeleteEntry("A"));
    EXPECT_FALSE(KeyExists(kKey));  // a delete never creates the key
    reg_.SetIntegerInRegistry("A", 1);
    // Entry names are found without regard to case.
    EXPECT_TRUE(reg_.EntryExists("a"));
    EXPECT_TRUE(reg_.DeleteEntry("A"));
    EXPECT_FALSE(reg_.EntryExists("A"));
    // Deleting what is already gone reports false, so true means that something was really
    // removed.
    EXPECT_FALSE(reg_.DeleteEntry("A"));

    reg_.SetStringInFolder("Sub", "V", "x");
    // The path is relative to the key just opened, which puts a subkey inside Sub. The delete
    // below must therefore remove a key that is not empty.
    Raw(std::string(kKey) + "\\Sub").OpenKey("Deeper", true);
    EXPECT_TRUE(reg_.DeleteKeyEntry("Sub"));
    EXPECT_FALSE(KeyExists(std::string(kKey) + "\\Sub"));
    EXPECT_FALSE(reg_.DeleteKeyEntry("Sub"));

    reg_.SetIntegerInRegistry("B", 2);
    // Takes a full path and removes the whole tree below it, including the fixture's own key, but
    // leaves the parent.
    EXPECT_TRUE(reg_.DeleteKeyAnywhereInCurrentUser("\\Software\\Brenvault\\Altium"));
    EXPECT_FALSE(KeyExists("\\Software\\Brenvault\\Altium"));
    EXPECT_TRUE(KeyExists("\\Software\\Brenvault"));
}

TEST_F(SettingsStoreTest, IntegerUnderAnotherRoot) {
    reg_.CreateKeyIntWithRoot("\\Software\\Machine", "Level", 4, rkLocalMachine);
    // The raw accessor must look under the same root to see the value.
    raw_.SetRootKey(rkLocalMachine);
    ASSERT_TRUE(raw_.OpenKey("\\Software\\Machine", false));
    EXPECT_EQ(raw_.ReadInteger("Level"), 4);
    // Switched back because KeyExists uses this accessor's current root, and the next check is
    // about the current user.
    raw_.SetRootKey(rkCurrentUser);
    EXPECT_FALSE(KeyExists("\\Software\\Machine"));
    // The store's own operations are back on the current user.
    EXPECT_TRUE(reg_.SetIntegerInRegistry("After", 1));
    EXPECT_EQ(Raw().ReadInteger("After"), 1);
}

TEST_F(SettingsStoreTest, FormPositions) {
    TForm designed("PrefsForm");
    designed.SetBounds(10, 20, 300, 200);
    // Nothing is stored yet, so the designed bounds stay and reading creates no key.
    reg_.FormSettingsFromReg(designed);
    EXPECT_EQ(designed.Left(), 10);
    EXPECT_EQ(designed.Top(), 20);
    EXPECT_EQ(designed.Width(), 300);
    EXPECT_EQ(designed.Height(), 200);
    EXPECT_FALSE(KeyExists(kKey));

    TForm moved("PrefsForm");
    moved.SetBounds(-5, 40, 640, 480);
    // Each bound is stored under the form's name followed by the bound's name, as in
    // "PrefsFormTop". Negative positions are kept.
    reg_.FormSettingsToReg(moved);
    EXPECT_EQ(Raw().ReadInteger("PrefsFormTop"), 40);
    EXPECT_EQ(Raw().ReadInteger("PrefsFormLeft"), -5);
    EXPECT_EQ(Raw().ReadInteger("PrefsFormWidth"), 640);
    EXPECT_EQ(Raw().ReadInteger("PrefsFormHeight"), 480);

    // This is another object with the same name, so it takes over the stored bounds: positions
    // belong to the name, not to the form instance.
    reg_.FormSettingsFromReg(designed);
    EXPECT_EQ(designed.Left(), -5);
    EXPECT_EQ(designed.Top(), 40);
    EXPECT_EQ(designed.Width(), 640);
    EXPECT_EQ(designed.Height(), 480);

    // One value stored alone moves only that bound.
    TForm other("OtherForm");
    other.SetBounds(1, 2, 3, 4);
    reg_.SetIntegerInRegistry("OtherFormWidth", 99);
    // Each bound is read on its own, with the form's current value as fallback: the width goes
    // from 3 to 99 and the rest stay.
    reg_.FormSettingsFromReg(other);
    EXPECT_EQ(other.Left(), 1);
    EXPECT_EQ(other.Top(), 2);
    EXPECT_EQ(other.Width(), 99);
    EXPECT_EQ(other.Height(), 4);
}
