#pragma once
// The board's layer stack as the 3D model builds it: the elements from the top of the board down,
// with the stack-wide values (names, stack-up style, thicknesses, solder masks, unit, board outline,
// cut-outs and through holes).
//
// Ownership. The stack owns its elements, both solder-mask elements, the outline lists and the via
// rows, and holds the host board and layer stack for as long as it lives.
#include <memory>
#include <string>

#include "geometry/OutlineList.h"
#include "geometry/OutlineListContainer.h"
#include "rtl/StringList.h"
#include "stack_and_placement/MultiLayerObject.h"

class IPCB_Board;
class IPCB_LayerStack;

class TMultiLayerObjectList : public TSharedObjectList<TMultiLayerObject> {
public:
    // --- Fields, in their declared order ---
    std::string fName;            // the host layer stack's name
    std::string fBoardShapeName;  // stays empty
    std::string fStackName;       // sub-stack of a rigid-flex board
    std::string fId;              // the host layer stack's identifier
    int fPadHoleCount = 0;        // stays 0
    int fAllLayerViaCount = 0;    // stays 0
    std::shared_ptr<IPCB_Board> fBoard;
    std::shared_ptr<IPCB_LayerStack> fLayerStack;
    double fBoardThickessForExtrusion = 0.0;
    double fBoardThicknessIncludingCopper = 0.0;  // with outer copper and solder masks
    double fCommonCopperThickness = 0.0;          // the first copper layer's
    TMlStackUp fStackUp = suLayerPairs;
    std::string fStackupName;
    bool fHasTopSolderMask = false;  // set only from stack-up planner data
    bool fHasBottomSolderMask = false;
    TMultiLayerObjectPtr fTopSolderMaskLayer;     // in its upper-face dielectric fields
    TMultiLayerObjectPtr fBottomSolderMaskLayer;  // in its lower-face dielectric fields
    std::string fCreatedFrom;
    TSpUnits fUnitsFlag = suAltiumPcbUnits;
    std::string fUnitsStr;  // "mil", "mm", "um", or empty for host units
    bool fIsFlex = false;
    TBoardOutlineObjectList fPcbProfile;  // owns copies of its outlines
    TOutlineLists fPcbCutOuts;
    TOutlineLists fThroughHoles;
    std::string fMultiLayerPartAssemblyName;
    std::string fRigidFlexAssemblyName;  // stays empty
    rtl::TStringList fViaData;           // via rows of stack-up planner data
    std::string fBoardName;
    int fNumDielectrics = 0;  // cores and prepregs counted when the style is decided
    bool fBottomLayerPairIsFlex = false;
    std::string fBottomLayerName = "Bottom Layer";

    // --- Construction (MultiLayerObjectList.cpp) ---
    TMultiLayerObjectList();
    TMultiLayerObjectList(const TMultiLayerObjectList&) = delete;
    TMultiLayerObjectList& operator=(const TMultiLayerObjectList&) = delete;
};

using TMultiLayerObjectListPtr = std::shared_ptr<TMultiLayerObjectList>;
