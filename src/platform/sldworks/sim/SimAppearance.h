#pragma once
// Appearance files of the simulated installation: the glass appearances its data folder holds, written
// when missing, and reading one back for a render material (docs/solidworks-documents.md).
#include <filesystem>
#include <string>
#include <vector>

namespace sim {

inline constexpr const char* kSwAppearanceFormat = "vantrel appearance";
inline constexpr int kSwAppearanceVersion = 1;
// Where below the data folder the glass appearances are.
inline constexpr const char* kSwGlassAppearanceFolder = "graphics/Materials/Glass/thick gloss";

// An appearance file's content: its name, colour (red, green, blue from 0 to 1) and transparency.
struct SwAppearanceFile {
    std::string Name;
    std::vector<double> Colour;
    double Transparency = 0;
};

// Writes the installation's glass appearances below the data folder, each file only when missing.
void WriteGlassAppearances(const std::filesystem::path& dataFolder);
// Raises rtl::Exception (naming the place of the fault) when the file is not an appearance file.
SwAppearanceFile ReadAppearanceFile(const std::filesystem::path& file);

}  // namespace sim
