/*
 * Answers questions about a section without changing it. Names and the sphere word are compared in
 * any case, and the body text is taken apart on each call, so no parsed form has to be kept in
 * step with it.
 */
#include <algorithm>

#include "pcb_tools/idf/IdfSection.h"
#include "pcb_tools/idf/IdfWords.h"
#include "pcb_tools/idf/detail/IdfText.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"

std::string TSection::TypeName() const
{
    return IdfWord(FType);
}

bool TSection::hasPackageName(const std::string& PackageName) const
{
    if (FType != stPLACEMENT)
        return false;
    return std::any_of(fItems.begin(), fItems.end(),
                       [&](const std::unique_ptr<TDataRec>& r) { return rtl::SameText(r->PackageName.str(), PackageName); });
}

bool TSection::IsSphere() const
{
    return rtl::SameText(FCylOrSphereData, "SPHERE");
}

bool TSection::IsCyl(double& RotX, double& RotY, std::string& BasePlaneId) const
{
    RotX = 0.0;
    RotY = 0.0;
    if (FCylOrSphereData.empty() || IsSphere())
        return false;
    const size_t first = FCylOrSphereData.find('|');
    // A missing first bar carries npos on, so one test below covers both.
    const size_t second = first == std::string::npos ? first : FCylOrSphereData.find('|', first + 1);
    // Exactly two bars are required: "90|45|3" gives 90, 45 and plane "3".
    if (second == std::string::npos || FCylOrSphereData.find('|', second + 1) != std::string::npos)
        return false;
    try {
        const double x = idf_text::ReadNumber(FCylOrSphereData.substr(0, first));
        const double y = idf_text::ReadNumber(FCylOrSphereData.substr(first + 1, second - first - 1));
        // Assigned after both conversions succeed, so a bad second number leaves both rotations at
        // 0.
        RotX = x;
        RotY = y;
    } catch (const rtl::EConvertError&) {
        return false;
    }
    BasePlaneId = FCylOrSphereData.substr(second + 1);
    return true;
}
