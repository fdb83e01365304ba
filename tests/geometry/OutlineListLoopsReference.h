#pragma once
// The plain searches of loop building, written the straightforward way (restart from the first waiting
// element after every match), as the reference the indexed search must agree with; and random heaps
// of lines and arcs to compare them on. Shared by the loop tests and the loop benchmark.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "geometry/OutlineList.h"

namespace loops_reference {

inline bool IsStandAloneInLoops(TElementType k)
{
    return !(k == etLine || k == etArc || k == etText || k == etRoundedRectangle || k == etChampheredRectangle);
}
inline bool IsStandAloneInShapes(TElementType k) { return k >= etCircle && k <= etHole; }

// Loop building as a plain search: the receiver gets the taken elements back at its front on failure.
inline bool CreateLoops(TBoardOutlineObjectList& receiver, TBoardOutlineObjectList& theList, double tol,
                        double closeTol, TOutlineLists& loops)
{
    std::vector<TBoardOutlineObjectListPtr> made;
    while (theList.Count() > 0) {
        auto loop = std::make_shared<TBoardOutlineObjectList>();
        TOutlineObjectPtr current = theList.Get(0);
        TBoardOutlineObjectList::AddThenRemoveObject(current, *loop, theList);
        const double startX = current->FX1;
        const double startY = current->FY1;
        bool closed = loops_reference::IsStandAloneInLoops(current->FElement);
        for (int i = 0; i < theList.Count() && !closed;) {
            const TOutlineObjectPtr next = theList.Get(i);
            if (TBoardOutlineObjectList::MatchObjectAtEitherEndAndClose(*next, *current, startX, startY, tol,
                                                                        closeTol, closed)) {
                TBoardOutlineObjectList::AddThenRemoveObject(next, *loop, theList);
                current = next;
                i = 0;
            } else {
                ++i;
            }
        }
        if (!closed) {
            std::vector<TOutlineObjectPtr> restored;
            for (const auto& l : made) {
                restored.insert(restored.end(), l->begin(), l->end());
                l->Clear();
            }
            restored.insert(restored.end(), loop->begin(), loop->end());
            restored.insert(restored.end(), receiver.begin(), receiver.end());
            receiver.Clear();
            for (const auto& e : restored) {
                receiver.Add(e);
            }
            return false;
        }
        loops.Add(loop);
        made.push_back(loop);
    }
    return loops.Count() > 0;
}

// Shape building with gap closing as a plain search; open chains are gathered into "GapErrors".
inline bool CreateShapesWithErrorList(const TBoardOutlineObjectList& source, double tol, TOutlineLists& lists)
{
    TBoardOutlineObjectList working;
    working.AddFromList(source);
    if (working.Count() == 0) {
        return false;
    }
    auto gaps = std::make_shared<TBoardOutlineObjectList>();
    gaps->AddListProperties(source);
    int closedShapes = 0;
    while (working.Count() > 0) {
        auto shape = std::make_shared<TBoardOutlineObjectList>();
        shape->AddListProperties(source);
        TOutlineObjectPtr current = working.Get(0);
        TBoardOutlineObjectList::AddThenRemoveObject(current, *shape, working);
        TOutlineObject& start = *current;
        bool closed = loops_reference::IsStandAloneInShapes(current->FElement);
        for (int i = 0; i < working.Count() && !closed;) {
            const TOutlineObjectPtr next = working.Get(i);
            bool loopClosed = false;
            if (TBoardOutlineObjectList::MatchObjectAtEitherEndCloseGapAndCheckIfShapeIsClosedExt(
                    *next, *current, start, tol, loopClosed)) {
                TBoardOutlineObjectList::AddThenRemoveObject(next, *shape, working);
                closed = loopClosed;
                current = next;
                i = 0;
            } else {
                ++i;
            }
        }
        if (closed) {
            shape->fClosed = true;
            lists.Add(shape);
            ++closedShapes;
        } else {
            gaps->MoveObjectsFromList(*shape);
        }
    }
    if (gaps->Count() > 0) {
        gaps->AssignAsGapErrorList();
        lists.Add(gaps);
    }
    return closedShapes > 0;
}

// --- Random heaps ---

struct HeapOptions {
    int loops = 20;
    int gridSize = 40;           // vertices on an integer grid, so that loops share corners
    double arcShare = 0.3;       // share of edges that are arcs
    double reverseShare = 0.5;   // share of elements turned round
    double smallGapShare = 0.2;  // ends moved by less than the tolerance
    double largeGapShare = 0.0;  // ends moved beyond the tolerance
    double duplicateShare = 0.0;
    double tolerance = 0.1;
    double offsetX = 0;
    double offsetY = 0;
    bool scramble = true;  // false: the elements stay in the order of their loops
};

// Closed polygons of lines and arcs, scrambled unless told otherwise. Every element's fIdxId holds its
// number in the heap.
inline TBoardOutlineObjectList RandomHeap(unsigned seed, const HeapOptions& o)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::uniform_int_distribution<int> coord(0, o.gridSize);
    std::uniform_int_distribution<int> corners(3, 7);
    std::vector<TOutlineObject> elements;
    for (int l = 0; l < o.loops; ++l) {
        const int n = corners(rng);
        std::vector<std::pair<double, double>> v;
        for (int k = 0; k < n; ++k) {
            v.emplace_back(coord(rng) + o.offsetX, coord(rng) + o.offsetY);
        }
        for (int k = 0; k < n; ++k) {
            const auto [x1, y1] = v[static_cast<std::size_t>(k)];
            const auto [x2, y2] = v[static_cast<std::size_t>((k + 1) % n)];
            const double len = std::hypot(x2 - x1, y2 - y1);
            if (unit(rng) < o.arcShare && len > 0) {
                // Centre on the chord's bisector; the arc runs anticlockwise from the first point.
                const double bulge = (unit(rng) - 0.5) * len;
                const double xc = (x1 + x2) / 2 - (y2 - y1) / len * bulge;
                const double yc = (y1 + y2) / 2 + (x2 - x1) / len * bulge;
                elements.emplace_back(etArc, x1, y1, x2, y2, xc, yc, 0, 0, 0, false);
            } else {
                elements.emplace_back(etLine, x1, y1, x2, y2, 0, 0, 0, 0, 0, false);
            }
        }
    }
    for (TOutlineObject& e : elements) {
        if (unit(rng) < o.smallGapShare) {
            e.FX1 += (unit(rng) - 0.5) * o.tolerance;
            e.FY1 += (unit(rng) - 0.5) * o.tolerance;
        }
        if (unit(rng) < o.largeGapShare) {
            e.FX2 += o.tolerance * (2 + unit(rng));
        }
        if (unit(rng) < o.reverseShare) {
            e.SwapPoints();
        }
    }
    const std::size_t original = elements.size();
    for (std::size_t i = 0; i < original; ++i) {
        if (unit(rng) < o.duplicateShare) {
            elements.push_back(elements[i]);
        }
    }
    if (o.scramble) {
        std::shuffle(elements.begin(), elements.end(), rng);
    }
    TBoardOutlineObjectList heap;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        elements[i].fIdxId = std::to_string(i);
        heap.Add(std::make_shared<TOutlineObject>(elements[i]));
    }
    return heap;
}

// Exact text of a list's elements in order (identity, points, centre, radius, direction, label).
inline std::string Describe(const TBoardOutlineObjectList& list)
{
    std::string text;
    char buffer[256];
    for (const TOutlineObjectPtr& e : list) {
        std::snprintf(buffer, sizeof buffer, "%s:%a,%a>%a,%a c%a,%a r%a %d L%d|", e->fIdxId.c_str(), e->FX1, e->FY1,
                      e->FX2, e->FY2, e->FXC, e->FYC, e->FRad, e->FIsCw ? 1 : 0, e->FLoopLabel);
        text += buffer;
    }
    return text;
}

inline std::string Describe(const TOutlineLists& lists)
{
    std::string text;
    for (const TBoardOutlineObjectListPtr& l : lists) {
        text += "[" + l->fListName + (l->fClosed ? " closed" : "") + "] " + Describe(*l) + "\n";
    }
    return text;
}

}  // namespace loops_reference
