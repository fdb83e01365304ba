#pragma once
// The gap closing and arc recognition that a rigid-flex region's profile goes through after it is read.
#include "geometry/OutlineList.h"
#include "rtl/StringList.h"

namespace board_data_detail {

// Closes gaps up to 0.1 mil, then up to 0.5 mil after dropping lines up to 0.4 mil, then turns runs of
// lines into arcs. A step that fails leaves the profile as it was and adds its status line, naming the
// profile; the next step runs all the same.
void closeRigidFlexProfile(TBoardOutlineObjectList& aProfile, rtl::TStringList& aStatus);

}  // namespace board_data_detail
