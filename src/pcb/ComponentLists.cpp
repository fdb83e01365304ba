/*
 * Answers small questions about a board's components, such as which have no footprint name and
 * which first characters their designators use, and picks a part name from a name=value list. The
 * board listings share one collector and one designator reader, so a component without a name
 * object counts as having an empty designator. Results go to lists or strings the caller owns; one
 * listing clears its target first, the other adds to what is there.
 */
#include <algorithm>

#include "pcb/BoardContext.h"
#include "pcb/BoardIterators.h"
#include "pcb/ComponentOutlines.h"
#include "rtl/Strings.h"
#include "shell_services/FileSearch.h"
#include "shell_services/Utilities.h"

namespace {

// Every component of the board, in board order.
TInterfaceList boardComponents(const std::shared_ptr<IPCB_Board>& board)
{
    TInterfaceList components;
    CollectBoardPrimitives(board, components, TObjectSet{eComponentObject}, BodyLayerSet());
    return components;
}

std::string designatorOf(const IPCB_Component& component)
{
    const auto name = component.Name();
    return name ? name->GetState_Text() : std::string();
}

}  // namespace

void PartNameForFootprintFromXref(const std::string& footprint, const rtl::TStringList* xref, bool useXref,
                                  std::string& partName)
{
    // The fallback goes in first, so each early return below leaves partName already filled.
    partName = SanitizePartName(footprint);
    if (!useXref || !xref)
        return;
    const int index = xref->IndexOfName(footprint);
    if (index < 0)
        return;
    // The quotes come off before the extension. In the other order "R0603.ipt" would lose its
    // closing quote with the extension and keep the opening one.
    const std::string part = RemoveFileExtension(UnquoteText(xref->ValueFromIndex(index)));
    if (!part.empty())
        partName = part;
}

void ListComponentsWithoutFootprint(const std::shared_ptr<IPCB_Board>& board, rtl::TStringList& names)
{
    names.Clear();
    for (const auto& item : boardComponents(board))
        if (const auto component = std::dynamic_pointer_cast<IPCB_Component>(item);
            component && component->GetState_Pattern().empty())
            names.Add(designatorOf(*component));
}

void ListComponentDesignatorLetters(const std::shared_ptr<IPCB_Board>& board, rtl::TStringList& letters)
{
    for (const auto& item : boardComponents(board)) {
        const auto component = std::dynamic_pointer_cast<IPCB_Component>(item);
        if (!component)
            continue;
        const std::string designator = designatorOf(*component);
        // Without this test an unnamed component would put an empty entry among the letters.
        if (designator.empty())
            continue;
        const std::string letter = designator.substr(0, 1);
        // Entries the caller already had count too: with R in the list, r12 adds nothing and C3
        // adds C.
        if (std::none_of(letters.begin(), letters.end(), [&](const std::string& s) { return rtl::SameText(s, letter); }))
            letters.Add(letter);
    }
}

void ListDesignatorFirstLetters(rtl::TStringList& letters) { ListComponentDesignatorLetters(GetCurrentBoard(), letters); }

void GetDefaultColourForKey(const std::string& key, std::string& colour) { colour = DefaultColourForKey(key); }
