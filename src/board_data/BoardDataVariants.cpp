// Assembly variants on the PCB side: the variants of the focused project with their component
// variations, the not-fitted test and the designator lists per variant of the placement entries.
//
// A variant's designator list is held by the first entry of its group; later entries of the group refer
// to the same list object, which lives as long as any entry refers to it.
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "board_data/BoardDataEngine.h"
#include "platform/host/HostProgress.h"
#include "platform/host/ProjectDocuments.h"
#include "rtl/Strings.h"
#include "shell_services/HostProjects.h"

namespace {

constexpr const char* kNoVariantsLine = "No Variants defined in the current Project";
// Together with the variant's description this forms the key under which an entry's designator
// lists are stored and looked up: variant "A" gives "DesList_A". Writer and reader must build the
// key alike, or the look-up finds nothing.
constexpr const char* kDesListPrefix = "DesList_";

using TStringListPtr = std::shared_ptr<rtl::TStringList>;

// The physical designators of the variant's variations, empty ones left out.
void variationDesignators(const IProjectVariant& variant, rtl::TStringList& designators)
{
    for (int i = 0; i < variant.DM_VariationCount(); ++i)
        if (const auto variation = variant.DM_Variations(i))
            designators.Add(variation->DM_PhysicalDesignator());
}

// Does the same for variations already collected into a list, which is the form
// GetVariantDataInterfaceLists stores; null items are skipped here too.
void variationDesignators(const TComponentVariationList& variations, rtl::TStringList& designators)
{
    for (const auto& variation : variations)
        if (variation)
            designators.Add(variation->DM_PhysicalDesignator());
}

// Upper-cases each item so that membership ignores case. Callers must upper-case the value they
// look up as well, or "r1" would miss "R1". Duplicates collapse into one.
std::unordered_set<std::string> foldedSet(const rtl::TStringList& list)
{
    std::unordered_set<std::string> set;
    for (const std::string& item : list)
        set.insert(rtl::UpperCase(item));
    return set;
}

// The designator list named aName of the entry; empty when it has none.
TStringListPtr namedDesList(const TPartPlacementObject& entry, const std::string& aName)
{
    // A negative index means the entry has no list of that name; callers get null and must test
    // for it.
    const int index = entry.fVariantDesLists.IndexOf(aName);
    return index < 0 ? nullptr : entry.VariantDesList(index);
}

// Creates an empty list, stores it in the entry under the name and returns the same object, so
// designators added later through the returned pointer also show up in the entry.
TStringListPtr addDesList(TPartPlacementObject& entry, const std::string& aName)
{
    auto list = std::make_shared<rtl::TStringList>();
    entry.fVariantDesLists.AddObject(aName, list);
    return list;
}

}  // namespace

// Walks the list until a designator matches. The comparison is exact, so case counts here, unlike
// in the designator list methods below. Null variations are skipped and an empty list gives false.
bool TCommonPcb3DFormAdV8::DesIsNotFittedInVariant(const std::string& aDes,
                                                   const TComponentVariationList& aNotFittedVariantList)
{
    for (const auto& variation : aNotFittedVariantList)
        if (variation && variation->DM_PhysicalDesignator() == aDes)
            return true;
    return false;
}

// Adds one item per variant to Lists: the description as its text and the shared list of
// variations as its object. On the way it reports the designators and, with PDM support on, passes
// them on as the not-fitted list for the placement entries. Without variants, Lists stays as it
// was.
void TCommonPcb3DFormAdV8::GetVariantDataInterfaceLists(rtl::TStringList& Lists)
{
    std::vector<std::shared_ptr<IProjectVariant>> variants;
    GetProjectVariants(variants);
    if (variants.empty()) {
        FStatusReportList->Add(kNoVariantsLine);
        return;
    }
    FStatusReportList->Add("Variants with Not Fitted Components :");
    for (const auto& variant : variants) {
        const std::string description = variant->DM_Description();
        // BuildVariantDataList casts the stored object back to exactly this shared pointer type.
        // Storing another type here would compile, but that cast would then give null and the
        // variant would drop out of its output.
        auto variations = std::make_shared<TComponentVariationList>();
        rtl::TStringList designators;
        {
            const int count = variant->DM_VariationCount();
            // The block around this run destroys it before
            // AddDeslistsToPlaceListForVariantByParameter opens progress runs of its own.
            HostProgressRun progress("Getting Variant Data for : " + description, static_cast<std::size_t>(count));
            for (int i = 0; i < count; ++i) {
                if (auto variation = variant->DM_Variations(i)) {
                    // The designator has to be read before the next line moves the pointer away,
                    // which leaves variation null.
                    designators.Add(variation->DM_PhysicalDesignator());
                    variations->push_back(std::move(variation));
                }
                progress.Step();
            }
        }
        if (FPdmSupport)
            AddDeslistsToPlaceListForVariantByParameter(description, designators);
        // Written for a variant without variations too, with nothing after the colon; its empty
        // variation list is added to Lists as well.
        FStatusReportList->Add(description + " : " + designators.CommaText());
        Lists.AddObject(description, variations);
    }
}

// Groups the placement entries by part number and gathers the fitted designators of each group in
// one list. Say entries 0 to 2 are R1 with part number "x1", C1 with "y2" and R2 with "X1", and R2
// is not fitted: entry 0 gets a list holding R1, entry 1 one holding C1, and entry 2 adds nothing
// but ends up referring to the list of entry 0.
void TCommonPcb3DFormAdV8::AddDeslistsToPlaceListForVariantByParameter(const std::string& aVariantName,
                                                                       const rtl::TStringList& aNotFittedList)
{
    const std::string listName = kDesListPrefix + aVariantName;
    const auto notFitted = foldedSet(aNotFittedList);
    const int count = FPartPlacementList->Count();
    // Each entry's part number is read once; a group is found by its folded value, and its first entry
    // is the one the list's look-up by parameter value (which ignores case) would give.
    std::vector<std::string> values(static_cast<std::size_t>(count));
    std::unordered_map<std::string, int> firstOfGroup;

    // Adds one designator to the list of the group's holder. Empty and not-fitted designators are
    // dropped before the look-up, so a group with no fitted part keeps its list, but empty.
    const auto addDesignator = [&](const std::string& des, const TPartPlacementObject& holder) {
        if (des.empty() || notFitted.count(rtl::UpperCase(des)) > 0)
            return;
        const auto list = namedDesList(holder, listName);
        if (!list)
            return;
        list->Add(des);
        // The number at the end of the line is the zero-based place of the designator just added,
        // so the count is read after the addition: the first one reports 0.
        FStatusReportList->Add(listName + " | added : " + des + ": " + listName + " | " +
                               std::to_string(list->Count() - 1));
    };

    {
        HostProgressRun progress("Getting Deslist Data for : " + aVariantName, static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            const auto entry = FPartPlacementList->GetPartObject(i);
            // A reference into the vector sized beforehand, so the assignment below keeps the part
            // number for the second pass.
            std::string& value = values[static_cast<std::size_t>(i)];
            value = entry->GetParamValue(kDesListParameterName);
            // An entry without a part number belongs to no group: it gets no list in this pass and
            // no reference in the next.
            if (!value.empty()) {
                // try_emplace leaves an existing key alone, so group->second stays the index of
                // the first entry with this part number, while isNew is true for that first entry
                // alone.
                const auto [group, isNew] = firstOfGroup.try_emplace(rtl::UpperCase(value), i);
                // The list has to exist before addDesignator runs, since that looks it up in the
                // first entry by name and gives up quietly when it is missing.
                if (isNew)
                    addDesList(*entry, listName);
                addDesignator(entry->Des(), *FPartPlacementList->GetPartObject(group->second));
            }
            progress.Step();
        }
    }

    // Every later entry of a group refers to the lists of the group's first entry.
    HostProgressRun progress("Copying Deslist Data", static_cast<std::size_t>(count));
    // Keyed by the index of a group's first entry. That index is the lowest in its group, so the
    // loop has filled the key before a later entry asks for it and at() finds it, even when the
    // lists behind it are empty.
    std::unordered_map<int, std::vector<TStringListPtr>> groupLists;
    for (int i = 0; i < count; ++i) {
        const std::string& value = values[static_cast<std::size_t>(i)];
        if (!value.empty()) {
            // The first pass registered each part number that is not empty under the same folding,
            // so at() does not throw here.
            const int first = firstOfGroup.at(rtl::UpperCase(value));
            const auto entry = FPartPlacementList->GetPartObject(i);
            if (first == i) {
                auto& lists = groupLists[i];
                // Gathers each list of this name the entry holds, not just the first. Only
                // pointers are collected; the designators themselves are not copied.
                for (int k = 0; k < entry->fVariantDesLists.Count(); ++k)
                    if (entry->fVariantDesLists[k] == listName)
                        lists.push_back(entry->VariantDesList(k));
            } else {
                for (const auto& list : groupLists.at(first))
                    entry->fVariantDesLists.AddObject(listName, list);
            }
        }
        progress.Step();
    }
}

// --- Operations no command reaches ---

void TCommonPcb3DFormAdV8::BuildVariantDataList(const rtl::TStringList& aVariantLists, rtl::TStringList& aVariantData)
{
    // Without variants nothing is written, not even the heading line.
    if (aVariantLists.Empty())
        return;
    aVariantData.Add("Variant_Data");
    HostProgressRun progress("Getting Variants", static_cast<std::size_t>(aVariantLists.Count()));
    for (int i = 0; i < aVariantLists.Count(); ++i) {
        rtl::TStringList designators;
        // The pointer form of any_cast gives null on a different type instead of throwing, so such
        // an item yields no designators and no line.
        if (const auto* variations = std::any_cast<std::shared_ptr<TComponentVariationList>>(&aVariantLists.Objects(i));
            variations && *variations)
            variationDesignators(**variations, designators);
        // A variant without designators is left out of the output. Variant "A" with R1 and R2
        // gives the line "A=R1,R2".
        if (!designators.Empty())
            aVariantData.Add(aVariantLists[i] + "=" + designators.CommaText());
        progress.Step();
    }
}

void TCommonPcb3DFormAdV8::GetVariantData(rtl::TStringList& Lists)
{
    FStatusReportList->Add("Variants:");
    std::vector<std::shared_ptr<IProjectVariant>> variants;
    GetProjectVariants(variants);
    HostProgressRun progress("Getting Variant Data", variants.size());
    for (const auto& variant : variants) {
        rtl::TStringList designators;
        variationDesignators(*variant, designators);
        FStatusReportList->Add(variant->DM_Description() + " : " + designators.CommaText());
        // Plain text without an object. A variant with no designators still gets its line, ending
        // at the equals sign.
        Lists.Add(variant->DM_Description() + "=" + designators.CommaText());
        progress.Step();
    }
}

void TCommonPcb3DFormAdV8::GetVariantDataExt(rtl::TStringList& Lists)
{
    FStatusReportList->Add("Variants:");
    std::vector<std::shared_ptr<IProjectVariant>> variants;
    GetProjectVariants(variants);
    if (variants.empty()) {
        FStatusReportList->Add(kNoVariantsLine);
        return;
    }
    HostProgressRun progress("Getting Variant Data", variants.size());
    for (const auto& variant : variants) {
        // The stored object is a string list of designators, not the variation list
        // GetVariantDataInterfaceLists stores. The two results cannot stand in for each other:
        // BuildVariantDataList finds no variations in this one.
        auto designators = std::make_shared<rtl::TStringList>();
        variationDesignators(*variant, *designators);
        FStatusReportList->Add(variant->DM_Description() + " : " + designators->CommaText());
        Lists.AddObject(variant->DM_Description(), designators);
        progress.Step();
    }
}

// Groups by footprint instead of part number. The list is attached to the first entry of each
// footprint, and no second pass makes later entries refer to it.
void TCommonPcb3DFormAdV8::AddDeslistsToPlaceListForVariant(const std::string& aVariantName,
                                                            const rtl::TStringList& aNotFittedList)
{
    const std::string listName = kDesListPrefix + aVariantName;
    const auto notFitted = foldedSet(aNotFittedList);
    std::unordered_map<std::string, TStringListPtr> listOfFootprint;
    HostProgressRun progress("Getting Deslist Data for : " + aVariantName,
                             static_cast<std::size_t>(FPartPlacementList->Count()));
    for (int i = 0; i < FPartPlacementList->Count(); ++i) {
        const auto entry = FPartPlacementList->GetPartObject(i);
        // The pointer is created null for a new footprint and filled by the next statement, so it
        // is set by the time a designator is added. Folding makes footprints that differ only in
        // case share one list.
        auto [found, isNew] = listOfFootprint.try_emplace(rtl::UpperCase(entry->fFootprint));
        if (isNew)
            found->second = addDesList(*entry, listName);
        if (notFitted.count(rtl::UpperCase(entry->Des())) == 0)
            found->second->Add(entry->Des());
        progress.Step();
    }
}
