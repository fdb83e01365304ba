/*
 * Turns a document into an indented plain-text listing written straight to the caller's stream.
 * The small text functions each return one phrase for a value or definition, and the list
 * functions walk configurations, properties and the feature tree, joining those phrases into
 * lines. WriteSwDocumentListing fixes the order: heading, summary, colour, configurations,
 * features, attributes, components. The document is only read and nothing is kept between calls,
 * so the sections depend on each other only for their place in the output.
 */
#include "platform/sldworks/sim/SwDocumentListing.h"

#include <cmath>
#include <string>
#include <vector>

#include "platform/sldworks/sim/SimLinearPattern.h"
#include "rtl/FormatSettings.h"
#include "rtl/Strings.h"

namespace sim {

namespace {

std::string number(double value)
{
    // The format is passed explicitly so that the text does not follow the regional settings of
    // the machine.
    return rtl::FloatToStr(value, rtl::InvariantFormat());
}

std::string triple(double a, double b, double c)
{
    return "(" + number(a) + ", " + number(b) + ", " + number(c) + ")";
}

// A coordinate system's origin and the directions of its axes in the model.
std::string coordinateSystemText(const SwTransform& t)
{
    // Each row of the rotation is the image of one axis, because points are row vectors. Entries
    // 0-2 are therefore the x axis, 3-5 the y axis, 6-8 the z axis and 9-11 the origin.
    return "origin " + triple(t[9], t[10], t[11]) + ", x axis " + triple(t[0], t[1], t[2]) + ", y axis " +
           triple(t[3], t[4], t[5]) + ", z axis " + triple(t[6], t[7], t[8]);
}

// A component's place as a board in the front orientation reads it: the turn of its x axis about +Z in
// degrees in [0, 360) to 0.001 (a bottom part's mirrored frame shows its board rotation too), and the
// side its z axis points to.
std::string componentPlaceText(const SimSwComponent& component)
{
    const SwTransform& t = component.Transform();
    constexpr double kPi = 3.14159265358979323846;
    // t[0] and t[1] are the x and y parts of the component's x axis. Rounding comes before the
    // wrap into [0, 360): an x axis of (0, -1, 0) gives -90, which becomes 270 below.
    double degrees = std::round(std::atan2(t[1], t[0]) * 180 / kPi * 1000) / 1000;
    if (degrees < 0)
        degrees += 360;
    // A tiny negative turn such as -0.0001 rounds to -0, which is not below 0 but equals it. The
    // assignment drops the sign, so it can't print as "-0".
    if (degrees >= 360 || degrees == 0)
        degrees = 0;
    // t[8] is the z part of the component's z axis. Exactly 0, a board standing on edge, counts as
    // top.
    return ", rotation " + rtl::FormatFloat("0.###", degrees, rtl::InvariantFormat()) +
           (t[8] < 0 ? ", bottom" : ", top") + (component.Fixed() ? ", fixed" : "");
}

// What a linear pattern repeats and how: "of Boss1, 3 x 0.01 reversed, 2 x 0.005 (seed only)".
std::string linearPatternText(const SimLinearPattern& pattern)
{
    const SwLinearPatternDefinition& definition = pattern.Definition();
    std::string text = "of ";
    auto document = pattern.Document();
    for (std::size_t i = 0; i < definition.Patterned.size(); ++i) {
        // The definition holds ids, not features. An id that can't be resolved, or a pattern whose
        // document is gone, is written as the number itself, such as "#12", so the listing still
        // shows what was referred to.
        auto feature = document ? document->FeatureById(definition.Patterned[i]) : nullptr;
        text += (i == 0 ? "" : ", ") + (feature ? feature->FeatureName() : "#" + std::to_string(definition.Patterned[i]));
    }
    // Both directions are written, even one with a single instance. The second follows a
    // semicolon: "of Boss1, 3 x 0.01 reversed; 2 x 0.005".
    for (std::size_t d = 0; d < 2; ++d) {
        const SwPatternDirection& direction = definition.Directions[d];
        text += (d == 0 ? ", " : "; ") + std::to_string(direction.Instances) + " x " + number(direction.Spacing);
        if (direction.Reverse)
            text += " reversed";
        // The usual linear reference goes unmentioned; another type is shown by its number.
        if (direction.ReferenceType != kSwPatternLinearReference)
            text += " (reference type " + std::to_string(direction.ReferenceType) + ")";
    }
    if (definition.SeedOnly2)
        text += " (seed only)";
    return text;
}

// A sketch's segments counted by kind, full circles apart from arcs: "lines 4, arcs 1, circles 1".
std::string sketchSegmentsText(const SimSketch& sketch)
{
    // One output word with its tally. N starts at 0, so the table below needs to give only the
    // words.
    struct Count {
        const char* Words;
        int N = 0;
    };
    // The switch below addresses these entries by position, and the output follows the same order.
    // Moving or inserting an entry means changing the indexes too.
    Count counts[] = {{"lines"}, {"arcs"}, {"circles"}, {"texts"}, {"parabolas"}, {"polylines"}, {"ellipses"},
                      {"construction"}};
    for (const auto& segment : sketch.Segments()) {
        const SwSegmentData& data = segment->Data();
        switch (data.Kind) {
            case SwSegmentKind::Line: ++counts[0].N; break;
            // An arc whose Points[1] and Points[2] are equal closes on itself and goes to entry 2,
            // circles; other arcs go to entry 1.
            case SwSegmentKind::Arc: ++counts[data.Points[1] == data.Points[2] ? 2 : 1].N; break;
            case SwSegmentKind::Text: ++counts[3].N; break;
            case SwSegmentKind::Parabola: ++counts[4].N; break;
            case SwSegmentKind::Polyline: ++counts[5].N; break;
            case SwSegmentKind::Ellipse: ++counts[6].N; break;
        }
        if (data.Construction)
            ++counts[7].N;
    }
    std::string text;
    for (const Count& count : counts) {
        if (count.N > 0)
            text += (text.empty() ? "" : ", ") + std::string(count.Words) + " " + std::to_string(count.N);
    }
    return text.empty() ? "no segments" : text;
}

// The end of one direction. Through all has no depth to show; blind gives "0.0016 blind"; another
// condition keeps both the depth and its number, as in "0.01 (end condition 5)".
std::string endText(int endCondition, double depth)
{
    if (endCondition == kSwEndThroughAll)
        return "through all";
    return number(depth) + (endCondition == kSwEndBlind ? " blind" : " (end condition " + std::to_string(endCondition) + ")");
}

// An extrusion's or cut's definition: "one direction, reversed, depth 0.0016 blind, start condition 3
// offset 0.001, merge, feature scope, auto-select".
std::string extrudeText(const SwExtrudeDefinition& d)
{
    std::string text = d.SingleDirection ? "one direction" : "both directions";
    if (d.Reverse)
        text += ", reversed";
    text += ", depth " + endText(d.EndCondition1, d.Depth1);
    // The second end is written only when the feature runs both ways, so values stored for an
    // unused direction don't appear.
    if (!d.SingleDirection)
        text += " and " + endText(d.EndCondition2, d.Depth2);
    text += ", start condition " + std::to_string(d.StartCondition);
    // The offset and its flip are written only for the offset start condition; with another one,
    // stored values stay out of the text.
    if (d.StartCondition == kSwStartOffset)
        text += " offset " + number(d.StartOffset) + (d.FlipStartOffset ? " flipped" : "");
    // Merge is stated either way, while scope and auto-select appear only when set. The first
    // operand is made a std::string because two C strings can't be added.
    text += std::string(d.Merge ? ", merge" : ", no merge") + (d.FeatureScope ? ", feature scope" : "") +
            (d.AutoSelect ? ", auto-select" : "");
    return text;
}

// Angles are written as stored, with no conversion to degrees. The second one appears only for a
// revolve in both directions.
std::string revolveText(const SwRevolveDefinition& d)
{
    return std::string(d.SingleDirection ? "one direction" : "both directions") + (d.Reverse ? ", reversed" : "") +
           ", angle " + number(d.Angle1) + (d.SingleDirection ? "" : " and " + number(d.Angle2));
}

// A feature's own colour and transparency, when it has them.
std::string materialText(const std::vector<double>& m)
{
    // Entry 7 is read below, so fewer than eight values count as no colour. Callers take the empty
    // text to mean that nothing is to be written.
    if (m.size() < 8)
        return {};
    return "colour " + triple(m[0], m[1], m[2]) + ", transparency " + number(m[7]);
}

// An appearance given to a feature: its render-material file (none when only its luminosity was set),
// the display states it shows in and its luminosity.
std::string appearanceText(const SwAppearance& appearance)
{
    std::string text = "appearance " + (appearance.File.empty() ? std::string("none") : "\"" + appearance.File + "\"");
    // With no display states the phrase is left out altogether, rather than written with an empty
    // list.
    if (!appearance.DisplayStates.empty()) {
        text += ", display states";
        for (std::size_t i = 0; i < appearance.DisplayStates.size(); ++i)
            text += (i == 0 ? " \"" : ", \"") + appearance.DisplayStates[i] + "\"";
    }
    return text + ", luminosity " + number(appearance.Luminosity);
}

// Writes one line per feature and then its sub-features, depth first. The indent is 2 + 2 * depth
// spaces: 2 at the top level, 6 for a feature two levels down.
void listFeatures(const std::vector<std::shared_ptr<SimFeature>>& level, int depth, std::ostream& out)
{
    for (const auto& feature : level) {
        out << std::string(static_cast<std::size_t>(2 + 2 * depth), ' ') << feature->FeatureName() << "  ["
            << feature->Type() << "]";
        if (!feature->FeatureDescription().empty())
            out << "  \"" << feature->FeatureDescription() << "\"";
        // The casts below choose the extra text by the feature's class. They are separate tests,
        // not a chain, and a feature matching none of them keeps just its name, type and
        // description.
        if (auto system = std::dynamic_pointer_cast<SimCoordinateSystem>(feature))
            out << "  " << coordinateSystemText(system->Transform());
        if (auto pattern = std::dynamic_pointer_cast<SimLinearPattern>(feature))
            out << "  " << linearPatternText(*pattern);
        if (auto sketch = std::dynamic_pointer_cast<SimSketch>(feature))
            out << "  " << sketchSegmentsText(*sketch);
        if (auto solid = std::dynamic_pointer_cast<SimSolidFeature>(feature)) {
            // Either definition may be absent, so each is tested before it is dereferenced.
            if (solid->Extrude())
                out << "  " << extrudeText(*solid->Extrude());
            if (solid->Revolve())
                out << "  " << revolveText(*solid->Revolve());
        }
        if (const std::string colour = materialText(feature->Material()); !colour.empty())
            out << "  " << colour;
        if (feature->Appearance())
            out << "  " << appearanceText(*feature->Appearance());
        // The line has to end before the recursion, or the first sub-feature would continue its
        // parent's line.
        out << '\n';
        listFeatures(feature->SubFeatures(), depth + 1, out);
    }
}

// Appends to names, without clearing it, the suppressed features in tree order. It goes on below a
// suppressed feature too, so a parent and its child are both listed when both are suppressed.
void collectSuppressed(const std::vector<std::shared_ptr<SimFeature>>& level, const std::string& configuration,
                       std::vector<std::string>& names)
{
    for (const auto& feature : level) {
        if (feature->SuppressedInConfiguration(configuration))
            names.push_back(feature->FeatureName());
        collectSuppressed(feature->SubFeatures(), configuration, names);
    }
}

// The assembly configurations in which the component shows another configuration of its document
// (", configuration \"Tracks\" in Tracks"), then those it is suppressed in (", suppressed in PcbOnly, Lite").
std::string componentConfigurationsText(const SimModelDoc& assembly, const SimSwComponent& component)
{
    std::string text;
    std::string suppressed;
    auto feature = component.Feature();
    for (const std::string& configuration : assembly.Configurations()) {
        // The map is searched by the upper-case name, so its keys must be upper case for an entry
        // to be found. The text uses the name as the assembly spells it.
        auto own = component.ConfigurationsIn().find(rtl::UpperCase(configuration));
        if (own != component.ConfigurationsIn().end())
            text += ", configuration \"" + own->second + "\" in " + configuration;
        // Suppression is asked of the component's feature; without one, none is reported. The
        // names gather in a string of their own so that they follow all the configuration phrases.
        if (feature && feature->SuppressedInConfiguration(configuration))
            suppressed += (suppressed.empty() ? ", suppressed in " : ", ") + configuration;
    }
    return text + suppressed;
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
        // Details are gathered first and joined afterwards, so whichever comes first gets the
        // opening spaces and the rest get commas.
        std::vector<std::string> details;
        if (!info.Comment.empty())
            details.push_back("\"" + info.Comment + "\"");
        if (!info.AlternateName.empty())
            details.push_back("alternate name \"" + info.AlternateName + "\"");
        if (info.Options != 0)
            details.push_back("options " + std::to_string(info.Options));
        // Each table entry pairs a pointer to a bool-like member with its words. A flag added to
        // the table is therefore listed without a change here.
        for (const SwConfigurationFlag& flag : kSwConfigurationFlags) {
            if (info.*flag.Flag)
                details.emplace_back(flag.Words);
        }
        out << "  " << name << (name == document.ActiveConfigurationName() ? "  (active)" : "");
        for (std::size_t i = 0; i < details.size(); ++i)
            out << (i == 0 ? "  " : ", ") << details[i];
        out << '\n';
        std::vector<std::string> suppressed;
        // The whole feature tree is walked again for each configuration, with a fresh list each
        // time.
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
    // The empty name asks for the document's own properties, which belong to no configuration.
    // They come last, with a smaller indent.
    if (const SwCustomProperties& properties = document.CustomPropertiesOf(""); !properties.Empty()) {
        out << "Properties:\n";
        listProperties(properties, "  ", out);
    }
}

}  // namespace

void WriteSwDocumentListing(const SimModelDoc& document, std::ostream& out)
{
    // A document without a path is headed by its title. Every type other than an assembly is
    // called a part.
    out << (document.Path().empty() ? document.Title() : document.Path()) << ": "
        << (document.Type() == swDocASSEMBLY ? "assembly" : "part") << ", configuration \""
        << document.ActiveConfigurationName() << "\"\n";
    if (!document.Summary().empty()) {
        out << "Summary:\n";
        for (const auto& [field, text] : document.Summary())
            out << "  " << field << ": " << text << '\n';
    }
    // The text already begins with "colour", so the line reads, for example, "Document colour (1,
    // 0, 0), transparency 0".
    if (const std::string colour = materialText(document.Material()); !colour.empty())
        out << "Document " << colour << '\n';
    listConfigurations(document, out);
    out << "Features:\n";
    listFeatures(document.Features(), 0, out);

    const auto attributes = document.Attributes();
    if (!attributes.empty()) {
        out << "Attributes:\n";
        for (const auto& attribute : attributes) {
            // The owner can be null when the feature carrying the attribute is gone; the attribute
            // is still listed, with words in place of the name.
            auto owner = attribute->Owner();
            out << "  " << attribute->Feature()->FeatureName() << " (" << attribute->Definition()->Name << ") on "
                << (owner ? owner->FeatureName() : std::string("nothing: its owner was deleted")) << '\n';
            const auto& parameters = attribute->Definition()->Parameters;
            for (std::size_t i = 0; i < parameters.size(); ++i) {
                // Parameter i of the definition goes with value i of the attribute. Those not
                // written are left out.
                if (attribute->Written(i))
                    out << "    " << parameters[i].Name << " = " << attribute->Value(i) << '\n';
            }
        }
    }
    if (!document.Components().empty()) {
        out << "Components:\n";
        for (const auto& component : document.Components()) {
            // Entries 9-11 are the component's position in the assembly. The rest of the line
            // comes from the component itself, so a component whose document is not loaded is
            // listed as well.
            const SwTransform& t = component->Transform();
            out << "  " << component->Feature()->FeatureName() << ": " << component->Path() << ", configuration \""
                << component->Configuration() << "\", at " << triple(t[9], t[10], t[11]) << componentPlaceText(*component)
                << (component->Model() ? "" : ", not loaded") << componentConfigurationsText(document, *component) << '\n';
        }
    }
}

}  // namespace sim
