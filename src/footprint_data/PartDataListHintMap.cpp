// ECAD hint maps: blocks of seven lines that start at a line holding "map_objects_by_name" and end
// at a line holding "END"; the block's second, third and fifth lines give package name, part number
// and part name.
#include "footprint_data/PartDataList.h"
#include "geometry/IdfStrUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/OpenDialog.h"
#include "rtl/Paths.h"
#include "rtl/Strings.h"
#include "shell_services/Utilities.h"

namespace part_data {

namespace {

constexpr int kBlockEnd = 6;  // the end line, counted from the block start

bool isBlockStart(const std::string& line)
{
    return rtl::ContainsText(line, "map_objects_by_name");
}

// A block start whose end line lies inside the file.
bool isCompleteBlock(const rtl::TStringList& lines, int start)
{
    return isBlockStart(lines[start]) && start + kBlockEnd < lines.Count();
}

bool isHintMap(const rtl::TStringList& lines)
{
    for (int n = 0; n < lines.Count(); ++n)
        if (isCompleteBlock(lines, n) && rtl::ContainsText(lines[n + kBlockEnd], "END"))
            return true;
    return false;
}

}  // namespace

std::string HintMapLineValue(std::string_view aLine)
{
    const size_t blank = aLine.find(' ');
    return StripDoubleQuotes(blank == std::string_view::npos ? aLine : aLine.substr(blank + 1));
}

void TPartDataList::addHintMapBlocks(const rtl::TStringList& lines)
{
    int n = 0;
    while (n < lines.Count()) {
        if (!isBlockStart(lines[n])) {
            ++n;
            continue;
        }
        if (!isCompleteBlock(lines, n))
            return;
        addLoaded(TPartData(HintMapLineValue(lines[n + 1]), HintMapLineValue(lines[n + 2]),
                            HintMapLineValue(lines[n + 4])));
        // The end is recognised in any case, as the validity test does; a block without one ends the scan.
        if (!rtl::ContainsText(lines[n + kBlockEnd], "END"))
            return;
        n += kBlockEnd + 1;
    }
}

bool TPartDataList::LoadCadenceEcadHintMap(std::string& HintMapFileName)
{
    TOpenDialog dialog;
    SetupOpenDialogFilter(dialog, kHintMapDialogTitle, ".map", "ecad_hint");
    if (!dialog.Execute())
        return false;
    if (!rtl::FileExists(dialog.FileName))
        return false;
    HintMapFileName = dialog.FileName;
    rtl::TStringList lines;
    lines.LoadFromFile(rtl::ToNativePath(dialog.FileName));
    if (!isHintMap(lines)) {
        MessageDlg(kNotAHintMap + dialog.FileName, mtError, MsgButton(mbOK));
        return false;
    }
    addHintMapBlocks(lines);
    return true;
}

}  // namespace part_data
