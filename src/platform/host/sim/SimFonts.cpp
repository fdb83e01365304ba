/*
 * Turns text into code points and font files into glyph shapes: polylines for the stroke font,
 * closed polygons with hole flags for TrueType fonts. Font files are sought in the folders of an
 * environment variable, then the build's folder, then the system's, and the first match wins.
 * OutlineFont::For maps a request to a file and keeps one font per file, whose Glyph loads and
 * flattens characters on demand under a lock. Fonts obtained through Simplex and For stay loaded
 * until the program ends, so references to them can be kept.
 */
#include "platform/host/sim/detail/SimFonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

// The library's header declares C functions without saying so.
extern "C" {
#include <hersheyfont.h>
}

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>
#include <tuple>

#include "rtl/Exception.h"
#include "rtl/Strings.h"

#ifndef VANTREL_HERSHEY_BUILD_DIR
#define VANTREL_HERSHEY_BUILD_DIR ""
#endif
#ifndef VANTREL_DEJAVU_BUILD_DIR
#define VANTREL_DEJAVU_BUILD_DIR ""
#endif

namespace fs = std::filesystem;

namespace sim::detail {

// Decodes UTF-8 without ever failing: a byte that starts no complete sequence becomes a code point
// of its own value. The bytes C3 A9 give 3 and then (3 << 6) | 0x29 = 0xE9, and a lone E9 byte
// gives 0xE9 as well.
std::vector<char32_t> CodePoints(const std::string& text)
{
    std::vector<char32_t> result;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = byte(i);
        // The lead byte's high bits tell how many bytes follow; -1 marks a byte that cannot lead a
        // sequence.
        const int extra = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : -1;
        // A sequence cut off by the end of the text is rejected here, before its missing bytes are
        // read.
        bool valid = extra >= 0 && i + static_cast<std::size_t>(extra) < text.size();
        // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three
        // following bytes.
        char32_t c = extra <= 0 ? lead : static_cast<char32_t>(lead & (0x7F >> (extra + 1)));
        for (int k = 1; valid && k <= extra; ++k) {
            const unsigned char next = byte(i + static_cast<std::size_t>(k));
            valid = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        result.push_back(valid ? c : lead);
        // After a bad sequence only the lead byte is consumed, so a valid character right behind
        // it is still decoded.
        i += valid ? static_cast<std::size_t>(extra) + 1 : 1;
    }
    return result;
}

namespace {

std::vector<fs::path> folders(const char* variable, const std::string& built, std::vector<fs::path> standard)
{
    std::vector<fs::path> result;
    if (const char* value = std::getenv(variable)) {
        const std::string text = value;
        // Empty parts are skipped: "/a::/b" gives /a and /b. When no colon is left, the end of the
        // text closes the last part and the loop stops.
        for (std::size_t from = 0; from <= text.size();) {
            const std::size_t to = std::min(text.find(':', from), text.size());
            if (to > from)
                result.emplace_back(text.substr(from, to - from));
            from = to + 1;
        }
    }
    if (!built.empty())
        result.emplace_back(built);
    for (auto& folder : standard)
        result.push_back(std::move(folder));
    return result;
}

std::string listed(const std::vector<fs::path>& paths)
{
    std::string text;
    for (const auto& path : paths)
        text += (text.empty() ? "" : ", ") + path.string();
    return text;
}

}  // namespace

// --- stroke font ---

StrokeFont::StrokeFont(const std::string& fileName)
{
    // The library's font is freed on every way out; the glyphs are copied into our own table
    // before that.
    std::unique_ptr<hershey_font, void (*)(hershey_font*)> font(hershey_jhf_font_load(fileName.c_str()),
                                                                  hershey_font_free);
    if (!font)
        throw rtl::EInOutError("The stroke font " + fileName + " cannot be read");
    // The table is indexed by character code, and only the printable ASCII codes 32 to 126 are
    // filled from the font.
    glyphs_.resize(128);
    for (int c = 32; c < 127; ++c) {
        const hershey_glyph* glyph = hershey_font_glyph(font.get(), static_cast<unsigned char>(c));
        StrokeGlyph& ours = glyphs_[static_cast<std::size_t>(c)];
        ours.Advance = glyph->width;
        for (const hershey_path* path = glyph->paths; path; path = path->next) {
            // A path with fewer than two points has no line to draw.
            if (path->nverts < 2)
                continue;
            std::vector<Point> points;
            for (int i = 0; i < path->nverts; ++i)
                points.push_back(Point{static_cast<double>(path->verts[i].x), static_cast<double>(path->verts[i].y)});
            ours.Paths.push_back(std::move(points));
        }
    }
}

const StrokeFont& StrokeFont::Simplex()
{
    // The search runs on the first call only. If it throws, the static stays unset and the next
    // call searches again.
    static const StrokeFont font = [] {
        const auto searched = folders("VANTREL_HERSHEY_DIR", VANTREL_HERSHEY_BUILD_DIR,
                                      {"/usr/share/hershey-fonts", "/usr/local/share/hershey-fonts"});
        for (const auto& folder : searched) {
            // With an error code, a missing or unreadable folder counts as having no font instead
            // of throwing.
            std::error_code error;
            const fs::path file = folder / "rowmans.jhf";
            if (fs::is_regular_file(file, error))
                return StrokeFont(file.string());
        }
        throw rtl::EInOutError("The stroke font rowmans.jhf was not found in " + listed(searched) +
                               "; install the package hershey-fonts-data or set VANTREL_HERSHEY_DIR");
    }();
    return font;
}

const StrokeGlyph& StrokeFont::Glyph(char32_t c) const
{
    // Codes beyond the table and glyphs without a width are answered with the space glyph, so
    // U+00E9 (233) leaves a gap.
    return c < glyphs_.size() && glyphs_[c].Advance > 0 ? glyphs_[c] : glyphs_[' '];
}

// --- TrueType fonts ---

namespace {

FT_Library freeType()
{
    // The library is started once and never shut down, because the fonts held in statics still
    // release their faces at program exit.
    static const FT_Library library = [] {
        FT_Library made = nullptr;
        if (FT_Init_FreeType(&made) != 0)
            throw rtl::EInOutError("FreeType cannot be started");
        return made;
    }();
    return library;
}

// Font files by their lower-case file name, found once.
const std::map<std::string, fs::path>& fontFiles(std::string& searchedText)
{
    // Declared ahead of the file map because the map's initialiser fills it; later calls only copy
    // the text out for error messages.
    static std::string searched;
    static const std::map<std::string, fs::path> files = [] {
        const auto roots = folders("VANTREL_FONT_DIRS", VANTREL_DEJAVU_BUILD_DIR,
                                   {"/usr/share/fonts", "/usr/local/share/fonts"});
        searched = listed(roots);
        std::map<std::string, fs::path> found;
        for (const auto& root : roots) {
            // A root that cannot be opened, or a step that fails, ends the walk of that root only.
            std::error_code error;
            for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
                if (!it->is_regular_file(error))
                    continue;
                // Lower-case names let findFontFile match whatever case the disk uses. emplace
                // keeps the first file of a name, so earlier roots take precedence.
                const std::string name = rtl::LowerCase(it->path().filename().string());
                if (name.ends_with(".ttf"))
                    found.emplace(name, it->path());
            }
        }
        return found;
    }();
    searchedText = searched;
    return files;
}

// Suffixes in order of preference, ending with the plain face. Slanted faces are named either
// oblique or italic, so both are tried.
std::vector<std::string> styleSuffixes(bool bold, bool italic)
{
    if (bold && italic)
        return {"-boldoblique", "-bolditalic", "-bold", ""};
    if (bold)
        return {"-bold", ""};
    if (italic)
        return {"-oblique", "-italic", ""};
    return {""};
}

fs::path findFontFile(const std::string& family, bool bold, bool italic)
{
    std::string searched;
    const auto& files = fontFiles(searched);
    // All styles of the requested family are tried before the fallback family. Bold "DejaVu Sans"
    // looks for dejavusans-bold.ttf and then dejavusans.ttf. An empty stem is skipped, as it would
    // otherwise match a file named by a suffix alone.
    for (const std::string& stem : {rtl::LowerCase(rtl::StringReplace(family, " ", "", true)), std::string("dejavusans")})
        for (const std::string& suffix : styleSuffixes(bold, italic))
            if (const auto it = files.find(stem + suffix + ".ttf"); !stem.empty() && it != files.end())
                return it->second;
    throw rtl::EInOutError("The TrueType font DejaVuSans.ttf was not found in " + searched +
                           "; install the package fonts-dejavu-core or set VANTREL_FONT_DIRS");
}

// Shoelace formula, with the last point joined to the first. The result is positive for a
// counter-clockwise loop with y upwards: (0,0), (10,0), (10,10), (0,10) gives 200 / 2 = 100.
double signedArea(const std::vector<Point>& loop)
{
    double area = 0;
    for (std::size_t i = 0; i < loop.size(); ++i) {
        const Point& a = loop[i];
        const Point& b = loop[(i + 1) % loop.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area / 2;
}

// Collects an outline's loops with its curves cut into chords no further than the tolerance from them.
struct Flattener {
    double tolerance = 1;
    std::vector<std::vector<Point>> loops;
    // The end of the last piece. FreeType passes only the control and end points of a curve, so
    // its start must be remembered here.
    Point pen;

    static Point at(const FT_Vector* v) { return Point{static_cast<double>(v->x), static_cast<double>(v->y)}; }
    static double length(Point v) { return std::hypot(v.x, v.y); }
    // Needs an open loop, which moveTo provides at the start of each contour.
    void to(Point p)
    {
        loops.back().push_back(p);
        pen = p;
    }
    int chords(double bend) const
    {
        // n chords divide the distance by n², so n is the root of bend / tolerance, rounded up. A
        // bend of 9 with tolerance 2 takes 3 chords, leaving 1. At least one chord is needed to
        // reach the end point, and 64 caps the work.
        return std::clamp(static_cast<int>(std::ceil(std::sqrt(bend / tolerance))), 1, 64);
    }

    // FreeType calls these as plain functions and passes the Flattener back as self; returning 0
    // lets the decomposition go on.
    static int moveTo(const FT_Vector* to, void* self)
    {
        auto& f = *static_cast<Flattener*>(self);
        f.loops.emplace_back();
        f.to(at(to));
        return 0;
    }
    static int lineTo(const FT_Vector* to, void* self)
    {
        static_cast<Flattener*>(self)->to(at(to));
        return 0;
    }
    static int conicTo(const FT_Vector* control, const FT_Vector* to, void* self)
    {
        auto& f = *static_cast<Flattener*>(self);
        const Point p0 = f.pen, p1 = at(control), p2 = at(to);
        // A quadratic curve lies within |p0 - 2 p1 + p2| / 4 of its chord; n chords divide that by n².
        const int n = f.chords(length(Point{p0.x - 2 * p1.x + p2.x, p0.y - 2 * p1.y + p2.y}) / 4);
        // Starts at 1 because the curve's start is already in the loop; the last step has t = 1
        // and lands exactly on the end point.
        for (int i = 1; i <= n; ++i) {
            const double t = static_cast<double>(i) / n, u = 1 - t;
            f.to(Point{u * u * p0.x + 2 * u * t * p1.x + t * t * p2.x, u * u * p0.y + 2 * u * t * p1.y + t * t * p2.y});
        }
        return 0;
    }
    static int cubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* self)
    {
        auto& f = *static_cast<Flattener*>(self);
        const Point p0 = f.pen, p1 = at(c1), p2 = at(c2), p3 = at(to);
        // The larger of the two second differences bounds the cubic's bending; three quarters of
        // it bounds the distance from a single chord.
        const double bend = std::max(length(Point{p0.x - 2 * p1.x + p2.x, p0.y - 2 * p1.y + p2.y}),
                                     length(Point{p1.x - 2 * p2.x + p3.x, p1.y - 2 * p2.y + p3.y}));
        const int n = f.chords(bend * 3 / 4);
        for (int i = 1; i <= n; ++i) {
            const double t = static_cast<double>(i) / n, u = 1 - t;
            const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
            f.to(Point{a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y});
        }
        return 0;
    }
};

}  // namespace

// The mutex guards both the glyph cache and the FreeType face, whose single glyph slot is
// overwritten by each load.
struct OutlineFont::Face {
    FT_Face face = nullptr;
    std::mutex mutex;
    std::map<char32_t, OutlineGlyph> glyphs;
};

OutlineFont::OutlineFont(std::string fileName) : fileName_(std::move(fileName)), face_(new Face)
{
    if (FT_New_Face(freeType(), fileName_.c_str(), 0, &face_->face) != 0) {
        // A constructor that throws gets no destructor call, so the face record is deleted by
        // hand.
        delete face_;
        throw rtl::EInOutError("The TrueType font " + fileName_ + " cannot be read");
    }
    ascender_ = face_->face->ascender;
    descender_ = face_->face->descender;
}

OutlineFont::~OutlineFont()
{
    FT_Done_Face(face_->face);
    delete face_;
}

const OutlineFont& OutlineFont::For(const std::string& family, bool bold, bool italic)
{
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<OutlineFont>> byFile;
    // Several requests can share a font: two unknown families both lead to the fallback file and
    // so to one entry in byFile. The raw pointers stay valid because byFile never drops a font.
    static std::map<std::tuple<std::string, bool, bool>, const OutlineFont*> byRequest;
    const std::lock_guard lock(mutex);
    const auto key = std::make_tuple(rtl::LowerCase(family), bold, italic);
    if (const auto it = byRequest.find(key); it != byRequest.end())
        return *it->second;
    const std::string file = findFontFile(family, bold, italic).string();
    auto& font = byFile[file];
    // Also true after an earlier attempt whose constructor threw and left an empty entry, so the
    // file is tried again.
    if (!font)
        font = std::make_unique<OutlineFont>(file);
    return *(byRequest[key] = font.get());
}

const OutlineGlyph& OutlineFont::Glyph(char32_t c) const
{
    const std::lock_guard lock(face_->mutex);
    if (const auto it = face_->glyphs.find(c); it != face_->glyphs.end())
        return it->second;
    // The entry is made before loading, so a glyph that fails to load is remembered as empty and
    // not tried again. Map entries do not move, so returned references survive later insertions.
    OutlineGlyph& glyph = face_->glyphs[c];
    FT_Face face = face_->face;
    // Unscaled loading keeps all measures in font units. A character the font lacks has index 0,
    // the font's missing-glyph shape.
    if (FT_Load_Glyph(face, FT_Get_Char_Index(face, c), FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0)
        return glyph;
    glyph.Advance = static_cast<double>(face->glyph->advance.x);
    if (face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
        return glyph;
    Flattener flattener;
    // A thousandth of the em, but at least one font unit: 2.048 for an em of 2048, 1 for an em of
    // 1000.
    flattener.tolerance = std::max(1.0, face->units_per_EM / 1000.0);
    const FT_Outline_Funcs funcs{&Flattener::moveTo, &Flattener::lineTo, &Flattener::conicTo, &Flattener::cubicTo, 0, 0};
    FT_Outline_Decompose(&face->glyph->outline, &funcs, &flattener);
    // TrueType outlines fill clockwise loops, so a positive area marks a hole there; with the
    // other orientation the sign is reversed.
    const bool clockwiseFills = FT_Outline_Get_Orientation(&face->glyph->outline) == FT_ORIENTATION_TRUETYPE;
    for (auto& loop : flattener.loops) {
        // The outline repeats its first point at the end of a loop; loops here close by themselves.
        loop.erase(std::unique(loop.begin(), loop.end(), [](Point a, Point b) { return a.x == b.x && a.y == b.y; }),
                   loop.end());
        if (loop.size() > 1 && loop.front().x == loop.back().x && loop.front().y == loop.back().y)
            loop.pop_back();
        // Fewer than three distinct points enclose no area.
        if (loop.size() < 3)
            continue;
        const double area = signedArea(loop);
        glyph.IsHole.push_back(clockwiseFills ? area > 0 : area < 0);
        glyph.Contours.push_back(std::move(loop));
    }
    return glyph;
}

}  // namespace sim::detail
