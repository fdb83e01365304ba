#pragma once
// What is built and updated on one copper face of a layer stack element, with the names of the
// SolidWorks attributes that tag the features to update; and the values of one differential-pair
// routing rule for one copper face.
#include <memory>
#include <string>
#include <string_view>

#include "geometry/OutlineListContainer.h"
#include "pcb/OutliningAction.h"
#include "rtl/StringList.h"

class TLayerData {
public:
    bool fUpper = false;  // the element's upper face; set by the element that makes the record
    // Built on this face; carried along by copies, set by nothing.
    bool fDoPads = false;
    bool fDoVias = false;
    bool fDoTraces = false;
    bool fDoPolygons = false;
    bool fDoPlanes = false;
    // To be updated.
    bool fUpdatePads = false;
    bool fUpdateVias = false;
    bool fUpdateTraces = false;
    bool fUpdatePolygons = false;
    bool fUpdatePlanes = false;
    rtl::TStringList fUpdateAttributeNames;  // in the order added

    // Marks one kind by name ignoring case ("Pads", "Vias", "TRACES", "Polygons", "Planes"); any other
    // name changes nothing, and nothing is ever unmarked here.
    void SetUpdateField(std::string_view aName);
    // Appends, for each marked kind in the order pads, vias, tracks, polygons, planes, the side
    // ("Top" or "Bottom"), the kind word and "_Attribute". Names accumulate over calls.
    void PopulateUpdateAttributeNames();
    // The kind an attribute name holds, tested case-sensitively in the order "Pads", "Vias", "Tracks",
    // "Polygons", "Plane"; olALLSELECTED when none.
    TOutliningAction ActionFromAttributeName(std::string_view aAttributeName) const;
    // Takes the ten build and update flags (not fUpper) and appends the other record's names.
    void PopulateFromLayerData(const TLayerData& aLayerData);
    void ShowUpdateValues() const;
};

class TDiffPairRuleData {
public:
    std::string fPairName;  // read from a host rule: the rule name, "|" and the copper layer name
    double fClearance = 0.0;
    double fWidth = 0.0;
    double fCurrent = 0.0;
    double fZo = 0.0;    // single-ended impedance
    double fZdif = 0.0;  // differential impedance

    explicit TDiffPairRuleData(std::string aPairName) : fPairName(std::move(aPairName)) {}

    // The name, each value after "," in the general float form, then " > " and "True" or "False".
    void ReportData(rtl::TStringList& List, bool aIsUpper) const;
};

using TDiffPairRuleDataPtr = std::shared_ptr<TDiffPairRuleData>;

// The differential-pair entries of one copper face; owns them.
class TDiffPairRuleList : public TSharedObjectList<TDiffPairRuleData> {
public:
    TDiffPairRuleList() : TSharedObjectList(true) {}
};
