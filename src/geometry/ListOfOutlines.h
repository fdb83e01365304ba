#pragma once
// A named list of outline lists that owns them: the body outlines of a placed component.
#include <string>

#include "geometry/OutlineList.h"

class TListOfOutlines : public TOutlineLists {
public:
    std::string fName;

    // Appends an owning copy of aList: its elements and its list properties.
    void AddSingleList(const TBoardOutlineObjectList& aList);
    void AddFromList(const TListOfOutlines& aList);
    void ApplyOffset(double aX, double aY);
    void ApplyScaleFactor(double aFactor);
    // The rectangle enclosing every list's bounding rectangle; the arguments stay as they were when
    // there is no list.
    void GetBoundingRect(double& xl, double& yl, double& xh, double& yh) const;
    // The first list whose name equals aListName without regard to case; -1 when none.
    int GetIndexOfListByName(const std::string& aListName) const;
    // The list that is both wider and taller than every list before it goes to the front.
    void MoveLargestShapeToStart();
};
