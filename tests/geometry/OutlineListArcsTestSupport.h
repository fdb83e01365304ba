#pragma once
// Outlines of lines and arcs built side by side with their chord-stroked form, for recognition tests
// and the recognition benchmark. Points are computed once and shared by neighbouring chords, so the
// stroked outline closes exactly.
#include <cmath>
#include <numbers>
#include <vector>

#include "geometry/OutlineList.h"

namespace arcs_test {

// One element of the outline before stroking.
struct RefElement {
    TElementType kind = etLine;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double xc = 0, yc = 0, r = 0;
    bool cw = false;
};

class StrokedOutline {
public:
    StrokedOutline(double x, double y) : fStartX(x), fStartY(y), fX(x), fY(y) {}

    StrokedOutline& lineTo(double x, double y)
    {
        fChords.push_back({fX, fY, x, y});
        fRef.push_back({etLine, fX, fY, x, y, 0, 0, 0, false});
        fX = x;
        fY = y;
        return *this;
    }

    // Around (xc, yc) from the current point by sweep degrees (negative: clockwise) in `chords` chords.
    StrokedOutline& arcAround(double xc, double yc, double sweep, int chords)
    {
        const double r = std::hypot(fX - xc, fY - yc);
        const double a0 = std::atan2(fY - yc, fX - xc);
        const double step = sweep * std::numbers::pi / 180.0 / chords;
        const double sx = fX;
        const double sy = fY;
        for (int k = 1; k <= chords; ++k) {
            const double x = xc + r * std::cos(a0 + k * step);
            const double y = yc + r * std::sin(a0 + k * step);
            fChords.push_back({fX, fY, x, y});
            fX = x;
            fY = y;
        }
        const bool full = std::fabs(std::fabs(sweep) - 360) < 1e-9;
        fRef.push_back({full ? etCircle : etArc, sx, sy, fX, fY, xc, yc, r, sweep < 0});
        return *this;
    }

    // The closing line back to the start, unless the outline is already closed.
    StrokedOutline& close()
    {
        if (std::hypot(fX - fStartX, fY - fStartY) > 1e-9) {
            lineTo(fStartX, fStartY);
        }
        return *this;
    }

    // The chord list, turned by `rotation` degrees about the origin and moved by (dx, dy), starting at
    // chord `first` (cyclic).
    TBoardOutlineObjectListPtr chords(double rotation = 0, double dx = 0, double dy = 0, int first = 0) const
    {
        auto list = std::make_shared<TBoardOutlineObjectList>();
        const int n = static_cast<int>(fChords.size());
        for (int i = 0; i < n; ++i) {
            const Chord& c = fChords[static_cast<std::size_t>((first + i) % n)];
            list->AddLine(c.x1, c.y1, c.x2, c.y2);
        }
        list->RotateAroundPoint(rotation, 0, 0);
        list->AddOffsetToList(dx, dy);
        return list;
    }

    std::vector<RefElement> reference(double rotation = 0, double dx = 0, double dy = 0) const
    {
        std::vector<RefElement> out = fRef;
        for (RefElement& e : out) {
            turn(e.x1, e.y1, rotation, dx, dy);
            turn(e.x2, e.y2, rotation, dx, dy);
            turn(e.xc, e.yc, rotation, dx, dy);
        }
        return out;
    }

    // The outline itself, as lines, arcs and circles, placed like reference().
    TBoardOutlineObjectListPtr elements(double rotation = 0, double dx = 0, double dy = 0) const
    {
        auto list = std::make_shared<TBoardOutlineObjectList>();
        for (const RefElement& e : reference(rotation, dx, dy)) {
            if (e.kind == etLine) {
                list->AddLine(e.x1, e.y1, e.x2, e.y2);
            } else if (e.kind == etCircle) {
                list->AddCircle(e.xc, e.yc, e.r);
            } else {
                list->AddArcExt(e.x1, e.y1, e.x2, e.y2, e.xc, e.yc, e.r, 0, 0, e.cw);
            }
        }
        return list;
    }

    int chordCount() const { return static_cast<int>(fChords.size()); }

private:
    struct Chord {
        double x1, y1, x2, y2;
    };
    static void turn(double& x, double& y, double rotation, double dx, double dy)
    {
        const double a = rotation * std::numbers::pi / 180.0;
        const double nx = x * std::cos(a) - y * std::sin(a);
        const double ny = x * std::sin(a) + y * std::cos(a);
        x = nx + dx;
        y = ny + dy;
    }

    double fStartX, fStartY, fX, fY;
    std::vector<Chord> fChords;
    std::vector<RefElement> fRef;
};

// A rectangle w by h with its lower-left corner at the origin, corners rounded with radius r, each
// corner stroked into `chordsPerCorner` chords, anticlockwise.
inline StrokedOutline roundedRectangle(double w, double h, double r, int chordsPerCorner)
{
    StrokedOutline o(r, 0);
    o.lineTo(w - r, 0).arcAround(w - r, r, 90, chordsPerCorner);
    o.lineTo(w, h - r).arcAround(w - r, h - r, 90, chordsPerCorner);
    o.lineTo(r, h).arcAround(r, h - r, 90, chordsPerCorner);
    o.lineTo(0, r).arcAround(r, r, 90, chordsPerCorner);
    return o;
}

// A slot: two straight sides of length `length` and two half circles of diameter `width`.
inline StrokedOutline slot(double length, double width, int chordsPerEnd)
{
    const double r = width / 2;
    StrokedOutline o(0, -r);
    o.lineTo(length, -r).arcAround(length, 0, 180, chordsPerEnd);
    o.lineTo(0, r).arcAround(0, 0, 180, chordsPerEnd);
    return o;
}

// A full circle of radius r about the origin in n equal chords.
inline StrokedOutline circle(double r, int n)
{
    StrokedOutline o(r, 0);
    o.arcAround(0, 0, 360, n);
    return o;
}

// A sector: from the centre out to radius r, around by sweep degrees, back to the centre.
inline StrokedOutline sector(double r, double sweep, int chords)
{
    StrokedOutline o(0, 0);
    o.lineTo(r, 0).arcAround(0, 0, sweep, chords).close();
    return o;
}

}  // namespace arcs_test
