#pragma once
// The board of one run and what the run derives from it: the host's board, its layer stack model (one
// per region of a rigid-flex board), the placement list, the outlining objects, the thicknesses in
// internal units, the selection and polygon flags and the colours.
#include <memory>
#include <vector>

#include "platform/host/PcbLayers.h"
#include "rtl/Colors.h"

class IPCB_Board;
class TAltiumPolygonClipper;
class TBoardOutlineObjectList;
class TDataHolderList;
class TMasterLayerStackList;
class TMultiLayerObjectList;
class TPartPlacementObjectList;

struct TRunBoard {
    TRunBoard();
    ~TRunBoard();
    TRunBoard(const TRunBoard&) = delete;
    TRunBoard& operator=(const TRunBoard&) = delete;

    // --- Run objects, owned ---
    std::unique_ptr<TBoardOutlineObjectList> FCommandList;  // receiver of the list-of-lists operations
    std::unique_ptr<TAltiumPolygonClipper> fClipper;         // the clipper of outlining
    std::unique_ptr<TPartPlacementObjectList> FPartPlacementList;
    std::unique_ptr<TDataHolderList> fSketchTextFontData;
    std::shared_ptr<TMultiLayerObjectList> fMultiLayerObjectList;  // the board's layer stack model
    std::unique_ptr<TMasterLayerStackList> fStacks;               // the stacks of a rigid-flex board

    // --- Board ---
    std::shared_ptr<IPCB_Board> FBoard;  // the board in focus at creation; empty when there was none
    bool fIsRigidFlexPcb = false;
    bool fDrcIsOn = false;  // the host's online design rule check was on at creation
    // The last build of the layer stack raised: what it holds is not the board's stack.
    bool fLayerStackFailed = false;

    // --- Outline source, modes and scale of the run ---
    // The settings reader gives these their starting values; the run changes them.
    TV7_Layer FOutlineLayer = 0;      // 0 = the board shape, else a mechanical layer
    bool FMultiLayerMode = false;     // switched off for a board of one stack element
    bool FBoardOutlineAsAssembly = false;  // the board part is an assembly: the multi-layer mode at naming
    bool fBoardOnlyMode = false;      // the board part alone is built (no assembly, no auto parts)
    bool FExportAllComponents = false;  // no component is selected, so all are taken
    double fTargetAppScaleFactor = 1.0;  // target units per internal unit, once the units are set up
    // Board and copper thickness: internal units from the settings, then the target's units once the
    // units are set up (and each rigid-flex stack's own while its part is built).
    double FBoardThickness = 0.0;
    double FCopperThickness = 0.0;

    // --- Thicknesses and flags of the run (run preparation) ---
    double fCopperThickessInPcbUnits = 0.0;  // the thicknesses the run uses, internal units
    double fBoardThicknessInPcbUnits = 0.0;
    double fTopSolderMaskThicknessInPcbUnits = 0.0;
    double fBottomSolderMaskThicknessInPcbUnits = 0.0;
    bool FObjectsSelected = false;    // both cleared when a run is prepared
    bool FGlobalPolygonFlag = false;
    // One stack per board region of a rigid-flex board; emptied when the stack is built again.
    std::vector<std::shared_ptr<TMultiLayerObjectList>> fRigidFlexBoardStacks;

    // --- Colours ---
    rtl::TColor fPcbColour = 0;
    rtl::TColor fPrePregColour = 0;
    rtl::TColor fCopperColour = 0;
    rtl::TColor fOverlayColour = 0;
    rtl::TColor fSolderMaskColour = 0;
    double fSolderMaskOpacity = 0.8;  // from the settings, or the host's 3D view configuration
    rtl::TColor fKeepoutColour = 0;
    rtl::TColor fHeightRuleColour = 0;
    rtl::TColor fFlexColour = 0;
};
