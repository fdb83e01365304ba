/*
 * Checks the length unit a simulated SOLIDWORKS document holds and the text listing of a part or
 * an assembly. Each test starts its own SimSolidWorks, makes documents through the API interfaces
 * and uses SimDocOf to reach what the simulation adds, such as SetLengthUnit. Documents pass
 * through files in a temporary folder where a later step needs them on disk: to be reopened, to
 * serve as a template or to be inserted as a component.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "platform/sldworks/SldWorks.h"
#include "platform/sldworks/sim/SwDocumentListing.h"
#include "rtl/FormatSettings.h"
#include "support/SldWorksTestSupport.h"
#include "support/TempFolder.h"

namespace {

std::string listing(const std::shared_ptr<IModelDoc2>& model)
{
    std::ostringstream out;
    sim::WriteSwDocumentListing(*sim::SimDocOf(model), out);
    return out.str();
}

// The newline pins the end of the line but not its start. A line ending in "bottom, fixed" is thus
// not taken for one ending in "bottom", while the indentation counts only because callers include
// it.
bool hasLine(const std::string& text, const std::string& line)
{
    return text.find(line + "\n") != std::string::npos;
}

std::string path(const test_support::TempFolder& folder, const std::string& name)
{
    return (folder.Path() / name).string();
}

}  // namespace

TEST(SimSldWorksUnits, LengthUnitConvertsWithItsDigitsWhateverTheLocale)
{
    test_support::SimSolidWorks sw;
    auto part = sw.App()->INewPart();
    EXPECT_FALSE(part->GetUserUnit(kSwLengthUnit + 1));
    auto unit = part->GetUserUnit(kSwLengthUnit);
    ASSERT_TRUE(unit);
    EXPECT_EQ(unit->SignificantDigits(), 2);

    rtl::ScopedFormatSettings keep;
    // The comma is set for the whole program, and the expected texts below still have a point: the
    // conversion must not follow the locale.
    rtl::FormatSettings().DecimalSeparator = ',';
    struct Row {
        std::string Unit;
        // Lengths go in as metres, whatever the document's unit.
        double Metres;
        // ShowUnits adds a suffix to the number; ShowName makes it the full name, "inches", where
        // the short one is "mil" or "mm".
        bool ShowUnits, ShowName;
        std::string Two, Three, Name;
    };
    // 0.0254 m is 25.4 mm or exactly one inch, and 0.0000254 m is a thousandth of an inch, one
    // mil.
    const Row rows[] = {
        {"mm", 0.0254, false, false, "25.40", "25.400", "millimeters"},
        {"mm", -0.002, true, false, "-2.00 mm", "-2.000 mm", "millimeters"},
        {"in", 0.0254, true, true, "1.00 inches", "1.000 inches", "inches"},
        {"mil", 0.0000254, true, false, "1.00 mil", "1.000 mil", "mils"},
    };
    for (const Row& row : rows) {
        ASSERT_TRUE(sim::SimDocOf(part)->SetLengthUnit(row.Unit));
        // Fetched anew in each round: the object from the round before was set to 3 digits.
        unit = part->GetUserUnit(kSwLengthUnit);
        EXPECT_EQ(unit->ConvertToUserUnit(row.Metres, row.ShowUnits, row.ShowName), row.Two) << row.Unit;
        // The digits count decimals, not significant figures: 3 turns 25.40 into 25.400.
        unit->SetSignificantDigits(3);
        EXPECT_EQ(unit->ConvertToUserUnit(row.Metres, row.ShowUnits, row.ShowName), row.Three) << row.Unit;
        EXPECT_EQ(unit->GetFullUnitName(), row.Name);
        // The digits belong to the object, not the document.
        EXPECT_EQ(part->GetUserUnit(kSwLengthUnit)->SignificantDigits(), 2);
    }
    // A refused unit leaves the one before it in place, here "mil" from the last row.
    EXPECT_FALSE(sim::SimDocOf(part)->SetLengthUnit("cm"));
    EXPECT_EQ(sim::SimDocOf(part)->LengthUnit(), "mil");
    // The fault gives null for the same unit type that was answered above.
    sw.Runtime().Faults().Set("IModelDoc2.GetUserUnit", sim::SwFault::Refuse);
    EXPECT_FALSE(part->GetUserUnit(kSwLengthUnit));
}

TEST(SimSldWorksUnits, LengthUnitIsKeptInTheFileAndComesWithATemplate)
{
    test_support::TempFolder folder("vantrel-units");
    test_support::SimSolidWorks sw;
    long errors = 0, warnings = 0;
    auto inches = sw.App()->INewPart();
    ASSERT_TRUE(sim::SimDocOf(inches)->SetLengthUnit("in"));
    ASSERT_TRUE(inches->Extension()->SaveAs(path(folder, "Inch.SLDPRT"), 0, 1, errors, warnings));
    auto millimetres = sw.App()->INewPart();
    ASSERT_TRUE(millimetres->Extension()->SaveAs(path(folder, "Mm.SLDPRT"), 0, 1, errors, warnings));
    const std::string inchText = test_support::ReadBytes(path(folder, "Inch.SLDPRT"));
    EXPECT_NE(inchText.find("\"lengthUnit\": \"in\""), std::string::npos);
    // A part whose unit was never set writes no such key.
    EXPECT_EQ(test_support::ReadBytes(path(folder, "Mm.SLDPRT")).find("lengthUnit"), std::string::npos);

    // Closed first, so that the unit found below has to come from the file and not from the
    // document in memory.
    sw.App()->CloseDoc(inches->GetTitle());
    auto reopened = sw.App()->OpenDoc6(path(folder, "Inch.SLDPRT"), swDocPART, 1, "", errors, warnings);
    ASSERT_TRUE(reopened) << errors;
    EXPECT_EQ(reopened->GetUserUnit(kSwLengthUnit)->GetFullUnitName(), "inches");
    // A document made from a template has the template's unit.
    auto fromTemplate = sw.App()->INewDocument2(path(folder, "Inch.SLDPRT"), 0, 0, 0);
    ASSERT_TRUE(fromTemplate);
    EXPECT_EQ(fromTemplate->GetUserUnit(kSwLengthUnit)->GetFullUnitName(), "inches");

    std::string broken = inchText;
    // The quoted value is swapped for one of the same length, so the rest of the file stays as it
    // was and the unit is the only thing wrong.
    broken.replace(broken.find("\"in\""), 4, "\"cm\"");
    test_support::WriteBytes(path(folder, "Broken.SLDPRT"), broken);
    // One unknown unit fails the whole open: no document, error 1, and the reason in the last log
    // line.
    EXPECT_FALSE(sw.App()->OpenDoc6(path(folder, "Broken.SLDPRT"), swDocPART, 1, "", errors, warnings));
    EXPECT_EQ(errors, 1);
    ASSERT_FALSE(sw.Runtime().LogLines().empty());
    EXPECT_NE(sw.Runtime().LogLines().back().find("lengthUnit: expected \"mm\", \"in\" or \"mil\", found \"cm\""),
              std::string::npos)
        << sw.Runtime().LogLines().back();
}

TEST(SimSldWorksUnits, ListingShowsCoordinateSystemsAndEachComponentsTurnSideAndFixing)
{
    test_support::TempFolder folder("vantrel-units");
    test_support::SimSolidWorks sw;
    long errors = 0, warnings = 0;
    auto part = sw.App()->INewPart();
    // Nine numbers give the x, y and z axes in turn, three the origin in metres, then comes the
    // scale.
    sim::SimDocOf(part)->AddCoordinateSystem("Ecad", {0, 1, 0, -1, 0, 0, 0, 0, 1, 0.002, 0.001, 0, 1, 0, 0, 0});
    ASSERT_TRUE(part->Extension()->SaveAs(path(folder, "R.SLDPRT"), 0, 1, errors, warnings));
    EXPECT_TRUE(hasLine(listing(part), "  Ecad  [CoordSys]  origin (0.002, 0.001, 0), x axis (0, 1, 0), y axis (-1, 0, 0), "
                                       "z axis (0, 0, 1)"));

    auto model = sw.App()->INewAssembly();
    auto assembly = std::dynamic_pointer_cast<IAssemblyDoc>(model);
    auto math = sw.App()->GetMathUtility();
    // Cosine and sine of 30 degrees.
    const double c = 0.86602540378443865, s = 0.5;
    struct Row {
        std::vector<double> Transform;
        bool Fixed;
        std::string Text;
    };
    // A bottom part at board rotation 30 (turned by 150, then flipped), a top part at 90, one just short
    // of a full turn.
    const Row rows[] = {
        {{c, s, 0, s, -c, 0, 0, 0, -1, 0.01, 0.02, -0.0016, 1, 0, 0, 0}, true,
         ", at (0.01, 0.02, -0.0016), rotation 30, bottom, fixed"},
        {{0, 1, 0, -1, 0, 0, 0, 0, 1, 0.01, 0.02, 0, 1, 0, 0, 0}, false, ", at (0.01, 0.02, 0), rotation 90, top"},
        {{1, -1e-7, 0, 1e-7, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}, false, ", at (0, 0, 0), rotation 0, top"},
    };
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        // Each round adds another instance of the same file, hence the names R-1, R-2 and R-3. The
        // place given here is overridden by the transform.
        auto component = assembly->AddComponent4(path(folder, "R.SLDPRT"), "", 0, 0, 0);
        ASSERT_TRUE(component->SetTransform2(math->CreateTransform(rows[i].Transform)));
        std::dynamic_pointer_cast<sim::SimSwComponent>(component)->SetFixed(rows[i].Fixed);
        EXPECT_TRUE(hasLine(listing(model), "  R-" + std::to_string(i + 1) + ": " + path(folder, "R.SLDPRT") +
                                                ", configuration \"Default\"" + rows[i].Text))
            << listing(model);
    }
}
