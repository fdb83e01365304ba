// Copper polygons as their poured regions, and the texts of a layer as closed shapes or sketch texts.
#include <memory>
#include <string>

#include "board_data/BoardDataEngine.h"
#include "pcb/BoardContext.h"
#include "pcb/BoardIterators.h"
#include "pcb/OriginTags.h"
#include "pcb/OutlinerLayers.h"
#include "pcb/PrimitiveReaders.h"
#include "platform/host/HostProgress.h"
#include "rtl/Math.h"

namespace {

// Closing text shapes: 0.1 mil.
constexpr double kTextShapeTolerance = 1000;
constexpr int kTextFailureImageIndex = 12;
constexpr int kTextFailureZoomSize = 1000000;
constexpr const char* kXprobeClass = "Xprobe";

// Gives the middle of the bounding box, not the centroid, rounded to whole coordinates: a box from
// 100 to 300 in X gives 200. The callers use it to place the zoom of a failure message.
void centreOf(const TBoardOutlineObjectList& list, int& xc, int& yc)
{
    double xl = 0, yl = 0, xh = 0, yh = 0;
    list.GetBoundingRectangle(xl, yl, xh, yh);
    xc = static_cast<int>(rtl::Round((xl + xh) / 2.0));
    yc = static_cast<int>(rtl::Round((yl + yh) / 2.0));
}

// The list is const but its elements are reached through pointers, so the marks are written into
// the caller's own elements.
void setComments(const TBoardOutlineObjectList& list, const std::string& comment)
{
    for (const auto& element : list)
        element->FComment = comment;
}

// Only the two outer copper layers qualify; text on inner copper, overlay or mechanical layers
// gives false.
bool isOnSignalSide(const IPCB_Text& text)
{
    const TV7_Layer layer = text.GetState_V7Layer();
    return layer == TopLayerValue() || layer == BottomLayerValue();
}

}  // namespace

// Adds the poured regions of the layer to whatever Lists already holds, each marked as a polygon
// shape first.
void TCommonPcb3DFormAdV8::PolygonShapesToLists(TV7_Layer aLayer, TOutlineLists& Lists)
{
    TOutlineLists regions;
    CollectPolygonRegionLists(FBoard, aLayer, regions);
    for (const auto& list : regions) {
        list->fAttributeName = kAltiumPolygonShapeId;
        Lists.Add(list);
    }
}

void TCommonPcb3DFormAdV8::TextElementsToLists(TV7_Layer aLayer, TOutlineLists& TextLists)
{
    TInterfaceList texts;
    CollectTextOnLayer(FBoard, aLayer, texts);
    TextElementsToObjectList(texts, TextLists);
}

// Sends each text down one of four ways, by its font kind (TrueType or stroke) and by the form
// wanted (closed shapes or a sketch text element). Results are added to Lists; an item that is not
// a text is skipped but still counts as a progress step.
void TCommonPcb3DFormAdV8::TextElementsToObjectList(const TInterfaceList& aTextElements, TOutlineLists& Lists)
{
    HostProgressRun progress("Text", aTextElements.size());
    std::string layerName;
    bool first = true;
    for (const auto& item : aTextElements) {
        progress.Step();
        const auto text = std::dynamic_pointer_cast<IPCB_Text>(item);
        if (!text)
            continue;
        // The layer name is looked up once, from the first text, and used for the whole batch, so
        // the texts passed in should share one layer.
        if (first) {
            layerName = GetLayerNameOfV7Layer(FBoard, text->GetState_V7Layer());
            first = false;
        }
        // With sketch texts off, everything becomes shapes. With them on, only text on outer
        // copper in an IDF run still does.
        const bool asShapes = IdfCopperTextTest(text) || !fUseSketchText;
        if (text->GetState_UseTTFonts()) {
            if (asShapes)
                TrueTypeFontToShapeList(text, kAltiumTrueTypeFontShapeId, Lists);
            else
                AddTtTextSketchTextElement(text, Lists);
        } else if (asShapes) {
            TBoardOutlineObjectList strokes;
            strokes.SetOwnsObjects(true);
            // TextShapesToObjectLists names this layer in its failure messages.
            strokes.fLayerName = layerName;
            StrokeTextToOutline(text, strokes);
            StrokeTextToObjectLists(strokes, Lists);
        } else {
            AddStrokeFontSketchTextElement(text, Lists);
        }
    }
}

// Turns the glyph outline into contours, marks them with aId, closes them and adds them to Lists.
// A text without a polygon is reported as an error, while one whose polygon yields no contours is
// passed over silently.
void TCommonPcb3DFormAdV8::TrueTypeFontToShapeList(const std::shared_ptr<IPCB_Text>& aTextElement,
                                                   const std::string& aId, TOutlineLists& Lists)
{
    const auto polygon = aTextElement->TTTextOutlineGeometricPolygon();
    if (!polygon) {
        FErrorReportList->Add("Failed to process true type text : " + aTextElement->GetState_Text());
        return;
    }
    TOutlineLists contours;
    GeometricPolygonToOutlineLists(polygon, contours);
    if (contours.Count() == 0)
        return;
    for (const auto& contour : contours)
        contour->fAttributeName = aId;
    int xc = 0, yc = 0;
    // Taken before the contours are joined below, and from the first one only, which the count
    // test above guarantees to exist. It serves just to aim the message's zoom.
    centreOf(*contours.GetRecord(0), xc, yc);
    // The closing call stands first in the condition so that it runs even without a message panel.
    // A failure is only a warning: the contours are added to Lists regardless.
    if (!TBoardOutlineObjectList::MakeShapeForLists(kTextShapeTolerance, contours) && fMessagePanelMgr)
        fMessagePanelMgr->AddWithPcbZoom(kXprobeClass, FBoard ? FBoard->GetState_FileName() : std::string(), "",
                                         "Failed to close shape for True Type font text : " +
                                             aTextElement->GetState_Text() + " [Extrusion may fail]",
                                         kTextFailureImageIndex, xc, yc, kTextFailureZoomSize);
    TBoardOutlineObjectList::AddListsToObjectListFromObjectList(contours, Lists);
}

void TCommonPcb3DFormAdV8::TextShapesToObjectLists(TBoardOutlineObjectList& aLines, const std::string& aAttributeName,
                                                   TOutlineLists& TextLists)
{
    TOutlineLists shapes;
    // Without a clipper there is nothing to convert, so the error is reported and the loop below
    // has no shapes. When the conversion itself fails, any shapes it did produce are still
    // processed.
    if (!fClipper || !fClipper->ElementsToShapes(aLines, shapes))
        FErrorReportList->Add("Failed to create outlines for Stroke text : " + aLines.fLayerName);
    for (const auto& shape : shapes) {
        // A shape that does not close stays: it may still extrude.
        if (!shape->MakeShapeExt(kTextShapeTolerance) && fMessagePanelMgr) {
            int xc = 0, yc = 0;
            centreOf(*shape, xc, yc);
            fMessagePanelMgr->AddWithPcbZoom(kXprobeClass, FBoard ? FBoard->GetState_FileName() : std::string(), "",
                                             "Failed to close shape for stroke font text on layer : " +
                                                 aLines.fLayerName + " [Extrusion may fail]",
                                             kTextFailureImageIndex, xc, yc, kTextFailureZoomSize);
        }
        shape->fAttributeName = aAttributeName;
        TextLists.Add(shape);
    }
}

// Marks the strokes before conversion and the resulting shapes after it. The shapes are gathered
// in a list of their own first, so that elements already in TextLists keep their comments.
void TCommonPcb3DFormAdV8::StrokeTextToObjectLists(TBoardOutlineObjectList& aLines, TOutlineLists& TextLists)
{
    setComments(aLines, kAltiumStrokeFontShapeId);
    // The shapes are new elements: they take the mark as well, so that every stroke-text shape carries it.
    TOutlineLists shapes;
    TextShapesToObjectLists(aLines, kAltiumStrokeFontShapeId, shapes);
    for (const auto& shape : shapes) {
        setComments(*shape, kAltiumStrokeFontShapeId);
        TextLists.Add(shape);
    }
}

// Sets only the attribute name; unlike the stroke-text route, it leaves the elements' comments
// alone.
void TCommonPcb3DFormAdV8::TtTextShapesToObjectLists(TBoardOutlineObjectList& aLines, TOutlineLists& TextLists)
{
    TextShapesToObjectLists(aLines, kAltiumTrueTypeFontShapeId, TextLists);
}

namespace {

// The sketch text element of a TrueType text, its width and height those of the glyph outline, turned
// back by the text's rotation when asked.
int addTtSketchText(TCommonPcb3DFormAdV8& engine, const std::shared_ptr<IPCB_Text>& text, bool turnBack,
                    TOutlineLists& Lists)
{
    const auto list = NewOwningList();
    // The index is a position within this new list, not within Lists. A negative one means no
    // element was made, and Lists is then left untouched.
    const int index = TextToOutline(text, *list);
    if (index < 0)
        return -1;
    TOutlineLists shapes;
    // These shapes are made for measuring only and do not reach Lists. If there are none, the
    // element keeps the size TextToOutline gave it.
    engine.TrueTypeFontToShapeList(text, kAltiumTrueTypeFontShapeId, shapes);
    if (shapes.Count() > 0) {
        TBoardOutlineObjectList copies;
        copies.AddObjectListsToList(shapes);
        TBoardOutlineObjectList loops;
        // What does not chain into loops is measured all the same.
        if (!loops.MakeListWithTolerance(copies, kTextShapeTolerance, kTextShapeTolerance))
            loops.MoveObjectsFromList(copies);
        const double rotation = text->GetState_Rotation();
        // The bounding box is aligned to the axes, so a turned text would be measured wrongly for
        // its own frame: one 100 wide and 20 high, turned by 90 degrees, spans 20 by 100. Turning
        // it back about the text's location gives 100 by 20 again.
        if (turnBack && rotation != 0)
            loops.RotateAroundPoint(-rotation, text->GetState_XLocation(), text->GetState_YLocation());
        double xl = 0, yl = 0, xh = 0, yh = 0;
        loops.GetBoundingRectangle(xl, yl, xh, yh);
        TOutlineObject& element = *list->GetRecord(index);
        element.fWidthOrHeight = xh - xl;
        element.fTextHeight = yh - yl;
    }
    Lists.Add(list);
    return index;
}

}  // namespace

// Measures the text in its unturned frame, whereas GetSketchTextElements measures it as it lies on
// the board.
int TCommonPcb3DFormAdV8::AddTtTextSketchTextElement(const std::shared_ptr<IPCB_Text>& aText, TOutlineLists& Lists)
{
    return addTtSketchText(*this, aText, true, Lists);
}

// Returns the element's index in its own new list, or -1 with nothing added when the text is empty
// or cannot be converted. The size is left as TextToOutline set it, with no glyph measuring.
int TCommonPcb3DFormAdV8::AddStrokeFontSketchTextElement(const std::shared_ptr<IPCB_Text>& aText,
                                                         TOutlineLists& Lists)
{
    if (aText->GetState_Text().empty())
        return -1;
    const auto list = NewOwningList();
    const int index = TextToOutline(aText, *list);
    if (index < 0)
        return -1;
    Lists.Add(list);
    return index;
}

// Requires fUseSketchText because it singles out the exceptions to sketch texts; with that setting
// off, the caller chooses shapes anyway.
bool TCommonPcb3DFormAdV8::IdfCopperTextTest(const std::shared_ptr<IPCB_Text>& aText) const
{
    return FIdf && fUseSketchText && aText && isOnSignalSide(*aText);
}

// Makes sketch elements whatever fUseSketchText says and without the IDF exception for outer
// copper, unlike TextElementsToObjectList.
void TCommonPcb3DFormAdV8::GetSketchTextElements(TV7_Layer aLayer, TOutlineLists& Lists)
{
    TInterfaceList texts;
    CollectTextOnLayer(FBoard, aLayer, texts);
    for (const auto& item : texts) {
        const auto text = std::dynamic_pointer_cast<IPCB_Text>(item);
        if (!text)
            continue;
        if (text->GetState_UseTTFonts())
            addTtSketchText(*this, text, false, Lists);
        else
            AddStrokeFontSketchTextElement(text, Lists);
    }
}

void TCommonPcb3DFormAdV8::GetInnerTextShapesForRigidFlex(TV7_Layer aLayer)
{
    TOutlineLists scratch;
    TextElementsToLists(aLayer, scratch);
}

// Appends to Texts, keeping what is there; without a board nothing is added.
void TCommonPcb3DFormAdV8::GetOverlayText(bool aTop, TInterfaceList& Texts)
{
    TInterfaceList found;
    if (FBoard)
        CollectBoardPrimitives(FBoard, found, TObjectSet{eTextObject},
                               TV6_LayerSet{aTop ? eV6_TopOverlay : eV6_BottomOverlay});
    Texts.insert(Texts.end(), found.begin(), found.end());
}
