// STEP files in the simulated SolidWorks: loading one as an assembly of block parts, saving the
// documents of such an assembly beside it, an assembly saved as one part, and a document exported as
// STEP text (docs/solidworks-documents.md, "STEP files").
#include <algorithm>
#include <set>

#include "platform/sim/files/JsonText.h"
#include "platform/sldworks/sim/SimSldWorks.h"
#include "platform/sldworks/sim/SwDocumentFile.h"
#include "platform/sldworks/sim/SwStepFile.h"
#include "rtl/Exception.h"
#include "rtl/Paths.h"
#include "rtl/Strings.h"
#include "rtl/TextFile.h"

namespace sim {

namespace fs = std::filesystem;

namespace {

// STEP boxes are in millimetres and the model's lengths in metres. Multiply by this on the way in,
// divide on the way out.
constexpr double kMetresPerMillimetre = 0.001;

// A product's name as a document title that can name a file.
std::string titleFor(const std::string& name, const std::string& fallback, std::set<std::string>& used)
{
    std::string title = name.empty() ? fallback : name;
    for (char& c : title) {
        // The cast matters where char is signed: the bytes of a UTF-8 letter would otherwise be
        // negative, count as control characters and become underscores.
        if (static_cast<unsigned char>(c) < 32 || std::string_view("\"*/:<>?\\|").find(c) != std::string_view::npos)
            c = '_';
    }
    // A title of dots would name a folder, not a file. An empty one is left when both the name and
    // the fallback are empty.
    if (title.empty() || title == "." || title == "..")
        title = "Part";
    // Titles are compared in upper case, since file names differing only in case clash on Windows.
    // "Bolt", "bolt" and "bolt" become "Bolt", "bolt-2" and "bolt-3".
    std::string unique = title;
    for (int n = 2; !used.insert(rtl::UpperCase(unique)).second; ++n)
        unique = title + "-" + std::to_string(n);
    return unique;
}

// Turns a direction instead of a point: subtracting where the origin lands removes the transform's
// translation.
SwVector rotated(const SwTransform& transform, const SwVector& vector)
{
    const SwVector origin = TransformPoint(transform, {0, 0, 0});
    const SwVector moved = TransformPoint(transform, vector);
    return {moved[0] - origin[0], moved[1] - origin[1], moved[2] - origin[2]};
}

// The origin moves as a point and the axes as directions. They are normalized again so that a
// scale in the transform does not change their length.
SwFrame carried(const SwFrame& frame, const SwTransform& transform)
{
    SwFrame out;
    out.Origin = TransformPoint(transform, frame.Origin);
    out.XAxis = Normalized(rotated(transform, frame.XAxis));
    out.YAxis = Normalized(rotated(transform, frame.YAxis));
    out.Normal = Normalized(rotated(transform, frame.Normal));
    return out;
}

// The box of the corners of a model box carried through the transform, in millimetres.
SwStepBox carriedBoxInMillimetres(const std::vector<double>& box, const SwTransform& transform)
{
    SwStepBox out{};
    // Each bit of the number picks the low or high side of one axis: corner 5 (binary 101) takes
    // high x, low y and high z. All eight are needed, because after a rotation any of them can be
    // the outermost.
    for (int corner = 0; corner < 8; ++corner) {
        const SwVector point =
            TransformPoint(transform, {box[(corner & 1) ? 3 : 0], box[(corner & 2) ? 4 : 1], box[(corner & 4) ? 5 : 2]});
        for (std::size_t i = 0; i < 3; ++i) {
            const double mm = point[i] / kMetresPerMillimetre;
            // The first corner sets both limits. Starting from the zeros in out would pull the
            // origin into every box.
            out[i] = corner == 0 ? mm : std::min(out[i], mm);
            out[i + 3] = corner == 0 ? mm : std::max(out[i + 3], mm);
        }
    }
    return out;
}

// Each part reached through the document's components at any depth, with its transform into the
// document; a part is itself with no transform.
void collectParts(const std::shared_ptr<SimModelDoc>& document, const SwTransform& transform,
                  std::vector<std::pair<std::shared_ptr<SimModelDoc>, SwTransform>>& out, int depth = 0)
{
    // The depth limit ends the walk when assemblies contain each other. A component without a
    // model adds nothing.
    if (!document || depth > 64)
        return;
    if (document->Type() == swDocPART) {
        out.emplace_back(document, transform);
        return;
    }
    // The component's own transform applies first, then that of the assembly around it. A part
    // used by two components is listed twice, once for each place.
    for (const auto& component : document->Components())
        collectParts(component->Model(), ComposeTransforms(component->Transform(), transform), out, depth + 1);
}

// The title of a saved document can carry the file's extension, which is cut off. An unsaved title
// is left whole, because a name such as "Plate 1.5" would lose its ".5".
std::string productName(const SimModelDoc& part)
{
    const std::string& title = part.Title();
    return part.Path().empty() ? title : rtl::ChangeFileExt(title, "");
}

}  // namespace

namespace {

// Rebuilds a product as its bounding box: a rectangle on the front plane, extruded along z. The
// box {0, 0, 5, 100, 50, 15} gives a sketch of 0.1 by 0.05 m, a depth of 0.01 m and a start offset
// of 0.005 m. A product without a solid still gets its part, so it keeps its place in the
// assembly.
std::shared_ptr<SimModelDoc> makeStepBlockPart(const SwStepProduct& product, const std::string& title,
                                               const std::shared_ptr<SwRuntime>& runtime)
{
    auto part = MakeSimDocument(swDocPART, runtime);
    part->AddDefaultFeatures();
    part->SetTitle(title);
    const SwStepBox& box = product.Box;
    const double width = box[3] - box[0];
    const double height = box[4] - box[1];
    const double depth = box[5] - box[2];
    // A flat or empty box makes no solid.
    if (product.VertexCount == 0 || !(width > 0 && height > 0 && depth > 0))
        return part;
    // The plane is found by name among the features, so this must follow AddDefaultFeatures.
    auto plane = std::dynamic_pointer_cast<SimRefPlane>(part->FindFeature("Front Plane"));
    auto sketch = part->OpenSketchOn(plane);
    const double x1 = box[0] * kMetresPerMillimetre;
    const double y1 = box[1] * kMetresPerMillimetre;
    const double x2 = box[3] * kMetresPerMillimetre;
    const double y2 = box[4] * kMetresPerMillimetre;
    // Each line starts where the one before it ends and the last returns to the first corner,
    // which closes the profile.
    sketch->AddSegment(SwSegmentData::Line({x1, y1}, {x2, y1}));
    sketch->AddSegment(SwSegmentData::Line({x2, y1}, {x2, y2}));
    sketch->AddSegment(SwSegmentData::Line({x2, y2}, {x1, y2}));
    sketch->AddSegment(SwSegmentData::Line({x1, y2}, {x1, y1}));
    SwExtrudeDefinition extrude;
    extrude.Depth1 = depth * kMetresPerMillimetre;
    // The offset keeps its sign: a box starting at z = -5 mm starts 0.005 m behind the sketch
    // plane.
    if (box[2] != 0) {
        extrude.StartCondition = kSwStartOffset;
        extrude.StartOffset = box[2] * kMetresPerMillimetre;
    }
    part->CreateExtrusion(extrude);
    return part;
}

}  // namespace

// The result is an assembly named after the file, with a single component: the part itself for one
// product, a sub-assembly for several. With no products it stays empty. A failure gives nullptr
// and sets errors.
std::shared_ptr<IModelDoc2> SimSldWorks::LoadFile4(const std::string& fileName, const std::string& /*argString*/,
                                                   const std::shared_ptr<IDispatch>& /*importData*/, long& errors)
{
    CheckRunning();
    errors = 0;
    if (runtime_->Faults().Refused("ISldWorks.LoadFile4", fileName)) {
        errors = kSwOpenErrorGeneric;
        return nullptr;
    }
    // A forced result serves one call only, so it is cleared before it is used. A forced result of
    // 0 lets the load go on as usual.
    if (forcedOpen_) {
        forcedOpen_ = false;
        errors = forcedOpenErrors_;
        if (errors != 0)
            return nullptr;
    }
    const std::string path = NormalSwPath(fileName);
    std::error_code ec;
    if (path.empty() || !fs::is_regular_file(path, ec)) {
        errors |= kSwOpenErrorFileNotFound;
        return nullptr;
    }
    const std::string stem = rtl::ChangeFileExt(rtl::ExtractFileName(path), "");
    std::vector<SwStepProduct> products;
    try {
        products = ReadSwStepText(ReadFileBytes(path), stem);
    } catch (const std::exception& e) {
        errors |= kSwOpenErrorGeneric;
        runtime_->Log("Cannot open " + path + ": " + e.what());
        return nullptr;
    }
    // Titles name the files the documents are saved to beside the assembly: unique among the parts.
    std::set<std::string> titles;
    // Assemblies have a set of their own, because they are saved as .sldasm and parts as .sldprt:
    // a part and an assembly may share a title without sharing a file.
    std::set<std::string> assemblyTitles;
    auto assembly = MakeSimDocument(swDocASSEMBLY, runtime_);
    assembly->AddDefaultFeatures();
    assembly->SetTitle(titleFor(stem, "Assem", assemblyTitles));
    std::vector<std::shared_ptr<SimModelDoc>> parts;
    for (const SwStepProduct& product : products) {
        parts.push_back(makeStepBlockPart(product, titleFor(product.Name, stem, titles), runtime_));
        Adopt(parts.back(), false);
    }
    std::shared_ptr<SimModelDoc> held;
    if (parts.size() == 1) {
        held = parts.front();
    } else if (parts.size() > 1) {
        // Several products: a sub-assembly holds one part each.
        held = MakeSimDocument(swDocASSEMBLY, runtime_);
        held->AddDefaultFeatures();
        held->SetTitle(titleFor(stem + "_Asm", stem, assemblyTitles));
        for (const auto& part : parts) {
            // The component is added with no path, since its part is not saved yet, and gets its
            // model directly. SaveUnsavedComponents fills in the path later.
            if (auto component = held->AddNamedComponent(held->FreeName(part->Title() + "-"), "", "", 0))
                component->SetModel(part);
        }
        Adopt(held, false);
    }
    if (held) {
        if (auto component = assembly->AddNamedComponent(held->Title() + "-1", "", "", 0))
            component->SetModel(held);
    }
    Adopt(assembly, true);
    return assembly;
}

// Looks only at the assembly's direct components and skips those without a model or with a saved
// one. It stops at the first failure, and documents saved before that stay saved.
bool SimSldWorks::SaveUnsavedComponents(SimModelDoc& assembly, const std::string& folder, long& errors)
{
    for (const auto& component : assembly.Components()) {
        const auto& model = component->Model();
        if (!model || !model->Path().empty())
            continue;
        const std::string file = rtl::IncludeTrailingPathDelimiter(folder) + model->Title() +
                                 (model->Type() == swDocASSEMBLY ? ".sldasm" : ".sldprt");
        long warnings = 0;
        if (!SaveDocument(*model, file, errors, warnings))
            return false;
        // The path is read back from the document after the save, so the component refers to the
        // file as the document itself names it.
        component->SetPath(model->Path());
    }
    return true;
}

// Repeats the extrusions and cuts of every placed part in one new part, in feature order, so a cut
// follows the bodies it was made in. The assembly must be owned by a shared_ptr, as
// shared_from_this needs one.
std::shared_ptr<SimModelDoc> SimSldWorks::PartOfAssembly(SimModelDoc& assembly)
{
    auto part = MakeSimDocument(swDocPART, runtime_);
    part->AddDefaultFeatures();
    std::vector<std::pair<std::shared_ptr<SimModelDoc>, SwTransform>> placed;
    collectParts(assembly.shared_from_this(), IdentityTransform(), placed);
    for (const auto& [source, transform] : placed) {
        for (const auto& feature : source->Features()) {
            auto solid = std::dynamic_pointer_cast<SimSolidFeature>(feature);
            // Suppressed features, and those lacking an extrude definition or a sketch, are left
            // out of the new part.
            if (!solid || !solid->Extrude() || solid->IsSuppressed() || !solid->Sketch())
                continue;
            // The body again, from a copy of its sketch on the plane carried where the component puts it.
            auto sketchSource = solid->Sketch();
            auto plane = part->AddPlane(part->FreeName("Plane"), carried(sketchSource->Frame(), transform));
            plane->SetHidden(true);
            auto sketch = part->OpenSketchOn(plane);
            for (const auto& segment : sketchSource->Segments())
                sketch->AddSegment(segment->Data());
            SwExtrudeDefinition definition = *solid->Extrude();
            // The scope lists bodies of the source part, whose numbers mean nothing in the new
            // one.
            definition.ScopeBodies.clear();
            // When the feature cannot be made, the sketch is still open and must be closed before
            // the next feature opens its own.
            if (!(solid->IsCut() ? part->CreateCut(definition) : part->CreateExtrusion(definition)))
                part->CloseSketch();
        }
    }
    return part;
}

// Writes one entry for each placed part, with a box for each of its bodies. A part without bodies
// keeps an entry with no boxes.
std::string SimSldWorks::StepTextOf(SimModelDoc& document)
{
    std::vector<std::pair<std::shared_ptr<SimModelDoc>, SwTransform>> placed;
    collectParts(document.shared_from_this(), IdentityTransform(), placed);
    std::vector<SwStepPartBoxes> parts;
    for (const auto& [part, transform] : placed) {
        SwStepPartBoxes entry{productName(*part), {}};
        for (const auto& body : part->Bodies()) {
            const std::vector<double> box = CapBox(body->Faces());
            if (!box.empty())
                entry.Boxes.push_back(carriedBoxInMillimetres(box, transform));
        }
        parts.push_back(std::move(entry));
    }
    return SwStepText(productName(document), parts);
}

// Turns an exception into an error flag and a log line. The flag is added to errors, so flags set
// earlier stay.
bool SimSldWorks::WriteDocumentCopy(const std::string& text, const std::string& path, long& errors)
{
    try {
        rtl::WriteFileAtomic(path, text);
    } catch (const std::exception& e) {
        errors |= kSwSaveErrorGeneric;
        runtime_->Log("Cannot save " + path + ": " + e.what());
        return false;
    }
    return true;
}

}  // namespace sim
