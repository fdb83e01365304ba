// The text forms of one outline element: the information line of listings and diagnostics, the
// pipe-separated dump, the display line, the CSV record with its reader, and the add-call line.
#include <charconv>
#include <cmath>
#include <exception>
#include <limits>
#include <string>
#include <vector>

#include "geometry/IdfStrUtils.h"
#include "geometry/MathUtils.h"
#include "geometry/Notices.h"
#include "geometry/OutlineList.h"
#include "geometry/OutlineObject.h"
#include "rtl/Exception.h"
#include "rtl/FormatSettings.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"

namespace {

// Turns one outline element into several text forms and reads one of them back. The information,
// dump and display lines are for people and round numbers to fixed decimals. The CSV writer and
// reader are a pair: they share one field order of 32 entries, and the float and quoting helpers
// keep values intact between them, so a change to one side needs the same change on the other. The
// add-call line uses the same exact number format, and the clipboard method passes the element
// through a list scaled to host units.
constexpr int kCsvFieldCount = 32;
// Metres to host internal units of 1/10000 mil.
constexpr double kMetresToHostUnits = 393700787.4015748;

const std::string kSep = " | ";

// The number of decimals decides what survives: 0.0000254 m, one mil, reads 0.000025400 here but
// 0.000 with n3.
std::string n9(double v) { return rtl::FormatFloat("0.000000000", v); }
std::string n4(double v) { return rtl::FormatFloat("0.0000", v); }
std::string n3(double v) { return rtl::FormatFloat("0.000", v); }
std::string n2(double v) { return rtl::FormatFloat("0.00", v); }

// The shortest text with "." that reads back as the same number: the general form when its fifteen
// digits are enough, else every digit needed.
std::string machineFloat(double v)
{
    const std::string general = rtl::FloatToStr(v, rtl::InvariantFormat());
    double back = 0.0;
    // Non-finite values return at once, because NaN never equals itself and would fail the
    // read-back test. For 0.1 the general form is enough; 0.1 + 0.2 comes out as 0.3, reads back
    // as a different number and goes on to the long form.
    if (!std::isfinite(v) || (rtl::TryStrToFloat(general, back, rtl::InvariantFormat()) && back == v)) {
        return general;
    }
    char buf[64];
    // Without a precision, to_chars writes the shortest digits that read back exactly, here
    // 0.30000000000000004, with "." in every locale. No double needs 64 characters in this form,
    // so the error code is not tested.
    const auto result = std::to_chars(buf, buf + sizeof buf, v);
    std::string text(buf, result.ptr);
    for (char& c : text) {
        if (c == 'e') {
            c = 'E';
        }
    }
    return text;
}

// Quoted when the reader would otherwise split or unquote it (a comma, a blank or control character,
// a double quote) or when empty; a double quote inside is doubled, as the reader expects.
std::string csvField(const std::string& text)
{
    bool quote = text.empty();
    for (const char c : text) {
        // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative,
        // compare below a blank and force quotes.
        if (c == ',' || c == '"' || static_cast<unsigned char>(c) <= ' ') {
            quote = true;
        }
    }
    if (!quote) {
        return text;
    }
    // The text a"b becomes "a""b", and an empty text becomes a pair of quotes, which keeps its
    // place in the record visible.
    std::string out = "\"";
    for (const char c : text) {
        out += c;
        if (c == '"') {
            out += '"';
        }
    }
    return out + "\"";
}

// Takes the two words in any case, then any whole number, where -1 counts as true like 1. Anything
// else throws, which makes ElementFromCsvLine give up before it changes its element.
bool csvBool(const std::string& text)
{
    if (rtl::SameText(text, "True")) {
        return true;
    }
    if (rtl::SameText(text, "False")) {
        return false;
    }
    int number = 0;
    if (rtl::TryStrToInt(text, number)) {
        return number != 0;
    }
    throw rtl::EConvertError("'" + text + "' is not a valid boolean value");
}

// A number as machineFloat writes it: "NAN", "INF" and "-INF" too, so that every record read back
// is one the writer could have made.
double csvFloat(const std::string& text)
{
    if (rtl::SameText(text, "NAN")) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    if (rtl::SameText(text, "INF") || rtl::SameText(text, "-INF")) {
        // Only the first character tells the two infinities apart, as the test above has admitted
        // no other texts.
        return text[0] == '-' ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    }
    return rtl::StrToFloat(text, rtl::InvariantFormat());
}

std::string platedText(bool plated) { return plated ? "Plated" : "Non-Plated"; }
std::string directionText(bool cw) { return cw ? "Cw" : "Counter_Cw"; }

// Other kinds give an empty text, so FormattedOutput keeps an empty field in place and the fields
// after it do not shift.
std::string holeKindText(TIdfHoleType kind)
{
    switch (kind) {
    case htIdfPin: return "Pin";
    case htIdfVia: return "Via";
    case htIdfMounting: return "Mtg";
    case htIdfTooling: return "Tooling";
    case htIdfOther: return "Other";
    default: return "";
    }
}

// Goes through machineFloat both to keep full precision and to keep "." as decimal sign; a decimal
// comma would read as one more argument.
std::string joinArguments(const std::vector<double>& values)
{
    std::string out;
    for (std::size_t i = 0; i < values.size(); ++i) {
        out += (i > 0 ? ", " : "") + machineFloat(values[i]);
    }
    return out;
}

}  // namespace

// The plating, pad and direction parts appear only when they apply, so a part's position in the
// line varies. The four closing texts are written even when empty.
std::string TOutlineObject::GetInfo() const
{
    std::string info = " : " + rtl::IntToStr(FLoopLabel) + kSep + GetElementName() + " > " + InfoByElement();
    if (FElement == etHole) {
        info += " ; " + platedText(FPlated);
    }
    if (!fPadDes.empty()) {
        info += kSep + fPadDes;
    }
    if (FElement == etArc) {
        info += kSep + directionText(FIsCw);
    }
    return info + kSep + FComment + kSep + fComponentDes + kSep + fNetName + kSep + fIdxId;
}

// The shared pieces are built for every kind and the switch picks those that mean something for
// it. A kind drawn from a centre leaves out the end points, and rounded or chamfered rectangles
// show just layer and width.
std::string TOutlineObject::InfoByElement() const
{
    const std::string points = n9(FX1) + " , " + n9(FY1) + " ; " + n9(FX2) + " , " + n9(FY2);
    const std::string centre = kSep + n9(FXC) + " , " + n9(FYC) + kSep + n9(FRad);
    const std::string angles = kSep + n2(FStartAngle) + " , " + n2(FEndAngle);
    const std::string width = kSep + fLayerName + " ; w=" + n9(fWidthOrHeight);
    switch (FElement) {
    case etLine:
        return points + kSep + fLayerName + kSep + fNetName + kSep + " l=" + n9(CalcLineLength()) + width;
    case etArc: {
        // The chord between the end points as centre, radius and angles place them.
        const double a1 = DegreesToRadians(FStartAngle);
        const double a2 = DegreesToRadians(FEndAngle);
        // This is the straight distance, not the length along the arc: radius 1 from 0 to 90
        // degrees gives 1.414213562, and a full turn gives 0.
        const double chord = DistanceXY(FXC + FRad * std::cos(a1), FYC + FRad * std::sin(a1),
                                        FXC + FRad * std::cos(a2), FYC + FRad * std::sin(a2));
        return points + centre + angles + kSep + " l=" + n9(chord) + width;
    }
    case etCircle:
    case etCircularPad:
    case etHole:
        return centre + width;
    case etOval:
    case etSlot:
        return points + centre + width;
    case etRectangle:
    case etSquare:
    case etRectangularPad:
    case etOctagonalPad:
    case etCylinder:
    case etSphere:
        return points + width;
    case etText: {
        std::string text = centre + kSep + FComment + kSep + FFontName + kSep + n9(fTextHeight) + kSep +
                           n9(fTextWidthFactor);
        if (fTextIsBold) {
            text += kSep + "Bold";
        }
        if (fTextIsItalic) {
            text += kSep + "Italic";
        }
        return text + width;
    }
    case etRoundedRectangle:
    case etChampheredRectangle:
        return width;
    }
    // Reached only by a value outside the cases. As the switch has no default, a compiler can warn
    // when a new kind is not handled.
    return "";
}

// The fields up to the direction have fixed places, the direction being empty for anything but an
// arc; holes add the plating after it.
std::string TOutlineObject::FormattedOutput() const
{
    std::string out = " : " + rtl::IntToStr(FLoopLabel) + "|" + GetElementName();
    for (const double v : {FX1, FY1, FX2, FY2, FXC, FYC, FRad, FStartAngle, FEndAngle, fWidthOrHeight, FHoleSize,
                           fTextHeight}) {
        out += "|" + n4(v);
    }
    out += "|" + FComment + "|" + FKeepoutType + "|" + holeKindText(FIdfHoleType) + "|" +
           (FElement == etArc ? directionText(FIsCw) : std::string());
    if (FElement == etHole) {
        out += "|" + platedText(FPlated);
    }
    return out;
}

// With three decimals a value such as 0.0004 shows as 0.000. An empty comment or id is left out
// altogether, and the font with its two factors appears only for text.
std::string TOutlineObject::ShowAll() const
{
    std::string out = GetElementName();
    for (const double v : {FX1, FY1, FX2, FY2, FXC, FYC}) {
        out += " " + n3(v);
    }
    out += kSep + n3(FRad) + " " + n3(FStartAngle) + " " + n3(FEndAngle);
    out += kSep + FKeepoutType + kSep + fLayerName + kSep + fNetName;
    if (!FComment.empty()) {
        out += " " + FComment;
    }
    if (!fIdxId.empty()) {
        out += " " + fIdxId;
    }
    if (FElement == etText) {
        out += kSep + FFontName + " : " + n3(fTextWidthFactor) + ", " + n3(fTextHeightFactor);
    }
    return out;
}

// The reader picks fields by index, so the order here is the record format: kind at 0, nine
// coordinates and angles at 1 to 9, loop label at 10, and so on to the component at 31. A failure
// while the fields are gathered shows a notice and returns an empty line, as the joining comes
// last.
std::string TOutlineObject::DumpToCsvLine() const
{
    std::string line;
    try {
        std::vector<std::string> fields;
        fields.reserve(kCsvFieldCount);
        fields.push_back(csvField(GetElementName()));
        for (const double v : {FX1, FY1, FX2, FY2, FXC, FYC, FRad, FStartAngle, FEndAngle}) {
            fields.push_back(machineFloat(v));
        }
        fields.push_back(rtl::IntToStr(FLoopLabel));
        for (const bool b : {FIsCw, FIsMountingHole, FIsVia, FIsKeepout}) {
            fields.push_back(BooleanText(b));
        }
        // Pointers, because a braced list of the strings themselves would copy each one.
        for (const rtl::SharedString* s : {&FKeepoutType, &FComment, &FFontName, &fLayerName, &fNetName}) {
            fields.push_back(csvField(*s));
        }
        // Holds position 20. The hole kind is not carried by the record, and the reader sets it to
        // none.
        fields.push_back("htNONE");
        fields.push_back(BooleanText(FPlated));
        for (const double v : {fWidthOrHeight, FHoleSize, fTextHeight}) {
            fields.push_back(machineFloat(v));
        }
        for (const bool b : {fIsTtFont, fTextIsBold, fTextIsItalic}) {
            fields.push_back(BooleanText(b));
        }
        fields.push_back(machineFloat(fTextWidthFactor));
        fields.push_back(machineFloat(fTextHeightFactor));
        fields.push_back(csvField(fPadDes));
        fields.push_back(csvField(fComponentDes));
        for (std::size_t i = 0; i < fields.size(); ++i) {
            line += (i > 0 ? "," : "") + fields[i];
        }
    } catch (const std::exception& e) {
        ShowNotice("exception : " + std::string(e.what()));
    }
    return line;
}

// Either the whole record is taken over or, on an exception, nothing is. Members the record does
// not carry keep this element's values, since the copy starts from it.
void TOutlineObject::ElementFromCsvLine(const std::string& aLine)
{
    rtl::TStringList fields;
    fields.SetCommaText(aLine);
    // The fixed indexes up to 31 below rely on this check. Extra fields are accepted and ignored.
    if (fields.Count() < kCsvFieldCount) {
        throw rtl::EConvertError("Element record has " + rtl::IntToStr(fields.Count()) + " fields, " +
                                 rtl::IntToStr(kCsvFieldCount) + " expected");
    }
    // Read into a copy so that a bad field leaves this element untouched.
    TOutlineObject read = *this;
    read.FElement = StringToElement(fields[0]);
    // The kind table takes any text as a line; a record names its kind.
    if (!rtl::SameText(GetElementName(read.FElement), fields[0])) {
        throw rtl::EConvertError("'" + fields[0] + "' is not an element kind");
    }
    // The order must match the writer's: entry i receives field i + 1, so field 1 goes to FX1 and
    // field 9 to FEndAngle.
    double* const geometry[] = {&read.FX1, &read.FY1, &read.FX2,  &read.FY2,        &read.FXC,
                                &read.FYC, &read.FRad, &read.FStartAngle, &read.FEndAngle};
    for (int i = 0; i < 9; ++i) {
        *geometry[i] = csvFloat(fields[i + 1]);
    }
    read.FLoopLabel = rtl::StrToInt(fields[10]);
    read.FIsCw = csvBool(fields[11]);
    read.FIsMountingHole = csvBool(fields[12]);
    read.FIsVia = csvBool(fields[13]);
    read.FIsKeepout = csvBool(fields[14]);
    read.FKeepoutType = fields[15];
    read.FComment = fields[16];
    read.FFontName = fields[17];
    read.fLayerName = fields[18];
    read.fNetName = fields[19];
    // Field 20 is not looked at, so a hole kind this element had before is cleared too.
    read.FIdfHoleType = htIdfNONE;
    // An empty field counts as plated; csvBool accepts only True, False or a whole number.
    read.FPlated = fields[21].empty() ? true : csvBool(fields[21]);
    read.fWidthOrHeight = csvFloat(fields[22]);
    read.FHoleSize = csvFloat(fields[23]);
    read.fTextHeight = csvFloat(fields[24]);
    read.fIsTtFont = csvBool(fields[25]);
    read.fTextIsBold = csvBool(fields[26]);
    read.fTextIsItalic = csvBool(fields[27]);
    read.fTextWidthFactor = csvFloat(fields[28]);
    read.fTextHeightFactor = csvFloat(fields[29]);
    read.fPadDes = fields[30];
    read.fComponentDes = fields[31];
    *this = std::move(read);
}

// Index -1 names the list "List", and 2 names it "List_2". With aSimple every kind is written as a
// line between its end points. Otherwise an element that is neither a line nor an arc and fails
// IsCircleTest leaves the caller's text in place, so the caller should clear it first.
void TOutlineObject::FormatAsAddCall(bool aSimple, int aListIndex, std::string& line) const
{
    const std::string list = aListIndex == -1 ? "List" : "List_" + rtl::IntToStr(aListIndex);
    if (aSimple || FElement == etLine) {
        line = list + ".AddLine(" + joinArguments({FX1, FY1, FX2, FY2}) + ");";
    } else if (FElement == etArc) {
        line = list + ".AddArcExt(" +
               joinArguments({FX1, FY1, FX2, FY2, FXC, FYC, FRad, FStartAngle, FEndAngle}) + ", " +
               BooleanText(FIsCw) + ");";
    } else if (IsCircleTest()) {
        line = list + ".AddCircle(" + joinArguments({FXC, FYC, FRad}) + ");";
    }
}

void TOutlineObject::CopyToClipboard() const
{
    TBoardOutlineObjectList list;
    list.SetOwnsObjects(true);
    list.AddFromRecord(*this);
    // Scaling has to come before the list is shown, so that its numbers are in host units: 0.0254
    // m, or 1000 mil, becomes 10000000.
    list.ApplyFactor(kMetresToHostUnits);
    list.ShowOutlineObjects();
}
