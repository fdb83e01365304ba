// Placement record: position, rotation and scale, STEP offsets and rotations with the STEP data
// line, schematic parameters and names, and the comparison of two records.
#include <array>
#include <cmath>

#include "geometry/IdfStrUtils.h"
#include "rtl/FormatSettings.h"
#include "rtl/Paths.h"
#include "rtl/Strings.h"
#include "stack_and_placement/PlacementRecord.h"

namespace {

// The bound is inclusive, so a tolerance of 0 still accepts equal values. A NaN on either side
// gives false.
bool withinTolerance(double a, double b, double aTolerance)
{
    return std::fabs(a - b) <= aTolerance;
}

// The rotation as a comparison sees it: exactly 360 is 0 and a negative r is 360 - |r|.
double comparedRotation(double r)
{
    // Folds one turn only: -90 becomes 270 and -360 becomes 0, while a value above 360, such as
    // 450, passes through unchanged.
    if (r == 360)
        return 0;
    return r < 0 ? 360 - (-r) : r;
}

// Writes with the invariant format that LoadStepRotationAndOffsetData parses with, so the text
// does not depend on the user's locale.
std::string readNumber(double value)
{
    return rtl::FloatToStr(value, rtl::InvariantFormat());
}

// The item of "name=value|..." text whose name equals aName ignoring case; -1 when none.
int parameterIndex(const std::string& aSchParams, const std::string& aName, rtl::TStringList& items)
{
    // The delimiter has to be set before the text, because the text is split as it is assigned.
    // The list belongs to the caller, who uses the returned index to read the value from it.
    items.SetDelimiter('|');
    items.SetDelimitedText(aSchParams);
    // Items without "=" are skipped, and the first match wins when a name occurs twice.
    for (int i = 0; i < items.Count(); ++i)
        if (items[i].find('=') != std::string::npos && rtl::SameText(items.Names(i), aName))
            return i;
    return -1;
}

}  // namespace

// --- Position, rotation and scale ---

void TIdfPartPlacementObject::NormaliseRotation()
{
    // Only an exact full turn is folded. Other values, including negative ones such as -90, stay
    // as they are.
    if (FRotation == 360 || FRotation == -360)
        FRotation = 0;
}

// Moves the placement point only. The outline keeps its coordinates until OffsetToObjectOutlines
// is called.
void TIdfPartPlacementObject::OffsetToObject(double aXOffset, double aYOffset)
{
    FX += aXOffset;
    FY += aYOffset;
}

void TIdfPartPlacementObject::OffsetToObjectOutlines(double aXOffset, double aYOffset)
{
    if (FOutlineList)
        FOutlineList->AddOffsetToList(aXOffset, aYOffset);
}

// Scales the lengths of the record, including the STEP offsets. Angles do not depend on the unit
// and are left alone, and the outlines and bodies have their own methods.
void TIdfPartPlacementObject::ApplyScaleFactor(double aScaleFactor)
{
    FX *= aScaleFactor;
    FY *= aScaleFactor;
    FZ *= aScaleFactor;
    FHeight *= aScaleFactor;
    FIdfOffset *= aScaleFactor;
    ApplyScaleFactorToStepModelOffsets(aScaleFactor);
}

void TIdfPartPlacementObject::ApplyScaleFactorToOutline(double aScaleFactor)
{
    // Scaling works on the lists themselves through their pointers, so any other holder of the
    // same list sees the new size. Null lists are skipped.
    for (const TBoardOutlineObjectListPtr& list : {FOutlineList, fSilkScreen, fSilkScreenBottom})
        if (list)
            list->ApplyFactor(aScaleFactor);
}

void TIdfPartPlacementObject::ApplyScaleFactorToStepModelOffsets(double aScaleFactor)
{
    FXOffset *= aScaleFactor;
    FYOffset *= aScaleFactor;
    FZOffset *= aScaleFactor;
}

// Covers the record's lengths and its outline and silkscreen lists, but not the bodies. A caller
// that has bodies must also call ApplyScaleFactorToBodies with the same factor.
void TIdfPartPlacementObject::ApplyScaleFactorToObject(double aScaleFactor)
{
    ApplyScaleFactor(aScaleFactor);
    ApplyScaleFactorToOutline(aScaleFactor);
}

void TIdfPartPlacementObject::ApplyScaleFactorToBodies(double aScaleFactor)
{
    if (fBodies)
        TBoardOutlineObjectList::ApplyFactorToObjectLists(*fBodies, aScaleFactor);
}

void TIdfPartPlacementObject::UpdateRotationForAltiumBottomPlacement()
{
    // Mirrors the angle: 0 becomes 180, 90 stays 90 and 270 becomes -90. The result can be
    // negative, which CompareRotation allows for. A second call restores the first value.
    FRotation = 180 - FRotation;
}

// --- STEP model offsets and rotations ---

bool TIdfPartPlacementObject::CheckForStepModelRotations() const
{
    // Rotations are tested exactly against 0, whereas CheckForStepModelOffsets ignores offsets up
    // to 0.0001.
    return FXRot != 0 || FYRot != 0 || FZRot != 0;
}

bool TIdfPartPlacementObject::CheckForStepModelOffsets() const
{
    return std::fabs(FXOffset) > 0.0001 || std::fabs(FYOffset) > 0.0001 || std::fabs(FZOffset) > 0.0001;
}

bool TIdfPartPlacementObject::CheckStepModelForOffsetsAndRotations() const
{
    return CheckForStepModelOffsets() || CheckForStepModelRotations();
}

bool TIdfPartPlacementObject::CheckFor90DegreeIncrementRotations() const
{
    // The sign is dropped first, so -90 counts as 90. With the 0.1 degree tolerance 89.95 passes
    // and 89.5 does not, and neither does 450, because the list ends at one full turn.
    auto onQuarter = [](double r) {
        for (const double quarter : {0.0, 90.0, 180.0, 270.0, 360.0})
            if (withinTolerance(std::fabs(r), quarter, 0.1))
                return true;
        return false;
    };
    return onQuarter(FXRot) && onQuarter(FYRot) && onQuarter(FZRot);
}

std::string TIdfPartPlacementObject::ReportAxisRotations() const
{
    return "Rx = " + rtl::FormatFloat("0.0", FXRot) + " | " + "Ry = " + rtl::FormatFloat("0.0", FYRot) + " | " +
           "Rz = " + rtl::FormatFloat("0.0", FZRot);
}

void TIdfPartPlacementObject::ResetRotationsAndOffsets()
{
    FXOffset = FYOffset = FZOffset = 0;
    FXRot = FYRot = FZRot = 0;
    // The flag is cleared along with the values it summarises, so it agrees with what
    // CheckStepModelForOffsetsAndRotations would now return.
    fHasRotationsOrOffsets = false;
}

void TIdfPartPlacementObject::AddOffsetData(double aXo, double aYo, double aZo, double aXr, double aYr, double aZr)
{
    // Set even when all six values are zero: it records that offset data was given, not that the
    // part moves.
    FIsOffset = true;
    FXOffset = aXo;
    FYOffset = aYo;
    FZOffset = aZo;
    FXRot = aXr;
    FYRot = aYr;
    FZRot = aZr;
}

// Only reports and changes nothing in the record. The result is true when at least one offset
// exceeds aTol or one rotation exceeds 0.1 degrees.
bool TIdfPartPlacementObject::Adjust3dPartToMatchEcadOriginAndOrientation(double aTol, bool& NoOffsets,
                                                                        bool& NoRotations) const
{
    NoOffsets = withinTolerance(FXOffset, 0, aTol) && withinTolerance(FYOffset, 0, aTol) &&
                withinTolerance(FZOffset, 0, aTol);
    // NoRotations also requires NoOffsets. With offsets 0, 0, 5 and no rotation both flags come
    // out false, so a false NoRotations means "rotated" only while NoOffsets is true.
    NoRotations = NoOffsets && withinTolerance(FXRot, 0, 0.1) && withinTolerance(FYRot, 0, 0.1) &&
                  withinTolerance(FZRot, 0, 0.1);
    return !(NoOffsets && NoRotations);
}

std::string TIdfPartPlacementObject::GetStepData(const std::string& aSource) const
{
    // Read back from the STEP bundle, so the numbers always use ".".
    rtl::TStringList items;
    // The order is a contract with LoadStepRotationAndOffsetData: item 0 is the side, 1 to 3 the
    // offsets, 4 to 6 the rotations and 7 the source. The loader does not read the side back.
    items.Add(rtl::UpperCase(TopAsString()));
    for (const double value : {FXOffset, FYOffset, FZOffset, FXRot, FYRot, FZRot})
        items.Add(readNumber(value));
    items.Add(aSource);
    return ReplaceInvalidPathChars(FPackageName) + "=" + items.CommaText();
}

void TIdfPartPlacementObject::LoadStepRotationAndOffsetData(const std::string& aData)
{
    rtl::TStringList items;
    items.SetCommaText(aData);
    // Eight items are needed. Shorter data leaves the offsets, rotations and source as they were.
    if (items.Count() > 7) {
        // All six numbers are parsed before any field is set, so one that fails to convert cannot
        // leave the record half updated.
        std::array<double, 6> values{};
        for (int i = 0; i < 6; ++i)
            values[static_cast<std::size_t>(i)] = rtl::StrToFloat(items[i + 1], rtl::InvariantFormat());
        FXOffset = values[0];
        FYOffset = values[1];
        FZOffset = values[2];
        FXRot = values[3];
        FYRot = values[4];
        FZRot = values[5];
        const std::string source = rtl::UpperCase(items[7]);
        // The source name is matched ignoring case, and any other name gives ssUNKNOWN.
        fStepModelSource = source == "OPENCASCADE" ? ssOPENCASCADE : source == "EWDRAW" ? ssEWDRAW : ssUNKNOWN;
    }
    // Recomputed from the fields even when the data was too short, so the flag describes whatever
    // values the record now holds.
    fHasRotationsOrOffsets = CheckStepModelForOffsetsAndRotations();
}

bool TIdfPartPlacementObject::AddStepData(const std::string& aData, const std::string& aStepFileName)
{
    LoadStepRotationAndOffsetData(aData);
    // The transform data is already applied here, whether or not the file exists. Without the
    // file, or without a model list to fill, fHasStepModel keeps its earlier value and that is
    // returned.
    if (fStepModel && rtl::FileExists(aStepFileName)) {
        fStepModel->LoadFromFile(rtl::ToNativePath(aStepFileName));
        fHasStepModel = fStepModel->Count() > 0;
    }
    return fHasStepModel;
}

bool TIdfPartPlacementObject::AddStepDataExt(const std::string& aStepModelTransformData,
                                             const rtl::TStringList& aStepFile)
{
    LoadStepRotationAndOffsetData(aStepModelTransformData);
    // An empty aStepFile does not wipe a model loaded earlier. The result therefore tells whether
    // the record has model lines now, not whether this call supplied them.
    if (fStepModel && aStepFile.Count() > 0) {
        *fStepModel = aStepFile;
        fHasStepModel = true;
    }
    return fStepModel && fStepModel->Count() > 0;
}

void TIdfPartPlacementObject::AssignPlacementCoords(double aConductorThickness, double& X, double& Y,
                                                    double& Z) const
{
    X = FX;
    Y = FY;
    // The part sits on top of the conductor, raised by its own offset: thickness 0.035 and offset
    // 0.5 give 0.535. An offset within 0.000001 of zero counts as none.
    Z = aConductorThickness + (withinTolerance(FIdfOffset, 0, 0.000001) ? 0.0 : FIdfOffset);
}

void TIdfPartPlacementObject::AssignZVal(double aConductorThickness)
{
    double x = 0;
    double y = 0;
    // FZ is passed as the Z output and so receives the height. x and y only absorb the other two
    // outputs, leaving FX and FY untouched.
    AssignPlacementCoords(aConductorThickness, x, y, FZ);
}

// --- Parameters and names ---

std::string TIdfPartPlacementObject::GetParamValue(const std::string& aParameterName) const
{
    rtl::TStringList items;
    const int index = parameterIndex(fSchParams, aParameterName, items);
    // An absent parameter and one with an empty value both give an empty string. CheckForParameter
    // can tell them apart.
    return index < 0 ? std::string() : items.ValueFromIndex(index);
}

bool TIdfPartPlacementObject::CheckForParameter(const std::string& aParameterName,
                                                const std::string& aParameterValue) const
{
    rtl::TStringList items;
    const int index = parameterIndex(fSchParams, aParameterName, items);
    // Name and value are both compared ignoring case. An empty aParameterValue matches only a
    // parameter that is present with an empty value.
    return index >= 0 && rtl::UpperCase(items.ValueFromIndex(index)) == rtl::UpperCase(aParameterValue);
}

void TIdfPartPlacementObject::AssignPartAttributeName()
{
    FAttributeName = FDes + "_" + FPackageName;
}

bool TIdfPartPlacementObject::MatchByPackageNameAndPartNumber(const std::string& aPackageName,
                                                              const std::string& aPartNumber) const
{
    // FComment is the field that carries the part number.
    return rtl::SameText(FPackageName, aPackageName) && rtl::SameText(FComment, aPartNumber);
}

void TIdfPartPlacementObject::ExchangePackageNameAndPartNumber()
{
    std::swap(FPackageName, FComment);
}

// --- Comparisons of two records ---

bool TIdfPartPlacementObject::CompareTop(const TIdfPartPlacementObject& aObject) const
{
    return FTop == aObject.FTop;
}

bool TIdfPartPlacementObject::ComparePosition(const TIdfPartPlacementObject& aObject, double aTolerance) const
{
    // X and Y are tested separately, so the accepted area is a square around the point, not a
    // circle.
    return withinTolerance(FX, aObject.FX, aTolerance) && withinTolerance(FY, aObject.FY, aTolerance);
}

bool TIdfPartPlacementObject::CompareOffset(const TIdfPartPlacementObject& aObject, double aTolerance) const
{
    return withinTolerance(FIdfOffset, aObject.FIdfOffset, aTolerance);
}

bool TIdfPartPlacementObject::CompareRotation(const TIdfPartPlacementObject& aObject) const
{
    // Both angles are folded first, so -90 and 270 compare equal. The 0.01 degree tolerance is
    // fixed, unlike the caller's tolerance for lengths.
    return withinTolerance(comparedRotation(FRotation), comparedRotation(aObject.FRotation), 0.01);
}

bool TIdfPartPlacementObject::ChangeSideTest(const TIdfPartPlacementObject& aObject, double aTolerance) const
{
    return ComparePosition(aObject, aTolerance) && !CompareTop(aObject);
}

// Changes this record's part number as a side effect, while aObject is only read. With part number
// "123" and rotations 0 and 90 it becomes "123 | Rotation Changed 0 > 90", and a later comparison
// that finds no difference brings back "123".
bool TIdfPartPlacementObject::CompareWithObject(const TIdfPartPlacementObject& aObject, double aTolerance)
{
    // The worker compares a record again after updating it; its notes replace the previous ones
    // instead of piling up in the part number.
    if (!fCompareNotes.empty() && FComment.size() >= fCompareNotes.size() &&
        FComment.compare(FComment.size() - fCompareNotes.size(), fCompareNotes.size(), fCompareNotes) == 0)
        FComment.erase(FComment.size() - fCompareNotes.size());

    std::string notes;
    // A moved part makes the result false but adds no note, so callers who need to report a move
    // must test the position themselves.
    const bool samePosition = ComparePosition(aObject, aTolerance);
    const bool sameOffset = CompareOffset(aObject, aTolerance);
    if (!sameOffset)
        notes += " | Offset Changed";
    const bool sameRotation = CompareRotation(aObject);
    if (!sameRotation)
        notes += " | Rotation Changed " + rtl::FloatToStr(FRotation) + " > " + rtl::FloatToStr(aObject.FRotation);
    const bool sameSide = CompareTop(aObject);
    if (!sameSide)
        notes += " | Changed Sides";
    FComment += notes;
    // Kept exactly as appended, because the next call removes the notes only when they still form
    // the end of FComment.
    fCompareNotes = notes;
    return samePosition && sameOffset && sameRotation && sameSide;
}
