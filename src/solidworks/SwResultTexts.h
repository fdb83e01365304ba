#pragma once
// The texts of SolidWorks' open and save result bits, one bit at a time: the worker's tables and the
// STEP conversion's, whose save texts are spelled a little differently.
#include <string>

// The text of one open result bit; empty for 0, several bits or a bit outside the table.
std::string SwOpenResultText(long value);

// How the save texts are spelled: the worker's, or the STEP conversion's.
enum class TSwSaveTextSpelling { Worker, Step };
// The text of one save result bit, as an error or as a warning; "Unknown Error" for anything else.
std::string SwSaveResultText(long value, bool isError, TSwSaveTextSpelling spelling);
