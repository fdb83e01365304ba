/*
 * Renumbers selected free pads and lists the footprints or comments of placeable components. Both
 * jobs collect primitives from the board and skip those that do not cast to the expected type.
 * Renumbering needs two passes, since the numbers held by unselected pads must be known before the
 * first new name is given.
 */
#include <set>
#include <string>

#include "pcb/BoardContext.h"
#include "pcb/BoardIterators.h"
#include "pcb/BoardModify.h"
#include "pcb/LayerLists.h"
#include "platform/host/Client.h"
#include "platform/vcl/Dialogs.h"
#include "rtl/Strings.h"

namespace {

void showStatusText3(const std::string& text)
{
    const auto client = HostClient();
    if (const auto gui = client ? client->GUIManager() : nullptr)
        gui->StatusBar_SetState(eStatusBar_Text3, text);
}

}  // namespace

void RenumberSelectedPads(const std::shared_ptr<IPCB_Board>& board, const std::string& prefix)
{
    TInterfaceList pads;
    CollectBoardPrimitives(board, pads, TObjectSet{ePadObject}, TV6_LayerSet{eV6_MultiLayer});

    std::set<int> used;
    for (const auto& item : pads) {
        const auto pad = std::dynamic_pointer_cast<IPCB_Pad>(item);
        // Numbers of selected pads are not reserved, so the renumbering can hand them out again.
        if (!pad || pad->GetState_Selected())
            continue;
        const std::string name = pad->GetState_Name();
        int number = 0;
        // The prefix must match in case and be followed by a whole number: with prefix "P", "P12"
        // reserves 12, while "P" and "P1A" reserve nothing.
        if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
            rtl::TryStrToInt(std::string_view(name).substr(prefix.size()), number))
            used.insert(number);
    }

    int renamed = 0;
    {
        // The inner scope closes the batch before the dialog or status text appears.
        PcbBatch batch;
        int n = 1;
        for (const auto& item : pads) {
            const auto pad = std::dynamic_pointer_cast<IPCB_Pad>(item);
            if (!pad || !pad->GetState_Selected() || pad->Component())
                continue;
            // With prefix "P" and 1 and 3 in use, three pads become P2, P4 and P5.
            while (used.count(n) > 0)
                ++n;
            pad->SetState_Name(prefix + std::to_string(n));
            ++n;
            ++renamed;
        }
    }

    if (renamed == 0)
        MessageDlg(kNoPadsSelectedText, mtInformation, MsgButton(mbOK));
    else
        showStatusText3(std::to_string(renamed) + kPadsUpdatedText);
}

bool IsPlaceableComponent(const std::shared_ptr<IPCB_Component>& component)
{
    try {
        switch (component->GetState_ComponentKind()) {
        case eComponentKind_Standard:
        case eComponentKind_Mechanical:
        case eComponentKind_Jumper: return true;
        default: return false;
        }
    } catch (const std::exception& e) {
        ShowMessage(std::string(kPlaceCheckExceptionText) + e.what());
        // A component whose kind cannot be read counts as placeable, so it stays in the lists
        // after the user is told.
        return true;
    }
}

void ListBoardFootprintsOrComments(int mode, rtl::TStringList& names)
{
    const auto board = GetCurrentBoard();
    if (!board)
        return;
    TInterfaceList components;
    CollectBoardPrimitives(board, components, TObjectSet{eComponentObject}, BodyLayerSet());
    for (const auto& item : components) {
        const auto component = std::dynamic_pointer_cast<IPCB_Component>(item);
        if (!component || !IsPlaceableComponent(component))
            continue;
        std::string text;
        if (mode == 0)
            text = component->GetState_Pattern();
        else if (const auto comment = component->Comment())
            text = comment->GetState_Text();
        // The check also covers names the caller's list already held, and first occurrences keep
        // board order.
        if (!text.empty() && names.IndexOf(text) < 0)
            names.Add(text);
    }
}

void ListBoardFootprints(rtl::TStringList& names) { ListBoardFootprintsOrComments(0, names); }
