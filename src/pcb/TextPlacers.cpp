/*
 * Creates text objects and places them on boards, either as texts or broken into tracks.
 * CreateTextObject is the common base: it fills in a new text that belongs to no board, and the
 * board functions add the result. Stroke texts go through one helper that fixes the font name and
 * switches off the TrueType styles, so their callers pass position, size, width and text but no
 * style. Two list functions build on these, one for the text elements of an outline list and one
 * for copying existing text objects to another layer.
 */
#include <optional>

#include "pcb/BoardModify.h"
#include "pcb/PrimitivePlacers.h"
#include "pcb/ShapePlacers.h"
#include "pcb/detail/PlacerSupport.h"
#include "platform/host/HostProgress.h"

using pcb_detail::AddToBoard;
using pcb_detail::Coord;
using pcb_detail::NewPrimitive;

namespace {

constexpr const char* kStrokeFontName = "Arial";
// Texts placed from elements are drawn with a 10 mil stroke.
constexpr TCoord kElementTextStroke = 100000;

// The constants stand for an inverted border of 0 and for TrueType, bold, italic and inverted all
// off. They are passed by position, so a change to the parameter order of CreateTextObject has to
// be repeated here.
std::shared_ptr<IPCB_Text> newStrokeText(TCoord x, TCoord y, TCoord size, TCoord width, double rotation, int fontId,
                                         TV7_Layer layer, bool mirror, bool moveable, const std::string& text)
{
    return CreateTextObject(x, y, size, width, 0, rotation, fontId, layer, mirror, moveable, false, false, false,
                            false, text, kStrokeFontName);
}

}  // namespace

// The text is not added to a board. Callers may use it on its own, as PlaceTextAsTracks does to
// obtain the strokes, or add it afterwards.
std::shared_ptr<IPCB_Text> CreateTextObject(TCoord x, TCoord y, TCoord size, TCoord width, TCoord invertedBorder,
                                            double rotation, int fontId, TV7_Layer layer, bool mirror, bool moveable,
                                            bool trueType, bool bold, bool italic, bool inverted,
                                            const std::string& text, const std::string& fontName)
{
    const auto object = NewPrimitive<IPCB_Text>(eTextObject);
    if (!object)
        return nullptr;
    object->SetState_XLocation(x);
    object->SetState_YLocation(y);
    object->SetState_Size(size);
    object->SetState_Width(width);
    object->SetState_Rotation(rotation);
    // Font 0 stands for no choice and becomes font 1; other numbers are kept.
    // PlaceOutlineTextElements relies on this when it passes 0.
    object->SetState_FontID(fontId == 0 ? 1 : fontId);
    object->SetState_V7Layer(layer);
    object->SetState_Mirror(mirror);
    object->SetState_Moveable(moveable);
    object->SetState_Text(text);
    object->SetState_InvertedTTTextBorder(invertedBorder);
    object->SetState_UseTTFonts(trueType);
    object->SetState_Bold(bold);
    object->SetState_Italic(italic);
    object->SetState_Inverted(inverted);
    object->SetState_FontName(fontName);
    return object;
}

std::shared_ptr<IPCB_Text> CreateBoardStrokeText(const std::shared_ptr<IPCB_Board>& board, TCoord x, TCoord y,
                                                 TCoord size, TCoord width, double rotation, int fontId,
                                                 TV7_Layer layer, bool mirror, bool moveable, const std::string& text)
{
    return AddToBoard(board, newStrokeText(x, y, size, width, rotation, fontId, layer, mirror, moveable, text));
}

std::shared_ptr<IPCB_Text> CreateBoardText(const std::shared_ptr<IPCB_Board>& board, TCoord x, TCoord y, TCoord size,
                                           TCoord width, TCoord invertedBorder, double rotation, int fontId,
                                           TV7_Layer layer, bool mirror, bool moveable, bool trueType, bool bold,
                                           bool italic, bool inverted, const std::string& text,
                                           const std::string& fontName)
{
    return AddToBoard(board, CreateTextObject(x, y, size, width, invertedBorder, rotation, fontId, layer, mirror,
                                              moveable, trueType, bold, italic, inverted, text, fontName));
}

// The text serves only as a source of strokes and never reaches the board. What remains are
// separate tracks, so moveable affects the short-lived text and is not handed on to them.
void PlaceTextAsTracks(const std::shared_ptr<IPCB_Board>& board, TCoord x, TCoord y, TCoord size, TCoord width,
                       double rotation, int fontId, TV7_Layer layer, bool mirror, bool moveable,
                       const std::string& text)
{
    const auto object = newStrokeText(x, y, size, width, rotation, fontId, layer, mirror, moveable, text);
    if (!object)
        return;
    const auto strokes = object->ConvertToStrokeArray();
    if (!strokes)
        return;
    // Width and layer are read back from the text object, so the tracks follow what it holds
    // rather than the arguments.
    const TCoord strokeWidth = object->GetState_Width();
    const TV7_Layer strokeLayer = object->GetState_V7Layer();
    // Stroke records are numbered from 1, so the loop includes the count itself: three strokes are
    // read as 1, 2 and 3.
    for (int i = 1; i <= strokes->GetState_Count(); ++i) {
        const TStrokeRecord stroke = strokes->GetState_StrokeRecord(i);
        CreateBoardTrack(board, stroke.x1, stroke.y1, stroke.x2, stroke.y2, strokeWidth, strokeLayer, nullptr);
    }
}

// Places the text elements of the list and passes over the others. The wording comes from the
// element's comment, the rotation from its start angle and the size from its text height.
void PlaceOutlineTextElements(const std::shared_ptr<IPCB_Board>& board, TBoardOutlineObjectList& list,
                              TV7_Layer layer, bool addBoardOrigin, bool showProgress)
{
    // This moves the caller's list itself, not a copy. With an x origin of 1000, an element at 200
    // is placed at 1200 and stays at 1200 in the list, so a second call with the flag set would
    // shift it again.
    if (addBoardOrigin && board)
        list.AddOffsetToList(board->GetState_XOrigin(), board->GetState_YOrigin());
    // Declared first so that the batch closes before the progress ends.
    std::optional<HostProgressRun> progress;
    const PcbBatch batch;
    if (showProgress)
        progress.emplace("Placing elements", static_cast<std::size_t>(list.Count()));
    for (const auto& element : list) {
        if (element->FElement == etText)
            CreateBoardStrokeText(board, Coord(element->FXC), Coord(element->FYC), Coord(element->fTextHeight),
                                  kElementTextStroke, element->FStartAngle, 0, layer, false, true, element->FComment);
        // Elements that are not texts take a step too, because the progress was given the size of
        // the whole list.
        if (progress)
            progress->Step();
    }
}

// Copies each text to the given layer and skips entries that are not texts. TrueType texts keep
// their remaining properties, whereas stroke texts come out moveable and with the stroke font's
// fixed name and styles, whatever the original had.
void CopyTextObjectsToBoard(const std::shared_ptr<IPCB_Board>& board, const TInterfaceList& texts, TV7_Layer layer)
{
    for (const auto& entry : texts) {
        const auto text = std::dynamic_pointer_cast<IPCB_Text>(entry);
        if (!text)
            continue;
        if (text->GetState_UseTTFonts())
            CreateBoardText(board, text->GetState_XLocation(), text->GetState_YLocation(), text->GetState_Size(),
                            text->GetState_Width(), text->GetState_InvertedTTTextBorder(), text->GetState_Rotation(),
                            text->GetState_FontID(), layer, text->GetState_Mirror(), text->GetState_Moveable(), true,
                            text->GetState_Bold(), text->GetState_Italic(), text->GetState_Inverted(),
                            text->GetState_Text(), text->GetState_FontName());
        else
            CreateBoardStrokeText(board, text->GetState_XLocation(), text->GetState_YLocation(), text->GetState_Size(),
                                  text->GetState_Width(), text->GetState_Rotation(), text->GetState_FontID(), layer,
                                  text->GetState_Mirror(), true, text->GetState_Text());
    }
}
