#pragma once
// One section of an IDF file and its records. A section owns its records; sections themselves are
// shared (TSectionPtr) so that two files may hold the same section objects.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/IdfStrUtils.h"
#include "geometry/MathUtils.h"
#include "pcb_tools/idf/IdfEnums.h"

class TIdfFile;

// The text cut to at most maxChars characters (UTF-8 sequences are kept whole).
std::string CutToCharacters(std::string_view text, size_t maxChars);

// A text field of fixed capacity: whatever is assigned is cut to MaxChars characters.
template <size_t MaxChars>
class TShortText {
public:
    TShortText() = default;
    TShortText(std::string_view text) : text_(CutToCharacters(text, MaxChars)) {}
    TShortText& operator=(std::string_view text)
    {
        text_ = CutToCharacters(text, MaxChars);
        return *this;
    }
    const std::string& str() const { return text_; }
    operator const std::string&() const { return text_; }
    bool empty() const { return text_.empty(); }
    friend bool operator==(const TShortText& a, std::string_view b) { return a.text_ == b; }

private:
    std::string text_;
};

// One record of a section. The fields after RecType belong to particular kinds; a new record has all
// of them zero or empty, and only those of its kind mean something.
struct TDataRec {
    int Loop = 0;          // loop label of an outline point; 0 for holes
    double X = 0.0;        // outline point, hole centre, part origin or note position
    double Y = 0.0;
    std::string Designator;  // hole or part designator, associated-part word, note text, STEP line
    bool Tag = false;        // working mark
    TRecordType RecType = rtNONE;

    // Lines and arcs
    int8_t Direction = 0;  // sign of an arc's included angle; 0 for straight lines
    double Xorig = 0.0;    // arc centre
    double Yorig = 0.0;
    // Circles and drilled holes
    double Radius = 0.0;
    // Drilled holes
    TPlatingStyle PlatingStyle = psNONE;
    TAssocPart AssocPart = apNONE;
    THoleType HoleType = htNONE;
    TOwnerType HoleOwner = otNONE;
    TShortText<12> UserHoleType;  // the hole-type word when it is none of the standard words
    // Placements
    TShortText<255> PackageName;
    TShortText<255> PartNo;
    TAssocPart RefDesignator = apNONE;  // apDESIGNATOR when Designator holds a reference designator
    double Offset = 0.0;                // mounting offset
    double Rotation = 0.0;              // degrees
    TLayerType Side = ltNONE;
    TUpdatePlacementAction UpdatePlacementAction = upNONE;
    TOwnerType Status = otNONE;
    // Notes
    double TextHeight = 0.0;
    double TextLength = 0.0;
};

class TSection {
public:
    // --- Fields, in their declared order ---
    TSectionType FType = stNONE;
    TOwnerType FOwner = otNONE;
    std::string FName;        // board, outline, region or library geometry name
    std::string FPartNumber;  // part number of a library entry
    TUnitsType FUnits = utNONE;  // unit of every length held in the section
    double FThickness = 0.0;     // board thickness, outline height or component height
    double FOffset = 0.0;        // body offset
    int FBodyColour = 0;
    std::string FCylOrSphereData;  // "Sphere", or X rotation "|" Y rotation "|" base plane id
    TLayerType FLayerType = ltNONE;
    double FXoffset = 0.0;  // STEP model offsets and rotations (degrees), never converted
    double FYoffset = 0.0;
    double FZOffset = 0.0;
    double FXRot = 0.0;
    double FYRot = 0.0;
    double FZRot = 0.0;
    int FNumLines = 0;
    int FNumCircles = 0;
    int FNumArcs = 0;
    int FNumDrilledHoles = 0;
    int FNumLoops = 0;
    int FNumNotes = 0;
    int FNumPlaceMents = 0;
    std::unique_ptr<TSearchStringList> FLog;         // the section's own report
    std::unique_ptr<TSearchStringList> FProperties;  // "PROP" lines as read
    double FUnitFactor = 0.0;  // from the unit named in the file to the file object's output unit
    // The label the file gave the first loop, taken off every label when read and put back when
    // written: a lone loop labelled 1 keeps the winding its label stands for.
    int FFirstLoopLabel = 0;

    // --- Construction (IdfSection.cpp) ---
    // Every field zero or empty, no text lists.
    TSection() = default;
    virtual ~TSection() = default;
    TSection(const TSection&) = delete;
    TSection& operator=(const TSection&) = delete;
    // The section every builder starts from: owner ECAD, "UndefinedName", "UndefinedPart", millimetres,
    // thickness 1.0, top layer, empty report and property lists.
    static std::shared_ptr<TSection> CreateNew();

    // --- Parsing (IdfSectionParser.cpp, report in IdfSectionReport.cpp) ---
    // Turns the record lines DataStart to DataEnd of DataStrings (preformatted: comma-separated fields
    // in double quotes) into records. Units names the unit of the file's lengths (MM, THOU, TNM);
    // every length is converted into the file object's output unit, which the section then holds.
    // Status, warning, error and verify lines go to the file object's logs, the section's summary to
    // FLog. A value that does not convert raises rtl::EConvertError; a record with the wrong number
    // of fields, or an arc without a usable start point, is dropped with an error line.
    TSection(TIdfFile& IDFParent, TSectionType SectionType, TOwnerType Owner, TLayerType LayerType,
             const std::string& Name, const std::string& PartNumber, const std::string& Units,
             const std::string& aThickness, const TSearchStringList& DataStrings, int DataStart, int DataEnd);

    // --- Records (IdfSection.cpp) ---
    int Count() const { return static_cast<int>(fItems.size()); }
    // A bad index raises rtl::EListError.
    TDataRec& Items(int index);
    const TDataRec& Items(int index) const;
    // Appends and returns the new index.
    int Add(std::unique_ptr<TDataRec> record);
    void Delete(int index);
    void Clear() { fItems.clear(); }

    // --- Questions about a section (IdfSectionQueries.cpp) ---
    std::string TypeName() const;  // the section word
    // A placement section holding a record of that package name, any case; false for other kinds.
    bool hasPackageName(const std::string& PackageName) const;
    bool IsSphere() const;  // the body text is "SPHERE", any case
    // A cylinder text "rotX|rotY|plane": true with its parts. The rotations read "." or "," as decimal
    // separator; a text of another form, or whose rotations are no numbers, gives false, both
    // rotations 0 and the plane untouched.
    bool IsCyl(double& RotX, double& RotY, std::string& BasePlaneId) const;

private:
    // The summary in FLog: the section word, then lines by kind.
    void writeReport(const TIdfFile& IDFParent);

    std::vector<std::unique_ptr<TDataRec>> fItems;
};

using TSectionPtr = std::shared_ptr<TSection>;
