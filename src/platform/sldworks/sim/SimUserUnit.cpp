/*
 * Converts lengths in metres to text in the unit a document uses. A document stores only the
 * abbreviation, and GetUserUnit looks it up in a fixed table to make a new unit object for each
 * call.
 */
#include "platform/sldworks/sim/SimUserUnit.h"

#include <algorithm>
#include <array>

#include "platform/sldworks/sim/SimModelDoc.h"
#include "rtl/FormatSettings.h"
#include "rtl/Strings.h"

namespace sim {

namespace {

constexpr std::array<SwLengthUnitInfo, 3> kLengthUnits{{
    {"mm", "millimeters", 1000.0},
    {"in", "inches", 1.0 / 0.0254},
    {"mil", "mils", 1.0 / 0.0000254},
}};
constexpr int kMaxDigits = 8;

}  // namespace

const SwLengthUnitInfo* LengthUnitNamed(const std::string& abbreviation)
{
    for (const auto& unit : kLengthUnits) {
        if (abbreviation == unit.Abbreviation)
            return &unit;
    }
    return nullptr;
}

void SimUserUnit::SetSignificantDigits(int digits)
{
    // Out-of-range values are pulled in, not refused: 12 becomes 8.
    digits_ = std::clamp(digits, 0, kMaxDigits);
}

std::string SimUserUnit::ConvertToUserUnit(double metres, bool showUnits, bool showName)
{
    // With 2 digits the pattern is "0.00", so 0.0254 m in inches reads "1.00 in".
    const std::string pattern = digits_ > 0 ? "0." + std::string(static_cast<std::size_t>(digits_), '0') : "0";
    std::string text = rtl::FormatFloat(pattern, metres * unit_.PerMetre, rtl::InvariantFormat());
    if (showUnits)
        text += std::string(" ") + (showName ? unit_.FullName : unit_.Abbreviation);
    return text;
}

// --- the document's side ---

std::shared_ptr<IUserUnit> SimModelDoc::GetUserUnit(int unitType)
{
    if (unitType != kSwLengthUnit || runtime_->Faults().Refused("IModelDoc2.GetUserUnit"))
        return nullptr;
    // Dereferenced unchecked: lengthUnit_ must name a table entry, which SetLengthUnit ensures by
    // refusing others.
    return std::make_shared<SimUserUnit>(*LengthUnitNamed(lengthUnit_));
}

bool SimModelDoc::SetLengthUnit(const std::string& abbreviation)
{
    if (!LengthUnitNamed(abbreviation))
        return false;
    lengthUnit_ = abbreviation;
    return true;
}

}  // namespace sim
