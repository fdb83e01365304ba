#pragma once
// The outliner on a temporary PCB: everything drawn on one layer of a board becomes closed outline
// loops by letting the host do the union. The layer's objects are copied without nets onto the top
// layer of a temporary PCB document in the board's folder, one polygon is poured over them with a
// zero-clearance rule so that each copy punches a void into the pour, and the edges of the voids are
// drawn as tracks on an outline layer of the temporary PCB and read back. The temporary document is
// closed after a successful outline unless the caller keeps it; a kept or failed one carries the
// source names, by which it is recognised later.
//
// Coordinates are internal units (10000 to the mil); layers are V7 values. Status lines go to the
// caller's list; the caller closes the returned outline list into shapes itself. The outliner keeps
// nothing between calls. Host exceptions of the main steps reach the caller after the online rule check
// is restored and every batch and progress run is closed.
#include <memory>
#include <string>

#include "geometry/OutlineList.h"
#include "pcb/InterfaceList.h"
#include "pcb/OutliningAction.h"
#include "platform/host/PcbBoard.h"
#include "platform/host/PcbShapes.h"
#include "rtl/DateTime.h"
#include "rtl/StringList.h"

// --- Texts ---
inline constexpr const char* kCannotRunOutliningText = "Cannot run Check for Outlining on this document";
inline constexpr const char* kCheckingPrefix = "Checking ";
inline constexpr const char* kOutliningPrefix = "Outlining ";
inline constexpr const char* kTempNameExceptionText = "Exception getting temporary document name : ";
inline constexpr const char* kDeletePreviousExceptionText = "Exception deleting previous temporary document : ";
inline constexpr const char* kFailedToCopyBoardShapeText =
    "Failed to copy board shape to the temp. pcb - copy the Board Shape to a Mech layer,  check and fix";
inline constexpr const char* kNoGapErrorsText = "No Gap Errors for : ";
inline constexpr const char* kClosedTempPcbText = "Closed Temp PCB ";
inline constexpr const char* kExceptionWhileClosingText = "Exception while closing ";
inline constexpr const char* kElapsedTimeForOutliningText = "Elapsed Time for outlining ";
inline constexpr const char* kNoObjectsToOutlineText = "No Objects to Outline for ";
inline constexpr const char* kDeletedZeroLengthBeforePourText = "Deleted zero length elements before polygon pour : ";
inline constexpr const char* kCreatingOutlinesText = "Creating Outlines";
inline constexpr const char* kTextObjectsPlacedText = "Text Objects placed as Sketch Text : ";
inline constexpr const char* kRegionDataToLinesCaption = "Region data to lines";
inline constexpr const char* kDeletingPolygonBorderText = "Deleting Polygon Border Objects";

// --- Sizes ---
inline constexpr TCoord kPourMargin = 1000000;              // the pour reaches 100 mil beyond the objects
inline constexpr TCoord kPrePourZeroLength = 2000;          // zero-length tracks and arcs removed before the pour
inline constexpr double kPourShortLine = 1500;              // region lines this short are dropped
inline constexpr double kPourShapeTolerance = 2000;         // the region lines close into shapes within this
inline constexpr double kSolidPolygonShapeTolerance = 1000; // a source polygon region closes within this
inline constexpr TCoord kOutliningTrackWidth = 20000;
inline constexpr TCoord kSplitPlaneElementWidth = 50000;
inline constexpr TCoord kSourceNameTextSize = 1000000;
inline constexpr TCoord kSourceNameTextStroke = 50000;
inline constexpr TCoord kOutlineSnapGrid = 10000;
inline constexpr int kMaxLayerSwitches = 61;

// What one outline run calls its temporary document.
struct TOutliningTempPcbNames {
    std::string Title;        // the step title
    std::string Path;         // the document's file, in the source board's folder; empty: nothing to outline
    std::string DisplayName;
};

// --- The entries (TempPcbOutliner.cpp) ---
// Outlines the layer on a temporary PCB. True when the outline was made or there was nothing to
// outline. OutlineLayer 0 means Mechanical 1. ResultLists receives closed shapes for the polygon action,
// OutlineList the outline elements read back (relative to the board origin) for the others.
// UseSketchText, RetractTracesFromHoles and SketchOnly serve the copy step and the border-track method.
bool OutlineLayerUsingTempPcb(const std::shared_ptr<IPCB_Board>& Board, TV7_Layer Layer, TV7_Layer OutlineLayer,
                              TOutlineLists& ResultLists, const std::string& FeatureName,
                              const std::string& BoardPartFileName, rtl::TStringList& Status,
                              TBoardOutlineObjectList& OutlineList, bool TitleFromFeature, bool UseSketchText,
                              bool KeepTempPcb, bool RetractTracesFromHoles, bool SketchOnly, bool UseSolidPolygons,
                              bool DoPadsWithTracks, bool Verify, bool Top, TOutliningAction Action);
// Opens a temporary PCB in the board's folder that shows the shapes on its top layer; it stays open.
// Every element of Shapes takes the width 50000 (the caller's list keeps it).
void OutlineSplitPlanesUsingTempPcb(const std::shared_ptr<IPCB_Board>& Board, TV7_Layer Layer, TV7_Layer OutlineLayer,
                                    const std::string& FeatureName, const std::string& BoardPartFileName,
                                    TBoardOutlineObjectList& Shapes, bool Top, TOutliningAction Action);

// --- The temporary document (TempPcbOutliner.cpp) ---
// The first status line, the names, and a previous document of that path closed and its file deleted.
// OutlineLayer 0 becomes Mechanical 1. False (no further lines) without a board; the names' Path is
// empty when the action has no temporary document.
bool PrepareOutliningTempPcb(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer, TV7_Layer& outlineLayer,
                             TOutliningAction action, const std::string& featureName, bool titleFromFeature, bool top,
                             bool verify, rtl::TStringList& status, TOutliningTempPcbNames& names);
// A new free PCB document of that path, shown; its board, or empty when the document could not be made
// or has none.
std::shared_ptr<IPCB_Board> CreateShownFreePcb(const std::string& path);
// Closes the temporary document and deletes its file, adding "Closed Temp PCB " and the path; an
// exception adds "Exception while closing " and the path, and its message as a second line.
void CloseOutliningTempPcb(const std::shared_ptr<IPCB_Board>& tempBoard, const std::string& path,
                           rtl::TStringList& status);

// --- Names, the source names and the outline layer (TempPcbOutlinerNames.cpp) ---
// The step title: with TitleFromFeature the layer's feature name for the action and side with
// FeatureName, else the fixed feature name of the layer and action.
std::string OutliningStepTitle(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer, TOutliningAction action,
                               const std::string& featureName, bool titleFromFeature, bool top);
// Whole hours, minutes and seconds joined by ":" without leading zeros ("0:0:7"); days count as hours.
std::string OutliningElapsedTimeText(rtl::TDateTime start, rtl::TDateTime end);
// The file's path in the board's folder; empty when the board has no folder or the name is not a plain
// file name (it would reach another folder).
std::string OutliningTempPcbPath(const std::shared_ptr<IPCB_Board>& board, const std::string& fileName);
// When the temporary board holds an object on the outline layer: "part=display name" on its top layer
// at (0, 0) and the source board's full file name on its bottom layer at (0, 2000000), stroke texts
// 1000000 high with a 50000 stroke.
void WriteSourceNamesOnTempPcb(const std::shared_ptr<IPCB_Board>& tempBoard,
                               const std::shared_ptr<IPCB_Board>& sourceBoard, TV7_Layer outlineLayer,
                               const std::string& boardPartFileName, const std::string& displayName);
// Shows the outline layer, sets the snap grid to 10000 and switches the current layer on until it is
// the outline layer, at most 61 times.
void SelectOutlineLayer(const std::shared_ptr<IPCB_Board>& tempBoard, TV7_Layer outlineLayer);

// --- The pour (TempPcbPour.cpp) ---
// The region lists of the layer's polygons that close into one shape each, as polygon shapes; what
// does not close gathered in one gap-error list appended last. True when a shape closed.
bool CollectSolidPolygonShapes(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer, TOutlineLists& shapes);
// The same for region lists already read: each list that closes into one shape (within 1000) is
// copied as a polygon shape; the elements of the others move into the gap-error list. The region
// lists are left closed or emptied.
bool RegionListsToPolygonShapes(TOutlineLists& regions, TOutlineLists& shapes);
// One polygon over the rectangle on the layer, set for outlining and poured; the online rule check
// switched off meanwhile and the repour mode left at always. Empty when the host makes none.
std::shared_ptr<IPCB_Polygon> CreatePourPolygon(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer,
                                                const TCoordRect& rectangle, bool solid);
// The pour settings of an outlining polygon, in the host's order: solid or without hatching.
void SetOutliningPourSettings(const std::shared_ptr<IPCB_Polygon>& polygon, bool solid);

// --- The solid pour's outline (TempPcbSolidPour.cpp) ---
// Removes the free arcs, tracks, fills and regions of the top layer and the free pads and vias of all
// layers; polygons and their poured regions stay.
void RemoveFreeObjectsFromTempPcb(const std::shared_ptr<IPCB_Board>& tempBoard);
// The top layer's poured regions as tracks 20000 wide on the outline layer, without the pour's outer
// rectangle; the top layer's polygons removed.
void PourRegionsToOutlineTracks(const std::shared_ptr<IPCB_Board>& tempBoard, TV7_Layer outlineLayer);
// The region's outer contour and then each hole contour as lines appended to the list: the lines
// RegionWithHolesToLines gives, each contour read into a list of its own (a pour is one region with a
// hole per copied object, and that reader recounts the whole list it appends to after each contour).
void PourRegionToLines(const std::shared_ptr<IPCB_Region>& region, TBoardOutlineObjectList& lines);
// Removes the outline layer's tracks that lie along a side of the rectangle (both ends on it).
void DeletePolygonBorderTracks(const std::shared_ptr<IPCB_Board>& tempBoard, TV7_Layer outlineLayer,
                               const TCoordRect& rectangle);
// The strokes of the texts that use no TrueType font, united into shapes; true when they were.
bool StrokeTextsToShapes(const TInterfaceList& texts, TOutlineLists& shapes);

// --- The border tracks' outline: moving, clean-up and gap ladder, finish and error report
//     (TempPcbBorderTracks.cpp, TempPcbGapLadder.cpp, TempPcbOutlineFinish.cpp, TempPcbOutliningErrors.cpp) ---
inline constexpr const char* kGapsClosedSimpleText = "Gaps closed after simple checks";
inline constexpr const char* kGapsClosedModerateText = "Gaps closed after moderate checks";
inline constexpr const char* kTextGapsClosedModerateText = "Text Gaps closed after moderate checks";
inline constexpr const char* kGapsNotClosedText =
    "Failed to close gaps after moderate checks, performing complex checks";
inline constexpr const char* kOutliningProblemsText = "Outlining Problems for ";
inline constexpr const char* kRunCheckOutlineText = "Run Check Outline to locate error objects";
inline constexpr const char* kNoOutliningErrorsText = "No Outlining Errors for ";
inline constexpr const char* kErrorObjectsText = "Error Objects : ";
inline constexpr const char* kErrorObjectsHintText = " | Double click to jump to the objects using the Error entries above";
inline constexpr const char* kOutliningErrorClass = "Outlining Error";
inline constexpr const char* kGapErrorForText = "Gap Error for : ";
inline constexpr int kOutliningErrorImage = 12;
inline constexpr TCoord kBorderZeroLength = 2000;        // border tracks and arcs this short are deleted
inline constexpr TCoord kSimpleGapTolerance = 1000;      // the gap ladder: 1000, then 2000,
inline constexpr TCoord kSimpleGapToleranceWide = 2000;
inline constexpr TCoord kModerateGapTolerance = 3000;    // then 3000 on the outer signal layers and for overlay text
inline constexpr TCoord kTextSmallArcChord = 3000;
inline constexpr double kTextSmallArcSweep = 45;
inline constexpr int kOutliningZoomBorder = 1181102;     // 3 mm

// The pour's border tracks and arcs on the top layer placed on the outline layer (lines as tracks
// 1 mil wide, arcs, circles as full arcs), and the top layer's polygons removed. False, with nothing
// changed, when the top layer holds no border and the source layer no TrueType text.
bool MovePolygonBorderToOutlineLayer(const std::shared_ptr<IPCB_Board>& tempBoard,
                                     const std::shared_ptr<IPCB_Board>& sourceBoard, TV7_Layer layer,
                                     TV7_Layer outlineLayer);
// Deletes the outline layer's tracks and arcs of 2000 or less, its duplicates, and merges its touching
// arcs (on the outer signal layers also overlapping arcs when the source layer has tear-drops); the
// lines of the checks go to status.
void CleanOutlineLayer(const std::shared_ptr<IPCB_Board>& tempBoard, const std::shared_ptr<IPCB_Board>& sourceBoard,
                       TV7_Layer layer, TV7_Layer outlineLayer, rtl::TStringList& status);
// The clean-up, then the gaps of the outline layer closed with 1000 and 2000; on the outer signal
// layers with 3000; for overlay text after deleting small arcs with 3000. One line says how it ended.
// True when open ends remain.
bool CloseOutlineLayerGaps(const std::shared_ptr<IPCB_Board>& tempBoard,
                           const std::shared_ptr<IPCB_Board>& sourceBoard, TV7_Layer layer, TV7_Layer outlineLayer,
                           TOutliningAction action, rtl::TStringList& status);
// After a failed outline: "Error Objects : " with the number of selected tracks and arcs of the outline
// layer, and one Messages-panel entry per object zooming to it (from the origin, in the source board's
// display unit, 3 mm around it).
void ReportOutliningErrors(const std::shared_ptr<IPCB_Board>& tempBoard,
                           const std::shared_ptr<IPCB_Board>& sourceBoard, TV7_Layer outlineLayer,
                           rtl::TStringList& status);
