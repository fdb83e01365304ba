#pragma once
// The settings store: typed named values below one key of the current user's registry, each read with
// a default, plus form positions. Reads never fail for registry errors: they give the default and
// repair the stored value with it. Writes and deletes answer False on a registry error. Any other
// exception passes to the caller.
#include <memory>
#include <string>

#include "platform/registry/Registry.h"
#include "rtl/DateTime.h"

class TForm;

class TGetInfoFromRegistry {
public:
    // Takes its accessor from the registry the program has chosen.
    TGetInfoFromRegistry();
    explicit TGetInfoFromRegistry(std::unique_ptr<TRegistry> registry);
    ~TGetInfoFromRegistry();
    TGetInfoFromRegistry(const TGetInfoFromRegistry&) = delete;
    TGetInfoFromRegistry& operator=(const TGetInfoFromRegistry&) = delete;

    void SetKey(const std::string& applicationKey);
    void SetKeyAnywhere(const std::string& key);
    std::string GetRegKey() const;

    int GetIntegerFromRegistryExt(const std::string& aName, int aDefault);
    int GetIntegerFromRegistry(const std::string& aName);
    int GetIntegerWithCreate(const std::string& aName, int aDefault);

    double GetRealFromRegistryExt(const std::string& aName, double aDefault);
    double GetRealFromRegistry(const std::string& aName);
    double GetDoubleWithCreate(const std::string& aName, double aDefault);
    rtl::TDateTime GetDateTimeFromRegistry(const std::string& aName);

    bool GetBooleanFromRegistryExt(const std::string& aName, bool aDefault);
    bool GetBooleanFromRegistry(const std::string& aName);
    bool GetBooleanWithCreateExt(const std::string& aName, bool aDefault);
    bool GetBooleanWithCreate(const std::string& aName);
    bool GetBooleanInFolder(const std::string& aFolder, const std::string& aName, bool aDefault);

    std::string GetStringFromRegistryExt(const std::string& aName, const std::string& aDefault);
    std::string GetStringFromRegistry(const std::string& aName);
    std::string GetStringInFolder(const std::string& aFolder, const std::string& aName, const std::string& aDefault);

    bool SetIntegerInRegistry(const std::string& aName, int aValue);
    bool SetBooleanInRegistry(const std::string& aName, bool aValue);
    bool SetStringInRegistry(const std::string& aName, const std::string& aValue);
    bool SetRealInRegistry(const std::string& aName, double aValue);
    bool SetDateTimeInRegistry(const std::string& aName, rtl::TDateTime aValue);
    bool SetBooleanInFolder(const std::string& aFolder, const std::string& aName, bool aValue);
    bool SetStringInFolder(const std::string& aFolder, const std::string& aName, const std::string& aValue);

    bool EntryExists(const std::string& aName);
    bool DeleteEntry(const std::string& aName);
    bool DeleteKeyEntry(const std::string& aSubKey);
    bool DeleteKeyAnywhereInCurrentUser(const std::string& aKey);
    // Registry errors pass to the caller here.
    void CreateKeyIntWithRoot(const std::string& aKey, const std::string& aName, int aValue, TRegRootKey aRoot);

    void FormSettingsFromReg(TForm& aForm);
    void FormSettingsToReg(const TForm& aForm);

private:
    template <typename T, typename Read, typename Repair>
    T ReadWithDefault(const std::string& aName, T aDefault, Read read, Repair repair);
    template <typename Write>
    bool WriteInCurrentKey(Write write);
    template <typename Op>
    bool InExistingKey(Op op);
    template <typename Op>
    auto InFolder(const std::string& aFolder, Op op);

    std::string FRegDir;
    std::unique_ptr<TRegistry> FRegistry;
};

// Every setting of the system lives below this key of the current user, followed by the application key.
inline constexpr const char* kSettingsKeyPrefix = "\\Software\\Brenvault\\";
