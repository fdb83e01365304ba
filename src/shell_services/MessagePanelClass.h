#pragma once
// The messages of a run on their way to the host's Messages panel: each entry with the panel's columns,
// an icon and optionally the host process (with its parameter text) that a double-click runs to
// cross-probe; the list written to the panel in one update; the panel's whole content saved as a
// tab-separated report. Also the access to the host's workspace manager library.
#include <memory>
#include <string>
#include <vector>

#include "platform/host/PcbBoard.h"
#include "platform/host/SchObjects.h"
#include "platform/host/Workspace.h"
#include "rtl/StringList.h"

// Processes that a double-click on an entry runs.
inline constexpr const char* kPcbZoomProcess = "PCB:Zoom";
inline constexpr const char* kSchZoomProcess = "Sch:Zoom";
inline constexpr const char* kNavigateProcess = "Client:Navigate";

// The first line of the report file.
inline constexpr const char* kMessagePanelReportHeader = "Class\tDocument\tSource\tMessage\tDate\tTime\tNo.";

class TMessagePanelObject {
public:
    // An image index of -1 becomes 3. Process and parameters stay empty.
    TMessagePanelObject(const std::string& aClass, const std::string& aDocument, const std::string& aSource,
                        const std::string& aMessageText, int aImageIndex);

    // Zooms the current PCB to (x1, y1)-(x2, y2) grown by Border on every side (internal units; -1 means
    // 200 mil). Without a current board the entry is left as it is. The corners take 64 bits, so that a
    // square around a point near the 32-bit limits keeps its true corners.
    void AddWithPcbZoom(long long x1, long long y1, long long x2, long long y2, int Border);
    // Sets only the parameters of an area zoom, from coordinates already in display units.
    void UpdateObjectWithZoom(double x1, double y1, double x2, double y2, double Border);
    // Zooms to the bounding rectangle of a primitive grown by Border, on the primitive's own board.
    // Nothing happens for an empty primitive or one on no board.
    void UpdateObjectWithPcbZoom(const std::shared_ptr<IPCB_Primitive>& p, int Border);
    // Zooms a schematic sheet to a rectangle grown by Border (-1 means 2000000), without conversion.
    void AddWithSchZoom(long long x1, long long y1, long long x2, long long y2, int Border);
    // Zooms to a schematic component; the document becomes the file name of the component's sheet.
    void AddSchCompZoom(const std::shared_ptr<ISch_Component>& c, int Border);

    std::string fClass;
    std::string fDocument;
    std::string fSource;
    std::string fMessageText;
    std::string fProcess;
    std::string fParameters;
    int fImageIndex = 3;
};

// The entries of a run. Adds return the new entry's index. The list holds its own entries; entries
// copied from another list or entry are copies.
class TMessagePanelList {
public:
    explicit TMessagePanelList(int aCommonZoomBorder);

    int Count() const { return static_cast<int>(items_.size()); }
    // EListError outside 0..Count()-1.
    TMessagePanelObject& GetObject(int index) const;

    int AddEntry(const std::string& aClass, const std::string& aSource, int aImageIndex, const std::string& aText);
    void InsertEntry(const std::string& aClass, const std::string& aSource, int aImageIndex, const std::string& aText);
    void AddFromStringList(const std::string& aClass, const std::string& aSource, int aImageIndex,
                           const rtl::TStringList& aList);
    // The entries go to the top, in the order of the lines.
    void InsertFromStringList(const std::string& aClass, const std::string& aSource, int aImageIndex,
                              const rtl::TStringList& aList);
    void AddErrorsFromStringList(const std::string& aSource, const rtl::TStringList& aList);
    int AddFromObject(const TMessagePanelObject& Rec);
    void AddFromList(const TMessagePanelList& List);

    // An entry zooming the current PCB to the square of half-side size around (xc, yc).
    int AddWithPcbZoom(const std::string& aClass, const std::string& aDocument, const std::string& aSource,
                       const std::string& aMessageText, int aImageIndex, int xc, int yc, int size);
    // The same square, zoomed on a schematic sheet.
    int AddWithGenericZoom(const std::string& aClass, const std::string& aDocument, const std::string& aSource,
                           const std::string& aMessageText, int aImageIndex, int xc, int yc, int size);
    // An entry zooming to a primitive; a border of -1 takes the list's common border. -1 and nothing
    // added for an empty primitive.
    int AddWithPcbObjectZoom(const std::string& aClass, const std::string& aSource, const std::string& aMessageText,
                             int aImageIndex, const std::shared_ptr<IPCB_Primitive>& aPimitive, int aZoomBorder);
    int AddWithSchZoom(const std::string& aClass, const std::string& aDocument, const std::string& aSource,
                       const std::string& aMessageText, int aImageIndex, const std::shared_ptr<ISch_Component>& aComp,
                       int aZoomBorder);
    int AddWithSchParamZoom(const std::string& aClass, const std::string& aSource, const std::string& aMessageText,
                            int aImageIndex, const std::shared_ptr<ISch_Parameter>& aParam, int aZoomBorder);
    // Entries whose double-click opens a file or a folder; 0 and nothing added when it does not exist.
    int AddWithOpenTextDocument(const std::string& aClass, const std::string& aTextFileName,
                                const std::string& aSource, const std::string& aMessageText, int aImageIndex);
    int AddWithOpenFolder(const std::string& aClass, const std::string& aFolderName, const std::string& aSource,
                          const std::string& aMessageText, int aImageIndex);
    // One entry per icon index 0 to 300, its class the index: a sample of the panel's icons.
    void PopulateWithImages();
    // Drops every entry.
    void FreeListObjects() { items_.clear(); }

    // Writes every entry to the host's Messages panel in one update and brings the panel into view.
    void WriteToPanel() const;
    void ClearMessagePanel() const;
    // Saves what the host's Messages panel holds (not only this list) as a tab-separated UTF-8 file
    // with CR LF line ends. True when a file was written; nothing is written for an empty panel.
    // EInOutError when the file cannot be written.
    bool CreateMessagePanelReport(const std::string& aName) const;

    int CommonZoomBorder() const { return fCommonZoomBorder; }

private:
    TMessagePanelObject& append(std::unique_ptr<TMessagePanelObject> entry);
    int addOpenEntry(const std::string& aClass, const std::string& path, const std::string& document,
                     const std::string& aSource, const std::string& aMessageText, int aImageIndex);

    std::vector<std::unique_ptr<TMessagePanelObject>> items_;
    int fCommonZoomBorder;
};

// The host's workspace, from the workspace manager library already loaded in the host process (never
// loaded by this call); empty while the library or its export is missing. Raises when the export
// answers with a failure status.
std::shared_ptr<IWorkspace> GetWorkspaceFromManager();
// Forgets the library and export found so far, as unloading the extension does.
void ResetWorkspaceManagerLookup();
