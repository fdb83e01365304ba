/*
 * Keeps the board's objects in the order they joined, with a hash table from unique id to object
 * beside them. Joining and leaving run through place and unplace, which also walk an object's
 * members and keep the list, id table, index and listener in step. Ahead of a change,
 * objectEditing stores an object's file text in the live trackings, and ObjectsChanged later
 * compares it with the present text. The rest covers layer colours and display, nets and the
 * message log.
 */
#include "platform/host/sim/SimPcbBoard.h"

#include <algorithm>

#include "platform/host/sim/SimBoardIndex.h"
#include "platform/host/sim/SimPcbFile.h"
#include "platform/host/sim/SimPour.h"
#include "platform/host/sim/SimShapes.h"

namespace sim {

namespace {

// The colours a new board shows its layers in.
std::array<rtl::TColor, eV6_ViaHoleLayer + 1> defaultLayerColors()
{
    std::array<rtl::TColor, eV6_ViaHoleLayer + 1> colors{};
    // Gray stays on the layers that are not named below, so no entry is left at zero.
    colors.fill(rtl::clGray);
    colors[eV6_TopLayer] = rtl::clRed;
    for (int layer = eV6_MidLayer1; layer <= eV6_MidLayer30; ++layer)
        colors[static_cast<size_t>(layer)] = rtl::clOlive;
    colors[eV6_BottomLayer] = rtl::clBlue;
    colors[eV6_TopOverlay] = rtl::clYellow;
    colors[eV6_BottomOverlay] = 0x0080FF;
    colors[eV6_TopPaste] = rtl::clSilver;
    colors[eV6_BottomPaste] = 0x808000;
    colors[eV6_TopSolder] = rtl::clPurple;
    colors[eV6_BottomSolder] = rtl::clFuchsia;
    for (int layer = eV6_InternalPlane1; layer <= eV6_InternalPlane16; ++layer)
        colors[static_cast<size_t>(layer)] = rtl::clGreen;
    colors[eV6_KeepOutLayer] = rtl::clFuchsia;
    for (int layer = eV6_Mechanical1; layer <= eV6_Mechanical16; ++layer)
        colors[static_cast<size_t>(layer)] = rtl::clTeal;
    colors[eV6_MultiLayer] = rtl::clSilver;
    colors[eV6_BackgroundLayer] = rtl::clBlack;
    return colors;
}

}  // namespace

SimBoard::SimBoard(std::string fileName, TUnit displayUnit)
    : fileName_(std::move(fileName)),
      displayUnit_(displayUnit),
      layerColors_(defaultLayerColors()),
      stack_(std::make_shared<SimLayerStack>("Board Layer Stack", std::make_shared<SimLayerTable>())),
      master_(std::make_shared<SimMasterLayerStack>()),
      outline_(std::make_shared<SimBoardOutline>())
{
    stack_->SetCopperLayers(DefaultCopperLayers());
    stack_->SetSolderMasks(DefaultSolderMask(true), DefaultSolderMask(false));
    // The master stack gets the same stack object, not a second one, so the copper layers set
    // above are the ones it shows.
    master_->SetSubstacks({stack_});
}

// Defined here because deleting index_ needs the complete SimBoardIndex, which the header only
// declares.
SimBoard::~SimBoard() = default;

rtl::TColor SimBoard::GetState_LayerColor(TV6_Layer layer) const
{
    // The layer number is the array index, so it is checked first; a number outside the array
    // reads as black, and SetLayerColor ignores it.
    return layer >= eV6_NoLayer && layer <= eV6_ViaHoleLayer ? layerColors_[static_cast<size_t>(layer)] : rtl::clBlack;
}

void SimBoard::SetLayerColor(TV6_Layer layer, rtl::TColor color)
{
    if (layer >= eV6_NoLayer && layer <= eV6_ViaHoleLayer)
        layerColors_[static_cast<size_t>(layer)] = color;
}

bool SimBoard::GetState_LayerIsDisplayed(TV7_Layer layer) const
{
    return LayerIsValid(layer) && std::find(hiddenLayers_.begin(), hiddenLayers_.end(), layer) == hiddenLayers_.end();
}

void SimBoard::SetState_LayerIsDisplayed(TV7_Layer layer, bool displayed)
{
    // Erasing first keeps a layer in the list at most once. Hiding a hidden layer again moves it
    // to the end.
    std::erase(hiddenLayers_, layer);
    if (!displayed)
        hiddenLayers_.push_back(layer);
}

bool SimBoard::GetState_ViewConfigAsString(std::string& name, std::string& text) const
{
    // Without a configuration the caller's two strings stay as they were.
    if (!viewConfiguration_)
        return false;
    name = viewConfiguration_->first;
    text = viewConfiguration_->second;
    return true;
}

std::shared_ptr<IPCB_BoardOutline> SimBoard::BoardOutline() const
{
    // The outline is bound here and not in the constructor, since shared_from_this works only once
    // a shared_ptr owns the board.
    if (outline_)
        outline_->BindBoard(std::const_pointer_cast<SimBoard>(shared_from_this()));
    return outline_;
}

void SimBoard::RemoveOutline() { outline_.reset(); }

// --- objects ---

void SimBoard::AddPCBObject(std::shared_ptr<IPCB_Primitive> object)
{
    const auto sim = SimObject::Of(object);
    if (!sim)
        return;
    // The edit counts even when the object is already on this board and place has nothing to do.
    ++edits_;
    place(sim);
    const auto home = homeGroup_.lock();
    // Only an object without a group is adopted, and the home group can't adopt itself.
    if (home && home != sim && !sim->Group())
        home->Adopt(sim);
}

void SimBoard::RemovePCBObject(std::shared_ptr<IPCB_Primitive> object)
{
    const auto sim = SimObject::Of(object);
    // An object of another board, or of a refused kind, is left alone without notice and without
    // counting an edit.
    if (!sim || sim->board_.lock().get() != this || refusedRemovals_.contains(sim->Kind()))
        return;
    ++edits_;
    // unplace leaves groups untouched, so the object has to be released from its group here.
    if (const auto group = sim->Group())
        group->Release(sim);
    unplace(sim);
}

void SimBoard::DispatchMessage(std::shared_ptr<IPCB_Primitive> source, std::shared_ptr<IPCB_Primitive> destination,
                               int messageId, std::shared_ptr<IPCB_Primitive> data)
{
    // The source is copied, while the other two are moved, because it is read again below.
    messages_.push_back(SimBoardMessage{source, std::move(destination), messageId, std::move(data)});
    // The host pours a polygon of its own board when told that the polygon changed.
    if (messageId == kBoardMessagePolygonChanged) {
        const auto polygon = std::dynamic_pointer_cast<SimPolygon>(SimObject::Of(source));
        if (polygon && polygon->OwnerBoard().get() == this)
            PourPolygon(*this, polygon);
    }
}

void SimBoard::place(const std::shared_ptr<SimObject>& object)
{
    const auto current = object->board_.lock();
    // An object already here keeps its order, and its members aren't visited.
    if (current.get() == this)
        return;
    // An object holds one board and one order, so the old board must let it go before they are
    // overwritten.
    if (current)
        current->unplace(object);
    // The id is settled before the index and the listener hear of the object, so they see its
    // final id.
    takeUniqueId(*object);
    object->board_ = weak_from_this();
    // Orders only rise, which keeps objects_ sorted; the binary search in unplace depends on that.
    object->boardOrder_ = nextOrder_++;
    objects_.push_back(Placed{object->boardOrder_, object});
    if (index_)
        index_->ObjectAdded(*object);
    if (listener_)
        listener_->ObjectAdded(*object);
    // Members join after their owner and so follow it in board order.
    for (const auto& member : object->members_)
        place(member);
}

void SimBoard::unplace(const std::shared_ptr<SimObject>& object)
{
    if (object->board_.lock().get() != this)
        return;
    for (const auto& member : object->members_)
        unplace(member);
    // Finds the slot by its order without walking the list; an emptied slot keeps its order, so
    // the search still works.
    const auto slot = std::lower_bound(objects_.begin(), objects_.end(), object->boardOrder_,
                                       [](const Placed& p, std::uint64_t order) { return p.Order < order; });
    if (slot != objects_.end() && slot->Order == object->boardOrder_ && slot->Object) {
        slot->Object.reset();
        // Slots are closed up once more than half are empty: with 10 slots the sixth vacancy does
        // it. Erasing in place keeps the others in order.
        if (++vacant_ > objects_.size() / 2) {
            std::erase_if(objects_, [](const Placed& p) { return !p.Object; });
            vacant_ = 0;
        }
    }
    // The id table holds plain pointers, so the entry must go before the object can be destroyed.
    eraseId(object->state_.UniqueId);
    object->board_.reset();
    if (index_)
        index_->ObjectRemoved(*object);
    if (listener_)
        listener_->ObjectRemoved(*object);
}

void SimBoard::objectMoved(const SimObject& object, const SimPlacement& before)
{
    if (index_)
        index_->ObjectMoved(object, before);
    if (listener_)
        listener_->ObjectMoved(object, before);
}

namespace {

// The ids this process makes count up (NewUniqueId): read as that count, the ids of a run of new
// objects hash to neighbouring slots. Other ids (read from files) take the string hash.
std::size_t idHash(const std::string& id)
{
    if (id.size() != 8 || !std::all_of(id.begin(), id.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
        return std::hash<std::string>{}(id);
    // Reads the id as a number in base 26: AAAAAAAB is 1 and AAAAAABA is 26. Eight letters stay
    // below 26^8, about 2.1e11, so the count can't overflow.
    std::uint64_t count = 0;
    for (const char c : id)
        count = count * 26 + static_cast<std::uint64_t>(c - 'A');
    // Four slots of the table's 16 bytes to a cache line.
    return detail::BlockHash<4>(count);
}

}  // namespace

SimBoard::IdSlot* SimBoard::findId(std::size_t hash, const std::string& id)
{
    // The stored hash is compared first, so the strings are compared only when the hashes agree.
    return byId_.Find(hash, [&](const IdSlot& s) { return s.Hash == hash && s.Object->state_.UniqueId == id; });
}

bool SimBoard::eraseId(const std::string& id)
{
    const std::size_t hash = idHash(id);
    return byId_.Erase(
        hash, [&](const IdSlot& s) { return s.Hash == hash && s.Object->state_.UniqueId == id; },
        [](const IdSlot& s) { return s.Hash; });
}

void SimBoard::takeUniqueId(SimObject& object)
{
    // One look-up a join on a free id; a taken one is replaced until one is free.
    std::size_t hash = idHash(object.state_.UniqueId);
    // The object already on the board keeps its id, and the newcomer gets another.
    while (findId(hash, object.state_.UniqueId)) {
        object.state_.UniqueId = NewUniqueId();
        hash = idHash(object.state_.UniqueId);
    }
    byId_.Insert(hash, IdSlot{hash, &object}, [](const IdSlot& s) { return s.Hash; });
}

void SimBoard::rekey(SimObject& object, std::string id)
{
    // The old entry is matched through the id the object carries now, so it must be erased before
    // the id changes. takeUniqueId may still replace the wanted id if another object has it.
    eraseId(object.state_.UniqueId);
    object.state_.UniqueId = std::move(id);
    takeUniqueId(object);
}

// Returns a list of its own, so a caller can add or remove objects while walking it.
std::vector<std::shared_ptr<SimObject>> SimBoard::Objects() const
{
    std::vector<std::shared_ptr<SimObject>> objects;
    objects.reserve(ObjectCount());
    for (const auto& placed : objects_)
        if (placed.Object)
            objects.push_back(placed.Object);
    return objects;
}

std::shared_ptr<SimObject> SimBoard::FindByUniqueId(const std::string& id) const
{
    const IdSlot* slot = const_cast<SimBoard*>(this)->findId(idHash(id), id);
    return slot ? slot->Object->shared_from_this() : nullptr;
}

// --- change tracking ---

namespace {

// The pointers are kept in member order, so a reordering counts as a change, but a change inside a
// member doesn't.
std::vector<const SimObject*> memberIdentities(const SimObject& object)
{
    std::vector<const SimObject*> members;
    members.reserve(object.Members().size());
    for (const auto& member : object.Members())
        members.push_back(member.get());
    return members;
}

}  // namespace

std::shared_ptr<SimChangeTracking> SimBoard::TrackChanges(const std::filesystem::path& folder)
{
    auto tracking = std::make_shared<SimChangeTracking>();
    tracking->folder_ = folder;
    // Drops trackings that nobody holds any more. The board keeps weak pointers only, so a
    // tracking ends when its holder lets it go.
    std::erase_if(trackings_, [](const auto& t) { return t.expired(); });
    trackings_.push_back(tracking);
    return tracking;
}

void SimBoard::objectEditing(const SimObject& object)
{
    // An object that no shared_ptr owns can't be kept in a record, so it is passed over.
    auto owner = object.weak_from_this().lock();
    if (!owner)
        return;
    for (const auto& weak : trackings_) {
        const auto tracking = weak.lock();
        // Only the first change since the mark is recorded; later ones must not overwrite the
        // earlier state.
        if (!tracking || tracking->changed_.contains(&object))
            continue;
        std::string text = ObjectOwnFileText(*this, object, tracking->folder_);
        // The record shares ownership, so the object's address, which is the key, can't pass to a
        // new object while the record lives.
        tracking->changed_.emplace(&object, SimChangeTracking::Before{owner, std::move(text), memberIdentities(object)});
    }
}

bool SimChangeTracking::ObjectsChanged(const SimBoard& board)
{
    for (auto it = changed_.begin(); it != changed_.end();) {
        const Before& before = it->second;
        // Comparing the members comes first, since it needs no file text. The first real
        // difference ends the search and leaves the remaining records in place.
        if (memberIdentities(*before.Object) != before.Members ||
            ObjectOwnFileText(board, *before.Object, folder_) != before.Text)
            return true;
        // As it was: a later change records it afresh.
        it = changed_.erase(it);
    }
    return false;
}

// --- nets ---

std::shared_ptr<SimNet> SimBoard::AddNet(const std::string& name)
{
    // Asking twice for one name gives the same net, so names stay unique among the nets made here.
    if (auto net = FindNet(name))
        return net;
    nets_.push_back(std::make_shared<SimNet>(name));
    return nets_.back();
}

std::shared_ptr<SimNet> SimBoard::FindNet(const std::string& name) const
{
    // Searches in the order the nets were made; the result is null when no name matches.
    for (const auto& net : nets_)
        if (net->GetState_Name() == name)
            return net;
    return nullptr;
}

}  // namespace sim
