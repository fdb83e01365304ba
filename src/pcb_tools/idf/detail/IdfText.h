#pragma once
// Numbers and words as the IDF writer and the section parser put them into text and take them back.
// Numbers are machine-read: written with "." whatever the user's separator, read with "." or ",".
#include <string>
#include <string_view>

#include "geometry/MathUtils.h"
#include "pcb_tools/idf/IdfWords.h"

class TIdfFile;
class TSection;

namespace idf_text {

// Fixed point with the given number of decimals; a value that rounds to zero carries no sign.
std::string Fixed(double value, int precision);
// The runtime layer's shortest general form ("0", "90", "0.0015").
std::string General(double value);
// The first "," counts as the decimal point. A text that is not a finite number raises
// rtl::EConvertError.
double ReadNumber(std::string_view text);
int ReadInteger(std::string_view text);

// The last field of a header line: the first character of the file version, in double quotes when it
// is a blank or missing, so that the line keeps its five fields.
std::string ReleaseField(const std::string& fileVersion);

// The fields of one preformatted line (comma-separated, in double quotes); a line outside the list
// has none.
class Fields {
public:
    Fields(const TSearchStringList& lines, int index);
    int Count() const { return list_.Count(); }
    // Field n counted from 1; empty beyond the last.
    std::string operator()(int n) const { return n >= 1 && n <= Count() ? list_[n - 1] : std::string(); }
    std::string Joined() const { return list_.CommaText(); }

private:
    rtl::TStringList list_;
};

// The last line of the file's status log, the context of most of its error and warning lines.
std::string LastStatusLine(const TIdfFile& file);

// The word of a value, or the reader's own default when the value has no word, so that a field is
// never left empty in a blank-separated line.
template <class E>
std::string WordOr(E value, const char* fallback)
{
    return IdfHasWord(value) ? IdfWord(value) : std::string(fallback);
}

// Lengths of one section as written: converted from the section's unit to the save unit, with the
// caller's decimals. A unit without a factor (utNONE, utTNM) on either side would turn every length
// into 1, so such lengths are written as they are held.
class LengthText {
public:
    LengthText(TUnitsType from, TUnitsType to, int precision);
    static bool Convertible(TUnitsType from, TUnitsType to);
    std::string operator()(double length) const;

private:
    TUnitsType from_;
    TUnitsType to_;
    int precision_;
    bool convert_;
};

// The lengths of a section; when they cannot be converted the file's error log names the section.
LengthText SectionLengths(TIdfFile& file, const TSection& section, TUnitsType saveUnits, int precision);

}  // namespace idf_text
