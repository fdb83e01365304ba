#pragma once
// The board data engine: the PCB side of every transfer between the open board and the 3D model. It
// holds the state of one run (the board, the report lists, the message list, the placement list) and
// the operations that read the board and report; the SolidWorks worker derives from it. A command
// creates one engine (or worker), sets it up, runs one operation and destroys it on every path.
//
// Construction takes the board in focus and switches the host's online design rule check off when it
// is on; destruction switches it on again, so the option is off for exactly the life of an engine
// that found it on. A derived worker's own set-up runs after the engine's and its tear-down before.
//
// Ownership. The engine owns its run objects (lists, message list, placement list, font data) and
// frees them with itself; the board is a host handle held for the engine's life; the settings store
// is the global one, set by the creator and not owned. Nothing of an engine outlives its command.
#include <filesystem>
#include <memory>
#include <string>

#include "board_data/PartPlacement.h"
#include "geometry/OutlineList.h"
#include "geometry/PartObject.h"
#include "pcb/PolygonClipper.h"
#include "platform/host/PcbBoard.h"
#include "rtl/DateTime.h"
#include "rtl/StringList.h"
#include "shell/services/MessagePanelClass.h"
#include "stack_and_placement/DataHolder.h"

class TGetInfoFromRegistry;

// Image indexes of the report entries in the Messages panel.
inline constexpr int kStatusHeadingImageIndex = 37;
inline constexpr int kStatusLineImageIndex = 56;
inline constexpr int kErrorLineImageIndex = 4;

class TCommonPcb3DFormAdV8 {
public:
    // --- Run objects, owned ---
    std::unique_ptr<TBoardOutlineObjectList> FCommandList;  // receiver of the list-of-lists operations
    std::unique_ptr<TAltiumPolygonClipper> fClipper;         // the clipper of outlining
    std::unique_ptr<rtl::TStringList> FPartXrefList;         // lines of the part cross-reference file
    std::unique_ptr<rtl::TStringList> FPartLibSearchPathList;  // part folders, each with a delimiter
    std::unique_ptr<rtl::TStringList> FErrorReportList;
    std::unique_ptr<rtl::TStringList> FStatusReportList;
    std::unique_ptr<TMessagePanelList> fMessagePanelMgr;  // empty when it could not be created
    std::unique_ptr<TPartPlacementObjectList> FPartPlacementList;
    std::unique_ptr<rtl::TStringList> fDebuglog;  // search steps of part-file look-ups; never written
    std::unique_ptr<TDataHolderList> fSketchTextFontData;
    // The global settings store, set by the creator before the settings are read.
    TGetInfoFromRegistry* FReg = nullptr;

    // --- Board ---
    std::shared_ptr<IPCB_Board> FBoard;  // the board in focus at creation; empty when there was none
    bool fIsRigidFlexPcb = false;

    // --- Scale, part selection, folders and modes ---
    double fTargetAppScaleFactor = 1.0;
    bool FExportAllComponents = false;  // no component is selected, so all are taken
    bool fCheckForAssemblyPartFirst = false;
    bool FUsePartConfigs = false;
    bool FIdf = false;
    std::string FLibPartExt;   // set by the command layer (".sldprt")
    std::string FAssemblyExt;  // set by the command layer (".sldasm")
    bool fDocNamesFromProject = false;
    bool FBasicMode = false;
    bool fCutOutlinesToArcs = true;
    bool fRaisePinAndViaPads = false;
    bool fCombineConductorFeatures = false;
    bool fMergeConductorFeatures = false;
    bool fBoardOnlyMode = false;
    bool fPadAndViaHolesViaSketch = false;

    // --- Run control ---
    bool FAllowStop = false;    // a long run may be stopped
    bool FStopRequest = false;  // the user asked to stop; never cleared
    rtl::TDateTime fStartTime = 0.0;
    rtl::TDateTime fEndTime = 0.0;
    bool fDrcIsOn = false;  // the host's online design rule check was on at creation

    // --- Life cycle (BoardDataLifeCycle.cpp) ---
    // Creates the run objects and takes the board in focus; an engine is made even without a board
    // (one error line) or when the message list or the host option cannot be reached (a message box).
    TCommonPcb3DFormAdV8();
    // Switches the online design rule check on again when the engine switched it off, frees the run
    // objects and deletes a debug file left in the temporary folder. Never raises.
    virtual ~TCommonPcb3DFormAdV8();
    TCommonPcb3DFormAdV8(const TCommonPcb3DFormAdV8&) = delete;
    TCommonPcb3DFormAdV8& operator=(const TCommonPcb3DFormAdV8&) = delete;

    void GetOnlineDrcSetting();
    // The debug file that destruction deletes: "SwVantrelDebug.txt" in the system's temporary folder.
    static std::filesystem::path DebugFilePath();

    // --- Reports and stop requests (BoardDataReports.cpp) ---
    // Writes the message list, the status lines under their heading and the error lines to the host's
    // Messages panel in one update, then empties all three. The source is the board file's name.
    void DisplayReportsInMessagesPanel(const std::string& aProduct);
    void StatusReportToMessagesPanelList(const std::string& aProduct, const std::string& aSourceFileName);
    void ErrorReportToMessagesPanelList(const std::string& aProduct, const std::string& aSourceFileName,
                                       bool aDisplay);
    // "Time for : " + comment + " " + h:m:s:ms of the span, whole days dropped.
    void AddElapsedTimeToStatusReportExt(const std::string& aComment, rtl::TDateTime aStartTime,
                                         rtl::TDateTime aEndTime);
    void ReportException(const std::string& aComment, const std::string& aExceptionMessage);
    // False, after an information box, when the part or assembly extension is empty.
    bool DoAssignCheck();
    // With stopping allowed, lets the window messages run (a Stop button may set the request) and
    // answers the request; otherwise false.
    bool StopCheck();
    // Has no effect; kept for callers of the original interface.
    void DisplayInMessagePanel(const std::string& MessageType, const std::string& Text);

    // --- Folder names and component locations (BoardDataFolders.cpp) ---
    // A non-empty folder name gets a trailing delimiter when it has none; an empty one stays empty.
    static void PutBackslashOnDirectoryName(std::string& Dir);
    // FExportAllComponents := no component of the board is selected.
    void CheckForSelectedComps();
    // Appends one record per board component (only the selected ones when some are): designator,
    // footprint, comment, location relative to the board origin, top side, rotation (360 is 0).
    void GetComponentLocationsForSynchFromProtel(TPartObjectList& aList);
    // Every entry made from a component takes the component's rotation (360 and -360 are 0).
    void UpdatePlaceListRotationsForIdf();

private:
    // Switches the online design rule check on again once, when armed: from the destructor, or when
    // construction fails after switching it off.
    class OnlineDrcRestore {
    public:
        OnlineDrcRestore() = default;
        OnlineDrcRestore(const OnlineDrcRestore&) = delete;
        OnlineDrcRestore& operator=(const OnlineDrcRestore&) = delete;
        ~OnlineDrcRestore() { Restore(); }
        void Arm() { armed_ = true; }
        void Restore() noexcept;

    private:
        bool armed_ = false;
    };

    OnlineDrcRestore fDrcRestore;
};
