/*
 * Formats and parses the numbers and fields of IDF text. Floating point passes through rtl with
 * InvariantFormat in both directions, which keeps the user's regional settings out of the file.
 * SectionLengths builds the LengthText for a section, which decides once whether its units can be
 * converted and then renders each length through Fixed.
 */
#include <cmath>

#include "pcb_tools/idf/IdfFile.h"
#include "pcb_tools/idf/detail/IdfText.h"
#include "rtl/Exception.h"
#include "rtl/FormatSettings.h"
#include "rtl/Strings.h"

namespace idf_text {

std::string ReleaseField(const std::string& fileVersion)
{
    const std::string first = CutToCharacters(fileVersion, 1);
    // The cast matters for bytes above 127: where char is signed they would be negative and count
    // as blanks.
    if (first.empty() || static_cast<unsigned char>(first[0]) <= ' ')
        return "\"" + first + "\"";
    return first;
}

Fields::Fields(const TSearchStringList& lines, int index)
{
    if (index >= 0 && index < lines.Count())
        list_.SetCommaText(lines[index]);
}

std::string LastStatusLine(const TIdfFile& file)
{
    return file.FStatusLog.Empty() ? std::string() : file.FStatusLog[file.FStatusLog.Count() - 1];
}

std::string Fixed(double value, int precision)
{
    std::string pattern = "0";
    if (precision > 0)
        pattern += "." + std::string(static_cast<size_t>(precision), '0');
    return rtl::FormatFloat(pattern, value, rtl::InvariantFormat());
}

std::string General(double value)
{
    return rtl::FloatToStr(value, rtl::InvariantFormat());
}

double ReadNumber(std::string_view text)
{
    std::string number(text);
    // 2,54 becomes 2.54. The change is made in a copy, so the error below can quote the text as it
    // came.
    if (const size_t comma = number.find(','); comma != std::string::npos)
        number[comma] = '.';
    const double value = rtl::StrToFloat(number, rtl::InvariantFormat());
    if (!std::isfinite(value))
        throw rtl::EConvertError("'" + std::string(text) + "' is not a valid floating point value");
    return value;
}

int ReadInteger(std::string_view text)
{
    return rtl::StrToInt(text);
}

LengthText::LengthText(TUnitsType from, TUnitsType to, int precision)
    : from_(from), to_(to), precision_(precision), convert_(Convertible(from, to))
{
}

bool LengthText::Convertible(TUnitsType from, TUnitsType to)
{
    // utNONE and utTNM have words too, so they must be excluded by name; IdfHasWord rejects values
    // outside the enumeration, such as the -1 that IdfWordValue can yield.
    const auto hasFactor = [](TUnitsType u) { return u != utNONE && u != utTNM && IdfHasWord(u); };
    return hasFactor(from) && hasFactor(to);
}

std::string LengthText::operator()(double length) const
{
    return Fixed(convert_ ? ConvertUnits(length, from_, to_) : length, precision_);
}

LengthText SectionLengths(TIdfFile& file, const TSection& section, TUnitsType saveUnits, int precision)
{
    // One message covers the whole section, and the returned LengthText applies the same test, so
    // message and output agree.
    if (!LengthText::Convertible(section.FUnits, saveUnits))
        file.FErrorLog.Add(IdfWord(section.FType) + " section \"" + section.FName + "\": lengths held in " +
                           WordOr(section.FUnits, "an unknown unit") + " cannot be converted to " +
                           WordOr(saveUnits, "an unknown unit") + ", written unconverted");
    return LengthText(section.FUnits, saveUnits, precision);
}

}  // namespace idf_text
