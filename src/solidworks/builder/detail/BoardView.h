#pragma once
// The standard view that looks onto the board: "*Front" in front orientation, "*Top" in top orientation.
#include "platform/sldworks/SldWorks.h"

namespace builder_detail {

inline void showBoardView(IModelDoc2& model, bool frontOrientation)
{
    if (frontOrientation)
        model.ShowNamedView2("*Front", 1);
    else
        model.ShowNamedView2("*Top", 5);
}

}  // namespace builder_detail
