// The settings store: typed reads and writes, then keys, folders, deletes and form positions.
#include "shell_services/GetRegInfoExt.h"

#include <bit>
#include <cstdint>
#include <vector>

#include "platform/vcl/Form.h"
#include "rtl/ScopeGuard.h"

namespace {

// Closes the accessor's key on every path out of an operation.
auto keyCloser(TRegistry& registry)
{
    // The guard refers to the registry, so the registry must outlive it. Callers keep the result
    // in a named local; a discarded one would close the key at once, before any work was done.
    return rtl::ScopeGuard([&registry] { registry.CloseKey(); });
}

// Reals and date-times are 8-byte binary values holding the IEEE-754 double, least significant byte first.
std::vector<std::uint8_t> doubleToBytes(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    std::vector<std::uint8_t> bytes(8);
    // Shifting fixes the byte order whatever the machine's own is: 1.0 has the bits
    // 0x3FF0000000000000 and is stored as six zero bytes, then F0, then 3F.
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<std::uint8_t>(bits >> (8 * i));
    return bytes;
}

double readDouble(TRegistry& registry, const std::string& name) {
    const std::vector<std::uint8_t> bytes = registry.ReadBinaryData(name);
    // This is the exception type ReadWithDefault catches, so a value of the wrong size ends as the
    // caller's default.
    if (bytes.size() != 8) {
        throw ERegistryException("Invalid data type for '" + name + "'");
    }
    std::uint64_t bits = 0;
    // Each byte is widened to 64 bits first, because a shift of 32 or more on a plain int is
    // undefined.
    for (int i = 0; i < 8; ++i) bits |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
    return std::bit_cast<double>(bits);
}

}  // namespace

TGetInfoFromRegistry::TGetInfoFromRegistry() : FRegistry(CreateRegistry()) {}

// Takes ownership of the accessor. Null is refused here since the other methods use FRegistry
// without checking it.
TGetInfoFromRegistry::TGetInfoFromRegistry(std::unique_ptr<TRegistry> registry) : FRegistry(std::move(registry)) {
    if (!FRegistry) {
        throw ERegistryException("The settings store needs a registry");
    }
}

TGetInfoFromRegistry::~TGetInfoFromRegistry() = default;

// A missing key or value gives the default and writes nothing; only a registry exception runs the
// repair. The closer lives inside the try block, so the key is already closed when the repair
// opens it again through WriteInCurrentKey.
template <typename T, typename Read, typename Repair>
T TGetInfoFromRegistry::ReadWithDefault(const std::string& aName, T aDefault, Read read, Repair repair) {
    try {
        FRegistry->SetRootKey(rkCurrentUser);
        const auto closer = keyCloser(*FRegistry);
        if (FRegistry->OpenKey(FRegDir, false) && FRegistry->ValueExists(aName)) {
            return read();
        }
        return aDefault;
    } catch (const ERegistryException&) {
        repair();  // a failed repair is only a False inside the store
        return aDefault;
    }
}

// Opens the key with creation allowed, so the first write to a new key works. True means that the
// key opened and no registry exception came out of the write.
template <typename Write>
bool TGetInfoFromRegistry::WriteInCurrentKey(Write write) {
    try {
        FRegistry->SetRootKey(rkCurrentUser);
        const auto closer = keyCloser(*FRegistry);
        if (!FRegistry->OpenKey(FRegDir, true)) {
            return false;
        }
        write();
        return true;
    } catch (const ERegistryException&) {
        return false;
    }
}

int TGetInfoFromRegistry::GetIntegerFromRegistryExt(const std::string& aName, int aDefault) {
    return ReadWithDefault(
        aName, aDefault, [&] { return FRegistry->ReadInteger(aName); },
        [&] { SetIntegerInRegistry(aName, aDefault); });
}

// The default of -1 doubles as "not set", so a caller cannot tell a stored -1 from a missing
// value.
int TGetInfoFromRegistry::GetIntegerFromRegistry(const std::string& aName) {
    return GetIntegerFromRegistryExt(aName, -1);
}

// An existing value wins over aDefault, which is why the result is read back. If the write fails,
// the read still falls back to aDefault.
int TGetInfoFromRegistry::GetIntegerWithCreate(const std::string& aName, int aDefault) {
    if (!EntryExists(aName)) {
        SetIntegerInRegistry(aName, aDefault);
    }
    return GetIntegerFromRegistryExt(aName, aDefault);
}

double TGetInfoFromRegistry::GetRealFromRegistryExt(const std::string& aName, double aDefault) {
    return ReadWithDefault(
        aName, aDefault, [&] { return readDouble(*FRegistry, aName); },
        [&] { SetRealInRegistry(aName, aDefault); });
}

double TGetInfoFromRegistry::GetRealFromRegistry(const std::string& aName) {
    return GetRealFromRegistryExt(aName, -1);
}

double TGetInfoFromRegistry::GetDoubleWithCreate(const std::string& aName, double aDefault) {
    if (!EntryExists(aName)) {
        SetRealInRegistry(aName, aDefault);
    }
    return GetRealFromRegistryExt(aName, aDefault);
}

// The repair is empty here: an unreadable date-time gives -1 and stays in the store as it was,
// unlike the other typed reads.
rtl::TDateTime TGetInfoFromRegistry::GetDateTimeFromRegistry(const std::string& aName) {
    return ReadWithDefault(
        aName, rtl::TDateTime(-1), [&] { return readDouble(*FRegistry, aName); }, [] {});
}

// Booleans are stored as integers; whatever is not zero reads as true, while SetBooleanInRegistry
// writes just 1 or 0.
bool TGetInfoFromRegistry::GetBooleanFromRegistryExt(const std::string& aName, bool aDefault) {
    return ReadWithDefault(
        aName, aDefault, [&] { return FRegistry->ReadInteger(aName) != 0; },
        [&] { SetBooleanInRegistry(aName, aDefault); });
}

bool TGetInfoFromRegistry::GetBooleanFromRegistry(const std::string& aName) {
    return GetBooleanFromRegistryExt(aName, false);
}

bool TGetInfoFromRegistry::GetBooleanWithCreateExt(const std::string& aName, bool aDefault) {
    if (!EntryExists(aName)) {
        SetBooleanInRegistry(aName, aDefault);
    }
    return GetBooleanFromRegistryExt(aName, aDefault);
}

bool TGetInfoFromRegistry::GetBooleanWithCreate(const std::string& aName) {
    return GetBooleanWithCreateExt(aName, false);
}

std::string TGetInfoFromRegistry::GetStringFromRegistryExt(const std::string& aName, const std::string& aDefault) {
    std::string text = ReadWithDefault(
        aName, aDefault, [&] { return FRegistry->ReadString(aName); },
        [&] { SetStringInRegistry(aName, aDefault); });
    // A stored empty text counts as not set; the stored value stays as it is.
    return text.empty() ? aDefault : text;
}

// With an empty default, a missing, an empty and an unreadable text all look the same to the
// caller.
std::string TGetInfoFromRegistry::GetStringFromRegistry(const std::string& aName) {
    return GetStringFromRegistryExt(aName, std::string());
}

bool TGetInfoFromRegistry::SetIntegerInRegistry(const std::string& aName, int aValue) {
    return WriteInCurrentKey([&] { FRegistry->WriteInteger(aName, aValue); });
}

bool TGetInfoFromRegistry::SetBooleanInRegistry(const std::string& aName, bool aValue) {
    return WriteInCurrentKey([&] { FRegistry->WriteInteger(aName, aValue ? 1 : 0); });
}

bool TGetInfoFromRegistry::SetStringInRegistry(const std::string& aName, const std::string& aValue) {
    return WriteInCurrentKey([&] { FRegistry->WriteString(aName, aValue); });
}

bool TGetInfoFromRegistry::SetRealInRegistry(const std::string& aName, double aValue) {
    return WriteInCurrentKey([&] { FRegistry->WriteBinaryData(aName, doubleToBytes(aValue)); });
}

// Date-times share the 8-byte form of reals, so a change to that form affects both kinds of stored
// value.
bool TGetInfoFromRegistry::SetDateTimeInRegistry(const std::string& aName, rtl::TDateTime aValue) {
    return SetRealInRegistry(aName, aValue);
}

// Keys, folders, deletes and form positions.

void TGetInfoFromRegistry::SetKey(const std::string& applicationKey) { FRegDir = kSettingsKeyPrefix + applicationKey; }

// The key is used as given, without the settings prefix that SetKey puts in front.
void TGetInfoFromRegistry::SetKeyAnywhere(const std::string& key) { FRegDir = key; }

// Undoes SetKey: after SetKey("Demo") the result is "Demo". A key without the prefix, as
// SetKeyAnywhere may set, comes back whole.
std::string TGetInfoFromRegistry::GetRegKey() const {
    std::string key = FRegDir;
    const std::string prefix = kSettingsKeyPrefix;
    if (const auto at = key.find(prefix); at != std::string::npos) {
        key.erase(at, prefix.size());
    }
    return key;
}

// The operation runs only once the key is open. False can mean that the key is absent, that the
// operation itself answered False, or that the registry raised an error.
template <typename Op>
bool TGetInfoFromRegistry::InExistingKey(Op op) {
    try {
        FRegistry->SetRootKey(rkCurrentUser);
        const auto closer = keyCloser(*FRegistry);
        return FRegistry->OpenKey(FRegDir, false) && op();
    } catch (const ERegistryException&) {
        return false;
    }
}

bool TGetInfoFromRegistry::EntryExists(const std::string& aName) {
    return InExistingKey([&] { return FRegistry->ValueExists(aName); });
}

bool TGetInfoFromRegistry::DeleteEntry(const std::string& aName) {
    return InExistingKey([&] { return FRegistry->DeleteValue(aName); });
}

bool TGetInfoFromRegistry::DeleteKeyEntry(const std::string& aSubKey) {
    return InExistingKey([&] { return FRegistry->DeleteKey(aSubKey); });
}

// No key is opened, so the current key plays no part and aKey is resolved from the current user's
// root.
bool TGetInfoFromRegistry::DeleteKeyAnywhereInCurrentUser(const std::string& aKey) {
    try {
        FRegistry->SetRootKey(rkCurrentUser);
        return FRegistry->DeleteKey(aKey);
    } catch (const ERegistryException&) {
        return false;
    }
}

// The other operations set the current user's root again before they work, so the root chosen here
// does not carry over to them. A key that does not open is passed over without a write.
void TGetInfoFromRegistry::CreateKeyIntWithRoot(const std::string& aKey, const std::string& aName, int aValue,
                                                TRegRootKey aRoot) {
    FRegistry->SetRootKey(aRoot);
    const auto closer = keyCloser(*FRegistry);
    if (FRegistry->OpenKey(aKey, true)) {
        FRegistry->WriteInteger(aName, aValue);
    }
}

// A folder is a sub-key of the current key for one call. A folder whose text already occurs in the
// current key (for example "Ad17") is taken as reached already, and the call works on the key itself.
template <typename Op>
auto TGetInfoFromRegistry::InFolder(const std::string& aFolder, Op op) {
    // The old key is copied before the append below and put back when the call ends, by return or
    // by exception. Without this, folders would pile up from call to call.
    const rtl::ScopeGuard restore([&dir = FRegDir, saved = FRegDir]() mutable { dir = std::move(saved); });
    if (!aFolder.empty() && FRegDir.find(aFolder) == std::string::npos) {
        FRegDir += "\\" + aFolder;
    }
    return op();
}

// A repair runs inside the operation too, so an unreadable value is rewritten in the folder and
// not in the key above it.
bool TGetInfoFromRegistry::GetBooleanInFolder(const std::string& aFolder, const std::string& aName, bool aDefault) {
    return InFolder(aFolder, [&] { return GetBooleanFromRegistryExt(aName, aDefault); });
}

std::string TGetInfoFromRegistry::GetStringInFolder(const std::string& aFolder, const std::string& aName,
                                                    const std::string& aDefault) {
    return InFolder(aFolder, [&] { return GetStringFromRegistryExt(aName, aDefault); });
}

bool TGetInfoFromRegistry::SetBooleanInFolder(const std::string& aFolder, const std::string& aName, bool aValue) {
    return InFolder(aFolder, [&] { return SetBooleanInRegistry(aName, aValue); });
}

bool TGetInfoFromRegistry::SetStringInFolder(const std::string& aFolder, const std::string& aName,
                                             const std::string& aValue) {
    return InFolder(aFolder, [&] { return SetStringInRegistry(aName, aValue); });
}

// The form's present position serves as the default, so values not yet stored leave it where it
// is. A form named "Main" reads "MainTop", "MainLeft", "MainWidth" and "MainHeight".
void TGetInfoFromRegistry::FormSettingsFromReg(TForm& aForm) {
    const std::string& name = aForm.Name();
    aForm.SetTop(GetIntegerFromRegistryExt(name + "Top", aForm.Top()));
    aForm.SetLeft(GetIntegerFromRegistryExt(name + "Left", aForm.Left()));
    aForm.SetWidth(GetIntegerFromRegistryExt(name + "Width", aForm.Width()));
    aForm.SetHeight(GetIntegerFromRegistryExt(name + "Height", aForm.Height()));
}

// The value names must match those in FormSettingsFromReg. They start with the form's name, so
// renaming a form cuts it off from its stored position.
void TGetInfoFromRegistry::FormSettingsToReg(const TForm& aForm) {
    const std::string& name = aForm.Name();
    SetIntegerInRegistry(name + "Top", aForm.Top());
    SetIntegerInRegistry(name + "Left", aForm.Left());
    SetIntegerInRegistry(name + "Width", aForm.Width());
    SetIntegerInRegistry(name + "Height", aForm.Height());
}
