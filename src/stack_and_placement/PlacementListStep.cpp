// Placement list: the STEP data of the STEP bundle, STEP models to transform, and STEP files.
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "geometry/IdfStrUtils.h"
#include "rtl/Paths.h"
#include "rtl/Strings.h"
#include "rtl/TextFile.h"
#include "stack_and_placement/PlacementList.h"

namespace {

using Record = TIdfPartPlacementObject;

// Both tests are needed: a record made by CreateFromObject copies the flag from its source but has
// an empty fStepModel pointer.
bool holdsStepModel(const Record& aRecord)
{
    return aRecord.fHasStepModel && aRecord.fStepModel;
}

// Calls aVisit(record) for the first record with a STEP model of each package name ignoring case.
template <class Visit>
void forFirstStepModelOfEachPackage(const TIdfPartPlacementObjectList& aList, Visit aVisit)
{
    std::unordered_set<std::string> seen;
    // The model test comes before the insert, so a record without a model does not claim its
    // package name. If the first SOIC8 has no model and a later soic8 has one, the later one is
    // visited.
    for (const TIdfPartPlacementObjectPtr& record : aList)
        if (holdsStepModel(*record) && seen.insert(rtl::UpperCase(record->FPackageName)).second)
            aVisit(*record);
}

}  // namespace

// Adds one ".step" entry per package with its model text attached, then a single ".PCO" entry that
// carries the data lines of all those packages in the same order.
bool TIdfPartPlacementObjectList::PopulateStepData(const std::string& aBoardFileName,
                                                   const std::string& aStepModelSource, rtl::TStringList& StepModels)
{
    auto lines = std::make_shared<rtl::TStringList>();
    forFirstStepModelOfEachPackage(*this, [&](const Record& record) {
        lines->Add(record.GetStepData(aStepModelSource));
        StepModels.AddObject(ReplaceInvalidPathChars(record.FPackageName) + ".step", record.fStepModel);
    });
    // Without any STEP model there is no ".PCO" entry; otherwise board.emn gives board.PCO.
    if (lines->Count() > 0)
        StepModels.AddObject(rtl::ChangeFileExt(aBoardFileName, ".PCO"), lines);
    return true;
}

bool TIdfPartPlacementObjectList::GetObjectsWithStepModelsToTransform(TIdfPartPlacementObjectList& List) const
{
    // List may already hold records, so the result compares counts and tells whether this call
    // added any.
    const int before = List.Count();
    std::unordered_set<std::string> seen;
    // The name is claimed last, so a record without rotations or offsets does not block a later
    // one of the same package that has them.
    for (const TIdfPartPlacementObjectPtr& record : *this)
        if (holdsStepModel(*record) && record->fHasRotationsOrOffsets &&
            seen.insert(rtl::UpperCase(record->FPackageName)).second)
            List.AddFromRecord(*record);
    return List.Count() > before;
}

// Brings model texts back by package name, ignoring case. Only the first record of each package is
// changed, and source packages unknown to this list are passed over.
bool TIdfPartPlacementObjectList::UpdateStepModelsInPlaceList(const TIdfPartPlacementObjectList& aList)
{
    std::unordered_map<std::string, int> byPackage;  // the first record of each package name
    for (int i = 0; i < Count(); ++i)
        byPackage.try_emplace(rtl::UpperCase(Get(i)->FPackageName), i);
    for (const TIdfPartPlacementObjectPtr& source : aList) {
        const auto found = byPackage.find(rtl::UpperCase(source->FPackageName));
        if (found == byPackage.end())
            continue;
        Record& target = *Get(found->second);
        // Assigns the text, not the pointer, so the two records go on holding separate lists.
        if (target.fStepModel && source->fStepModel)
            *target.fStepModel = *source->fStepModel;
    }
    // Tells whether aList held any records, not whether one of them matched.
    return aList.Count() > 0;
}

void TIdfPartPlacementObjectList::SaveStepModelsToFiles(const std::string& aFolder, const std::string& aStepFileExt) const
{
    // A given extension must include its dot, since it is appended unchanged.
    const std::string extension = aStepFileExt.empty() ? ".stp" : aStepFileExt;
    const std::string folder = rtl::IncludeTrailingPathDelimiter(aFolder);
    forFirstStepModelOfEachPackage(*this, [&](const Record& record) {
        const std::string fileName = folder + ReplaceInvalidPathChars(record.FPackageName) + extension;
        rtl::WriteFileAtomic(rtl::ToNativePath(fileName), record.fStepModel->Text());
    });
}

// Unlike the bundle, this reports every record with a model, repeated packages included.
void TIdfPartPlacementObjectList::ReportStepRotationsAndOffsets(rtl::TStringList& List) const
{
    if (!fContainsStepModels)
        return;
    for (const TIdfPartPlacementObjectPtr& record : *this)
        if (holdsStepModel(*record))
            List.Add(record->GetStepData("Unknown"));
}
