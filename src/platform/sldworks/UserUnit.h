#pragma once
// A document's unit of a kind (IModelDoc2::GetUserUnit): how many digits it shows, its name, and
// values in metres as text in it.
#include <string>

#include "platform/sldworks/SwDispatch.h"

// The kinds of unit a document has; lengths are the only kind asked for.
inline constexpr int kSwLengthUnit = 0;

class IUserUnit : public virtual IDispatch {
public:
    // Digits after the decimal point. Setting them changes this object only, not the document.
    virtual int SignificantDigits() = 0;
    virtual void SetSignificantDigits(int digits) = 0;
    // The length (metres) in the unit with the significant digits and "." whatever the locale; the
    // unit's abbreviation ("mm") after a blank with showUnits, its full name instead with showName too.
    virtual std::string ConvertToUserUnit(double metres, bool showUnits, bool showName) = 0;
    // "millimeters", "inches", "mils".
    virtual std::string GetFullUnitName() = 0;
};
