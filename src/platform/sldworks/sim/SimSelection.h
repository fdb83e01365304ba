#pragma once
// A simulated model's selection list and the objects that reach it.
#include <memory>
#include <vector>

#include "platform/sldworks/SldWorks.h"

namespace sim {

class SimModelDoc;

// A selection refers to its object without keeping it: the object's owner (the document, a feature, a
// sketch) keeps it, and a deleted object drops out of the selection.
struct SwSelection {
    std::weak_ptr<IDispatch> Entry;
    int Mark = 0;
    std::shared_ptr<IDispatch> Object() const { return Entry.lock(); }
};

class SimSelectData : public ISelectData {
public:
    int Mark() override { return mark_; }
    void SetMark(int mark) override { mark_ = mark; }

private:
    int mark_ = 0;
};

// The mark a select call carries: data's mark, 0 without data.
int MarkOf(const std::shared_ptr<ISelectData>& data);

class SimSelectionManager : public ISelectionMgr {
public:
    explicit SimSelectionManager(std::shared_ptr<SimModelDoc> document) : document_(std::move(document)) {}
    int GetSelectedObjectCount2(int mark) override;
    std::shared_ptr<IDispatch> GetSelectedObject6(int index, int mark) override;
    int GetSelectedObjectMark(int index) override;
    std::shared_ptr<ISelectData> CreateSelectData() override { return std::make_shared<SimSelectData>(); }
    int AddSelectionListObjects(const std::vector<std::shared_ptr<IDispatch>>& objects,
                                const std::shared_ptr<ISelectData>& data) override;
    void SuspendSelectionList() override;
    bool ResumeSelectionList() override;

private:
    std::shared_ptr<SimModelDoc> document_;
};

}  // namespace sim
