/*
 * Collects message entries and sends them to the host's Messages panel, where a double-click can
 * run a host process. The adds of TMessagePanelList create an entry, append it and then let the
 * entry's own zoom methods fill in process and parameters. Nothing reaches the panel before
 * WriteToPanel, and the list keeps its entries afterwards. The report runs the other way: it reads
 * the panel back, so entries not yet written are not in it. The last part finds the host's
 * workspace manager library and keeps its handle and export in two variables shared by lookup and
 * reset.
 */
#include "shell_services/MessagePanelClass.h"

#include "platform/host/Client.h"
#include "platform/host/PcbCoords.h"
#include "platform/os/OsServices.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Paths.h"
#include "rtl/Strings.h"
#include "rtl/TextFile.h"

namespace {

constexpr int kDefaultImageIndex = 3;
// The constructor turns -1 into 3, so WriteToPanel meets -1 only in an entry whose public
// fImageIndex was set to -1 afterwards.
constexpr int kPanelImageForNone = 54;
constexpr int kErrorImageIndex = 4;
// In internal units, 10000 to the mil. The schematic zoom takes the same number without
// conversion.
constexpr int kDefaultZoomBorder = 2000000;  // 200 mil
constexpr int kImageSampleCount = 301;

// Numbers in parameter texts are read by the host, so they carry "." whatever the user's settings.
std::string number(double value) { return rtl::FloatToStr(value, rtl::InvariantFormat()); }

// The coordinate names are arguments because the two zoom processes differ: PCB takes Location1
// and Location2, schematic takes Location and Corner. A schematic square from -5 to 5 gives
// "Object=Window|Action=Area|Location.X=-5|Location.Y=-5|Corner.X=5|Corner.Y=5". Values go in
// unescaped, so none may contain "|".
std::string areaParameters(const std::string& x1Name, const std::string& y1Name, const std::string& x2Name,
                           const std::string& y2Name, const std::string& x1, const std::string& y1,
                           const std::string& x2, const std::string& y2)
{
    return "Object=Window|Action=Area|" + x1Name + "=" + x1 + "|" + y1Name + "=" + y1 + "|" + x2Name + "=" + x2 +
           "|" + y2Name + "=" + y2;
}

// A field of the report: a tab, CR or LF inside it would break its line, so each becomes one blank.
std::string reportField(std::string text)
{
    // One character replaces one character, so a CR LF pair becomes two blanks and the length
    // stays the same.
    for (char& c : text) {
        if (c == '\t' || c == '\r' || c == '\n')
            c = ' ';
    }
    return text;
}

// Each link of the chain from client to workspace to messages manager may be empty; the helpers
// pass the empty pointer on, so callers test only the last one.
std::shared_ptr<IDXPWorkSpace> clientWorkspace()
{
    const auto client = HostClient();
    return client ? client->GetDXPWorkspace() : nullptr;
}

std::shared_ptr<IDXPMessagesManager> messagesManager(const std::shared_ptr<IDXPWorkSpace>& workspace)
{
    return workspace ? workspace->DM_MessagesManager() : nullptr;
}

std::shared_ptr<IPCB_Board> currentBoard()
{
    const auto server = GetPcbServerInterface();
    return server ? server->GetCurrentPCBBoard() : nullptr;
}

std::string ownerDocumentFileName(const std::shared_ptr<ISch_Document>& document)
{
    return document ? rtl::ExtractFileName(document->GetState_DocumentName()) : std::string();
}

}  // namespace

// --- entry ---

TMessagePanelObject::TMessagePanelObject(const std::string& aClass, const std::string& aDocument,
                                         const std::string& aSource, const std::string& aMessageText, int aImageIndex)
    : fClass(aClass),
      fDocument(aDocument),
      fSource(aSource),
      fMessageText(aMessageText),
      fImageIndex(aImageIndex == -1 ? kDefaultImageIndex : aImageIndex)
{
}

// Takes corners in absolute board coordinates and writes them relative to the board's origin in
// its display unit. With x1 = 5000000, Border = -1 and an origin of 1000000, X becomes 5000000 -
// 2000000 - 1000000 = 2000000, which is 200 mil before conversion to the display unit.
void TMessagePanelObject::AddWithPcbZoom(long long x1, long long y1, long long x2, long long y2, int Border)
{
    const auto board = currentBoard();
    // Origin and unit come from the board, so without one neither process nor parameters can be
    // set.
    if (!board)
        return;
    // Only -1 selects the default. A border of 0 is kept as 0, which the list relies on for
    // squares that already have their full size.
    const long long border = Border == -1 ? kDefaultZoomBorder : Border;
    const long long ox = board->GetState_XOrigin();
    const long long oy = board->GetState_YOrigin();
    const TUnit unit = board->GetState_DisplayUnit();
    auto shown = [unit](long long v) { return number(CoordToDisplayUnit(static_cast<double>(v), unit)); };
    fProcess = kPcbZoomProcess;
    fParameters = areaParameters("Location1.X", "Location1.Y", "Location2.X", "Location2.Y", shown(x1 - border - ox),
                                 shown(y1 - border - oy), shown(x2 + border - ox), shown(y2 + border - oy));
}

// fProcess is left alone, so the caller sets it; an entry without a process would carry parameters
// for nothing. Border must be in the same unit as the coordinates, and -1 has no special meaning
// here.
void TMessagePanelObject::UpdateObjectWithZoom(double x1, double y1, double x2, double y2, double Border)
{
    fParameters = areaParameters("Location1.X", "Location1.Y", "Location2.X", "Location2.Y", number(x1 - Border),
                                 number(y1 - Border), number(x2 + Border), number(y2 + Border));
}

// Border is used as given: a -1 would shrink the rectangle by one internal unit on each side.
// AddWithPcbObjectZoom therefore replaces -1 before it calls this.
void TMessagePanelObject::UpdateObjectWithPcbZoom(const std::shared_ptr<IPCB_Primitive>& p, int Border)
{
    if (!p)
        return;
    // Origin and unit must come from the board that holds the primitive, which need not be the
    // current one.
    const auto board = p->Board();
    if (!board)
        return;
    fProcess = kPcbZoomProcess;
    const TCoord ox = board->GetState_XOrigin();
    const TCoord oy = board->GetState_YOrigin();
    const TUnit unit = board->GetState_DisplayUnit();
    const TCoordRect r = p->BoundingRectangle();
    // In 64 bits: a rectangle far from an origin on the other side would overflow 32.
    auto shifted = [&](TCoord v, TCoord origin) {
        return CoordToDisplayUnit(static_cast<double>(static_cast<long long>(v) - origin), unit);
    };
    // Left and bottom go first because the border is subtracted from the first corner and added to
    // the second; swapped corners would make the area smaller instead of larger.
    UpdateObjectWithZoom(shifted(r.left, ox), shifted(r.bottom, oy), shifted(r.right, ox), shifted(r.top, oy),
                         CoordToDisplayUnit(Border, unit));
}

// Needs no open document, as there is no origin or unit to look up. A point at X = 100 with Border
// = -1 gives Location.X = -1999900 and Corner.X = 2000100.
void TMessagePanelObject::AddWithSchZoom(long long x1, long long y1, long long x2, long long y2, int Border)
{
    const long long border = Border == -1 ? kDefaultZoomBorder : Border;
    fProcess = kSchZoomProcess;
    fParameters = areaParameters("Location.X", "Location.Y", "Corner.X", "Corner.Y", std::to_string(x1 - border),
                                 std::to_string(y1 - border), std::to_string(x2 + border),
                                 std::to_string(y2 + border));
}

// Without a component the entry stays untouched, its document included.
void TMessagePanelObject::AddSchCompZoom(const std::shared_ptr<ISch_Component>& c, int Border)
{
    if (!c)
        return;
    const TCoordRect r = c->BoundingRectangle();
    AddWithSchZoom(r.left, r.bottom, r.right, r.top, Border);
    // Replaces whatever document the entry was created with; the result is empty when the
    // component has no owner document.
    fDocument = ownerDocumentFileName(c->OwnerDocument());
}

// --- list ---

TMessagePanelList::TMessagePanelList(int aCommonZoomBorder) : fCommonZoomBorder(aCommonZoomBorder) {}

// Gives a modifiable entry even from a const list. The entry still belongs to the list, so the
// reference ends with FreeListObjects or with the list itself.
TMessagePanelObject& TMessagePanelList::GetObject(int index) const
{
    // Checked before the cast below, which would turn a negative index into a huge unsigned one.
    if (index < 0 || index >= Count())
        rtl::ThrowListIndexError(index);
    return *items_[static_cast<size_t>(index)];
}

// Takes ownership and returns a reference for filling in the rest. Each entry lives in its own
// allocation, so the reference stays valid when the vector grows and moves its pointers.
TMessagePanelObject& TMessagePanelList::append(std::unique_ptr<TMessagePanelObject> entry)
{
    items_.push_back(std::move(entry));
    return *items_.back();
}

int TMessagePanelList::AddEntry(const std::string& aClass, const std::string& aSource, int aImageIndex,
                                const std::string& aText)
{
    append(std::make_unique<TMessagePanelObject>(aClass, std::string(), aSource, aText, aImageIndex));
    return Count() - 1;
}

// Every existing entry moves down by one, so indexes returned by earlier adds no longer name the
// same entries.
void TMessagePanelList::InsertEntry(const std::string& aClass, const std::string& aSource, int aImageIndex,
                                    const std::string& aText)
{
    items_.insert(items_.begin(),
                  std::make_unique<TMessagePanelObject>(aClass, std::string(), aSource, aText, aImageIndex));
}

void TMessagePanelList::AddFromStringList(const std::string& aClass, const std::string& aSource, int aImageIndex,
                                          const rtl::TStringList& aList)
{
    for (int i = 0; i < aList.Count(); ++i)
        AddEntry(aClass, aSource, aImageIndex, aList[i]);
}

// With X already in the list, the lines A and B give first B X, then A B X.
void TMessagePanelList::InsertFromStringList(const std::string& aClass, const std::string& aSource, int aImageIndex,
                                             const rtl::TStringList& aList)
{
    // From the last line up, so that the first line ends on top.
    for (int i = aList.Count() - 1; i >= 0; --i)
        InsertEntry(aClass, aSource, aImageIndex, aList[i]);
}

void TMessagePanelList::AddErrorsFromStringList(const std::string& aSource, const rtl::TStringList& aList)
{
    AddFromStringList("Error", aSource, kErrorImageIndex, aList);
}

// Copies by way of the constructor, then adds the two fields the constructor does not take. Rec
// may be an entry of this same list, as growing the vector does not move the entries themselves.
int TMessagePanelList::AddFromObject(const TMessagePanelObject& Rec)
{
    auto& entry = append(std::make_unique<TMessagePanelObject>(Rec.fClass, Rec.fDocument, Rec.fSource,
                                                               Rec.fMessageText, Rec.fImageIndex));
    entry.fProcess = Rec.fProcess;
    entry.fParameters = Rec.fParameters;
    return Count() - 1;
}

void TMessagePanelList::AddFromList(const TMessagePanelList& List)
{
    // By count first: a list may be added to itself.
    const int n = List.Count();
    // A list of 3 added to itself ends with 6 entries. With Count() read on each pass, the end
    // would move away as fast as the index approaches it.
    for (int i = 0; i < n; ++i)
        AddFromObject(List.GetObject(i));
}

// The centre is in absolute board coordinates; the entry's method subtracts the origin. Without a
// current board the message is still added, only with no zoom.
int TMessagePanelList::AddWithPcbZoom(const std::string& aClass, const std::string& aDocument,
                                      const std::string& aSource, const std::string& aMessageText, int aImageIndex,
                                      int xc, int yc, int size)
{
    auto& entry = append(std::make_unique<TMessagePanelObject>(aClass, aDocument, aSource, aMessageText, aImageIndex));
    const long long x = xc, y = yc, r = size;  // in 64 bits: the square may reach past the 32-bit limits
    // The border is 0 because size already sets the extent: xc = 1000 and size = 50 give 950 to
    // 1050. Passing -1 would add the default border on top.
    entry.AddWithPcbZoom(x - r, y - r, x + r, y + r, 0);
    return Count() - 1;
}

int TMessagePanelList::AddWithGenericZoom(const std::string& aClass, const std::string& aDocument,
                                          const std::string& aSource, const std::string& aMessageText,
                                          int aImageIndex, int xc, int yc, int size)
{
    auto& entry = append(std::make_unique<TMessagePanelObject>(aClass, aDocument, aSource, aMessageText, aImageIndex));
    // Widened before the arithmetic below, since int sums near the limits would overflow.
    const long long x = xc, y = yc, r = size;
    entry.AddWithSchZoom(x - r, y - r, x + r, y + r, 0);
    return Count() - 1;
}

int TMessagePanelList::AddWithPcbObjectZoom(const std::string& aClass, const std::string& aSource,
                                            const std::string& aMessageText, int aImageIndex,
                                            const std::shared_ptr<IPCB_Primitive>& aPimitive, int aZoomBorder)
{
    // Tested before anything is appended, so a refused call leaves the list as it was.
    if (!aPimitive)
        return -1;
    const auto board = aPimitive->Board();
    // A primitive on no board still gets its message, with an empty document and no zoom.
    const std::string document = board ? rtl::ExtractFileName(board->GetState_FileName()) : std::string();
    auto& entry = append(std::make_unique<TMessagePanelObject>(aClass, document, aSource, aMessageText, aImageIndex));
    entry.UpdateObjectWithPcbZoom(aPimitive, aZoomBorder == -1 ? fCommonZoomBorder : aZoomBorder);
    entry.fDocument = document;
    return Count() - 1;
}

// aDocument survives only when aComp is empty; otherwise AddSchCompZoom replaces it with the file
// name of the component's sheet.
int TMessagePanelList::AddWithSchZoom(const std::string& aClass, const std::string& aDocument,
                                      const std::string& aSource, const std::string& aMessageText, int aImageIndex,
                                      const std::shared_ptr<ISch_Component>& aComp, int aZoomBorder)
{
    auto& entry = append(std::make_unique<TMessagePanelObject>(aClass, aDocument, aSource, aMessageText, aImageIndex));
    entry.AddSchCompZoom(aComp, aZoomBorder);
    return Count() - 1;
}

int TMessagePanelList::AddWithSchParamZoom(const std::string& aClass, const std::string& aSource,
                                           const std::string& aMessageText, int aImageIndex,
                                           const std::shared_ptr<ISch_Parameter>& aParam, int aZoomBorder)
{
    auto& entry = append(std::make_unique<TMessagePanelObject>(aClass, std::string(), aSource, aMessageText, aImageIndex));
    // Without a parameter the message still reaches the panel, only without a place to zoom to.
    if (aParam) {
        const TLocation at = aParam->GetState_Location();
        // Both corners are the same point, so the border alone sets the size of the area: -1 gives
        // a window 4000000 units wide and high.
        entry.AddWithSchZoom(at.X, at.Y, at.X, at.Y, aZoomBorder);
        entry.fDocument = ownerDocumentFileName(aParam->OwnerDocument());
    }
    return Count() - 1;
}

// The entry is added in every case; only its double-click action depends on the path. The document
// column shows the short name, while the address carries the path as given.
int TMessagePanelList::addOpenEntry(const std::string& aClass, const std::string& path, const std::string& document,
                                    const std::string& aSource, const std::string& aMessageText, int aImageIndex)
{
    auto& entry = append(std::make_unique<TMessagePanelObject>(aClass, document, aSource, aMessageText, aImageIndex));
    // A "|" would end the address and start a parameter of its own: such a path gets no double-click
    // action rather than a wrong one. (Windows paths never hold "|".)
    if (path.find('|') == std::string::npos) {
        entry.fProcess = kNavigateProcess;
        entry.fParameters = "Mode=Go|Address=" + path;
    }
    return Count() - 1;
}

int TMessagePanelList::AddWithOpenTextDocument(const std::string& aClass, const std::string& aTextFileName,
                                               const std::string& aSource, const std::string& aMessageText,
                                               int aImageIndex)
{
    // The 0 returned here is also the index of a first entry, so a caller that must tell the two
    // apart compares Count() before and after.
    if (!rtl::FileExists(aTextFileName))
        return 0;
    return addOpenEntry(aClass, aTextFileName, rtl::ExtractFileName(aTextFileName), aSource, aMessageText,
                        aImageIndex);
}

int TMessagePanelList::AddWithOpenFolder(const std::string& aClass, const std::string& aFolderName,
                                         const std::string& aSource, const std::string& aMessageText, int aImageIndex)
{
    if (!rtl::FolderExists(aFolderName))
        return 0;
    return addOpenEntry(aClass, aFolderName, rtl::ExtractFileName(aFolderName), aSource, aMessageText, aImageIndex);
}

// The entries are appended to those already in the list, so class text and list index agree only
// when it starts empty.
void TMessagePanelList::PopulateWithImages()
{
    for (int i = 0; i < kImageSampleCount; ++i)
        append(std::make_unique<TMessagePanelObject>(std::to_string(i), std::string(), std::string(), std::string(), i));
}

// Does nothing without a messages manager. An empty list still brings the panel into view, and a
// second call sends the same entries again.
void TMessagePanelList::WriteToPanel() const
{
    const auto workspace = clientWorkspace();
    // The workspace is kept in its own variable because it is needed again to show the panel. A
    // manager found here implies that the workspace is not empty.
    const auto messages = messagesManager(workspace);
    if (!messages)
        return;
    messages->BeginUpdate();
    try {
        for (const auto& e : items_)
            messages->AddMessage(e->fClass, e->fMessageText, e->fSource, e->fDocument, e->fProcess, e->fParameters,
                                 e->fImageIndex == -1 ? kPanelImageForNone : e->fImageIndex, false, std::string(),
                                 std::string());
    } catch (...) {
        // BeginUpdate must be matched on the failing path too, or the panel would stay in its
        // update state. The panel is shown before the exception goes on to the caller.
        messages->EndUpdate();
        workspace->DM_ShowMessageView();
        throw;
    }
    messages->EndUpdate();
    workspace->DM_ShowMessageView();
}

// Empties the host's panel, whoever wrote the messages; the entries of this list stay.
void TMessagePanelList::ClearMessagePanel() const
{
    if (const auto messages = messagesManager(clientWorkspace()))
        messages->ClearMessages();
}

bool TMessagePanelList::CreateMessagePanelReport(const std::string& aName) const
{
    const auto messages = messagesManager(clientWorkspace());
    if (!messages)
        return false;
    const int count = messages->MessagesCount();
    // Leaves before the file is touched, so an earlier report of that name remains.
    if (count == 0)
        return false;
    // Date and time follow the user's settings, unlike the numbers in zoom parameters, which the
    // host reads.
    const rtl::TFormatSettings& fs = rtl::FormatSettings();
    std::string text = std::string(kMessagePanelReportHeader) + "\r\n";
    for (int i = 0; i < count; ++i) {
        const auto item = messages->Messages(i);
        const double when = item->GetMsgDateTime();
        // The order of the fields must match kMessagePanelReportHeader. The last column is the
        // panel index and starts at 0.
        text += reportField(item->GetMsgClass()) + '\t' + reportField(item->GetDocument()) + '\t' +
                reportField(item->GetSource()) + '\t' + reportField(item->GetText()) + '\t' +
                reportField(rtl::FormatDateTime(fs.ShortDateFormat, when, fs)) + '\t' +
                reportField(rtl::FormatDateTime(fs.LongTimeFormat, when, fs)) + '\t' + std::to_string(i) + "\r\n";
    }
    // The text is complete before the file is written, so a failure while reading the messages
    // leaves no partial report.
    rtl::WriteFileAtomic(rtl::ToNativePath(aName), text);
    return true;
}

// --- workspace manager library ---

namespace {

// Found on the first call that finds the library, kept for the life of the extension.
THandle workspaceManagerModule = 0;
// Looked up only when the library has just been found. It stays empty if the library lacks the
// export, and the lookup is then not repeated until the reset.
TGetWorkspaceProc getWorkspaceProc;

}  // namespace

// While the library is absent the handle stays 0, so every call looks again and a library loaded
// later is still found.
std::shared_ptr<IWorkspace> GetWorkspaceFromManager()
{
    if (workspaceManagerModule == 0) {
        // Only a library the host has loaded: the extension never loads it itself.
        workspaceManagerModule = OsServices().ModuleHandle(kWorkspaceManagerLibrary);
        if (workspaceManagerModule != 0)
            getWorkspaceProc = GetWorkspaceProcAddress(workspaceManagerModule, kGetWorkspaceExport);
    }
    if (!getWorkspaceProc)
        return nullptr;
    std::shared_ptr<IWorkspace> workspace;
    const HRESULT status = getWorkspaceProc(workspace);
    // Negative HRESULT values are failures; other success codes such as S_FALSE pass, and the
    // workspace is returned as the export left it. The unsigned cast gives the usual form:
    // -2147467259 is shown as $80004005.
    if (status < 0)
        throw rtl::Exception(std::string(kGetWorkspaceExport) + " of " + kWorkspaceManagerLibrary +
                             " failed with status $" + rtl::IntToHex(static_cast<std::uint32_t>(status), 8));
    return workspace;
}

// Both are cleared together. With only the handle cleared, a lookup that finds no library would go
// on to call the old export.
void ResetWorkspaceManagerLookup()
{
    workspaceManagerModule = 0;
    getWorkspaceProc = nullptr;
}
