// The IDF reader. The bytes before the first NUL byte are the board text, the bytes after it the
// library text (none: an empty library). What loads is written as version 3 in the board's unit and
// read again: a board that loaded with its header must load again from the text written for it.
// Whatever loads is also summarised as contents lists and read into a placement list with the
// outlines of its library: every placement is listed whole under "Components", in order.
#include <any>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz/targets/FuzzTargets.h"
#include "pcb_tools/idf/IdfFile.h"
#include "pcb_tools/idf/IdfWords.h"
#include "rtl/StringList.h"
#include "stack_and_placement/PlacementList.h"

namespace fuzz {

int IdfReader(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const size_t cut = bytes.find('\0');
    rtl::TStringList board;
    rtl::TStringList library;
    board.SetText(bytes.substr(0, cut));
    if (cut != std::string_view::npos) {
        library.SetText(bytes.substr(cut + 1));
    }

    TIdfFile first;
    if (!first.LoadFiles(board, library)) {
        return 0;
    }
    const TUnitsType units = IdfWordValue<TUnitsType>(first.FIdfBoardUnits) == utTHOU ? utTHOU : utMM;
    rtl::TStringList writtenBoard;
    rtl::TStringList writtenLibrary;
    first.SaveIdfToLists(3, units, 6, writtenBoard, writtenLibrary);

    TIdfFile second;
    const bool loadedAgain = second.LoadFiles(writtenBoard, writtenLibrary);
    // Without a header section nothing says what the written text is, so it cannot be taken again.
    Require(loadedAgain || first.SectionCount(stHEADER) == 0,
            "the written text does not load again:\n" + second.FErrorLog.Text() + "--- board\n" +
                writtenBoard.Text() + "--- library\n" + writtenLibrary.Text());

    rtl::TStringList contents;
    first.PopulateTreeViewLists(contents);
    TIdfPartPlacementObjectList parts;
    first.LoadPlacementList(parts);
    first.AddOutlinesToPlacementList(parts);
    const int components = contents.IndexOf("Components");
    Require((components >= 0) == (parts.Count() > 0), "a Components entry without placements, or the reverse");
    if (components >= 0) {
        const auto& items = std::any_cast<const std::shared_ptr<rtl::TStringList>&>(contents.Objects(components));
        Require(items->Count() == parts.Count(), "the Components entry does not list every placement");
        for (int i = 0; i < parts.Count(); ++i)
            Require((*items)[i] == parts[i]->Des() + "=" + parts[i]->FPackageName,
                    "a component item is not its placement whole: " + (*items)[i]);
    }
    return 0;
}

}  // namespace fuzz
