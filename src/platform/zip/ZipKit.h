#pragma once
// The zip archive kit: archives read and written through memory only. An entry is added from a block
// of bytes and extracted into one; nothing is ever extracted to disk, so an entry's name never reaches
// the file system.
//
// A browser opens an existing archive to list and read it; a kit also builds a new archive, which is
// written when it is saved. One implementation is installed per process; tests install their own.
#include <memory>
#include <string>

#include "rtl/ServiceSlot.h"

enum TAbArchiveType { atUnknown, atZip };

// Reading an archive. Failures (a missing file, bytes that are no zip archive, an item that cannot be
// read) raise rtl::Exception with a message naming the archive.
class TAbZipBrowser {
public:
    virtual ~TAbZipBrowser() = default;
    // Opens the archive for reading; an archive open before is closed first.
    virtual void Open(const std::string& fileName) = 0;
    virtual std::string FileName() const = 0;
    // The number of items; 0 with no archive open.
    virtual int Count() const = 0;
    // The stored name of item `index` (0 .. Count() - 1); others raise rtl::EListError.
    virtual std::string ItemFileName(int index) const = 0;
    // The item's bytes, uncompressed.
    virtual std::string ExtractToMemory(int index) = 0;
    // Forgets the archive; unsaved additions of a kit are dropped.
    virtual void CloseArchive() = 0;
};

// Writing an archive: set the type, the file name (a new, empty archive) and the base folder, add
// entries, save, close.
class TAbZipKit : public TAbZipBrowser {
public:
    virtual void SetArchiveType(TAbArchiveType type) = 0;
    // Starts a new archive to be written under the file name; nothing is written before Save.
    virtual void SetFileName(const std::string& fileName) = 0;
    // Entry names that begin with the base folder are stored relative to it.
    virtual void SetBaseDirectory(const std::string& folder) = 0;
    // Adds (or replaces) the entry under the name with the bytes.
    virtual void AddFromMemory(const std::string& entryName, const std::string& bytes) = 0;
    // Writes the archive: the file is replaced as a whole, or left as it was when writing fails.
    virtual void Save() = 0;
};

class IZipKitFactory {
public:
    virtual ~IZipKitFactory() = default;
    virtual std::unique_ptr<TAbZipKit> CreateZipKit() = 0;
    virtual std::unique_ptr<TAbZipBrowser> CreateZipBrowser() = 0;
};

// The installed kit; the program installs it at start.
rtl::ServiceSlot<std::shared_ptr<IZipKitFactory>>& ZipKitSlot();
// The installed kit; rtl::Exception when none is installed.
inline IZipKitFactory& ZipKits() { return *ZipKitSlot().Required(); }
using ScopedZipKits = rtl::ScopedServiceOf<ZipKitSlot>;
