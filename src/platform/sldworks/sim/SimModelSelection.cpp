// The selection of a simulated document: selecting, by name and type, suspending, and what works on
// the selection (deleting, suppressing).
#include <algorithm>

#include "platform/sldworks/sim/SimModelDoc.h"
#include "rtl/Paths.h"
#include "rtl/Strings.h"

namespace sim {

namespace {

// Whether the object is one of the document's and exists now.
bool selectableIn(SimModelDoc& document, const std::shared_ptr<IDispatch>& object)
{
    if (!object)
        return false;
    // A component belongs to the document through its feature, so one without a feature can't be
    // selected.
    if (auto component = std::dynamic_pointer_cast<SimSwComponent>(object)) {
        auto feature = component->Feature();
        return feature && feature->Document().get() == &document;
    }
    if (auto feature = std::dynamic_pointer_cast<SimFeature>(object))
        return feature->Document().get() == &document;
    // A face must also still be current, so one that was valid when the caller fetched it can be
    // refused later.
    if (auto face = std::dynamic_pointer_cast<SimFace>(object))
        return face->Current() && face->Feature()->Document().get() == &document;
    if (auto body = std::dynamic_pointer_cast<SimBody>(object)) {
        // Bodies are compared by pointer against the present list; a body of the same name that is
        // a different object doesn't count.
        const auto bodies = document.Bodies();
        return std::find(bodies.begin(), bodies.end(), body) != bodies.end();
    }
    if (auto segment = std::dynamic_pointer_cast<SimSketchSegment>(object)) {
        auto sketch = segment->Sketch();
        return sketch && sketch->Document().get() == &document;
    }
    // The document itself can be selected, which SelectByName uses for a part. Any other kind of
    // object casts to null and never equals the document's address.
    return std::dynamic_pointer_cast<SimModelDoc>(object).get() == &document;
}

// "R1-1" and "R1-1@Board" both name the component "R1-1" of the assembly "Board".
bool namesComponent(const std::string& name, const std::string& componentName, const std::string& assemblyTitle)
{
    std::string assembly = assemblyTitle;
    // Cuts the title's extension by length, so "Board.SLDASM" becomes "Board" and a title without
    // an extension stays whole.
    assembly.resize(assembly.size() - rtl::ExtractFileExt(assembly).size());
    return rtl::SameText(name, componentName) || rtl::SameText(name, componentName + "@" + assembly);
}

}  // namespace

int MarkOf(const std::shared_ptr<ISelectData>& data)
{
    // Without select data the mark is 0.
    return data ? data->Mark() : 0;
}

bool SimModelDoc::Select(const std::shared_ptr<IDispatch>& object, bool append, int mark)
{
    // Tested before the clear, so a failed call leaves the old selection intact even when append
    // is false.
    if (!selectableIn(*this, object))
        return false;
    if (!append)
        selection_.clear();
    // An object has at most one entry. Selecting it again changes the mark in place and keeps its
    // position: with A and B selected, appending A with mark 4 still leaves A first, so
    // index-based lookups don't shift.
    auto found = std::find_if(selection_.begin(), selection_.end(), [&](const SwSelection& s) { return s.Object() == object; });
    if (found != selection_.end())
        found->Mark = mark;
    else
        selection_.push_back({object, mark});
    return true;
}

// The object stays null when the type isn't one of the three handled or no name matches; Select
// then returns false and the selection stays as it was.
bool SimModelDoc::SelectByName(const std::string& name, const std::string& type, bool append, int mark)
{
    std::shared_ptr<IDispatch> object;
    if (rtl::SameText(type, "BODYFEATURE")) {
        auto feature = FindFeature(name);
        // A feature found by name but not of a solid type counts as no match.
        if (feature && IsSolidFeatureType(feature->Type()))
            object = feature;
    } else if (rtl::SameText(type, "SOLIDBODY")) {
        for (const auto& body : Bodies()) {
            if (rtl::SameText(body->Name(), name)) {
                object = body;
                break;
            }
        }
    } else if (rtl::SameText(type, "COMPONENT")) {
        // In an assembly the name must match a component, and the first match wins. In any other
        // document it must be the document's own title, that title with ".SLDPRT", or its file
        // name, and the document itself is selected.
        if (type_ == swDocASSEMBLY) {
            for (const auto& component : components_) {
                if (namesComponent(name, component->Name2(), title_)) {
                    object = component;
                    break;
                }
            }
        } else if (rtl::SameText(name, title_) || rtl::SameText(name, title_ + ".SLDPRT") ||
                   (!path_.empty() && rtl::SameText(name, rtl::ExtractFileName(path_)))) {
            object = shared_from_this();
        }
    }
    return Select(object, append, mark);
}

void SimModelDoc::PruneSelection()
{
    std::erase_if(selection_, [&](const SwSelection& entry) { return !selectableIn(*this, entry.Object()); });
}

void SimModelDoc::SuspendSelection()
{
    // Suspended selections form a stack, so nested suspends resume in reverse order. The explicit
    // clear is needed because a moved-from vector isn't guaranteed to be empty.
    suspended_.push_back(std::move(selection_));
    selection_.clear();
}

bool SimModelDoc::ResumeSelection()
{
    if (suspended_.empty())
        return false;
    // Replaces whatever was selected since the suspend. The restored entries are pruned because
    // their objects may have gone meanwhile, and PruneSelection looks only at the current list,
    // not at suspended ones.
    selection_ = std::move(suspended_.back());
    suspended_.pop_back();
    PruneSelection();
    return true;
}

bool SimModelDoc::DeleteSelected(int options)
{
    // A refused delete returns before the selection is touched.
    if (runtime_->Faults().Refused("IModelDoc2.DeleteSelection"))
        return false;
    // Works on entries moved out of selection_, so changes to the selection during deletion can't
    // disturb the loop. The selection ends up empty even if nothing was deleted.
    const std::vector<SwSelection> entries = std::move(selection_);
    selection_.clear();
    bool deleted = false;
    std::vector<std::shared_ptr<SimFeature>> features;
    // Ignores null and duplicates, so a feature reached by several routes is deleted once.
    auto add = [&](const std::shared_ptr<SimFeature>& feature) {
        if (feature && std::find(features.begin(), features.end(), feature) == features.end())
            features.push_back(feature);
    };
    // Sketch segments are removed at once, while features, including those behind components, are
    // only collected. Entries of other kinds are dropped.
    for (const SwSelection& entry : entries) {
        if (auto segment = std::dynamic_pointer_cast<SimSketchSegment>(entry.Object())) {
            if (auto sketch = segment->Sketch(); sketch && sketch->Document().get() == this)
                deleted = sketch->RemoveSegment(*segment) || deleted;
        } else if (auto component = std::dynamic_pointer_cast<SimSwComponent>(entry.Object())) {
            add(component->Feature());
        } else if (auto feature = std::dynamic_pointer_cast<SimFeature>(entry.Object())) {
            add(feature);
        }
    }
    // Loops by index because add may grow the vector, which would invalidate iterators. Added
    // features are visited in turn, so children are followed to any depth: A adds its child B,
    // then B adds its child C. The duplicate check makes the loop end.
    for (std::size_t i = 0; i < features.size(); ++i) {
        if (options & kSwDeleteChildren) {
            for (const auto& child : features[i]->Children())
                add(child);
        }
        if (options & kSwDeleteAbsorbed) {
            for (const auto& sub : features[i]->SubFeatures()) {
                if (std::dynamic_pointer_cast<SimSketch>(sub))
                    add(sub);
            }
        }
    }
    // DeleteFeature stands left of the ||, so it runs for every feature even after one has
    // succeeded.
    for (const auto& feature : features)
        deleted = DeleteFeature(feature) || deleted;
    return deleted;
}

bool SimModelDoc::SuppressSelected(int state)
{
    bool any = false;
    // Iterates over a copy, so the loop stays valid if suppressing a feature changes the
    // selection.
    for (const SwSelection& entry : std::vector<SwSelection>(selection_)) {
        if (auto feature = std::dynamic_pointer_cast<SimFeature>(entry.Object()))
            any = SetSuppression(feature, state, kSwThisConfiguration, {}) || any;
    }
    return any;
}

// --- the selection manager ---

int SimSelectionManager::GetSelectedObjectCount2(int mark)
{
    // A mark of -1 counts every entry; other values count only entries with exactly that mark.
    const auto& selection = document_->Selection();
    return static_cast<int>(std::count_if(selection.begin(), selection.end(),
                                          [&](const SwSelection& s) { return mark == -1 || s.Mark == mark; }));
}

// The index starts at 1 and counts only entries that fit the mark: with marks 1, 0, 1, index 2 and
// mark 1 give the third entry. An index below 1 or past the last match gives null.
std::shared_ptr<IDispatch> SimSelectionManager::GetSelectedObject6(int index, int mark)
{
    int seen = 0;
    for (const SwSelection& entry : document_->Selection()) {
        if ((mark == -1 || entry.Mark == mark) && ++seen == index)
            return entry.Object();
    }
    return nullptr;
}

int SimSelectionManager::GetSelectedObjectMark(int index)
{
    // Here the index, also from 1, runs over the whole selection regardless of mark. Out of range
    // gives -1.
    const auto& selection = document_->Selection();
    if (index < 1 || static_cast<std::size_t>(index) > selection.size())
        return -1;
    return selection[static_cast<std::size_t>(index - 1)].Mark;
}

int SimSelectionManager::AddSelectionListObjects(const std::vector<std::shared_ptr<IDispatch>>& objects,
                                                 const std::shared_ptr<ISelectData>& data)
{
    document_->Runtime()->Faults().Check("ISelectionMgr.AddSelectionListObjects");
    int count = 0;
    // Always appends: existing entries stay, and objects already selected take the new mark and
    // are counted.
    for (const auto& object : objects)
        count += document_->Select(object, true, MarkOf(data)) ? 1 : 0;
    return count;
}

void SimSelectionManager::SuspendSelectionList()
{
    document_->SuspendSelection();
}

bool SimSelectionManager::ResumeSelectionList()
{
    return document_->ResumeSelection();
}

}  // namespace sim
