// Placement record: construction, start values, copying and the text properties.
#include "stack_and_placement/PlacementRecord.h"

#include <utility>

#include "geometry/IdfStrUtils.h"
#include "rtl/Strings.h"
#include "stack_and_placement/detail/DesignatorIndex.h"

namespace {

// Corrects by one turn at most: -90 gives 270 and -360 gives 0, but -450 gives -90 and 720 stays
// 720.
double constructorRotation(double aRot)
{
    if (aRot < 0)
        return 360 - (-aRot);
    return aRot == 360 ? 0 : aRot;
}

TBoardOutlineObjectListPtr newSilkScreen(const char* aName, bool aTop)
{
    TBoardOutlineObjectListPtr list = NewOwningList();
    list->fListName = aName;
    list->fTop = aTop;
    return list;
}

// Adds to what the target already holds; it does not replace it. If either side is absent, nothing
// happens.
void appendLines(const std::shared_ptr<rtl::TStringList>& aTarget, const std::shared_ptr<rtl::TStringList>& aSource)
{
    if (aTarget && aSource)
        aTarget->AddStrings(*aSource);
}

}  // namespace

TIdfPartPlacementObject::TIdfPartPlacementObject(std::string aDes, std::string aPackageName, std::string aComment,
                                                 double aX, double aY, double aRot, bool aTop)
    : FPackageName(std::move(aPackageName)),
      FComment(std::move(aComment)),
      FX(aX),
      FY(aY),
      FRotation(constructorRotation(aRot)),
      FTop(aTop),
      FDes(std::move(aDes))
{
    // Must follow the member initialisers, because InitObject takes the footprint from
    // FPackageName.
    InitObject();
}

TIdfPartPlacementObject::TIdfPartPlacementObject()
{
    InitObject();
}

// Resets only the fields named here. Designator, package name, comment, x, y, rotation and side
// keep their values, which lets the constructors set them beforehand.
void TIdfPartPlacementObject::InitObject()
{
    FZ = 0;
    FHeight = 0;
    FAutoPart = false;
    FIsElectrical = true;
    FIsOffset = false;
    FIdfOffset = 0;
    // Copied once: a later change of FPackageName does not reach the footprint.
    fFootprint = FPackageName;
    fSubAssyIndex = 0;
    FUpdateAction = uaNONE;
    fStepModelSource = ssUNKNOWN;
    fHasCoordSys = false;
    fHasStepModel = false;
    fHasRotationsOrOffsets = false;
    FXOffset = FYOffset = FZOffset = 0;
    FXRot = FYRot = FZRot = 0;

    // The pointers are replaced and the old lists are not cleared, so anyone still holding an old
    // list keeps its contents.
    FOutlineList = NewOwningList();
    fDesListByComment = std::make_shared<rtl::TStringList>();
    fDesListByFootprint = std::make_shared<rtl::TStringList>();
    fDesListByParameter = std::make_shared<rtl::TStringList>();
    fBodies = std::make_shared<TOutlineLists>();
    fSilkScreen = newSilkScreen("SilkScreen", true);
    fSilkScreenBottom = newSilkScreen("BottomSilkScreen", false);
    fAssemblyData = std::make_shared<rtl::TStringList>();
    fStepModel = std::make_shared<rtl::TStringList>();
    fTopAssemblyElements = NewOwningList();
    fBottomAssemblyElements = NewOwningList();
    fDesText = std::make_shared<TOutlineObject>(etText, 0, 0, 0, 0, 0, 0, 0, 0, 0, false);
}

std::shared_ptr<TIdfPartPlacementObject> TIdfPartPlacementObject::CreateFromObject(
    const TIdfPartPlacementObject& aPartObject)
{
    // The tag constructor skips InitObject, which leaves every sub-object pointer empty, so
    // UpdateFromObject passes the lists over. It is private, so std::make_shared could not call
    // it.
    std::shared_ptr<TIdfPartPlacementObject> copy(new TIdfPartPlacementObject(WithoutSubObjects{}));
    copy->UpdateFromObject(aPartObject);
    return copy;
}

// Plain fields and the outline are replaced, but designator lists, STEP text, top silk-screen and
// bodies are appended. On a newly constructed record this gives a copy; on a filled one the old
// entries stay in front. Fields not named here, such as FUpdateAction, FCompareStatus and
// fUniqueId, keep the target's values.
void TIdfPartPlacementObject::UpdateFromObject(const TIdfPartPlacementObject& aPlaceObject)
{
    const TIdfPartPlacementObject& src = aPlaceObject;
    // Goes through SetDes so that a record already in a list reports its new designator.
    SetDes(src.FDes);
    FPackageName = src.FPackageName;
    FComment = src.FComment;
    fCompareNotes = src.fCompareNotes;  // the comment's notes stay recognisable in the copy
    FDisplayName = src.FDisplayName;
    FX = src.FX;
    FY = src.FY;
    FZ = src.FZ;
    FRotation = src.FRotation;
    FHeight = src.FHeight;
    FTop = src.FTop;
    FPartFolder = src.FPartFolder;
    FPartName = src.FPartName;
    FPartExt = src.FPartExt;
    FPartConfig = src.FPartConfig;
    FPdmKey = src.FPdmKey;
    fStepFileName = src.fStepFileName;
    FAttributeName = src.FAttributeName;
    FAutoPart = src.FAutoPart;
    FIdfOffset = src.FIdfOffset;
    FActualPart = src.FActualPart;
    fFootprint = src.fFootprint;
    // The target's outline is cleared even when the source has none, so no old shape survives the
    // update.
    if (FOutlineList) {
        FOutlineList->Clear();
        if (src.FOutlineList)
            FOutlineList->AddFromList(*src.FOutlineList);
    }
    fSubAssyIndex = src.fSubAssyIndex;
    fSchParams = src.fSchParams;
    FIsOffset = src.FIsOffset;
    appendLines(fDesListByComment, src.fDesListByComment);
    appendLines(fDesListByFootprint, src.fDesListByFootprint);
    appendLines(fDesListByParameter, src.fDesListByParameter);
    UpdateStepDataFromObject(src);
    fStepModelSource = src.fStepModelSource;
    if (fSilkScreen && src.fSilkScreen)
        fSilkScreen->AddFromList(*src.fSilkScreen);
    // Both the target's and the source's body lists must exist; a record without sub-objects gets
    // no bodies.
    if (fBodies && src.fBodies)
        for (const TBoardOutlineObjectListPtr& body : *src.fBodies)
            TBoardOutlineObjectList::AddListToObjectList(*body, *fBodies);
    fHasCoordSys = src.fHasCoordSys;
    fHasStepModel = src.fHasStepModel;
    fHasRotationsOrOffsets = CheckStepModelForOffsetsAndRotations();
    FIsElectrical = src.FIsElectrical;
}

// Appends the text but overwrites the numbers. fHasStepModel and fStepModelSource are not touched
// here; UpdateFromObject copies them itself.
void TIdfPartPlacementObject::UpdateStepDataFromObject(const TIdfPartPlacementObject& aObj)
{
    appendLines(fStepModel, aObj.fStepModel);
    UpdateRotationsAndOffsetsFromObject(aObj);
}

void TIdfPartPlacementObject::UpdateRotationsAndOffsetsFromObject(const TIdfPartPlacementObject& aObj)
{
    FXOffset = aObj.FXOffset;
    FYOffset = aObj.FYOffset;
    FZOffset = aObj.FZOffset;
    FXRot = aObj.FXRot;
    FYRot = aObj.FYRot;
    FZRot = aObj.FZRot;
    // Worked out again after the six numbers are in place, so the flag matches the new values and
    // not the old ones.
    fHasRotationsOrOffsets = CheckStepModelForOffsetsAndRotations();
}

void TIdfPartPlacementObject::SetDes(const std::string& aDes)
{
    // Setting the same designator again returns early and so causes no index notice.
    if (aDes == FDes)
        return;
    FDes = aDes;
    // The new value is stored before the notice goes out. A record in no list, such as a fresh
    // copy, has a count of 0 and sends none.
    if (fListCount > 0)
        placement_detail::NoteDesignatorChange();
}

std::string TIdfPartPlacementObject::TopAsString() const
{
    return TopOrBottomText(FTop);
}

void TIdfPartPlacementObject::SetTopAsString(const std::string& aText)
{
    // Anything but "top" in any letter case means bottom, including empty text and "Top" with a
    // space around it.
    FTop = rtl::UpperCase(aText) == "TOP";
}

std::string TIdfPartPlacementObject::IsElectricalAsString() const
{
    return FIsElectrical ? "Electrical" : "Mechanical";
}

void TIdfPartPlacementObject::SetIsElectricalAsString(const std::string& aText)
{
    // Any other text, empty included, makes the part mechanical; both words from
    // IsElectricalAsString read back correctly.
    FIsElectrical = rtl::UpperCase(aText) == "ELECTRICAL";
}
