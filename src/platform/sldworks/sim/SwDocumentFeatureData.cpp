/*
 * Turns sketch segments, transforms, entity references, extrusions and revolutions into JSON and
 * back. Each writer has to agree with its reader on member names and on which members may be
 * absent. The readers check counts, ranges and kinds, and report a fault at the JSON place where
 * it lies. Segments can be written in two ways, as a JSON tree or straight into the output text
 * for long sketches, and both must give the same text.
 */
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>

#include "platform/sldworks/sim/detail/SwFeatureDataJson.h"

namespace sim {

namespace {

using ordered_json = nlohmann::ordered_json;

// One row joins a segment kind, its name in the file and the length of its point list. Numbers
// counts coordinates, not points: an arc's 6 are three points.
struct KindName {
    SwSegmentKind Kind;
    const char* Name;
    std::size_t Numbers;  // of its points; a polyline has any even number from 4
};

// A sketch's segments offer to hand the file's text on every so many segments.
constexpr std::size_t kFlushEvery = 4096;

// The names are part of the file format, so changing one makes existing files unreadable. Line
// stands first because kindName falls back to the first row.
constexpr KindName kKinds[] = {
    {SwSegmentKind::Line, "line", 4},         {SwSegmentKind::Arc, "arc", 6},
    {SwSegmentKind::Text, "text", 2},         {SwSegmentKind::Parabola, "parabola", 8},
    {SwSegmentKind::Polyline, "polyline", 4}, {SwSegmentKind::Ellipse, "ellipse", 6},
};

// A kind missing from the table would be written as a line, so a new kind needs its row here.
const KindName& kindName(SwSegmentKind kind)
{
    for (const KindName& known : kKinds) {
        if (known.Kind == kind)
            return known;
    }
    return kKinds[0];
}

ordered_json textJson(const SwTextData& text)
{
    ordered_json format = ordered_json::object();
    format["charHeight"] = text.Format.CharHeight;
    format["typeface"] = text.Format.TypeFace;
    format["widthFactor"] = text.Format.WidthFactor;
    format["bold"] = text.Format.Bold;
    format["italic"] = text.Format.Italic;
    ordered_json out = ordered_json::object();
    out["text"] = text.Text;
    out["alignment"] = text.Alignment;
    out["flipDirection"] = text.FlipDirection;
    out["horizontalMirror"] = text.HorizontalMirror;
    out["widthFactor"] = text.WidthFactor;
    out["spacing"] = text.Spacing;
    out["format"] = std::move(format);
    return out;
}

// Reads what textJson writes, with every member required. The text itself must not be empty,
// though the typeface may be.
SwTextData readText(const JsonPlace& place)
{
    place.OnlyMembers({"text", "alignment", "flipDirection", "horizontalMirror", "widthFactor", "spacing", "format"});
    SwTextData text;
    text.Text = place.Member("text").NonEmptyText();
    text.Alignment = place.Member("alignment").Int();
    text.FlipDirection = place.Member("flipDirection").Bool();
    text.HorizontalMirror = place.Member("horizontalMirror").Bool();
    // This width factor is a whole number, while the one inside "format" below may have a
    // fraction.
    text.WidthFactor = place.Member("widthFactor").Int();
    text.Spacing = place.Member("spacing").Int();
    const JsonPlace format = place.Member("format");
    format.OnlyMembers({"charHeight", "typeface", "widthFactor", "bold", "italic"});
    text.Format.CharHeight = format.Member("charHeight").Number();
    text.Format.TypeFace = format.Member("typeface").Text();
    text.Format.WidthFactor = format.Member("widthFactor").Number();
    text.Format.Bold = format.Member("bold").Bool();
    text.Format.Italic = format.Member("italic").Bool();
    return text;
}

}  // namespace

ordered_json TransformJson(const SwTransform& transform)
{
    return ordered_json(transform);
}

// Without pairsFrom the count must be exactly size. With it, size is the least count and the count
// must be even: for size 4, lists of 4, 6 or 8 numbers pass, while 2 or 5 fail.
std::vector<double> ReadNumbers(const JsonPlace& place, std::size_t size, bool pairsFrom)
{
    const std::size_t found = place.Array().size();
    if (pairsFrom ? found < size || found % 2 != 0 : found != size)
        place.Fail(pairsFrom ? "expected an even count of numbers, at least " + std::to_string(size)
                             : "expected " + std::to_string(size) + " numbers");
    std::vector<double> numbers;
    for (std::size_t i = 0; i < found; ++i) {
        numbers.push_back(place.Item(i).Number());
        // Checked for each number, so the fault is reported at the item and not at the whole list.
        if (!std::isfinite(numbers.back()))
            place.Item(i).Fail("expected a finite number");
    }
    return numbers;
}

SwTransform ReadTransform(const JsonPlace& place)
{
    SwTransform transform{};
    // The count is checked against the transform's own size, so the copy below fills it exactly
    // and cannot run past its end.
    const std::vector<double> numbers = ReadNumbers(place, transform.size());
    std::copy(numbers.begin(), numbers.end(), transform.begin());
    return transform;
}

// A feature that no longer exists and a negative face index are both left out, so the result can
// be an empty object.
ordered_json EntityRefJson(const SwEntityRef& reference)
{
    ordered_json out = ordered_json::object();
    if (auto feature = reference.Feature.lock())
        out["feature"] = feature->Id();
    if (reference.FaceIndex >= 0)
        out["face"] = reference.FaceIndex;
    return out;
}

// Members that do not apply are left out, as ReadSegment expects: "direction" is there only for an
// arc, "text" only for a text, and "construction" only when true. A text segment must have its
// text data, which is dereferenced here.
ordered_json SegmentJson(const SwSegmentData& segment)
{
    ordered_json out = ordered_json::object();
    out["kind"] = kindName(segment.Kind).Name;
    ordered_json points = ordered_json::array();
    for (const SwPoint& point : segment.Points) {
        points.push_back(point.X);
        points.push_back(point.Y);
    }
    out["points"] = std::move(points);
    if (segment.Kind == SwSegmentKind::Arc)
        out["direction"] = segment.Direction;
    if (segment.Kind == SwSegmentKind::Text)
        out["text"] = textJson(*segment.Text);
    if (segment.Construction)
        out["construction"] = true;
    return out;
}

// Writes the list without building a tree for each segment. The member order, spacing and
// conditions repeat those of SegmentJson, so a change to one must be made in the other too.
void WriteSegments(const std::vector<std::shared_ptr<SimSketchSegment>>& segments, std::string& out, int indent,
                   const JsonFlush& flush)
{
    if (segments.empty()) {
        out += "[]";
        return;
    }
    // As PrettyJsonText lays the list out: an object per segment on lines of its own, a member per line,
    // the points on one.
    const std::string item(static_cast<std::size_t>(indent) + 2, ' ');
    const std::string member = item + "  ";
    // This writes into out itself, so numbers and the text appended directly keep their order.
    JsonScalarWriter scalars(out);
    // A segment mostly begins where the one before it ended: that point's text is written again. Points
    // are the same by their bits, as their texts are (0.0 and -0.0 are not).
    const auto same = [](const SwPoint& a, const std::optional<SwPoint>& b) {
        return b && std::bit_cast<std::uint64_t>(a.X) == std::bit_cast<std::uint64_t>(b->X) &&
               std::bit_cast<std::uint64_t>(a.Y) == std::bit_cast<std::uint64_t>(b->Y);
    };
    // For a line from (0, 0) to (1, 0) followed by one from (1, 0) to (1, 1), the text "1, 0" is
    // formatted once and copied for the second line.
    std::optional<SwPoint> lastEnd;
    std::string lastEndText;
    out += "[\n";
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const SwSegmentData& segment = segments[i]->Data();
        // Runs before segments 0, 4096, 8192 and so on. It must stay between segments: the
        // position taken below while a point is written has to remain valid until its text is
        // copied.
        if (flush && i % kFlushEvery == 0)
            flush();
        if (i > 0)
            out += ",\n";
        out += item;
        if (segment.Kind == SwSegmentKind::Text) {
            // Rare and nested deeper: the tree's own text, indented to its place.
            const std::string own = PrettyJsonText(SegmentJson(segment));
            // The last character, the newline that ends the text, is dropped so that the comma or
            // closing bracket can follow. The indent is added after each inner newline, as the
            // text was laid out from column zero.
            for (std::size_t c = 0; c + 1 < own.size(); ++c) {
                out += own[c];
                if (own[c] == '\n')
                    out += item;
            }
            // The remembered end point is left as it was. It still matches its text, so a later
            // segment may use it.
            continue;
        }
        out += "{\n";
        out += member;
        out += "\"kind\": \"";
        out += kindName(segment.Kind).Name;
        out += "\",\n";
        out += member;
        out += "\"points\": [";
        for (std::size_t p = 0; p < segment.Points.size(); ++p) {
            const SwPoint& point = segment.Points[p];
            if (p > 0)
                out += ", ";
            // Any point of the segment may match, not just the first. If the last one does, the
            // remembered point already equals it, so skipping the update below is correct.
            if (same(point, lastEnd)) {
                out += lastEndText;
                continue;
            }
            // Marks where this point's text begins, so that exactly "x, y" can be copied out if it
            // is the segment's last point.
            const std::size_t at = out.size();
            scalars.Write(point.X);
            out += ", ";
            scalars.Write(point.Y);
            if (p + 1 == segment.Points.size()) {
                lastEnd = point;
                lastEndText.assign(out, at, std::string::npos);
            }
        }
        out += ']';
        if (segment.Kind == SwSegmentKind::Arc) {
            out += ",\n";
            out += member;
            out += "\"direction\": ";
            scalars.Write(segment.Direction);
        }
        if (segment.Construction) {
            out += ",\n";
            out += member;
            out += "\"construction\": true";
        }
        out += '\n';
        out += item;
        out += '}';
    }
    out += '\n';
    out.append(static_cast<std::size_t>(indent), ' ');
    out += ']';
}

// The kind is settled first, because it decides how many numbers are needed and which other
// members must or must not be there.
SwSegmentData ReadSegment(const JsonPlace& place)
{
    place.OnlyMembers({"kind", "points", "direction", "text", "construction"});
    const JsonPlace kindPlace = place.Member("kind");
    const std::string kindText = kindPlace.Text();
    const KindName* kind = nullptr;
    for (const KindName& known : kKinds) {
        if (kindText == known.Name)
            kind = &known;
    }
    if (kind == nullptr)
        kindPlace.Fail("expected line, arc, text, parabola, polyline or ellipse");
    SwSegmentData segment;
    segment.Kind = kind->Kind;
    // The count that comes back is even for every kind, so the loop below can take the numbers two
    // at a time.
    const std::vector<double> numbers =
        ReadNumbers(place.Member("points"), kind->Numbers, kind->Kind == SwSegmentKind::Polyline);
    for (std::size_t i = 0; i < numbers.size(); i += 2)
        segment.Points.push_back({numbers[i], numbers[i + 1]});
    const bool arc = kind->Kind == SwSegmentKind::Arc;
    // Refuses both an arc without a direction and a direction on anything else, so a misplaced
    // member is reported instead of ignored.
    if (place.Has("direction") != arc)
        place.Fail(arc ? "an arc needs its \"direction\"" : "only an arc has a \"direction\"");
    if (arc) {
        segment.Direction = place.Member("direction").Int();
        if (segment.Direction != 1 && segment.Direction != -1)
            place.Member("direction").Fail("expected 1 or -1");
    }
    const bool text = kind->Kind == SwSegmentKind::Text;
    if (place.Has("text") != text)
        place.Fail(text ? "a text needs its \"text\"" : "only a text has a \"text\"");
    if (text)
        segment.Text = readText(place.Member("text"));
    // The writer leaves this member out when it is false, so its absence is normal and keeps the
    // default.
    if (place.Has("construction"))
        segment.Construction = place.Member("construction").Bool();
    return segment;
}

ordered_json ExtrudeJson(const SwExtrudeDefinition& definition)
{
    ordered_json out = ordered_json::object();
    out["singleDirection"] = definition.SingleDirection;
    out["reverse"] = definition.Reverse;
    // A braced list of two numbers becomes a JSON array: the first direction's value, then the
    // second's. Both are written even for a single direction.
    out["endConditions"] = {definition.EndCondition1, definition.EndCondition2};
    out["depths"] = {definition.Depth1, definition.Depth2};
    out["merge"] = definition.Merge;
    out["featureScope"] = definition.FeatureScope;
    out["autoSelect"] = definition.AutoSelect;
    out["startCondition"] = definition.StartCondition;
    out["startOffset"] = definition.StartOffset;
    out["flipStartOffset"] = definition.FlipStartOffset;
    out["scopeBodies"] = definition.ScopeBodies;
    return out;
}

// All members are required, including those that do not matter for the chosen conditions, such as
// the offset when starting at the sketch plane.
SwExtrudeDefinition ReadExtrude(const JsonPlace& place)
{
    place.OnlyMembers({"singleDirection", "reverse", "endConditions", "depths", "merge", "featureScope", "autoSelect",
                       "startCondition", "startOffset", "flipStartOffset", "scopeBodies"});
    SwExtrudeDefinition definition;
    definition.SingleDirection = place.Member("singleDirection").Bool();
    definition.Reverse = place.Member("reverse").Bool();
    const JsonPlace ends = place.Member("endConditions");
    if (ends.Array().size() != 2)
        ends.Fail("expected 2 numbers");
    for (std::size_t i = 0; i < 2; ++i) {
        const int end = ends.Item(i).Int();
        // Only these two end conditions are accepted. Another value fails at its own item, so the
        // message tells which direction is wrong.
        if (end != kSwEndBlind && end != kSwEndThroughAll)
            ends.Item(i).Fail("expected 0 (blind) or 1 (through all)");
        (i == 0 ? definition.EndCondition1 : definition.EndCondition2) = end;
    }
    const std::vector<double> depths = ReadNumbers(place.Member("depths"), 2);
    definition.Depth1 = depths[0];
    definition.Depth2 = depths[1];
    definition.Merge = place.Member("merge").Bool();
    definition.FeatureScope = place.Member("featureScope").Bool();
    definition.AutoSelect = place.Member("autoSelect").Bool();
    definition.StartCondition = place.Member("startCondition").Int();
    if (definition.StartCondition != kSwStartSketchPlane && definition.StartCondition != kSwStartOffset)
        place.Member("startCondition").Fail("expected 0 (the sketch plane) or 3 (an offset)");
    definition.StartOffset = place.Member("startOffset").Number();
    definition.FlipStartOffset = place.Member("flipStartOffset").Bool();
    const JsonPlace scope = place.Member("scopeBodies");
    // The list may be empty, but each body number in it must be positive.
    for (std::size_t i = 0; i < scope.Array().size(); ++i)
        definition.ScopeBodies.push_back(scope.Item(i).PositiveInt());
    return definition;
}

ordered_json RevolveJson(const SwRevolveDefinition& definition)
{
    ordered_json out = ordered_json::object();
    out["singleDirection"] = definition.SingleDirection;
    out["reverse"] = definition.Reverse;
    out["angles"] = {definition.Angle1, definition.Angle2};
    // Both ends of the axis are laid out flat as x, y, x, y in the sketch's coordinates.
    // ReadRevolve takes them apart in the same order: [0, 0, 0, 1] runs from (0, 0) to (0, 1).
    out["axis"] = {definition.AxisFrom.X, definition.AxisFrom.Y, definition.AxisTo.X, definition.AxisTo.Y};
    return out;
}

SwRevolveDefinition ReadRevolve(const JsonPlace& place)
{
    place.OnlyMembers({"singleDirection", "reverse", "angles", "axis"});
    SwRevolveDefinition definition;
    definition.SingleDirection = place.Member("singleDirection").Bool();
    definition.Reverse = place.Member("reverse").Bool();
    // The count is checked inside ReadNumbers, so the fixed indexes below are within range.
    const std::vector<double> angles = ReadNumbers(place.Member("angles"), 2);
    definition.Angle1 = angles[0];
    definition.Angle2 = angles[1];
    const std::vector<double> axis = ReadNumbers(place.Member("axis"), 4);
    definition.AxisFrom = {axis[0], axis[1]};
    definition.AxisTo = {axis[2], axis[3]};
    return definition;
}

}  // namespace sim
