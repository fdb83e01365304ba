/*
 * Clears a board's design rules or adds the zero-clearance rule used for outlining, and leads from
 * an outlining board back to its source document. An outlining board carries its source's path as
 * a text at one fixed point of the bottom layer. Recognising the board and jumping back both find
 * that text through the same search. The jump then looks the path up among the open PCB documents
 * before it shows one.
 */
#include "pcb/DesignRules.h"

#include "pcb/BoardIterators.h"
#include "pcb/BoardModify.h"
#include "pcb/ProcessWrappers.h"
#include "pcb/detail/RuleSupport.h"
#include "platform/host/Client.h"
#include "platform/host/ServerModule.h"
#include "platform/vcl/Dialogs.h"
#include "rtl/Paths.h"
#include "rtl/Strings.h"
#include "shell_services/HostDocuments.h"

namespace {

// The first source-name text among the board's bottom-layer texts, in board order.
std::shared_ptr<IPCB_Text> sourcePcbNameText(const std::shared_ptr<IPCB_Board>& board)
{
    TInterfaceList texts;
    CollectBoardPrimitives(board, texts, TObjectSet{eTextObject}, TV6_LayerSet{eV6_BottomLayer});
    for (const auto& object : texts)
        if (auto text = std::dynamic_pointer_cast<IPCB_Text>(object); IsSourcePcbNameText(text))
            return text;
    return nullptr;
}

}  // namespace

bool DeleteAllRules(const std::shared_ptr<IPCB_Board>& board)
{
    TInterfaceList rules;
    rules_detail::CollectAllRules(board, rules);
    // The rules are collected again after the removal, so the result tells whether the board still
    // has rules and not merely that a removal was tried.
    RemovePrimitivesFromBoard(board, rules);
    rules_detail::CollectAllRules(board, rules);
    return rules.empty();
}

void CreateOutliningZeroClearanceRule(const std::shared_ptr<IPCB_Board>& board, std::shared_ptr<IPCB_Rule>& rule)
{
    // Cleared first, so a null board or a failed rule creation leaves the caller with null; it is
    // set only once the rule is on the board.
    rule.reset();
    if (!board)
        return;
    // Lives until the function returns, so creating, filling in and adding the rule all fall
    // within one batch.
    const PcbBatch batch;
    const auto clearance = rules_detail::NewRule<IPCB_ClearanceConstraint>(batch, eRule_Clearance);
    if (!clearance)
        return;
    clearance->SetState_Scope1Expression("All");
    clearance->SetState_Scope2Expression("All");
    // Both scopes match everything, so the net scope and the layer kind are what limit the rule:
    // it binds two objects only when their nets differ and they share a layer.
    clearance->SetState_NetScope(eNetScope_DifferentNetsOnly);
    clearance->SetState_LayerKind(eRuleLayerKind_SameLayer);
    clearance->SetState_Name(kOutliningZeroClearanceName);
    clearance->SetState_Comment(kOutliningZeroClearanceComment);
    clearance->SetState_Gap(kOutliningZeroClearanceGap);
    rules_detail::AddRuleToBoard(board, clearance);
    rule = clearance;
}

void ListOpenPcbDocumentNames(rtl::TStringList& names)
{
    const auto client = HostClient();
    if (!client)
        return;
    for (int i = 0; i < client->GetCount(); ++i) {
        const auto module = client->ServerModule(i);
        if (!module)
            continue;
        // Names go in upper case and are appended to what the list already holds, so a lookup must
        // convert its own text to upper case first.
        for (int j = 0; j < module->GetDocumentCount(); ++j)
            if (const auto document = module->Documents(j); document && document->GetKind() == "PCB")
                names.Add(rtl::UpperCase(document->GetFileName()));
    }
}

bool IsSourcePcbNameText(const std::shared_ptr<IPCB_Text>& text)
{
    // The position must match exactly: a text moved by a single unit no longer marks the board.
    return text && text->GetState_XLocation() == kSourcePcbNameTextX &&
           text->GetState_YLocation() == kSourcePcbNameTextY && rtl::ContainsText(text->GetState_Text(), ".PCBDOC");
}

bool HasSourcePcbNameText(const std::shared_ptr<IPCB_Board>& board) { return sourcePcbNameText(board) != nullptr; }

bool IsOutliningTempPcb(const std::shared_ptr<IPCB_Board>& board)
{
    // Both signs are needed. Only the file name is searched, so a folder called OUTLINE does not
    // make its boards outlining boards.
    return board && rtl::ContainsText(rtl::ExtractFileName(board->GetState_FileName()), "OUTLINE") &&
           HasSourcePcbNameText(board);
}

void JumpFromOutliningPcbToSource(const std::shared_ptr<IPCB_Board>& board)
{
    if (!IsOutliningTempPcb(board)) {
        MessageDlg(kNotAnOutliningPcbText, mtInformation, MsgButton(mbOK));
        return;
    }
    // Read before the source is shown, because that changes the current document. The values are
    // used unchanged on the source board, so the jump relies on both boards sharing one coordinate
    // system.
    const TCoord x = board->GetState_XCursor();
    const TCoord y = board->GetState_YCursor();
    const auto text = sourcePcbNameText(board);
    if (!text) {
        MessageDlg(kSourcePcbUnknownText, mtError, MsgButton(mbOK));
        return;
    }
    // The path comes from the board's own text: it is only looked up among the open documents.
    const std::string path = text->GetState_Text();
    rtl::TStringList open;
    ListOpenPcbDocumentNames(open);
    if (open.IndexOf(rtl::UpperCase(path)) < 0) {
        MessageDlg(kOpenSourcePcbText + path, mtError, MsgButton(mbOK));
        return;
    }
    ShowDocumentByPath(path);
    // The source is taken as the board that is current once the document has been shown; without a
    // server or a current board the document stays shown and no jump follows.
    const auto server = GetPcbServerInterface();
    if (const auto source = server ? server->GetCurrentPCBBoard() : nullptr)
        JumpToBoardLocation(source, x, y);
}
