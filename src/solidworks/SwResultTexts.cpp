/*
 * Turns one open or save result bit into its display text by searching two fixed tables. Each
 * lookup compares the whole value with the entries, so a caller holding several bits must split
 * them first. An unmatched open value gives an empty string, an unmatched save value "Unknown
 * Error".
 */
#include "solidworks/SwResultTexts.h"

#include <utility>

namespace {

constexpr std::pair<long, const char*> kOpenErrorTexts[] = {
    {1, "Generic Error"},
    {2, "File Not Found Error"},
    {4, "Id Match Error"},
    {8, "Read Only Warn"},
    {16, "Sharing Violation Warn"},
    {32, "Drawing ANSI Update Warn"},
    {64, "Sheet Scale Update Warn"},
    {128, "Needs Regen Warn"},
    {256, "Base Part Not Loaded Warn"},
    {512, "File Already Open Warn"},
    {1024, "InvalidFileTypeError"},
    {2048, "DrawingsOnlyRapidDraftWarn"},
    {4096, "ViewOnlyRestrictions"},
    {8192, "Future Version"},
    {16384, "View Missing Referenced Config"},
    {32768, "Drawing SF Symbol Convert Warn"},
    {65536, "File With Same Title Already Open"},
};

constexpr const char* kUnknownSaveResult = "Unknown Error";

// The STEP spelling is given only where it differs.
struct SaveResultText {
    long Value;
    const char* Error;
    const char* Warning;
    // Null means that the STEP spelling equals the common one and the lookup falls back to it;
    // entry 64 sets only its error text.
    const char* StepError = nullptr;
    const char* StepWarning = nullptr;
};

constexpr SaveResultText kSaveResultTexts[] = {
    {1, "Generic Save Error", "Rebuild Error"},
    {2, "Read Only Save Error", "NeedsRebuild"},
    {4, "File Name Empty", "Rebuild Error"},
    {8, "FileName Contains At Sign", "Views Need Update"},
    {16, "File Lock Error", "Animator Feature Edits"},
    {32, "File Save - Format Not Available", "Edrawings Bad Selection", "File Save Format Not Available",
     "Edrwings Bad Selection"},
    {64, "File Save - With Rebuild Error", kUnknownSaveResult, "File Save With Rebuild Error"},
    {128, "FileSave As - Do Not Overwrite ", kUnknownSaveResult, "FileSave As Do Not Overwrite "},
    {256, "File Save As - Invalid File Extension", kUnknownSaveResult, "File Save As Invalid File Extension"},
};

}  // namespace

std::string SwOpenResultText(long value)
{
    for (const auto& [bit, text] : kOpenErrorTexts) {
        // Equality, not a bit test: 3, which is bits 1 and 2 together, matches neither entry and
        // ends in the empty result.
        if (bit == value)
            return text;
    }
    return {};
}

std::string SwSaveResultText(long value, bool isError, TSwSaveTextSpelling spelling)
{
    for (const SaveResultText& entry : kSaveResultTexts) {
        if (entry.Value != value)
            continue;
        // For 32 as an error this is "File Save Format Not Available"; for 4 it is null, so "File
        // Name Empty" is returned even with the Step spelling.
        const char* step = isError ? entry.StepError : entry.StepWarning;
        if (spelling == TSwSaveTextSpelling::Step && step)
            return step;
        return isError ? entry.Error : entry.Warning;
    }
    return kUnknownSaveResult;
}
