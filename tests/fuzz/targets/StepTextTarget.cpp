// The simulated SolidWorks' STEP reader: whatever the bytes, reading gives products or refuses the text
// naming the line; the products' boxes written as STEP text read back to the same products.
#include <string>
#include <string_view>

#include "fuzz/targets/FuzzTargets.h"
#include "platform/sldworks/sim/SwStepFile.h"
#include "rtl/Exception.h"

namespace fuzz {

// Reads the bytes, rebuilds a part from the name and box of each product, writes the parts as STEP
// text and reads that text again. The first read may refuse its input, which ends the run as a
// pass; a refusal by the second read is a failure, because the text then came from the writer.
// Products are matched by position, so writer and reader must keep their order.
int StepText(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<sim::SwStepProduct> products;
    try {
        products = sim::ReadSwStepText(bytes, "fallback");
    } catch (const rtl::Exception& e) {
        Require(std::string_view(e.what()).starts_with("line "), std::string("a refusal without its line: ") + e.what());
        return 0;
    }
    std::vector<sim::SwStepPartBoxes> parts;
    for (const auto& product : products) {
        parts.push_back({product.Name, {}});
        // Without vertices there is no box to write, so the part goes out empty and must come back
        // with no vertices either.
        if (product.VertexCount != 0)
            parts.back().Boxes.push_back(product.Box);
    }
    const std::string written = sim::SwStepText("fuzz", parts);
    std::vector<sim::SwStepProduct> again;
    try {
        again = sim::ReadSwStepText(written, "fallback");
    } catch (const rtl::Exception& e) {
        Require(false, std::string("written STEP text does not read: ") + e.what() + "\n" + written);
    }
    // Checked ahead of the loop, which indexes both lists with the same i.
    Require(again.size() == products.size(), "written STEP text reads back to another number of products");
    for (std::size_t i = 0; i < products.size(); ++i) {
        Require(again[i].Name == products[i].Name, "a product's name changed: " + products[i].Name);
        // Only having vertices or none is compared, since a product rebuilt from its box need not
        // have the vertex count of the original.
        Require((again[i].VertexCount == 0) == (products[i].VertexCount == 0), "a product's vertices changed");
        Require(products[i].VertexCount == 0 || again[i].Box == products[i].Box, "a product's box changed");
    }
    return 0;
}

}  // namespace fuzz
