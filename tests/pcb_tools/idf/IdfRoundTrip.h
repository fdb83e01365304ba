#pragma once
// Writing a file object as text and reading the text into another, as the round-trip tests do.
#include <gtest/gtest.h>

#include "pcb_tools/idf/IdfFile.h"
#include "rtl/StringList.h"

namespace idf_round_trip {

// Writes f as the arguments say and reads the text into read; the read must succeed without errors.
inline void WriteAndReadAgain(TIdfFile& f, int version, TUnitsType units, int precision, TIdfFile& read)
{
    rtl::TStringList board;
    rtl::TStringList library;
    f.SaveIdfToLists(version, units, precision, board, library);
    ASSERT_TRUE(read.LoadFiles(board, library)) << read.FErrorLog.Text();
    EXPECT_EQ(read.FErrorLog.Count(), 0) << read.FErrorLog.Text();
}

}  // namespace idf_round_trip
