// The simulated host's board and library files (JSON): whatever the bytes, reading gives a document or
// refuses the file naming the fault; a document read is written, and what is written reads back to the
// same text. The first byte chooses board (even) or library (odd).
#include <memory>
#include <string>
#include <string_view>

#include "fuzz/targets/FuzzTargets.h"
#include "platform/host/sim/SimPcbFile.h"
#include "rtl/Exception.h"

namespace fuzz {

namespace {

const std::filesystem::path kFolder = "/fuzz/board";

template <class Read, class Write>
void readWriteRead(std::string_view bytes, const std::filesystem::path& file, Read read, Write write)
{
    decltype(read(bytes, file)) document;
    try {
        document = read(bytes, file);
    } catch (const rtl::Exception&) {
        return;
    }
    const std::string written = write(*document, kFolder);
    try {
        Require(write(*read(written, file), kFolder) == written, "a written document reads back to another text:\n" + written);
    } catch (const rtl::Exception& e) {
        Require(false, std::string("a written document does not read: ") + e.what() + "\n" + written);
    }
}

}  // namespace

int BoardFile(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] % 2 == 0)
        readWriteRead(bytes, kFolder / "B.PcbDoc", sim::BoardFromText, sim::BoardFileText);
    else
        readWriteRead(bytes, kFolder / "L.PcbLib", sim::LibraryFromText, sim::LibraryFileText);
    return 0;
}

}  // namespace fuzz
