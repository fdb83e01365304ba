#pragma once
// Designator lists (DesUtils): ordering designators as a person reads them (letter prefix, then number,
// then what follows) and writing a list with runs of consecutive designators as ranges (R1-R4).
// Designators are ASCII; they are compared byte by byte, which for ASCII is the ordinal order of their
// characters (upper-case letters before lower-case ones).
#include <string>

#include "rtl/StringList.h"

// -1 when first orders before second, 1 when after, 0 when they are equal for ordering (R and R0, R01
// and R1).
int CompareDesignators(const std::string& first, const std::string& second);
// Ascending CompareDesignators order, in place: each position against every later one, exchanged when
// the earlier compares greater. Not stable; the order this leaves equal entries in is part of the
// contract.
void SortDesignatorList(rtl::TStringList& list);
// The designator that follows in a run: the trailing number plus one without leading zeros (R09 gives
// R10); a designator without a trailing number (U1A, J) unchanged.
std::string IncrementDesignator(const std::string& designator);
// The list sorted in place (unless it has one entry), then written with runs as first-last ranges and
// the separator between items. Successors match without regard to case; empty entries are passed over.
std::string CompressDesignatorList(rtl::TStringList& list, const std::string& separator);
// The entries in their present order, joined with one blank.
std::string JoinDesignatorList(const rtl::TStringList& list);
