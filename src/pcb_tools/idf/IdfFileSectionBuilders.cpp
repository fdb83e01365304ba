/*
 * Builds step model and placement sections from placement objects and text lines, and reads step
 * model sections back. A step model section is created first and its lines are added afterwards as
 * rtSTEPLINE records, which StepSectiontoStepList picks out again. Both placement entry points
 * share one builder and differ only in how rotations are converted.
 */
#include "pcb_tools/idf/IdfFile.h"
#include "stack_and_placement/PlacementList.h"
#include "stack_and_placement/PlacementRecord.h"

int TIdfFile::AddStepModelSection(const std::string& SectionName, TLayerType LayerType,
                                  const rtl::TStringList& /*List*/, double Thickness, TUnitsType Units)
{
    TSectionPtr step;
    const int index = AddSection(step, stSTEPMODEL, SectionName, Units);
    step->FLayerType = LayerType;
    // Left empty for the caller to fill through the returned index, as CreateLibEntryForStepModels
    // does along with the offsets and rotations.
    step->FPartNumber.clear();
    step->FThickness = Thickness;
    return index;
}

void TIdfFile::AddStepModelDataToSection(TSection& Section, const rtl::TStringList& List)
{
    if (Section.FType != stSTEPMODEL)
        return;
    for (const std::string& line : List) {
        auto r = std::make_unique<TDataRec>();
        r->RecType = rtSTEPLINE;
        // For this record type the Designator field carries a whole text line, not a reference
        // designator.
        r->Designator = line;
        Section.Add(std::move(r));
    }
}

void TIdfFile::StepSectiontoPlacementObject(const TSection& Section, TIdfPartPlacementObject& PlaceObj)
{
    // Reverses the field copying of CreateLibEntryForStepModels, except for the side: FTop is not
    // set from the section's layer.
    PlaceObj.FPackageName = Section.FName;
    PlaceObj.FComment = Section.FPartNumber;
    PlaceObj.FHeight = Section.FThickness;
    PlaceObj.FXOffset = Section.FXoffset;
    PlaceObj.FYOffset = Section.FYoffset;
    PlaceObj.FZOffset = Section.FZOffset;
    PlaceObj.FXRot = Section.FXRot;
    PlaceObj.FYRot = Section.FYRot;
    PlaceObj.FZRot = Section.FZRot;
}

void TIdfFile::StepSectiontoStepList(const TSection& Section, rtl::TStringList& List)
{
    // Appends in stored order and skips records of other types, so the list is not cleared first.
    for (int i = 0; i < Section.Count(); ++i)
        if (Section.Items(i).RecType == rtSTEPLINE)
            List.Add(Section.Items(i).Designator);
}

double TIdfFile::GetIdfAngle(bool aTop, double aAngle)
{
    double angle = aAngle;
    // Bottom parts are turned by half a turn, in the direction that keeps an angle from 0 to 360
    // within that range: 270 gives 90 and 90 gives 270. An angle of 180 gives 360, which the last
    // line turns into 0.
    if (!aTop)
        angle = angle > 180.0 ? angle - 180.0 : angle + 180.0;
    return angle == 360.0 ? 0.0 : angle;
}

void TIdfFile::CreatePlacementSectionFromIdfPartPlacementList(TIdfPartPlacementObjectList& aPlaceList,
                                                              TUnitsType aUnits)
{
    AddPlacementSectionFromPlaceList(aPlaceList, aUnits, false);
}

void TIdfFile::CreatePlacementSectionFromAltiumPartPlacementList(TIdfPartPlacementObjectList& aPlaceList,
                                                                 TUnitsType aUnits)
{
    AddPlacementSectionFromPlaceList(aPlaceList, aUnits, true);
}

void TIdfFile::AddPlacementSectionFromPlaceList(TIdfPartPlacementObjectList& aPlaceList, TUnitsType aUnits,
                                                bool aPcbRotations)
{
    // Must come before the loop, which copies FX and FY. It acts on the caller's own list, and
    // nothing here moves the parts back afterwards.
    aPlaceList.ApplyOffset(-FXoffset, -FYoffset);
    TSectionPtr placement;
    AddSection(placement, stPLACEMENT, "Unknown", aUnits);
    for (const TIdfPartPlacementObjectPtr& part : aPlaceList) {
        auto r = std::make_unique<TDataRec>();
        r->RecType = rtPLACEMENT;
        // Parts that are not electrical lose their own designator here and share this fixed word.
        r->Designator = part->FIsElectrical ? part->Des() : "NOREFDES";
        r->PackageName = part->FPackageName;
        r->PartNo = part->FComment;
        r->X = part->FX;
        r->Y = part->FY;
        r->Offset = part->FIdfOffset;
        r->Side = part->FTop ? ltTOP : ltBOTTOM;
        // The two conventions differ only for bottom parts: an angle of 30 becomes 210 through
        // GetIdfAngle but 150 through the mirrored form. The mirrored result is not brought into
        // one turn, so 270 gives -90.
        if (!aPcbRotations)
            r->Rotation = GetIdfAngle(part->FTop, part->FRotation);
        else
            r->Rotation = part->FTop ? part->FRotation : 180.0 - part->FRotation;
        r->Status = otPLACED;
        placement->Add(std::move(r));
    }
}
