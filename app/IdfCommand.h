#pragma once
// `vantrel idf`: reads an IDF board file with its library, prints what the reader found, and writes
// the pair again when asked.
#include <string>
#include <vector>

// The arguments after "idf". The result is the program's exit code.
int RunIdfCommand(const std::vector<std::string>& args);
