// Fuzz target of the IDF reader. The bytes before the first NUL byte are the board text, the bytes
// after it the library text (none: an empty library). What loads is written as version 3 in the
// board's unit and read again; a board that loaded with its header must load again from the text
// written for it. Any crash, sanitizer report or escaping exception is a finding too.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "pcb_tools/idf/IdfFile.h"
#include "pcb_tools/idf/IdfWords.h"
#include "rtl/StringList.h"

namespace idf_reader_fuzz {

// Empty when the input is handled soundly, else what went wrong.
inline std::string LoadWriteAndReadAgain(std::string_view bytes)
{
    const size_t cut = bytes.find('\0');
    rtl::TStringList board;
    rtl::TStringList library;
    board.SetText(bytes.substr(0, cut));
    if (cut != std::string_view::npos)
        library.SetText(bytes.substr(cut + 1));

    TIdfFile first;
    if (!first.LoadFiles(board, library))
        return {};
    const TUnitsType units = IdfWordValue<TUnitsType>(first.FIdfBoardUnits) == utTHOU ? utTHOU : utMM;
    rtl::TStringList writtenBoard;
    rtl::TStringList writtenLibrary;
    first.SaveIdfToLists(3, units, 6, writtenBoard, writtenLibrary);

    TIdfFile second;
    const bool loadedAgain = second.LoadFiles(writtenBoard, writtenLibrary);
    // Without a header section nothing says what the written text is, so it cannot be taken again.
    if (!loadedAgain && first.SectionCount(stHEADER) > 0)
        return "The written text does not load again:\n" + second.FErrorLog.Text() + "--- board\n" +
               writtenBoard.Text() + "--- library\n" + writtenLibrary.Text();
    return {};
}

}  // namespace idf_reader_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string failure =
        idf_reader_fuzz::LoadWriteAndReadAgain(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!failure.empty()) {
        std::fputs(failure.c_str(), stderr);
        std::abort();
    }
    return 0;
}
