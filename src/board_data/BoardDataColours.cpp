// The board's colours: from the settings, or from the host's 3D view configuration of the board.
#include "board_data/BoardDataEngine.h"
#include "pcb/Board3dColours.h"
#include "rtl/FormatSettings.h"
#include "rtl/Strings.h"
#include "shell_services/GetRegInfoExt.h"

namespace {

constexpr const char* kNoViewConfigurationText = "No 3D View Configuation active - using default Altium 3D colors";

// The host's own 3D colours, used when the board shows no 3D configuration.
constexpr rtl::TColor kDefault3dCopperColour = 0x0032B5E0;
constexpr rtl::TColor kDefault3dSilkScreenColour = 0x00EBEBEB;
constexpr rtl::TColor kDefault3dSolderMaskColour = 0x006B3917;
constexpr double kDefault3dSolderMaskOpacity = 0.8;

}  // namespace

// Does not fail on bad text but answers red, so an unexpected red in the model can be the sign of
// an unreadable setting.
rtl::TColor ColourFromString(const std::string& aText)
{
    rtl::TColor colour = rtl::clRed;
    return rtl::TryStringToColor(aText, colour) ? colour : rtl::clRed;
}

void TCommonPcb3DFormAdV8::GetPcbOutlineColours()
{
    // Each row ties a member to its setting and to the text used when there is no store; a new
    // colour needs only a new row. The fallback does not cover bad text: if CopperColour holds a
    // word that is no colour, the result is red and not clSilver.
    const struct {
        rtl::TColor* field;
        const char* name;
        const char* fallback;
    } colours[] = {
        {&fPcbColour, "PcbColour", "clGreen"},
        {&fPrePregColour, "PrePregColour", "clMoneyGreen"},
        {&fCopperColour, "CopperColour", "clSilver"},
        {&fOverlayColour, "SilkScreenColour", "clWhite"},
        {&fSolderMaskColour, "SolderMaskColour", "clMaroon"},
        {&fKeepoutColour, "KeepoutColour", "clRed"},
        {&fHeightRuleColour, "RulesColour", "clSkyBlue"},
        {&fFlexColour, "FlexPcbColour", "clTeal"},
    };
    // Without a settings store the defaults stand.
    for (const auto& colour : colours)
        *colour.field =
            ColourFromString(FReg ? FReg->GetStringFromRegistryExt(colour.name, colour.fallback) : colour.fallback);
}

// Both branches set the same five colours and the solder mask opacity, so none of them is left
// from an earlier board. Keepout, height rule and flex colours are not touched and stay as
// GetPcbOutlineColours set them; that method, run afterwards, would overwrite the five colours but
// not the opacity.
void TCommonPcb3DFormAdV8::GetColoursFromViewConfiguration()
{
    TBoard3dColours view;
    if (ReadBoard3dColours(FBoard, view)) {
        fPcbColour = static_cast<rtl::TColor>(view.PcbColour);
        fPrePregColour = static_cast<rtl::TColor>(view.PrepregColour);
        fCopperColour = static_cast<rtl::TColor>(view.CopperColour);
        // The model has one silk screen and one solder mask colour, and the top side supplies
        // both.
        fOverlayColour = static_cast<rtl::TColor>(view.TopSilkscreenColour);
        fSolderMaskColour = static_cast<rtl::TColor>(view.TopSolderMaskColour);
        fSolderMaskOpacity = view.TopSolderMaskOpacity;
    } else {
        FStatusReportList->Add(kNoViewConfigurationText);
        fPcbColour = rtl::clGreen;
        fPrePregColour = rtl::clMoneyGreen;
        fCopperColour = kDefault3dCopperColour;
        fOverlayColour = kDefault3dSilkScreenColour;
        fSolderMaskColour = kDefault3dSolderMaskColour;
        fSolderMaskOpacity = kDefault3dSolderMaskOpacity;
    }
    // Written after either branch, so the report shows the colours in use and not just those the
    // view supplied.
    FStatusReportList->Add("Colors:");
    FStatusReportList->Add("PCB: " + rtl::ColorToString(fPcbColour));
    FStatusReportList->Add("Prepreg: " + rtl::ColorToString(fPrePregColour));
    FStatusReportList->Add("Copper: " + rtl::ColorToString(fCopperColour));
    FStatusReportList->Add("Silk Screen: " + rtl::ColorToString(fOverlayColour));
    FStatusReportList->Add("Solder Mask: " + rtl::ColorToString(fSolderMaskColour));
    // Rounded to one decimal for reading, so 0.82 shows as 0.8; GetColourList gives the value
    // without this rounding.
    FStatusReportList->Add("Solder Mask Opacity: " + rtl::FormatFloat("0.0", fSolderMaskOpacity));
}

// Adds name=value lines with colours as decimal numbers: 0x008000 becomes PCB=32768. Without a 3D
// configuration nothing is added and no defaults stand in, so the caller must expect missing
// names. Lines already in List stay.
void TCommonPcb3DFormAdV8::GetColourList(rtl::TStringList& List)
{
    TBoard3dColours view;
    if (!ReadBoard3dColours(FBoard, view))
        return;
    List.Add("PCB=" + std::to_string(view.PcbColour));
    List.Add("PREPREG=" + std::to_string(view.PrepregColour));
    List.Add("CONDUCTOR=" + std::to_string(view.CopperColour));
    List.Add("SILKSCREEN=" + std::to_string(view.TopSilkscreenColour));
    List.Add("SOLDERMASK=" + std::to_string(view.TopSolderMaskColour));
    // Read back by a program: the decimal point whatever the user's locale.
    List.Add("SOLDERMASKOPACITY=" + rtl::FloatToStr(view.TopSolderMaskOpacity, rtl::InvariantFormat()));
}
