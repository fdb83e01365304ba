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
// A library error (a range error above all) surfaces as rtl::EMathError.
bool ClipPaths(const ClipperLib::Paths& aSubject, const ClipperLib::Paths& aClip, TClipOperation aOperation,
               ClipperLib::Paths& aSolution);

}  // namespace clipper_paths
