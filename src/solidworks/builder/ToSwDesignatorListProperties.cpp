// Designator lists as part custom properties: which designators use a part, per configuration, part
// name, comment, footprint or part number.
#include <string>

#include "rtl/Strings.h"
#include "solidworks/SwDesignatorLists.h"
#include "solidworks/builder/ToSw.h"

namespace {

// Turns lists of designators into text and writes it as custom properties through
// SetCustomPropertyForDes. The designators come from a name=value list the caller passes in, from
// lists held by the designator's own placement record, or from a scan of the placement records.
// Whatever the source, the text passes through FormatDesList, and an empty result means that
// nothing is written and false is returned. The methods that read the record lists do not build
// them, so PopulateDesLists has to run first.
constexpr const char* kDesListProperty = "DesList";
// The part name is appended, so part "ABC" gives "DesList_ABC". The lists by part, comment and
// footprint share this prefix, so for one part name they write the same property.
constexpr const char* kDesListPartPrefix = "DesList_";
// A prefix of its own keeps the part number list apart: "ABC" gives "DesList_PN_ABC".
constexpr const char* kDesListPartNumberPrefix = "DesList_PN_";

// One of the designator's own lists as comma text; empty without the record or the list.
std::string recordDesList(const TIdfPartPlacementObjectList& placements, const std::string& des,
                          std::shared_ptr<rtl::TStringList> TIdfPartPlacementObject::*member)
{
    // A negative index means that the designator has no placement record, so it is tested before
    // Records is used.
    const int index = placements.GetIndexOfDes(des);
    // The pointer to member chooses which of the record's lists is read, so one routine serves
    // comment, footprint and parameter.
    const auto& list = index < 0 ? nullptr : (*placements.Records(index)).*member;
    return list ? list->CommaText() : std::string();
}

// "DesList_" + part name from one of the designator's own lists.
bool writePartDesList(TToSw& worker, const std::shared_ptr<IModelDoc2>& model,
                      const std::shared_ptr<ICustomPropertyManager>& manager,
                      const std::shared_ptr<IPCB_Component>& component, const std::string& partName,
                      const std::string& des, std::shared_ptr<rtl::TStringList> TIdfPartPlacementObject::*member)
{
    const std::string list = worker.FormatDesList(recordDesList(*worker.FPartPlacementList, des, member));
    // The && stops before the write when the list is empty, so false covers both an empty list and
    // a write that did not succeed.
    return !list.empty() &&
           worker.SetCustomPropertyForDes(model, manager, component, "", des, list, kDesListPartPrefix + partName);
}

}  // namespace

// Brings comma text into one of two styles, chosen by fFormatDesList: compressed with a blank as
// separator, or sorted and joined. For example ",R2,R1" parses to an empty item, R2 and R1; the
// empty one is dropped, and the sorted style then joins R1 before R2.
std::string TToSw::FormatDesList(const std::string& aCommaText)
{
    rtl::TStringList list;
    // The loop below runs from the last item to the first because Delete moves later items down;
    // counting upwards would skip the item after each deletion.
    list.SetCommaText(aCommaText);
    // An empty item (a list built as "," + designator from an empty start) would join as a blank.
    for (int i = list.Count() - 1; i >= 0; --i)
        if (list[i].empty())
            list.Delete(i);
    if (fFormatDesList)
        return CompressDesignatorList(list, " ");
    SortDesignatorList(list);
    return JoinDesignatorList(list);
}

// aByLibRef wins over FPartSelectionIndex: when it is set, even index 4 takes the library
// reference branch. That branch is the one that hands on L; the others work on the placement list
// and leave L as it was passed.
void TToSw::PopulateDesLists(bool aByLibRef, rtl::TStringList& L)
{
    if (aByLibRef || FPartSelectionIndex == 2)
        GetLibRefVersesDesList(L);
    else if (FPartSelectionIndex == 4)
        FPartPlacementList->PopulateDesListsByComment();
    else
        FPartPlacementList->PopulateDesListsByFootprint();
    // The parameter lists come in addition to the lists chosen above, not instead of them.
    if (FPdmSupport)
        FPartPlacementList->PopulateDesListsByParameter();
}

bool TToSw::AddConfigDesList(const std::shared_ptr<IModelDoc2>& aModel,
                             const std::shared_ptr<ICustomPropertyManager>& aManager,
                             const std::shared_ptr<IPCB_Component>& aComponent, const std::string& aConfiguration,
                             const std::string& aDes, const rtl::TStringList& L)
{
    // A designator placed with another configuration is turned away here, so a false result does
    // not have to mean that a write failed.
    if (!rtl::SameText(FPartPlacementList->GetConfigForDes(aDes), aConfiguration))
        return false;
    const std::string list = FormatDesList(L.Values(aConfiguration));
    return !list.empty() && SetCustomPropertyForDes(aModel, aManager, aComponent, "", aDes, list, kDesListProperty);
}

// Needs no prepared list: it gathers the designators from the placement records itself, and it
// passes the configuration on to the property call where the other methods pass an empty one.
bool TToSw::AddDesListForFootprintAndConfig(const std::shared_ptr<IModelDoc2>& aModel,
                                            const std::shared_ptr<ICustomPropertyManager>& aManager,
                                            const std::shared_ptr<IPCB_Component>& aComponent,
                                            const std::string& aConfiguration, const std::string& aDes)
{
    if (FPartPlacementList->GetConfigForDes(aDes) != aConfiguration)
        return false;
    const std::string footprint = FPartPlacementList->GetFootprintForDes(aDes);
    std::string designators;
    for (const auto& record : *FPartPlacementList) {
        // Each match adds a comma and a designator, so R1 and R7 give ",R1,R7". FormatDesList
        // drops the empty first item that the leading comma makes.
        if (rtl::SameText(record->fFootprint, footprint) && rtl::SameText(record->FPartConfig, aConfiguration))
            designators += "," + record->Des();
    }
    const std::string list = FormatDesList(designators);
    return !list.empty() &&
           SetCustomPropertyForDes(aModel, aManager, aComponent, aConfiguration, aDes, list, kDesListProperty);
}

bool TToSw::AddDesListForPart(const std::shared_ptr<IModelDoc2>& aModel,
                              const std::shared_ptr<ICustomPropertyManager>& aManager,
                              const std::shared_ptr<IPCB_Component>& aComponent, const std::string& aDes,
                              const std::string& aPartName, const rtl::TStringList& L)
{
    // The part name is both the key into L and the tail of the property name. A name without an
    // entry in L gives an empty value, and no property is written.
    const std::string list = FormatDesList(L.Values(aPartName));
    return !list.empty() &&
           SetCustomPropertyForDes(aModel, aManager, aComponent, "", aDes, list, kDesListPartPrefix + aPartName);
}

bool TToSw::AddDesListByComment(const std::shared_ptr<IModelDoc2>& aModel,
                                const std::shared_ptr<ICustomPropertyManager>& aManager,
                                const std::shared_ptr<IPCB_Component>& aComponent, const std::string& aPartName,
                                const std::string& aDes)
{
    // Reads the list that PopulateDesLists asks for when FPartSelectionIndex is 4; a record
    // without it gives false.
    return writePartDesList(*this, aModel, aManager, aComponent, aPartName, aDes,
                            &TIdfPartPlacementObject::fDesListByComment);
}

bool TToSw::AddDesListByFootprint(const std::shared_ptr<IModelDoc2>& aModel,
                                  const std::shared_ptr<ICustomPropertyManager>& aManager,
                                  const std::shared_ptr<IPCB_Component>& aComponent, const std::string& aPartName,
                                  const std::string& aDes)
{
    // Reads the list that PopulateDesLists asks for in its last, default branch.
    return writePartDesList(*this, aModel, aManager, aComponent, aPartName, aDes,
                            &TIdfPartPlacementObject::fDesListByFootprint);
}

bool TToSw::AddDesListByParameter(const std::shared_ptr<IModelDoc2>& aModel,
                                  const std::shared_ptr<ICustomPropertyManager>& aManager,
                                  const std::shared_ptr<IPCB_Component>& aComponent, const std::string& aPartName,
                                  const std::string& aDes)
{
    // Does not go through writePartDesList because the prefix differs and the formatted list is
    // needed again for the status line.
    const std::string list = FormatDesList(recordDesList(*FPartPlacementList, aDes, &TIdfPartPlacementObject::fDesListByParameter));
    if (list.empty() ||
        !SetCustomPropertyForDes(aModel, aManager, aComponent, "", aDes, list, kDesListPartNumberPrefix + aPartName))
        return false;
    // Reached after a successful write. A null model leaves the path blank in the report instead
    // of being dereferenced.
    FStatusReportList->Add("DesList added to " + (aModel ? aModel->GetPathName() : std::string()) + " | " + list);
    return true;
}
