/*
 * Finds the lowest free number behind a prefix and returns prefix and number as a new name. Build
 * gathers the numbers from the inherited list into fIndexes, GetNextIndex picks and records a free
 * one, and AddNext puts the full name into the inherited list, where the next Build finds it.
 * Existing names must therefore be added before the first request, with fPrefix already set.
 */
#include "shell_services/RestoreFeatureNameClass.h"

#include "platform/vcl/Dialogs.h"
#include "rtl/Strings.h"

namespace {

constexpr const char* kDefaultPrefix = "Feature_";

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The rest of a name counts as a number when all of it converts: leading blanks and a sign are allowed,
// trailing characters (blanks included) are not, and an empty rest is no number.
bool isIntegerText(const std::string& text) {
    std::size_t start = 0;
    while (start < text.size() && isBlank(text[start])) ++start;
    if (start == text.size() || isBlank(text.back())) {
        return false;
    }
    int value = 0;
    return rtl::TryStrToInt(std::string_view(text).substr(start), value);
}

}  // namespace

// Sorting is what Find in GetNextIndex relies on, and ignoring duplicates makes Count() the number
// of distinct texts.
TRestoreFeatureName::TRestoreFeatureName() {
    fIndexes.SetSorted(true);
    fIndexes.SetDuplicates(rtl::dupIgnore);
}

TRestoreFeatureName::~TRestoreFeatureName() = default;

void TRestoreFeatureName::PopulatePreExistingNamesList(const rtl::TStringList& aAllNames) {
    if (fPrefix.empty()) {
        MessageDlg("Prefix not defined, Rename feature may fail", mtInformation, MsgButtons({mbOK}));
        return;
    }
    for (int i = 0; i < aAllNames.Count(); ++i) {
        if (aAllNames[i].find(fPrefix) != std::string::npos) {
            Add(aAllNames[i]);
        }
    }
}

std::string TRestoreFeatureName::GetNextRestoredFeatureName() {
    Build();
    const int position = AddNext();
    return position >= 0 ? Get(position) : std::string();
}

void TRestoreFeatureName::Build() {
    fIndexes.Clear();
    if (fPrefix.empty()) {
        fPrefix = kDefaultPrefix;
    }
    for (int i = 0; i < Count(); ++i) {
        const std::string& name = Get(i);
        // Only a prefix at the very start counts here: "My CutOut_3" may be in the list but adds
        // no number for "CutOut_".
        if (name.compare(0, fPrefix.size(), fPrefix) == 0) {
            const std::string rest = name.substr(fPrefix.size());
            if (isIntegerText(rest)) {
                fIndexes.Add(rest);
            }
        }
    }
}

int TRestoreFeatureName::AddNext() {
    if (fIndexes.Count() == 0) {
        fIndexes.Add("1");
        return Add(fPrefix + "1");
    }
    const int index = GetNextIndex();
    return Add(fPrefix + fIndexes[index]);
}

// Among 1 to n + 1 at least one number is free when n texts are collected. "1", "2", "4" give 3;
// "1", "2" give 3 after the loop.
int TRestoreFeatureName::GetNextIndex() {
    const int n = fIndexes.Count();
    for (int i = 1; i <= n; ++i) {
        const std::string text = rtl::IntToStr(i);
        int found = 0;
        if (!fIndexes.Find(text, found)) {
            return fIndexes.Add(text);
        }
    }
    return fIndexes.Add(rtl::IntToStr(n + 1));
}
