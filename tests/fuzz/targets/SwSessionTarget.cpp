// The simulated CAD program's session and preferences files in a model folder: whatever the bytes, the
// program starts, either with what they hold or with the file set aside and a message; a document a
// session names is read only from inside the session folder. The first byte chooses session (even) or
// preferences (odd).
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/targets/FuzzTargets.h"
#include "platform/sldworks/sim/SimSldWorksServer.h"
#include "rtl/Exception.h"

namespace fuzz {

int SwSession(const std::uint8_t* data, std::size_t size)
{
    namespace fs = std::filesystem;
    if (size == 0)
        return 0;
    static const fs::path folder = fs::temp_directory_path() / ("vantrel-fuzz-session-" + std::to_string(::getpid()));
    const fs::path model = folder / "model";
    fs::remove_all(folder);
    const bool session = data[0] % 2 == 0;
    fs::create_directories(session ? model / "session" : model);
    // A document the session may name, beside it, and one outside the folder it must never read.
    if (session)
        std::ofstream(model / "session" / "document-1.json") << "{}";
    std::ofstream(folder / "outside.json") << "{}";
    const fs::path file = session ? model / "session" / "state.json" : model / "preferences.json";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data) + 1,
                                                static_cast<std::streamsize>(size - 1));
    try {
        sim::SimSldWorksServer server(model);
        const bool setAside = fs::exists(model / "session.corrupt") || fs::exists(model / "preferences.json.corrupt");
        Require(server.Report().empty() != setAside, "a file was set aside without a message, or a message left it");
    } catch (const rtl::Exception&) {
        // Refused, naming the fault.
    }
    fs::remove_all(folder);
    return 0;
}

}  // namespace fuzz
