/*
 * Implements the zip kit on libzip with one class that either reads an archive or builds one.
 * Whether reader_ is set decides which: listing and extracting then go to the open archive,
 * otherwise to the entries waiting in added_, and adding or saving is refused while it is set.
 * Building only collects names and bytes in memory; Save hands them all to libzip in one pass. The
 * waiting entries stay after Save, until CloseArchive, Open or SetFileName drops them.
 */
#include "platform/zip/libzip/LibZipKit.h"

#include <zip.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "rtl/Exception.h"
#include "rtl/Paths.h"

namespace zipkit {
namespace {

// No entry of a bundle comes near this; a larger one is refused rather than read into memory.
constexpr zip_uint64_t kMaxEntryBytes = zip_uint64_t{1} << 30;

// Serves a failed zip_open, which leaves no archive to ask for a message. The text is copied
// before zip_error_fini, which may free it.
std::string errorText(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

// Discarding closes without writing, so an exception during Save abandons the additions and leaves
// the target file as it was.
struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using ArchivePtr = std::unique_ptr<zip_t, ArchiveCloser>;

struct FileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

class LibZipKit : public TAbZipKit {
public:
    void Open(const std::string& fileName) override
    {
        CloseArchive();
        int code = 0;
        // Held in a local until the names are read too. As CloseArchive has already run, a failed
        // Open leaves nothing open.
        ArchivePtr archive(zip_open(rtl::ToNativePath(fileName).c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
        if (!archive)
            throw rtl::Exception("Cannot open the archive " + fileName + ": " + errorText(code));
        const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
        std::vector<std::string> names;
        for (zip_int64_t i = 0; i < count; ++i) {
            // An entry without a readable name still gets an empty one, so that positions in
            // names_ match libzip's entry numbers, which ExtractToMemory relies on.
            const char* name = zip_get_name(archive.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
            names.emplace_back(name ? name : "");
        }
        reader_ = std::move(archive);
        names_ = std::move(names);
        fileName_ = fileName;
    }

    std::string FileName() const override { return fileName_; }

    int Count() const override { return static_cast<int>(reader_ ? names_.size() : added_.size()); }

    std::string ItemFileName(int index) const override
    {
        checkIndex(index);
        return reader_ ? names_[static_cast<size_t>(index)] : added_[static_cast<size_t>(index)].first;
    }

    std::string ExtractToMemory(int index) override
    {
        checkIndex(index);
        // Entries of an archive being built can be read back before they are saved.
        if (!reader_)
            return added_[static_cast<size_t>(index)].second;
        std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(reader_.get(), static_cast<zip_uint64_t>(index), 0));
        if (!file)
            throw rtl::Exception("Cannot read " + names_[static_cast<size_t>(index)] + " of the archive " + fileName_ +
                                 ": " + zip_strerror(reader_.get()));
        // The stored size is not trusted: the bytes are read as they come, up to the limit.
        std::string bytes;
        char buffer[65536];
        for (;;) {
            const zip_int64_t n = zip_fread(file.get(), buffer, sizeof buffer);
            if (n < 0)
                throw rtl::Exception("Cannot read " + names_[static_cast<size_t>(index)] + " of the archive " +
                                     fileName_ + ": " + zip_file_strerror(file.get()));
            if (n == 0)
                break;
            // Tested before appending, so bytes never grows past the limit: exactly 2^30 bytes
            // pass, one more raises.
            if (bytes.size() + static_cast<zip_uint64_t>(n) > kMaxEntryBytes)
                throw rtl::Exception(names_[static_cast<size_t>(index)] + " of the archive " + fileName_ +
                                     " is too large to be read");
            bytes.append(buffer, static_cast<size_t>(n));
        }
        return bytes;
    }

    void CloseArchive() override
    {
        // The base folder is kept, so SetBaseDirectory may be called before or after SetFileName.
        reader_.reset();
        names_.clear();
        added_.clear();
        fileName_.clear();
    }

    void SetArchiveType(TAbArchiveType type) override
    {
        if (type != atZip)
            throw rtl::Exception("Only zip archives can be written");
    }

    void SetFileName(const std::string& fileName) override
    {
        CloseArchive();
        fileName_ = fileName;
    }

    void SetBaseDirectory(const std::string& folder) override { baseFolder_ = folder; }

    void AddFromMemory(const std::string& entryName, const std::string& bytes) override
    {
        if (reader_)
            throw rtl::Exception("The archive " + fileName_ + " is open for reading only");
        std::string name = entryName;
        const std::string base = baseFolder_.empty() ? "" : rtl::IncludeTrailingPathDelimiter(baseFolder_);
        // The delimiter takes part in the comparison: with base folder "data" and a slash as
        // delimiter, "data/a.txt" becomes "a.txt" but "database.txt" stays. The size test keeps a
        // name equal to the base from becoming empty.
        if (!base.empty() && name.size() > base.size() && name.compare(0, base.size(), base) == 0)
            name.erase(0, base.size());
        // Compared after the base is removed, so both spellings of a name meet in one entry. A
        // replaced entry keeps its index.
        for (auto& entry : added_)
            if (entry.first == name) {
                entry.second = bytes;
                return;
            }
        added_.emplace_back(std::move(name), bytes);
    }

    void Save() override
    {
        if (fileName_.empty() || reader_)
            throw rtl::Exception("No archive is being written");
        int code = 0;
        // Truncating starts from an empty archive, whatever the existing file holds; that file is
        // not touched before zip_close.
        ArchivePtr archive(zip_open(rtl::ToNativePath(fileName_).c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code));
        if (!archive)
            throw rtl::Exception("Cannot write the archive " + fileName_ + ": " + errorText(code));
        for (const auto& [name, bytes] : added_) {
            // libzip frees the copy once the archive is written.
            void* copy = std::malloc(bytes.empty() ? 1 : bytes.size());
            // At least one byte is requested, because malloc(0) may return null and an empty entry
            // would look like a lack of memory.
            if (!copy)
                throw std::bad_alloc();
            std::memcpy(copy, bytes.data(), bytes.size());
            // The last argument gives the copy to the source. Until that succeeds the copy is
            // freed here; afterwards the source is freed, until zip_file_add passes it to the
            // archive.
            zip_source_t* source = zip_source_buffer(archive.get(), copy, bytes.size(), 1);
            if (!source) {
                std::free(copy);
                throw rtl::Exception("Cannot add " + name + " to the archive " + fileName_);
            }
            if (zip_file_add(archive.get(), name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
                zip_source_free(source);
                throw rtl::Exception("Cannot add " + name + " to the archive " + fileName_ + ": " +
                                     zip_strerror(archive.get()));
            }
        }
        // libzip writes to a temporary file beside the target and renames it on success.
        if (zip_close(archive.get()) < 0)
            throw rtl::Exception("Cannot write the archive " + fileName_ + ": " + zip_strerror(archive.get()));
        // A successful zip_close has already freed the handle, so it must not reach zip_discard.
        // After a failed one the handle is still owned and gets discarded.
        static_cast<void>(archive.release());
    }

private:
    void checkIndex(int index) const
    {
        if (index < 0 || index >= Count())
            throw rtl::EListError("List index out of bounds (" + std::to_string(index) + ")");
    }

    // Non-null only while an archive is open for reading.
    ArchivePtr reader_;
    std::vector<std::string> names_;
    std::vector<std::pair<std::string, std::string>> added_;  // a kit's entries before Save
    std::string fileName_;
    std::string baseFolder_;
};

}  // namespace

std::unique_ptr<TAbZipKit> LibZipKitFactory::CreateZipKit() { return std::make_unique<LibZipKit>(); }
std::unique_ptr<TAbZipBrowser> LibZipKitFactory::CreateZipBrowser() { return std::make_unique<LibZipKit>(); }

}  // namespace zipkit
