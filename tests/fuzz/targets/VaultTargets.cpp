// The simulated vault's file and the per-user protection's reader. A vault file gives a vault or is
// refused naming the fault; a vault read names only parents listed before their sub-projects and
// stored files inside the folder, and is written back to a text that reads to the same text. Any text
// given to the unprotect path answers nothing or a text, never raising; only a value of the format
// answers a text, and every text protected reads back as it was.
#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "fuzz/targets/FuzzTargets.h"
#include "platform/os/sim/UserProtection.h"
#include "platform/pdm/sim/VaultData.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"

namespace fuzz {

int VaultFile(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    sim::VaultData vault;
    try {
        vault = sim::VaultFromText(bytes);
    } catch (const rtl::Exception&) {
        return 0;
    }
    std::set<std::string> earlier;
    for (const sim::VaultProject& project : vault.Projects) {
        Require(project.Parent.empty() || earlier.count(rtl::UpperCase(project.Parent)) == 1,
                "a parent not listed before its sub-project was read: " + project.Parent);
        earlier.insert(rtl::UpperCase(project.Name));
        for (const sim::VaultDocument& document : project.Documents) {
            const std::filesystem::path file(document.File);
            bool inside = !file.is_absolute() && !file.has_root_directory();
            for (const auto& part : file)
                inside = inside && part != "..";
            Require(inside, "a stored file outside the folder was read: " + document.File);
        }
    }
    const std::string written = sim::VaultFileText(vault);
    try {
        Require(sim::VaultFileText(sim::VaultFromText(written)) == written,
                "a written vault reads back to another text:\n" + written);
    } catch (const rtl::Exception& e) {
        Require(false, std::string("a written vault does not read: ") + e.what() + "\n" + written);
    }
    return 0;
}

int UserProtect(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    sim::UserKey key;
    key.fill(0x5A);
    const auto unprotected = sim::UnprotectWithKey(key, text);
    Require(!unprotected || text.starts_with(sim::kProtectedPrefix), "a value of another format was read");
    Require(sim::UnprotectWithKey(key, sim::ProtectWithKey(key, text)) == std::string(text),
            "a protected text does not read back");
    return 0;
}

}  // namespace fuzz
