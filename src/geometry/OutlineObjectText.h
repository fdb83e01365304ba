#pragma once
// What a text element needs to size itself: the settings value with per-font scale factors, and the
// font measurements on which the sizes rest.
#include <string>

#include "platform/os/TextMetrics.h"

// The settings value holding per-font scale factors: entries "NAME=height,width" separated by "|",
// names with a blank or comma in double quotes, matched without regard to case. FORMAT documents the
// order of the two numbers; DEFAULT serves text without a font name.
inline constexpr const char* kFontDataName = "FontData";
inline constexpr const char* kDefaultFontData =
    "DEFAULT=1.25,1.1|FORMAT=H,W|ARIAL=0.75,0.75|CANDARA=1.0,1.0|TAHOMA=1.0,1.0|\"SONY SKETCH EF\"=1.1,1.2";

// The part of a settings store that text sizing reads and writes. The geometry model sits below the
// program's settings store, so the caller hands its store in (see TTextSettingsStoreOf).
class ITextSettingsStore {
public:
    virtual ~ITextSettingsStore() = default;
    virtual std::string GetStringFromRegistry(const std::string& aName) = 0;
    virtual bool SetStringInRegistry(const std::string& aName, const std::string& aValue) = 0;
};

// Adapts any store with those two operations, such as the program's settings store set to its key.
template <typename TStore>
class TTextSettingsStoreOf : public ITextSettingsStore {
public:
    explicit TTextSettingsStoreOf(TStore& store) : store_(store) {}
    std::string GetStringFromRegistry(const std::string& aName) override { return store_.GetStringFromRegistry(aName); }
    bool SetStringInRegistry(const std::string& aName, const std::string& aValue) override
    {
        return store_.SetStringInRegistry(aName, aValue);
    }

private:
    TStore& store_;
};

// The metrics of a font whose character cell is about aPixelHeight pixels high. A failure of the
// platform is shown in an error box ("Get Text Metric failed | " and the reason) and leaves metrics
// as the caller set them.
void GetFontTextMetrics(int aPixelHeight, const std::string& aFontName, TTextMetric& metrics);

// The cell height of the font at the first size (in points, from aValue, then each last cell height
// + 5, at most 11 tries) whose ascent exceeds aValue. 0 for a negative aValue: nothing is measured.
int FontHeightForAscent(int aValue, const std::string& aFontName);
