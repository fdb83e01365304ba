// The IDF reader. The bytes before the first NUL byte are the board text, the bytes after it the
// library text (none: an empty library). What loads is written as version 3 in the board's unit and
// read again: a board that loaded with its header must load again from the text written for it.
#include <string>
#include <string_view>

#include "fuzz/targets/FuzzTargets.h"
#include "pcb_tools/idf/IdfFile.h"
#include "pcb_tools/idf/IdfWords.h"
#include "rtl/StringList.h"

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
    return 0;
}

}  // namespace fuzz
