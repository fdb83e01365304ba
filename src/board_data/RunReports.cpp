#include "board_data/RunReports.h"

#include "shell_services/MessagePanelClass.h"

// Out of line, where the message list is a complete type.
TRunReports::TRunReports() = default;
TRunReports::~TRunReports() = default;
