// Layer stack element: filling faces from the rows of stack-up planner data.
#include "rtl/FormatSettings.h"
#include "rtl/Strings.h"
#include "stack_and_placement/DataHolder.h"
#include "stack_and_placement/MultiLayerObjectList.h"
#include "stack_and_placement/detail/MultiLayerFaces.h"
#include "stack_and_placement/detail/PlannerCells.h"

using multilayer_detail::FaceFields;
using planner_detail::CellOf;
using planner_detail::NumberOf;

namespace {

// Fills one face from a conductor row. FaceFields holds pointers to members, so the same code
// serves the upper and the lower face; the dot binds before the member-pointer operator, so no
// brackets are needed.
void conductorFace(TMultiLayerObject& aObj, const FaceFields& aFace, const TDataHolderLine& aLine)
{
    aObj.*aFace.hasConductor = true;
    aObj.*aFace.name = CellOf(aLine, 2);
    aObj.*aFace.thickness = NumberOf(aLine, 6);
    aObj.*aFace.clearance = NumberOf(aLine, 7);
    aObj.*aFace.traceWidth = NumberOf(aLine, 8);
}

}  // namespace

// An empty cell counts as zero. The invariant format keeps the decimal separator independent of
// the user's regional settings.
double NumberFromDataCell(std::string_view aText)
{
    if (aText.empty())
        return 0.0;
    return rtl::StrToFloat(aText, rtl::InvariantFormat());
}

// Sets the element type and nothing else; the faces are filled by the Assign methods. Any text but
// "Core", in whatever case, gives a prepreg, and so does an empty cell.
TMultiLayerObjectPtr TMultiLayerObject::CreateFromCsvDataLine(const TDataHolderLine& aDataLine, int aDescIndex)
{
    auto made = std::make_shared<TMultiLayerObject>();
    made->fLayerObjectType = rtl::SameText(CellOf(aDataLine, aDescIndex), "Core") ? ltCore : ltPrePreg;
    return made;
}

// Doesn't look at the kind of row, so the caller must pass a conductor row.
void TMultiLayerObject::AssignLowerLayerConductorData(const TDataHolderLine& aDataLine)
{
    conductorFace(*this, multilayer_detail::kLowerFace, aDataLine);
}

// The kind must match "Signal" or "Plane" in exact case; any other row leaves the face unchanged.
void TMultiLayerObject::AssignLayerDataFromCsv(const TDataHolderLine& aDataLine, int aDescIndex, bool aIsUpper)
{
    const FaceFields& face = multilayer_detail::Face(aIsUpper);
    const std::string& kind = CellOf(aDataLine, aDescIndex);
    if (kind == "Signal") {
        conductorFace(*this, face, aDataLine);
    } else if (kind == "Plane") {
        // A plane takes only name and thickness. Its conductor flag, clearance and trace width
        // keep their earlier values.
        this->*face.isInternalPlane = true;
        this->*face.name = CellOf(aDataLine, 2);
        this->*face.thickness = NumberOf(aDataLine, 6);
    }
}

// Writes the dielectric values of the chosen face, not the thickness and constant of the element
// itself. The unnamed index parameter isn't used.
void TMultiLayerObject::AssignPrePregDataFromCsv(const TDataHolderLine& aDataLine, int, bool aIsUpper)
{
    const FaceFields& face = multilayer_detail::Face(aIsUpper);
    this->*face.dielectricConstant = NumberOf(aDataLine, 4);
    this->*face.dielectricThickness = NumberOf(aDataLine, 5);
}
