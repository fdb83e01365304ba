#include "platform/sldworks/sim/SwDocumentListing.h"

#include <string>
#include <vector>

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

void collectSuppressed(const std::vector<std::shared_ptr<SimFeature>>& level, const std::string& configuration,
                       std::vector<std::string>& names)
{
    for (const auto& feature : level) {
        if (feature->SuppressedInConfiguration(configuration))
            names.push_back(feature->FeatureName());
        collectSuppressed(feature->SubFeatures(), configuration, names);
    }
}

void listProperties(const SwCustomProperties& properties, const std::string& indent, std::ostream& out)
{
    for (const SwCustomProperty& property : properties.Items())
        out << indent << property.Name << " = " << property.Value << "  (type " << property.Type << ")\n";
}

// Each configuration with what it was added with, the active one marked, then the features suppressed
// in it and its custom properties.
void listConfigurations(const SimModelDoc& document, std::ostream& out)
{
    out << "Configurations:\n";
    for (const std::string& name : document.Configurations()) {
        const SwConfigurationInfo& info = document.ConfigurationInfo(name);
        std::vector<std::string> details;
        if (!info.Comment.empty())
            details.push_back("\"" + info.Comment + "\"");
        if (!info.AlternateName.empty())
            details.push_back("alternate name \"" + info.AlternateName + "\"");
        if (info.Options != 0)
            details.push_back("options " + std::to_string(info.Options));
        for (const SwConfigurationFlag& flag : kSwConfigurationFlags) {
            if (info.*flag.Flag)
                details.emplace_back(flag.Words);
        }
        out << "  " << name << (name == document.ActiveConfigurationName() ? "  (active)" : "");
        for (std::size_t i = 0; i < details.size(); ++i)
            out << (i == 0 ? "  " : ", ") << details[i];
        out << '\n';
        std::vector<std::string> suppressed;
        collectSuppressed(document.Features(), name, suppressed);
        if (!suppressed.empty()) {
            out << "    Suppressed:";
            for (std::size_t i = 0; i < suppressed.size(); ++i)
                out << (i == 0 ? " " : ", ") << suppressed[i];
            out << '\n';
        }
        const SwCustomProperties& properties = document.CustomPropertiesOf(name);
        if (!properties.Empty()) {
            out << "    Properties:\n";
            listProperties(properties, "      ", out);
        }
    }
    if (const SwCustomProperties& properties = document.CustomPropertiesOf(""); !properties.Empty()) {
        out << "Properties:\n";
        listProperties(properties, "  ", out);
    }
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
    listConfigurations(document, out);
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
