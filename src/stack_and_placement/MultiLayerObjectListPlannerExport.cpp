// Layer stack: writing the stack as stack-up planner rows, and the units those rows are written in.
#include "platform/host/PcbBoard.h"
#include "platform/vcl/Dialogs.h"
#include "rtl/FormatSettings.h"
#include "rtl/Strings.h"
#include "stack_and_placement/DataHolder.h"
#include "stack_and_placement/MultiLayerObjectList.h"
#include "stack_and_placement/detail/MultiLayerFaces.h"

using multilayer_detail::FaceFields;

namespace {

// Turns the layer stack into a table of text rows: a header, then solder mask, copper and
// dielectric rows from top to bottom, then differential pairs, a unit row and a closing "*".
// PopulateStackupPlannerCsv drives the writing, while RowWriter keeps the running row number and
// the name of the last copper row. Stack rows pass through AddCsvLine and addRow into the caller's
// list. Numbers are written in whatever unit the elements hold at that moment, so
// SetUnitsForExportToCsv has to run first if they are to be in mil or um.
constexpr const char* kHeader[] = {"Layer Number",
                                   "Layer Name",
                                   "Material Type",
                                   "Dielectric Constant",
                                   "Dielectric Thickness",
                                   "Copper Thickness",
                                   "Trace Clearance",
                                   "Trace Width",
                                   "Current (Amps)",
                                   "Impedance Characteristic(Zo)",
                                   "Edge Coupled Differential(Zdiff)",
                                   "Broadside Coupled Differential(Zdbs)",
                                   "Description"};

void addRow(const rtl::TStringList& aCells, TDataHolderList& aCsvData)
{
    auto line = std::make_unique<TDataHolderLine>();
    line->LoadCsvLineFromStringList(aCells);
    aCsvData.Add(std::move(line));
}

// The rows being written, numbered from 1, with the stack's number format and "." always: the
// table is read back by machine.
class RowWriter {
public:
    RowWriter(const TMultiLayerObjectList& aStack, TDataHolderList& aCsvData) : stack_(aStack), csv_(aCsvData) {}

    // The number of decimals follows the stack's unit: mil and um get two, mm gets three, so 1.4
    // mil becomes "1.40" and 0.03556 mm becomes "0.036". The two remaining units have no fixed
    // pattern and take the same form as Plain.
    std::string Length(double aValue) const
    {
        switch (stack_.fUnitsFlag) {
        case suMil:
        case suUM: return rtl::FormatFloat("0.00", aValue, rtl::InvariantFormat());
        case suMM: return rtl::FormatFloat("0.000", aValue, rtl::InvariantFormat());
        case suAltiumPcbUnits:
        case suSolidWorksUnits: break;
        }
        return rtl::FloatToStr(aValue, rtl::InvariantFormat());
    }
    static std::string Plain(double aValue) { return rtl::FloatToStr(aValue, rtl::InvariantFormat()); }

    // Builds one row of fourteen cells: six leading ones, six for trace data, then the description
    // and the note. The number is raised before it is used, so the first row gets 1.
    void Row(const std::string& aName, const std::string& aMaterial, const std::string& aConstant,
             const std::string& aThickness, const std::string& aCopper, const std::string& aDescription,
             const std::vector<std::string>& aTrace = {}, const std::string& aNote = std::string())
    {
        std::vector<std::string> values{std::to_string(++number_), aName, aMaterial, aConstant, aThickness, aCopper};
        // Missing trace values become empty cells. A shorter row would pull the description out of
        // cell 12, where the header names it, and the note out of cell 13.
        for (std::size_t i = 0; i < 6; ++i)
            values.push_back(i < aTrace.size() ? aTrace[i] : std::string());
        values.push_back(aDescription);
        values.push_back(aNote);
        TMultiLayerObjectList::AddCsvLine(values, csv_);
    }

    // The top mask's values are taken from the upper fields of its object and the bottom mask's
    // from the lower ones, so aUpper has to match the object passed in.
    void Mask(const TMultiLayerObject& aMask, bool aUpper, const std::string& aName)
    {
        Row(aName, aUpper ? aMask.fUpperLayerDielectricMaterial : aMask.fLowerLayerDielectricMaterial,
            Plain(aUpper ? aMask.fUpperLayerDielectricConstant : aMask.fLowerLayerDielectricConstant),
            Length(aUpper ? aMask.fUpperLayerDielectricThickness : aMask.fLowerLayerDielectricThickness), "",
            "SolderMask");
    }

    // A face's copper row: a signal with its trace data, or a plane with its copper only.
    void Copper(const TMultiLayerObject& aObj, const FaceFields& aFace)
    {
        const bool plane = aObj.*aFace.isInternalPlane;
        std::vector<std::string> trace;
        // For a plane the list stays empty, and Row then writes six blank trace cells.
        if (!plane)
            trace = {Length(aObj.*aFace.clearance), Length(aObj.*aFace.traceWidth), Plain(aObj.*aFace.current),
                     Plain(aObj.*aFace.characteristicImpedance), Plain(aObj.*aFace.edgeCoupledDifferential),
                     Plain(aObj.*aFace.broadsideCoupledDifferential)};
        Row(aObj.*aFace.name, aObj.*aFace.dielectricMaterial, "", "", Length(aObj.*aFace.thickness),
            plane ? "Plane" : "Signal", trace);
        // PopulateStackupPlannerCsv compares the next upper face with this name. If it were not
        // kept, a layer shared by two neighbouring elements would get two rows.
        lastCopper_ = aObj.*aFace.name;
    }

    void Dielectric(const TMultiLayerObject& aObj)
    {
        // Any type other than ltCore is written as "Prepreg". The empty trace list is passed only
        // to reach the note parameter behind it.
        Row(aObj.fLayerDielectricName, aObj.fLayerDielectricMaterial, Plain(aObj.fLayerObjectDielectricConstant),
            Length(aObj.fLayerObjectThickness), "", aObj.fLayerObjectType == ltCore ? "Core" : "Prepreg", {}, aObj.fNote);
    }

    const std::string& LastCopper() const { return lastCopper_; }

private:
    const TMultiLayerObjectList& stack_;
    TDataHolderList& csv_;
    int number_ = 0;
    std::string lastCopper_;
};

// A plane counts as copper even when the face's conductor flag is not set.
bool carries(const TMultiLayerObject& aObj, const FaceFields& aFace)
{
    return aObj.*aFace.hasConductor || aObj.*aFace.isInternalPlane;
}

}  // namespace

bool TMultiLayerObjectList::StackupPlannerExportCheck() const
{
    for (const auto& element : *this)
        if (element->fUpperLayerIsInternalPlane || element->fLowerLayerIsInternalPlane)
            return true;
    // Reached when no face is an internal plane, which includes an empty stack.
    MessageDlg("Stackup Planner must have at least one plane", mtError, MsgButtons({mbOK}));
    return false;
}

void TMultiLayerObjectList::PopulateStackupPlannerCsv(TDataHolderList& aCsvData) const
{
    rtl::TStringList header;
    for (const char* column : kHeader)
        header.Add(column);
    addRow(header, aCsvData);
    const auto stack = fBoard ? fBoard->LayerStack_V7() : nullptr;
    // Without a board or a layer stack the table holds just the header, with no unit row and no
    // "*".
    if (!stack)
        return;
    RowWriter rows(*this, aCsvData);
    if (stack->GetState_ShowTopDielectric())
        rows.Mask(*fTopSolderMaskLayer, true, stack->DielectricTop() ? stack->DielectricTop()->GetState_LayerName() : "");
    // Copper rows are written once, also where two elements record the same layer on facing faces.
    for (const auto& element : *this) {
        // If one element ends in L2 and the next begins with L2, the lower face of the first has
        // already written the row and the second is skipped here. The comparison is by name and
        // looks back one copper row only.
        if (carries(*element, multilayer_detail::kUpperFace) && element->fUpperLayerName != rows.LastCopper())
            rows.Copper(*element, multilayer_detail::kUpperFace);
        rows.Dielectric(*element);
        if (carries(*element, multilayer_detail::kLowerFace))
            rows.Copper(*element, multilayer_detail::kLowerFace);
    }
    if (stack->GetState_ShowBottomDielectric())
        rows.Mask(*fBottomSolderMaskLayer, false,
                  stack->DielectricBottom() ? stack->DielectricBottom()->GetState_LayerName() : "");
    for (int i = 0; i < Count(); ++i)
        AddDiffPairLine(i, aCsvData);
    rtl::TStringList units;
    units.Add(fUnitsStr);
    addRow(units, aCsvData);
    rtl::TStringList star;
    star.Add("*");
    addRow(star, aCsvData);
}

// The number of values is not checked, so callers must pass them in header order, with the note
// last.
bool TMultiLayerObjectList::AddCsvLine(const std::vector<std::string>& aFourteenValues, TDataHolderList& aCsvData)
{
    rtl::TStringList cells;
    for (const std::string& value : aFourteenValues)
        cells.Add(value);
    addRow(cells, aCsvData);
    return true;
}

// Written from the entries themselves rather than their report lines, whose numbers follow the user's
// separator and end in the face flag: the row must read back as name and five numbers.
void TMultiLayerObjectList::AddDiffPairLine(int aIndex, TDataHolderList& aCsvData) const
{
    const TMultiLayerObject& element = *GetLayerRecord(aIndex);
    // Each entry gives one row, the upper face's entries first. Cells 1 to 5 are in the order in
    // which AddSupDiffPairRuleSetsToLayers takes them, so the two have to change together.
    for (const TDiffPairRuleList* list : {&element.fUpperDiffRules, &element.fLowerDiffRules})
        for (const auto& entry : *list) {
            rtl::TStringList cells;
            cells.Add(entry->fPairName);
            for (const double value : {entry->fClearance, entry->fWidth, entry->fCurrent, entry->fZo, entry->fZdif})
                cells.Add(RowWriter::Plain(value));
            addRow(cells, aCsvData);
        }
}

void TMultiLayerObjectList::SetUnitsForExportToCsv()
{
    // The factors build on one another, starting from internal units: 14000 becomes 1.4 mil, and
    // on a metric board then 0.03556 mm and finally 35.56 um. The last step matters because the
    // planner reader accepts just "mil" and "um" as unit rows.
    ApplyFactorToLayerObjects(0.0001, suMil);
    if (fBoard && fBoard->GetState_DisplayUnit() == eMetric) {
        ApplyFactorToLayerObjects(0.0254, suMM);
        ApplyFactorToLayerObjects(1000.0, suUM);
    }
}
