#pragma once
// Private to the clipper connector and the shape builder: the conversions between outline lists and
// the library's own path types. Nothing outside those sources includes this header, so the library
// stays out of every header others see.
#include <polyclipping/clipper.hpp>

#include "geometry/ClipperConnector.h"

namespace clipper_paths {

// Start points of the elements, rounded half to even; raises rtl::EMathError for a coordinate the
// library cannot hold.
ClipperLib::Path ListToPath(const TBoardOutlineObjectList& aList);
// One path per list; with aOrient each path passes through the orientation rule.
ClipperLib::Paths ListsToPaths(const TOutlineLists& aLists, int aFirst, bool aOrient);
void OrientPath(ClipperLib::Path& aPath);
bool PathToList(const ClipperLib::Path& aPath, TBoardOutlineObjectListPtr& aList);
bool PathsToLists(const ClipperLib::Paths& aPaths, TOutlineLists& aTarget);
// One run with non-zero filling for both sets. A library error (a range error above all) surfaces as
// rtl::EMathError.
bool ClipPaths(const ClipperLib::Paths& aSubject, const ClipperLib::Paths& aClip, TClipOperation aOperation,
               ClipperLib::Paths& aSolution);
// The same run over paths held elsewhere.
bool ClipPathRefs(const std::vector<const ClipperLib::Path*>& aSubject, const std::vector<const ClipperLib::Path*>& aClip,
                  TClipOperation aOperation, ClipperLib::Paths& aSolution);
// The union of both sets with non-zero filling: the geometry one run gives, reached by groups. Paths
// whose boxes touch form a group (paths of different groups share no point), and each group is united
// in its own run; a group of tens of thousands of vertices whose shapes all run the same way without
// crossing themselves is united in bands (UniteInBands; its vertices may then lie one unit from where
// one run puts them). The groups follow one another in the order of their first paths, the clip paths
// counted first; inside a group the polygons come in the library's order, or the bands' order.
bool UnitePaths(const ClipperLib::Paths& aSubject, const ClipperLib::Paths& aClip, ClipperLib::Paths& aSolution);
// The union of both sets with non-zero filling, made band by band across x and the pieces joined
// again: the polygons of one run, every vertex within a unit of where that run puts it, in another
// order and from other first vertices. False, with aSolution untouched, for a set of fewer than
// 32,768 vertices or where no cut can be made or the pieces do not meet as they must.
bool UniteInBands(const std::vector<const ClipperLib::Path*>& aSubject, const std::vector<const ClipperLib::Path*>& aClip,
                  ClipperLib::Paths& aSolution);
// The subjects clipped by the one clip polygon (an exclusive-or, an intersection or a difference), with
// non-zero filling: the loops one run gives, reached by groups. Subjects whose boxes touch form a
// group; the group holding the clip's outline (every shape whose box touches a side of it, and those
// touching them in turn) comes first, in one run with the clip; every other group lies wholly inside
// the clip or wholly outside and, where the operation keeps it, has a run of its own, so its loops
// follow in the order of its first subject, inside a group in the library's order. A point where two
// shapes cross may lie a unit or two from where one run puts it (the library keeps a crossing inside
// its scan band, and the bands follow every shape of a run). A union, or fewer than 64 paths, run as
// one.
bool ClipByOutlinePaths(const ClipperLib::Paths& aSubject, const ClipperLib::Path& aClip, TClipOperation aOperation,
                        ClipperLib::Paths& aSolution);

// The integer polygons of the connector's interface as the library's paths and back.
ClipperLib::Paths PolygonsToPaths(const TPolygonSet& aPolygons);
TPolygon PathToPolygon(const ClipperLib::Path& aPath);

}  // namespace clipper_paths
