#pragma once
// The settings of one run: what the creator names and what the settings readers take from the store
// (the engine's GetRegSettings, the worker's SwGetRegSettings). They are filled once, before the run,
// and only read afterwards; a run's own changes live in the run's state parts. A value of this type
// can be copied, changed and handed to an engine (TCommonPcb3DFormAdV8::AssignSettings).
#include <memory>
#include <string>
#include <utility>

#include "platform/host/PcbLayers.h"
#include "rtl/StringList.h"

class TGetInfoFromRegistry;

// How placed components are named in the feature tree.
enum TFeatureTreeDisplay : int { ftDes = 0, ftFootprint = 1, ftPart = 2 };

// A unique owner that copies its object when it is itself copied, so that settings holding a list
// stay a value.
template <class T>
class TCopiedPtr : public std::unique_ptr<T> {
public:
    using std::unique_ptr<T>::unique_ptr;
    using std::unique_ptr<T>::operator=;
    TCopiedPtr() = default;
    TCopiedPtr(std::unique_ptr<T> aOwned) noexcept : std::unique_ptr<T>(std::move(aOwned)) {}
    TCopiedPtr(const TCopiedPtr& aOther) : std::unique_ptr<T>(aOther ? std::make_unique<T>(*aOther) : nullptr) {}
    TCopiedPtr(TCopiedPtr&&) noexcept = default;
    TCopiedPtr& operator=(const TCopiedPtr& aOther)
    {
        if (this != &aOther)
            this->reset(aOther ? new T(*aOther) : nullptr);
        return *this;
    }
    TCopiedPtr& operator=(TCopiedPtr&&) noexcept = default;
    ~TCopiedPtr() = default;
};

struct TRunSettings {
    // The global settings store, set by the creator before the settings are read.
    TGetInfoFromRegistry* FReg = nullptr;

    // --- Names the creator gives ---
    std::string fPartSearchPathKey;  // the value holding the part folders; set by the creator
    std::string FLibPartExt;   // set by the command layer (".sldprt")
    std::string FAssemblyExt;  // set by the command layer (".sldasm")
    std::string FStepFileExt;  // set by the creator (".step")
    std::string FTarget3DProduct;         // set by the creator ("SolidWorks")
    std::string FTarget3DProductVersion;  // set by the creator ("2017")
    std::string FProductName;  // set by the creator
    std::string FAdServerName;  // set by the creator

    // --- Scale, part selection and modes ---
    bool fCheckForAssemblyPartFirst = false;
    bool FUsePartConfigs = false;
    bool FIdf = false;
    bool FBasicMode = false;
    bool fCutOutlinesToArcs = true;
    bool fRaisePinAndViaPads = false;
    bool fCombineConductorFeatures = false;
    bool fMergeConductorFeatures = false;
    bool fPadAndViaHolesViaSketch = false;

    // --- Settings of the run (read by GetRegSettings) ---
    TV7_Layer FCompOutLineLayer = 0;  // component outlines for auto parts
    bool FDoPads = false;
    bool FOutlinePads = false;
    bool FDoVias = false;
    bool FDoTracks = false;
    bool FDoOverlays = false;     // silkscreen
    bool FDoOverlayText = false;  // silkscreen text
    bool FDoSolderMask = false;
    bool FDoAllPadHoles = false;
    bool FDoAllViaHoles = false;
    bool FDoCompOutlines = false;
    bool FDoPolygons = false;
    bool FDoPlanes = false;
    bool FDoPadsWithTracks = false;
    bool fDoCutOuts = false;
    bool FDoKeepouts = false;
    bool FDoHeightRules = false;
    bool FDoRooms = false;
    bool FReUseCreatedParts = false;
    bool FReUsePcbPart = false;
    std::string FPartXrefFilename;
    bool FPdmSupport = false;
    bool FAddDesList = false;
    int FPartSelectionIndex = 0;  // the part-name source, 0 to 5
    bool fUseBodiesForAutoParts = false;
    bool fCreatePartsFromEmbeddedStepModels = false;
    bool fUseAutoPartsOnly = false;
    bool FDoCopyPartsForPdmSupport = false;
    bool fFormatDesList = false;
    bool FRecurseDirs = false;
    bool FRunRemote = false;
    std::string FLocalLibraryPath;
    std::string FRemoteLibraryPath;
    std::string FRemoteAsmPath;
    std::string FRemoteComputerName;
    bool fAssemblyFolderFromPcbFolder = false;
    bool fLargeDesignMode = false;
    int fShapesPerFeature = 0;
    bool FSketchOnly = false;
    bool FUseLsm = false;  // the layer stack's thicknesses are used; set on by the settings
    bool FKeepTempPcb = false;
    bool FUseSolidPolygonsForOutlining = false;
    bool fUsePolygonClipping = false;
    bool FStrokeTtFonts = false;
    bool fUseSketchText = false;
    bool fRetractTracesFromHoles = false;
    int fOutliningMethodIndex = 0;
    bool fBoardOutlineFromTopFace = false;
    bool fUseSolidBody = false;
    bool fExcludeElementsOutsideBoardArea = false;
    bool fCreateRigidFlexAssembly = false;
    bool fUseAltiumViewConfigs = false;  // colours from the host's 3D view configuration
    // Part folders, each with a delimiter; an empty list until the settings are read.
    TCopiedPtr<rtl::TStringList> FPartLibSearchPathList = std::make_unique<rtl::TStringList>();

    // --- The worker's settings (read by SwGetRegSettings) ---
    bool FUseBulkPlacement = false;
    TFeatureTreeDisplay FFeatureTreeDisplay = ftDes;
    bool FOrientationIsFront = true;  // True: the board in the XY plane; False: in the XZ plane
    bool FUseConfigs = false;         // part configurations for PDM support
    bool FFixParts = false;
    std::string FPartCoordSysName;
    bool FDoAssemblyConfigs = false;
    bool FDoPcbPartConfigs = false;
    bool FDisplayAttributesInFeatureTree = false;
    bool fBypassAssigningBoardOutlineAttributes = false;
};
