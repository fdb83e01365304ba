// Assembly variants: the variants of the focused project, the not-fitted test and the designator lists
// per variant of the placement entries.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BoardDataTestSupport.h"
#include "PartNamingTestSupport.h"
#include "platform/host/ProjectDocuments.h"
#include "platform/host/sim/SimProject.h"

namespace {

using testsupport::linesOf;

class Variants : public testsupport::PartNamingTest {
protected:
    // The project member is ready here although it is declared further down, since member
    // initialisers run before the constructor body.
    Variants() { host.client->Workspace()->SetFocusedProject(project); }

    // An entry with the part number (none when empty) and footprint.
    TPartPlacementObjectPtr AddEntry(TCommonPcb3DFormAdV8& engine, const std::string& des, const std::string& pn,
                                     const std::string& footprint = "FP")
    {
        auto entry = std::make_shared<TPartPlacementObject>(des, footprint, "", 0, 0, 0, true);
        entry->fFootprint = footprint;
        // "ABC" becomes "Lib|PN=ABC". An empty number leaves out the PN parameter altogether,
        // which keeps the entry out of the part number groups.
        entry->fSchParams = pn.empty() ? "Lib|Comment=x" : "Lib|PN=" + pn;
        engine.FPartPlacementList->Add(entry);
        return entry;
    }

    // The variant lines of the entry as "name : designators".
    static std::vector<std::string> DesListsOf(const TPartPlacementObject& entry)
    {
        // ShowDesLists writes one line ahead of the variant lists. It is dropped here, so an entry
        // without lists gives an empty vector.
        rtl::TStringList lines;
        entry.ShowDesLists(lines);
        lines.Delete(0);
        return linesOf(lines);
    }

    // Uses host from the base class, which is complete before this initialiser runs.
    std::shared_ptr<sim::SimProject> project = std::make_shared<sim::SimProject>("P.PrjPcb", host.PathOf("P.PrjPcb"));
};

TEST_F(Variants, ProjectWithoutVariantsGivesNothing)
{
    auto engine = NewEngine();
    rtl::TStringList lists;
    engine->GetVariantDataInterfaceLists(lists);
    EXPECT_TRUE(lists.Empty());
    // The missing variants are reported as a single status line, and the caller's list stays empty
    // rather than receiving a placeholder.
    EXPECT_EQ(linesOf(*engine->FStatusReportList), std::vector<std::string>{"No Variants defined in the current Project"});

    rtl::TStringList ext;
    engine->GetVariantDataExt(ext);
    EXPECT_TRUE(ext.Empty());
}

TEST_F(Variants, NotFittedIsAnExactDesignator)
{
    project->AddVariant("Lite")->AddVariation("R5", eVariation_NotFitted);
    // An alternate part is not the same as an unfitted one, yet its designator is expected under
    // the not-fitted heading as well: the kind of variation is not looked at.
    project->AddVariant("Alt")->AddVariation("U1", eVariation_Alternate);
    auto engine = NewEngine();
    rtl::TStringList lists;
    engine->GetVariantDataInterfaceLists(lists);
    // Asserted rather than expected, because the code below takes objects 0 and 1 of this list.
    ASSERT_EQ(linesOf(lists), (std::vector<std::string>{"Lite", "Alt"}));
    EXPECT_EQ(linesOf(*engine->FStatusReportList),
              (std::vector<std::string>{"Variants with Not Fitted Components :", "Lite : R5", "Alt : U1"}));
    // The caller's list holds the variations.
    const auto lite = std::any_cast<std::shared_ptr<TComponentVariationList>>(lists.Objects(0));
    const auto alternate = std::any_cast<std::shared_ptr<TComponentVariationList>>(lists.Objects(1));
    // The engine goes before the variations are read, which proves that the caller's shared
    // pointers keep them alive on their own.
    engine.reset();
    ASSERT_EQ(lite->size(), 1u);

    struct Case {
        std::string des;
        bool notFitted;
    };
    // "r5" differs in case, "R50" merely begins with the designator and the empty string matches
    // nothing, so just "R5" is found.
    for (const auto& c : {Case{"R5", true}, Case{"r5", false}, Case{"R50", false}, Case{"", false}}) {
        SCOPED_TRACE(c.des);
        EXPECT_EQ(TCommonPcb3DFormAdV8::DesIsNotFittedInVariant(c.des, *lite), c.notFitted);
    }
    // Any variation counts, whatever its kind; an empty list lists nothing.
    EXPECT_TRUE(TCommonPcb3DFormAdV8::DesIsNotFittedInVariant("U1", *alternate));
    EXPECT_FALSE(TCommonPcb3DFormAdV8::DesIsNotFittedInVariant("R5", TComponentVariationList{}));
    // A null element in the list has to be passed over without being dereferenced.
    EXPECT_FALSE(TCommonPcb3DFormAdV8::DesIsNotFittedInVariant("R5", TComponentVariationList{nullptr}));
}

TEST_F(Variants, PartNumberGroupsShareOneListWithoutTheNotFitted)
{
    auto engine = NewEngine();
    // Not const, unlike the entries below, because the end of the test resets this pointer.
    auto first = AddEntry(*engine, "R1", "ABC");
    const auto lower = AddEntry(*engine, "R2", "abc");
    const auto none = AddEntry(*engine, "J1", "");
    const auto again = AddEntry(*engine, "R3", "ABC");
    const auto alone = AddEntry(*engine, "D2", "LED");  // listed in the variant, its group's only entry
    const auto other = AddEntry(*engine, "C1", "CAP");
    const auto otherToo = AddEntry(*engine, "C2", "cap");
    rtl::TStringList notFitted;
    // Lower case on purpose: this list still takes out D2, so the comparison ignores case here,
    // whereas DesIsNotFittedInVariant tells "r5" from "R5".
    notFitted.Add("d2");
    notFitted.Add("C1");

    // Part numbers group without regard to case. ABC and abc give R1,R2,R3; CAP and cap give C2,
    // as C1 is not fitted; LED has D2 alone and ends up empty; J1 has no number and joins no
    // group.
    engine->AddDeslistsToPlaceListForVariantByParameter("Lite", notFitted);

    EXPECT_EQ(DesListsOf(*first), std::vector<std::string>{"DesList_Lite : R1,R2,R3"});
    EXPECT_EQ(DesListsOf(*lower), DesListsOf(*first));
    EXPECT_EQ(DesListsOf(*again), DesListsOf(*first));
    EXPECT_TRUE(DesListsOf(*none).empty());
    // The group exists, so its entry carries a list even though nothing in it is fitted. J1 above
    // has no list at all.
    EXPECT_EQ(DesListsOf(*alone), std::vector<std::string>{"DesList_Lite : "});
    EXPECT_EQ(DesListsOf(*other), std::vector<std::string>{"DesList_Lite : C2"});
    EXPECT_EQ(DesListsOf(*otherToo), DesListsOf(*other));
    // The closing number is the position at which the designator went into its list, so it runs 0,
    // 1, 2 for the first group and starts at 0 again for C2. Designators left out write no line.
    EXPECT_EQ(linesOf(*engine->FStatusReportList),
              (std::vector<std::string>{"DesList_Lite | added : R1: DesList_Lite | 0",
                                        "DesList_Lite | added : R2: DesList_Lite | 1",
                                        "DesList_Lite | added : R3: DesList_Lite | 2",
                                        "DesList_Lite | added : C2: DesList_Lite | 0"}));

    // The later entries refer to the first entry's list; it lives on with them.
    first->VariantDesList(0)->Add("R9");
    EXPECT_EQ(DesListsOf(*lower), std::vector<std::string>{"DesList_Lite : R1,R2,R3,R9"});
    // Together with the Delete below this drops both owners known to the test, its own pointer and
    // the placement list's item, and the shared list must still answer through R3.
    first.reset();
    engine->FPartPlacementList->Delete(0);
    EXPECT_EQ(DesListsOf(*again), std::vector<std::string>{"DesList_Lite : R1,R2,R3,R9"});
}

TEST_F(Variants, PdmSupportGivesEveryVariantItsLists)
{
    auto lite = project->AddVariant("Lite");
    lite->AddVariation("R2", eVariation_NotFitted);
    project->AddVariant("Full");
    // Stored before the engine is made, because FPdmSupport is asserted straight after
    // construction.
    store.SetBooleanInRegistry("PdmSupport", true);
    auto engine = NewEngine();
    ASSERT_TRUE(engine->FPdmSupport);
    // The entries must be in the placement list before the variant data is fetched, since that
    // call hangs the designator lists on them.
    const auto r1 = AddEntry(*engine, "R1", "ABC");
    AddEntry(*engine, "R2", "ABC");
    rtl::TStringList lists;
    engine->GetVariantDataInterfaceLists(lists);
    // Lite leaves out R2, while Full has no variations and keeps both parts.
    EXPECT_EQ(DesListsOf(*r1), (std::vector<std::string>{"DesList_Lite : R1", "DesList_Full : R1,R2"}));
    // For each variant the lines about added designators come before its summary line, because its
    // lists are built first. Full has an empty summary but is still reported.
    EXPECT_EQ(linesOf(*engine->FStatusReportList),
              (std::vector<std::string>{"Variants with Not Fitted Components :",
                                        "DesList_Lite | added : R1: DesList_Lite | 0", "Lite : R2",
                                        "DesList_Full | added : R1: DesList_Full | 0",
                                        "DesList_Full | added : R2: DesList_Full | 1", "Full : "}));
}

// The operations no command reaches: variant data as text and lists, and lists grouped by footprint.
TEST_F(Variants, OlderVariantDataAndFootprintLists)
{
    auto lite = project->AddVariant("Lite");
    lite->AddVariation("R5", eVariation_NotFitted);
    lite->AddVariation("D2", eVariation_NotFitted);
    project->AddVariant("Full");
    auto engine = NewEngine();

    rtl::TStringList text;
    engine->GetVariantData(text);
    // A variant without variations keeps its line with nothing after the equals sign.
    EXPECT_EQ(linesOf(text), (std::vector<std::string>{"Lite=R5,D2", "Full="}));
    EXPECT_EQ(linesOf(*engine->FStatusReportList),
              (std::vector<std::string>{"Variants:", "Lite : R5,D2", "Full : "}));

    rtl::TStringList ext;
    engine->GetVariantDataExt(ext);
    ASSERT_EQ(linesOf(ext), (std::vector<std::string>{"Lite", "Full"}));
    // The object here is a plain string list of designators, not the variation list that
    // GetVariantDataInterfaceLists hands out; any_cast throws if the two are mixed up.
    EXPECT_EQ(std::any_cast<std::shared_ptr<rtl::TStringList>>(ext.Objects(0))->CommaText(), "R5,D2");

    rtl::TStringList interfaceLists;
    engine->GetVariantDataInterfaceLists(interfaceLists);
    rtl::TStringList data;
    // Without variants the heading is left out too, so the result is empty rather than a lone
    // "Variant_Data".
    TCommonPcb3DFormAdV8::BuildVariantDataList(rtl::TStringList(), data);
    EXPECT_TRUE(data.Empty());
    TCommonPcb3DFormAdV8::BuildVariantDataList(interfaceLists, data);
    // Full has no variations and gets no line here, unlike the "Full=" that GetVariantData writes.
    EXPECT_EQ(linesOf(data), (std::vector<std::string>{"Variant_Data", "Lite=R5,D2"}));

    // No entry has a part number, so the footprint alone can decide the groups.
    const auto r1 = AddEntry(*engine, "R1", "", "R0603");
    const auto r5 = AddEntry(*engine, "R5", "", "r0603");
    const auto u1 = AddEntry(*engine, "U1", "", "SOIC8");
    rtl::TStringList notFitted;
    notFitted.Add("r5");
    engine->AddDeslistsToPlaceListForVariant("Lite", notFitted);
    EXPECT_EQ(DesListsOf(*r1), std::vector<std::string>{"DesList_Lite : R1"});
    // An unfitted part gets no list in the footprint form, whereas C1 shared its group's list in
    // the part number form.
    EXPECT_TRUE(DesListsOf(*r5).empty());
    EXPECT_EQ(DesListsOf(*u1), std::vector<std::string>{"DesList_Lite : U1"});
}

}  // namespace
