#pragma once
// The length units a simulated document can have, and the unit object it hands out.
#include <string>

#include "platform/sldworks/SldWorks.h"

namespace sim {

struct SwLengthUnitInfo {
    const char* Abbreviation;  // as the document file keeps it
    const char* FullName;
    double PerMetre;
};

inline constexpr const char* kSwDefaultLengthUnit = "mm";

// The unit of that abbreviation ("mm", "in", "mil"); nullptr for any other.
const SwLengthUnitInfo* LengthUnitNamed(const std::string& abbreviation);

class SimUserUnit : public IUserUnit {
public:
    explicit SimUserUnit(const SwLengthUnitInfo& unit) : unit_(unit) {}
    int SignificantDigits() override { return digits_; }
    void SetSignificantDigits(int digits) override;
    std::string ConvertToUserUnit(double metres, bool showUnits, bool showName) override;
    std::string GetFullUnitName() override { return unit_.FullName; }

private:
    const SwLengthUnitInfo& unit_;
    int digits_ = 2;  // what a new document shows
};

}  // namespace sim
