#pragma once
// The documents of the host project in focus.
#include "rtl/StringList.h"

// Appends the full path of each document the focused project generated, in the project's order;
// nothing without a workspace or a focused project.
void ListProjectGeneratedDocuments(rtl::TStringList& lines);
