// The simulated SolidWorks' document files: whatever the bytes, reading either gives a document or
// refuses the file naming the fault; a document read is written, and what is written reads back to
// the same text.
#include <memory>
#include <string>
#include <string_view>

#include "fuzz/targets/FuzzTargets.h"
#include "platform/sldworks/sim/SwDocumentFile.h"
#include "rtl/Exception.h"

namespace fuzz {

int SwDocument(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::shared_ptr<sim::SimModelDoc> document;
    try {
        document = sim::ReadSwDocument(bytes, {}, std::make_shared<sim::SwRuntime>());
    } catch (const rtl::Exception&) {
        return 0;
    }
    const std::string written = sim::SwDocumentText(*document, {});
    std::shared_ptr<sim::SimModelDoc> again;
    try {
        again = sim::ReadSwDocument(written, {}, std::make_shared<sim::SwRuntime>());
    } catch (const rtl::Exception& e) {
        Require(false, std::string("a written document does not read: ") + e.what() + "\n" + written);
    }
    Require(sim::SwDocumentText(*again, {}) == written, "a written document reads back to another text:\n" + written);
    return 0;
}

}  // namespace fuzz
