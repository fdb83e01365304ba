#include "platform/sldworks/sim/SwDocumentListing.h"

#include <string>

#include "rtl/FormatSettings.h"
#include "rtl/Strings.h"

namespace sim {

namespace {

void listFeatures(const std::vector<std::shared_ptr<SimFeature>>& level, int depth, std::ostream& out)
{
    for (const auto& feature : level) {
        out << std::string(static_cast<std::size_t>(2 + 2 * depth), ' ') << feature->FeatureName() << "  ["
            << feature->Type() << "]";
        if (!feature->FeatureDescription().empty())
            out << "  \"" << feature->FeatureDescription() << "\"";
        out << '\n';
        listFeatures(feature->SubFeatures(), depth + 1, out);
    }
}

std::string number(double value)
{
    return rtl::FloatToStr(value, rtl::InvariantFormat());
}

}  // namespace

void WriteSwDocumentListing(const SimModelDoc& document, std::ostream& out)
{
    out << (document.Path().empty() ? document.Title() : document.Path()) << ": "
        << (document.Type() == swDocASSEMBLY ? "assembly" : "part") << ", configuration \""
        << document.ActiveConfigurationName() << "\"\n";
    if (!document.Summary().empty()) {
        out << "Summary:\n";
        for (const auto& [field, text] : document.Summary())
            out << "  " << field << ": " << text << '\n';
    }
    out << "Features:\n";
    listFeatures(document.Features(), 0, out);

    const auto attributes = document.Attributes();
    if (!attributes.empty()) {
        out << "Attributes:\n";
        for (const auto& attribute : attributes) {
            auto owner = attribute->Owner();
            out << "  " << attribute->Feature()->FeatureName() << " (" << attribute->Definition()->Name << ") on "
                << (owner ? owner->FeatureName() : std::string("nothing: its owner was deleted")) << '\n';
            const auto& parameters = attribute->Definition()->Parameters;
            for (std::size_t i = 0; i < parameters.size(); ++i) {
                if (attribute->Written(i))
                    out << "    " << parameters[i].Name << " = " << attribute->Value(i) << '\n';
            }
        }
    }
    if (!document.Components().empty()) {
        out << "Components:\n";
        for (const auto& component : document.Components()) {
            const SwTransform& t = component->Transform();
            out << "  " << component->Feature()->FeatureName() << ": " << component->Path() << ", configuration \""
                << component->Configuration() << "\", at (" << number(t[9]) << ", " << number(t[10]) << ", "
                << number(t[11]) << ")" << (component->Model() ? "" : ", not loaded") << '\n';
        }
    }
}

}  // namespace sim
