#pragma once
// STEP files as the simulated SolidWorks reads and writes them (docs/solidworks-documents.md, "STEP
// files"): ISO 10303-21 text of which only products, vertex points and the cartesian points they name
// are read. Each product is a part whose vertices are those written since the previous product; a part
// is the box around its vertices.
#include <array>
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

// Six numbers in millimetres: x, y, z low, then x, y, z high.
using SwStepBox = std::array<double, 6>;

struct SwStepProduct {
    std::string Name;
    std::size_t VertexCount = 0;
    SwStepBox Box{};  // meaningful only with vertices
};

// The products of STEP text in the order written; vertices with no product at all make one named
// `fallbackName`. Raises rtl::Exception naming the line of the first fault for text that is not
// ISO 10303-21 with a DATA section, or whose read entities are malformed.
std::vector<SwStepProduct> ReadSwStepText(std::string_view text, const std::string& fallbackName);

// One product to write: the eight corners of each box become its vertices.
struct SwStepPartBoxes {
    std::string Name;
    std::vector<SwStepBox> Boxes;
};
// STEP text whose header names the document; reading it back gives one product per entry with the
// boxes' bounds.
std::string SwStepText(const std::string& documentName, const std::vector<SwStepPartBoxes>& parts);

// Whether the file name ends in ".step" or ".stp" (any case).
bool IsSwStepFileName(const std::string& fileName);

// Each product with its box in millimetres, as `vantrel show-model` prints a STEP file.
void WriteSwStepListing(const std::vector<SwStepProduct>& products, std::ostream& out);

}  // namespace sim
