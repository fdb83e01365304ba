// The part cross-reference file and the height file. Whatever the bytes: a key's lookup finds the first
// line a scan from the top finds; every height converts to a finite number or is refused as a bad line.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "footprint_data/HeightFile.h"
#include "footprint_data/PartXrefFile.h"
#include "fuzz/targets/FuzzTargets.h"
#include "rtl/Exception.h"
#include "rtl/FormatSettings.h"
#include "rtl/Strings.h"

namespace fuzz {

namespace {

// Splits the bytes into lines and gives them to two readers. XrefFile checks the key lookup
// against a plain scan from the top; HeightFileLines determines the units first and then converts
// the values once for each unit setting of the editor. A refused height is an accepted outcome,
// while a wrong lookup or a number that is not finite fails.
rtl::TStringList linesOf(const std::uint8_t* data, std::size_t size)
{
    rtl::TStringList lines;
    lines.SetText(std::string_view(reinterpret_cast<const char*>(data), size));
    return lines;
}

class Editor : public IHeightEditorView {
public:
    // The one answer that varies; HeightFileLines sets it before it builds each HeightFile.
    bool metric = false;
    std::vector<HeightRow> GridRows() const override { return {}; }
    bool MetricUnits() const override { return metric; }
    std::string DesignDirectory() const override { return "/fuzz"; }
    std::string PcbDocumentName() const override { return "B.PcbDoc"; }
    void SetFootprintHeight(const std::string&, double) override {}
};

}  // namespace

int XrefFile(const std::uint8_t* data, std::size_t size)
{
    const rtl::TStringList lines = linesOf(data, size);
    const PartXrefFile file(lines);
    // Keys come from the first 64 lines at most, because each key costs a scan that may run
    // through the whole list.
    for (int i = 0; i < lines.Count() && i < 64; ++i) {
        const std::string& line = lines[i];
        // The key ends at the first equals sign: "A=B=C" has the key "A", and "=x" has an empty
        // key, which is looked up as well.
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        const std::string key = line.substr(0, equals);
        int first = -1;
        // Stops at the first match. With the lines "a=1" and "A=2", both keys expect index 0, as
        // SameText ignores case.
        for (int j = 0; j < lines.Count() && first < 0; ++j) {
            const std::size_t e = lines[j].find('=');
            if (e != std::string::npos && rtl::SameText(lines[j].substr(0, e), key))
                first = j;
        }
        Require(file.IndexOfKey(key) == first, "the lookup of \"" + key + "\" finds another line than a scan");
    }
    return 0;
}

int HeightFileLines(const std::uint8_t* data, std::size_t size)
{
    rtl::TStringList lines = linesOf(data, size);
    const HeightFileUnits units = TakeHeightFileUnits(lines);
    Editor editor;
    for (bool metric : {false, true}) {
        editor.metric = metric;
        const HeightFile heights(editor);
        for (int i = 0; i < lines.Count(); ++i) {
            // The try stands inside the loop so that one refused height does not keep the later
            // lines from being converted.
            try {
                const std::string text = heights.ConvertHeightText(lines.ValueFromIndex(i), units.Mm);
                double value = 0;
                Require(rtl::TryStrToFloat(text, value, rtl::InvariantFormat()) && std::isfinite(value),
                        "a converted height is no finite number: " + text);
            } catch (const rtl::EConvertError&) {
                // A bad line, reported by the import.
            }
        }
    }
    return 0;
}

}  // namespace fuzz
