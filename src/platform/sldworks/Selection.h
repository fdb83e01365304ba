#pragma once
// A model's selection list: what is selected, with the mark each selection carries.
#include <memory>
#include <vector>

#include "platform/sldworks/SwDispatch.h"

// Marks the system gives selections: a text's baseline, a revolution's axis.
inline constexpr int kSwMarkTextBaseline = 1;
inline constexpr int kSwMarkRevolveAxis = 4;

// What a selection carries besides the object: its mark (0 unless set).
class ISelectData : public virtual IDispatch {
public:
    virtual int Mark() = 0;
    virtual void SetMark(int mark) = 0;
};

class ISelectionMgr : public virtual IDispatch {
public:
    // The number of selected objects with the mark; -1 counts every one.
    virtual int GetSelectedObjectCount2(int mark) = 0;
    // The index-th (from 1) selected object with the mark (-1 any); empty beyond the last.
    virtual std::shared_ptr<IDispatch> GetSelectedObject6(int index, int mark) = 0;
    virtual int GetSelectedObjectMark(int index) = 0;
    virtual std::shared_ptr<ISelectData> CreateSelectData() = 0;
    // Appends the objects that can be selected (others leave no entry) with the mark of `data`;
    // the number selected.
    virtual int AddSelectionListObjects(const std::vector<std::shared_ptr<IDispatch>>& objects,
                                        const std::shared_ptr<ISelectData>& data) = 0;
    // Sets the selection aside and starts an empty one; ResumeSelectionList drops that one and brings
    // the set-aside selection back.
    virtual void SuspendSelectionList() = 0;
    virtual bool ResumeSelectionList() = 0;
};
