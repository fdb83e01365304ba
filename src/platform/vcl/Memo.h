#pragma once
// A headless multi-line edit control: nothing is drawn, its text is the list of its lines.
#include "rtl/StringList.h"

class TMemo {
public:
    rtl::TStringList& Lines() { return lines_; }
    const rtl::TStringList& Lines() const { return lines_; }

private:
    rtl::TStringList lines_;
};
