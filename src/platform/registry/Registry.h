#pragma once
// The current user's registry as the settings code sees it: a tree of keys below a few roots, with
// typed named values. Key and value names compare without regard to case. One accessor keeps at most
// one key open at a time; every failure of the registry itself (a stored type that does not match the
// read, access refused, the store unable to keep a change) raises ERegistryException.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rtl/Exception.h"
#include "rtl/ServiceSlot.h"

// The predefined roots, with the values the operating system gives them.
enum TRegRootKey : std::uint32_t {
    rkClassesRoot = 0x80000000u,
    rkCurrentUser = 0x80000001u,
    rkLocalMachine = 0x80000002u,
    rkUsers = 0x80000003u,
    rkCurrentConfig = 0x80000005u,
};

enum TRegDataType { rdUnknown, rdString, rdExpandString, rdInteger, rdBinary };

class ERegistryException : public rtl::Exception {
    using rtl::Exception::Exception;
};

class TRegistry {
public:
    virtual ~TRegistry() = default;

    virtual TRegRootKey RootKey() const = 0;
    // Closes the open key, as later paths are taken below the new root. A root the registry does not
    // keep raises ERegistryException and changes nothing.
    virtual void SetRootKey(TRegRootKey root) = 0;

    // A path starting with "\" is taken from the root; any other is taken below the open key (or the
    // root when none is open). False when the key is missing and may not be created.
    virtual bool OpenKey(const std::string& key, bool canCreate) = 0;
    virtual void CloseKey() = 0;
    // The open key's path below the root, without a leading "\"; empty when none is open.
    virtual std::string CurrentPath() const = 0;

    // Value operations work on the open key.
    virtual bool ValueExists(const std::string& name) = 0;
    virtual TRegDataType GetDataType(const std::string& name) = 0;  // rdUnknown when missing
    virtual int ReadInteger(const std::string& name) = 0;           // DWORD only
    virtual std::string ReadString(const std::string& name) = 0;    // string or expandable string, not expanded
    virtual std::vector<std::uint8_t> ReadBinaryData(const std::string& name) = 0;
    virtual void WriteInteger(const std::string& name, int value) = 0;
    virtual void WriteString(const std::string& name, const std::string& value) = 0;
    virtual void WriteExpandString(const std::string& name, const std::string& value) = 0;
    virtual void WriteBinaryData(const std::string& name, const std::vector<std::uint8_t>& data) = 0;
    virtual bool DeleteValue(const std::string& name) = 0;

    // Deletes the key with all it holds; the path is read as OpenKey reads it. False when it is missing.
    virtual bool DeleteKey(const std::string& key) = 0;
};

// Where new accessors come from. The program and the tests choose the registry once; code that needs
// an accessor asks CreateRegistry and never knows which registry it got.
using TRegistryFactory = std::function<std::unique_ptr<TRegistry>()>;

// The installed factory; the program chooses its registry at start, tests their own.
rtl::ServiceSlot<TRegistryFactory>& RegistryFactorySlot();
// A new accessor from the installed factory; ERegistryException when none is installed.
std::unique_ptr<TRegistry> CreateRegistry();
