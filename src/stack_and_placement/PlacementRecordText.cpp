// Placement record: the CSV line and the display routines.
#include <algorithm>
#include <any>
#include <array>

#include "rtl/FormatSettings.h"
#include "rtl/Strings.h"
#include "shell_services/Utilities.h"
#include "stack_and_placement/PlacementRecord.h"

namespace {

// CSV items in their order.
enum CsvItem { ciDes, ciPackageName, ciComment, ciActualPart, ciX, ciY, ciRotation, ciHeight, ciTop, ciPartName,
               // The values index the items in ObjectFromCsvLine, so they must keep the order in
               // which ObjectToCsvLine writes them. ciCount stays last and equals the number of
               // items, 11.
               ciPartConfig, ciCount };

// For display only: it uses the default number format, whereas the CSV line uses the invariant
// one.
std::string shown(double value)
{
    return rtl::FloatToStr(value);
}

// Accepts True and False ignoring case, or a number where 0 is false and anything else, such as 1
// or -1, is true. Other text throws, which ObjectFromCsvLine relies on to reject the line before
// it sets a field.
bool readSide(const std::string& aText)
{
    if (rtl::SameText(aText, "True"))
        return true;
    if (rtl::SameText(aText, "False"))
        return false;
    double number = 0;
    if (!rtl::TryStrToFloat(aText, number, rtl::InvariantFormat()))
        throw rtl::EConvertError("'" + aText + "' is not a valid boolean value");
    return number != 0;
}

void addElementLines(const TBoardOutlineObjectList& aList, rtl::TStringList& aLines)
{
    for (const TOutlineObjectPtr& element : aList)
        aLines.Add(element->GetInfo());
}

}  // namespace

std::string TIdfPartPlacementObject::ObjectToCsvLine() const
{
    // Read back by PopulateFromCsvFile, so the numbers always use ".".
    const rtl::TFormatSettings& fs = rtl::InvariantFormat();
    rtl::TStringList items;
    // This order must match CsvItem. A new field belongs at the end of both, so that the existing
    // items keep their indexes.
    for (const std::string& item :
         {FDes, FPackageName, FComment, FActualPart, rtl::FloatToStr(FX, fs), rtl::FloatToStr(FY, fs),
          rtl::FloatToStr(FRotation, fs), rtl::FloatToStr(FHeight, fs), std::string(FTop ? "True" : "False"),
          FPartName, FPartConfig})
        items.Add(item);
    // CommaText quotes an item that contains commas or spaces, so a part number such as "10k, 1%"
    // comes back as one item.
    return items.CommaText();
}

// The line must hold at least the nine items up to the side; the part name and configuration are
// optional. The result is the number of known items found: 9 for the shortest line, and 11 even
// when the line has more.
int TIdfPartPlacementObject::ObjectFromCsvLine(const std::string& aCsvLine)
{
    rtl::TStringList items;
    items.SetCommaText(aCsvLine);
    const rtl::TFormatSettings& fs = rtl::InvariantFormat();
    // Everything is read before anything is set, so a bad line leaves the record as it was.
    const double x = rtl::StrToFloat(items[ciX], fs);
    const double y = rtl::StrToFloat(items[ciY], fs);
    const double rotation = rtl::StrToFloat(items[ciRotation], fs);
    const double height = rtl::StrToFloat(items[ciHeight], fs);
    const bool top = readSide(items[ciTop]);
    // Set through SetDes and not by writing FDes, because the designator index finds out about a
    // change only when it is noted, and a plain write notes nothing.
    SetDes(items[ciDes]);
    FPackageName = items[ciPackageName];
    FComment = items[ciComment];
    FActualPart = items[ciActualPart];
    FX = x;
    FY = y;
    FRotation = rotation;
    FHeight = height;
    FTop = top;
    // A line without the last two items leaves the record's own part name and configuration in
    // place instead of clearing them.
    if (items.Count() > ciPartName)
        FPartName = items[ciPartName];
    if (items.Count() > ciPartConfig)
        FPartConfig = items[ciPartConfig];
    return std::min(items.Count(), static_cast<int>(ciCount));
}

std::string TIdfPartPlacementObject::ShowFields()
{
    // This heading is separate text, so a change to the columns of DisplayObject has to be
    // repeated here by hand. DisplayObject adds the offsets and the board region after the columns
    // named here.
    return "Des | PackageName | Comment | PartFolder/PartName/PartExt | ActualPart > Config | X, Y, Rot, Hgt)| "
           "Layer | Footprint | PartConfig | ElecStr |  AutoPartStr | SubAssyIndex | SchParms";
}

std::string TIdfPartPlacementObject::DisplayObject() const
{
    const std::string offsets = "Offsets : " + shown(FXOffset) + " " + shown(FYOffset) + " " + shown(FZOffset) + " " +
                                shown(FXRot) + "  " + shown(FYRot) + "  " + shown(FZRot);
    // The size must follow the entries: a larger one would add empty columns at the end, and a
    // smaller one does not compile.
    const std::array<std::string, 15> fields = {
        FDes,
        FPackageName,
        FComment,
        FPartFolder + FPartName + FPartExt,
        FActualPart + " > " + FPartConfig,
        shown(FX) + ", " + shown(FY) + ", " + shown(FRotation) + ", " + shown(FHeight),
        TopAsString(),
        fFootprint,
        FPartConfig,
        IsElectricalAsString(),
        FAutoPart ? "Auto Part" : "Existing Part",
        rtl::IntToStr(fSubAssyIndex),
        fSchParams,
        offsets,
        fBoardRegion};
    std::string line = fields[0];
    // Starts at 1 because the first field is already in the line and takes no separator before it.
    for (std::size_t i = 1; i < fields.size(); ++i)
        line += " | " + fields[i];
    if (fHasCoordSys)
        line += " | Has Coord Sys";
    // The number in brackets is the count of outline elements. It is left out when there is no
    // outline or an empty one.
    if (FOutlineList && FOutlineList->Count() > 0)
        line += " [" + rtl::IntToStr(FOutlineList->Count()) + "]";
    return line;
}

void TIdfPartPlacementObject::DisplayObjectInList(rtl::TStringList& aList) const
{
    aList.Add(ShowFields());
    aList.Add(DisplayObject());
}

void TIdfPartPlacementObject::ReportObjectToList(rtl::TStringList& List) const
{
    // Two decimals, so values that differ by less than about 0.01 can look the same in the report.
    auto number = [](double value) { return rtl::FormatFloat("0.00", value); };
    List.Add("Designator : " + FDes);
    if (!fFootprint.empty())
        List.Add("Footprint : " + fFootprint);
    List.Add("Package Name : " + FPackageName);
    List.Add("Part Number : " + FComment);
    List.Add("IDF Type : " + IsElectricalAsString());
    List.Add("x : " + number(FX));
    List.Add("y : " + number(FY));
    List.Add("z : " + number(FZ));
    List.Add("Rotation : " + number(FRotation));
    List.Add("Layer : " + TopAsString());
    List.Add("Height : " + number(FHeight));
    List.Add("Offset : " + number(FIdfOffset));
    // Without an outline there is no box to report, so the list ends with the offset and has no xl
    // to yh lines.
    if (!FOutlineList)
        return;
    double xl = 0;
    double yl = 0;
    double xh = 0;
    double yh = 0;
    FOutlineList->GetBoundingRectangle(xl, yl, xh, yh);
    List.Add("xl : " + number(xl));
    List.Add("yl : " + number(yl));
    List.Add("xh : " + number(xh));
    List.Add("yh : " + number(yh));
}

void TIdfPartPlacementObject::DisplayPartOutline(rtl::TStringList& aList) const
{
    if (FOutlineList)
        addElementLines(*FOutlineList, aList);
}

void TIdfPartPlacementObject::DisplayBodies(rtl::TStringList& aList) const
{
    if (!fBodies)
        return;
    for (const TBoardOutlineObjectListPtr& body : *fBodies) {
        // Each body starts with its list name, so a body without elements still shows up.
        aList.Add(body->fListName);
        addElementLines(*body, aList);
    }
}

void TIdfPartPlacementObject::DisplayAssemblyData(rtl::TStringList& aList) const
{
    if (!fAssemblyData)
        return;
    for (int i = 0; i < fAssemblyData->Count(); ++i) {
        aList.Add((*fAssemblyData)[i]);
        // The pointer form of any_cast gives null instead of throwing when the entry holds
        // something else. The second test covers an entry that holds an empty pointer. In both
        // cases the name is listed without elements.
        if (const auto* elements = std::any_cast<TBoardOutlineObjectListPtr>(&fAssemblyData->Objects(i));
            elements && *elements)
            addElementLines(**elements, aList);
    }
}

void TIdfPartPlacementObject::DisplayObjectShapesToList(rtl::TStringList& aList) const
{
    // Each of the three skips data the record lacks, so the result may hold fewer sections, or
    // nothing at all, and has no marker for what is absent.
    DisplayPartOutline(aList);
    DisplayBodies(aList);
    DisplayAssemblyData(aList);
}

void TIdfPartPlacementObject::ShowObjectShapes() const
{
    rtl::TStringList lines;
    DisplayObjectShapesToList(lines);
    // The package name is passed along with the collected lines, which are built fresh on each
    // call.
    ShowDataOfferClipboard(FPackageName, lines);
}

std::string TIdfPartPlacementObject::DisplayStepModelRotations() const
{
    // Gives the angles in the general number format, while ReportAxisRotations labels each axis
    // and shows one decimal.
    return "Rot : " + shown(FXRot) + " | " + shown(FYRot) + " | " + shown(FZRot);
}

std::string TIdfPartPlacementObject::DisplayStepModelOffsets() const
{
    return "Offsets : " + shown(FXOffset) + " | " + shown(FYOffset) + " | " + shown(FZOffset);
}
