#pragma once
// The entries of a part cross-reference file, with the file's readers and writers, lookups and merges.
// The list owns its entries: removing, clearing or destroying it frees them; moving an entry to
// another list means extracting it here and adding it there. A slot may be empty (no entry);
// lookups, writers and merges pass over it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "footprint_data/PartData.h"
#include "rtl/StringList.h"
#include "rtl/TextFile.h"

namespace part_data {

// Texts of the boxes the list shows.
inline constexpr const char* kFailedToDeleteXrefFile = "Failed to delete existing Xref file : ";
inline constexpr const char* kFailedToSaveXrefFile = "Failed to save Xref file : ";
inline constexpr const char* kNotAHintMap = "Not a Hint Map : ";
inline constexpr const char* kHintMapDialogTitle = "Browse to Ecad Hint Map file";
inline constexpr const char* kUpdateXrefQuestion = "File exists, do you want to Update?";

class TPartDataList {
public:
    // 0: footprint (package name) key; 1: comment (part number) key; 2: both, comma-separated lines.
    int fPartSelectionIndex = 0;
    // Merges also compare configurations.
    bool fUseConfigurations = false;
    // Loaders drop an entry whose package name and part number equal an existing entry's.
    bool fValidateInputData = false;

    // --- Entries (PartDataList.cpp) ---
    int Count() const { return static_cast<int>(items_.size()); }
    // The entry at Index, null for an empty slot; EListError outside 0..Count()-1.
    TPartData* GetPartRecord(int Index) const;
    TPartData& Add(TPartData aObj);
    void AddSlot(std::unique_ptr<TPartData> aObj);  // may be empty
    std::unique_ptr<TPartData> Extract(int Index);
    void Delete(int Index);
    void Clear() { items_.clear(); }

    // --- Lookups, letter case ignored (PartDataList.cpp) ---
    // The first entry for which Compare (aObj) holds; -1 when none.
    int GetIndex(const TPartData& aObj) const;
    bool ObjectExists(const TPartData& aObj) const { return GetIndex(aObj) != -1; }
    int GetIndexOfPackageName(std::string_view aPackageName) const;
    int GetIndexOfPartNumber(std::string_view aPartNumber) const;
    // The last entry with both keys equal.
    int GetIndexForBothOption(std::string_view aPackageName, std::string_view aPartNumber) const;
    // By mode: 1 the part number, 2 both keys, otherwise the package name.
    int GetIndexOfObject(const TPartData& aObj) const;
    // The part name of the first entry with both keys equal; empty when none.
    std::string GetPartName(std::string_view aPackageName, std::string_view aPartNumber) const;
    // Removes the first entry with both keys equal; False when none.
    bool DeleteEntry(std::string_view aPackageName, std::string_view aPartNumber);
    bool ValidListForBothOption() const;
    void AddDataToList(rtl::TStringList& List) const;
    // The entries' lines in the box that offers them for the clipboard.
    void ShowAll() const;

    // --- Merges (PartDataListMerge.cpp) ---
    // Merges aList (the editor's rows, walked from its last entry) into this list (the file's entries):
    // a row whose keys are new is appended as cdADDED; otherwise the entry found by the mode takes the
    // row's data when its part name (or, with configurations, its configuration) differs, as cdPARTNAME.
    // Indexed by key, it finds exactly the entries the linear scans would.
    void UpdateFromListForIdf(const TPartDataList& aList);
    // Each entry of aList is appended as a copy when GetIndexOfObject finds none, else copied over it.
    void UpdateFromList(const TPartDataList& aList);
    // Reinterprets a comma-separated entry for the mode: 0, the second field is the part name; 1, the
    // first is the part number and the second the part name; 2, unchanged.
    void UpdatePartDataForPartSelectionSetting(TPartData& aObj) const;

    // --- Files (PartDataListFiles.cpp) ---
    // Every line of the file appended through the name=value parser with configurations; False when
    // the file does not exist. EInOutError when it cannot be read.
    bool LoadPackageNameDataFromXrefFile(const std::string& aFileName);
    bool LoadPartNumberDataFromXrefFile(const std::string& aFileName);
    // Empties the list, then reads comma-separated lines; False when the file does not exist.
    bool LoadPartDataFromCsvFile(const std::string& aFileName);
    // False for no lines.
    bool LoadPartDataFromCsvFormattedStringList(const rtl::TStringList& aList);
    // Writes the entries in the mode's layout, replacing the file by rename, so a failure leaves the
    // old file as it was. A write-protected file shows kFailedToDeleteXrefFile, a failed write
    // kFailedToSaveXrefFile; both give False. An existing file keeps its encoding; a new one takes the
    // encoding of the file the list was read from, else UTF-8.
    bool SaveXrefDataToFile(const std::string& aFileName) const;
    // Writes every entry as a comma-separated line; False, without a box, when the file is
    // write-protected or cannot be written.
    bool PartDataSaveToFile(const std::string& aFileName) const;
    // Reads the file in the mode's layout into a list of the same mode, merges this list's entries into
    // it as UpdateFromList does and writes it with SaveXrefDataToFile.
    bool UpdateFile(const std::string& aFileName) const;
    // An existing file: asks kUpdateXrefQuestion, Yes updates it, No replaces it. Otherwise writes it.
    bool SaveOrUpdate(const std::string& aFileName) const;

    // --- ECAD hint maps (PartDataListHintMap.cpp) ---
    // Asks for a hint map and appends one entry per block (package name, part number, part name).
    // False when cancelled, when the file does not exist, or (with kNotAHintMap) when it is no hint map.
    bool LoadCadenceEcadHintMap(std::string& HintMapFileName);

private:
    // Appends unless input is validated and the keys exist already.
    void addLoaded(TPartData aObj);
    void addHintMapBlocks(const rtl::TStringList& lines);
    bool loadNameValueFile(const std::string& aFileName, bool aKeyIsPackageName);
    rtl::TStringList xrefLines() const;

    std::vector<std::unique_ptr<TPartData>> items_;
    rtl::TextEncoding fileEncoding_ = rtl::TextEncoding::Utf8;
};

// The value of a hint-map line: the text after its first blank (the whole line without one), less one
// leading and one trailing double quote, each when present.
std::string HintMapLineValue(std::string_view aLine);

}  // namespace part_data
