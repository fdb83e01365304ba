#pragma once
// The fonts the simulated host draws texts with: the Hershey simplex Roman stroke font (rowmans.jhf
// of hershey-fonts-data) for stroke texts, and TrueType fonts read with FreeType for TrueType texts,
// DejaVu Sans (fonts-dejavu-core) standing in for a font that is not installed.
//
// Glyphs are kept in the font's own units, y up, with the pen at the origin on the baseline; each font
// and glyph is read once and kept for the life of the process. A font file that cannot be found raises
// rtl::EInOutError naming the file, the folders searched and the package that brings it.
#include <string>
#include <vector>

#include "platform/host/sim/detail/SimGeometry.h"

namespace sim::detail {

// The code points of a UTF-8 text; a byte that starts no valid sequence stands for itself.
std::vector<char32_t> CodePoints(const std::string& text);

struct StrokeGlyph {
    double Advance = 0;
    // Open polylines, each of at least two points.
    std::vector<std::vector<Point>> Paths;
};

class StrokeFont {
public:
    // Capitals stand this many font units above the baseline.
    static constexpr double kCapHeight = 21.0;
    // Folders searched for rowmans.jhf, in order: $VANTREL_HERSHEY_DIR, the folder found when the
    // program was built, /usr/share/hershey-fonts, /usr/local/share/hershey-fonts.
    static const StrokeFont& Simplex();
    // A character the font does not draw gives the blank's glyph (no paths).
    const StrokeGlyph& Glyph(char32_t c) const;

    explicit StrokeFont(const std::string& fileName);

private:
    std::vector<StrokeGlyph> glyphs_;  // by ASCII code
};

struct OutlineGlyph {
    double Advance = 0;
    // Closed loops (the last point joins the first), curves flattened; IsHole by the loop's turn
    // against the font's fill direction.
    std::vector<std::vector<Point>> Contours;
    std::vector<bool> IsHole;
};

class OutlineFont {
public:
    // The font file for the family and style: "<family without blanks>[-Bold|-Oblique|-Italic|
    // -BoldOblique|-BoldItalic].ttf" in $VANTREL_FONT_DIRS (separated by ":"), the DejaVu folder found
    // when the program was built, /usr/share/fonts and /usr/local/share/fonts (with their subfolders),
    // compared without regard to case; a family that is not there is drawn with DejaVu Sans.
    static const OutlineFont& For(const std::string& family, bool bold, bool italic);

    const std::string& FileName() const { return fileName_; }
    double Ascender() const { return ascender_; }
    double Descender() const { return descender_; }  // below the baseline: negative
    const OutlineGlyph& Glyph(char32_t c) const;

    explicit OutlineFont(std::string fileName);
    ~OutlineFont();
    OutlineFont(const OutlineFont&) = delete;
    OutlineFont& operator=(const OutlineFont&) = delete;

private:
    struct Face;
    std::string fileName_;
    double ascender_ = 0;
    double descender_ = 0;
    Face* face_ = nullptr;
};

}  // namespace sim::detail
