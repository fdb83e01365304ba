// The outline sections of other tools' files (tests/data/idf/real) through outline lists and back:
// each section becomes an outline list and a section again in a fresh file, which is written as IDF
// 3.0 and read once more.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "IdfRoundTrip.h"
#include "pcb_tools/idf/IdfFile.h"
#include "rtl/StringList.h"

namespace {

struct Pair {
    const char* name;
    TUnitsType units;  // the unit the pair is written in
};

const Pair kPairs[] = {{"Arduino_MEGA_2560-Rev3", utMM},
                       {"idf_example", utTHOU},
                       {"test_donut", utMM},
                       {"test_idf2", utMM},
                       {"ISOL", utTHOU}};

bool isOutlineKind(TSectionType aType)
{
    return (aType >= stBOARD_OUTLINE && aType <= stPLACE_REGION) || aType == stELECTRICAL || aType == stMECHANICAL;
}

void loadPair(TIdfFile& f, const std::string& aName)
{
    const std::string base = std::string(VANTREL_TEST_DATA) + "/idf/real/" + aName;
    f.FBoardFile.Path = base + ".emn";
    f.FLibFile.Path = base + ".emp";
    ASSERT_TRUE(f.LoadFiles(false)) << aName << "\n" << f.FErrorLog.Text();
}

std::vector<TSectionPtr> outlineSections(const TIdfFile& f)
{
    std::vector<TSectionPtr> out;
    for (const TSectionPtr& s : f.FSectionList)
        if (isOutlineKind(s->FType))
            out.push_back(s);
    return out;
}

// The name an outline list gives its section back.
std::string expectedName(const TSection& s)
{
    const bool cut = s.FType == stPLACE_REGION ||
                     (s.FType == stOTHER_OUTLINE && !TIdfFile::IsPcbFeatureOtherOutlineSectionName(s.FName));
    return cut ? s.FName.substr(0, s.FName.find('_')) : s.FName;
}

TEST(IdfRealRoundTrip, OutlineSectionsComeBackThroughOutlineLists)
{
    for (const Pair& pair : kPairs) {
        SCOPED_TRACE(pair.name);
        TIdfFile original;
        loadPair(original, pair.name);

        TIdfFile rebuilt;
        rebuilt.FSectionList.push_back(original.FindFirstSection(stHEADER));
        for (const TSectionPtr& s : outlineSections(original)) {
            TBoardOutlineObjectList list;
            list.SetOwnsObjects(true);
            TIdfFile::SectionToOutlineList(*s, list, 1.0);
            // The list's kind cannot name route or place outlines, so the kind is the section's.
            ASSERT_GE(rebuilt.AddOutlineSectionFromOutlineObjectList(list.fListName, s->FType,
                                                                     TIdfFile::LayerTypeFromLayerStr(list.fLayerName, 3),
                                                                     list, list.fBodyHeight, s->FUnits),
                      0);
        }
        TIdfFile read;
        idf_round_trip::WriteAndReadAgain(rebuilt, 3, pair.units, 6, read);
        if (HasFatalFailure())
            return;

        // Half a unit of the sixth decimal of the written unit, in the metres the files are read in.
        const double tol = 0.5e-6 * TIdfFile::GeometryUnitFactor(pair.units, utMETRE) * 1.0001;
        const std::vector<TSectionPtr> was = outlineSections(original);
        const std::vector<TSectionPtr> got = outlineSections(read);
        ASSERT_EQ(got.size(), was.size());
        for (size_t i = 0; i < was.size(); ++i) {
            const TSection& a = *was[i];
            const TSection& b = *got[i];
            SCOPED_TRACE("section " + std::to_string(i) + " " + a.TypeName() + " " + a.FName);
            EXPECT_EQ(b.FType, a.FType);
            EXPECT_EQ(b.FName, expectedName(a));
            EXPECT_NEAR(b.FThickness, a.FThickness, tol);
            EXPECT_EQ(b.FLayerType, a.FLayerType);
            EXPECT_EQ(b.FNumLoops, a.FNumLoops);
            // Not carried by outline lists: a board section's owner (a rebuilt one is the system's
            // own; library entries have none) and a library entry's part number (written empty, read
            // back as "UNKNOWN").
            const bool library = a.FType == stELECTRICAL || a.FType == stMECHANICAL;
            EXPECT_EQ(b.FOwner, library ? a.FOwner : otECAD);
            if (library) {
                EXPECT_EQ(b.FPartNumber, "UNKNOWN");
            }
            ASSERT_EQ(b.Count(), a.Count());
            for (int r = 0; r < a.Count(); ++r) {
                const TDataRec& x = a.Items(r);
                const TDataRec& y = b.Items(r);
                SCOPED_TRACE("record " + std::to_string(r));
                EXPECT_EQ(y.Loop, x.Loop);
                EXPECT_EQ(y.RecType, x.RecType);
                // A circle is held as centre (the record before) and radius: its point comes back
                // at the centre plus the radius in X wherever the file had it.
                if (x.RecType != rtCIRCLE) {
                    EXPECT_NEAR(y.X, x.X, tol);
                    EXPECT_NEAR(y.Y, x.Y, tol);
                }
                EXPECT_EQ(y.Direction, x.Direction);
                if (x.RecType == rtARC) {  // centres follow from the end points and the written angle
                    EXPECT_NEAR(y.Xorig, x.Xorig, 10 * tol);
                    EXPECT_NEAR(y.Yorig, x.Yorig, 10 * tol);
                }
                if (x.RecType == rtCIRCLE) {
                    EXPECT_NEAR(y.Radius, x.Radius, 2 * tol);
                }
            }
        }
    }
}

TEST(IdfRealRoundTrip, BoardOutlinesGiveOneShapePerLoop)
{
    TIdfFile isol;
    loadPair(isol, "ISOL");
    TOutlineLists shapes;
    ASSERT_TRUE(isol.GetBoardOutlineorPanelData(shapes));
    EXPECT_EQ(shapes.Count(), 4);
    TOutlineLists cutOuts;
    isol.CutOutsToLists(cutOuts);
    ASSERT_EQ(cutOuts.Count(), 3);
    EXPECT_EQ(cutOuts.GetRecord(2)->fListName, "CutOut_2");

    TIdfFile donut;
    loadPair(donut, "test_donut");
    TOutlineLists donutCutOuts;
    donut.CutOutsToLists(donutCutOuts);
    ASSERT_EQ(donutCutOuts.Count(), 1);
    ASSERT_EQ(donutCutOuts.GetRecord(0)->Count(), 1);
    EXPECT_EQ(donutCutOuts.GetRecord(0)->Get(0)->FElement, etCircle);
}

}  // namespace
