#pragma once
// Pieces of the hole and via tests: an engine with the board's layer stack and run values, and the
// holes of an outline list reduced to what the tests compare.
#include <memory>
#include <string>
#include <vector>

#include "board_data/BoardDataEngine.h"
#include "geometry/OutlineList.h"

namespace holetests {

inline constexpr double kCopperThickness = 14000;
inline constexpr double kBoardThickness = 620000;
inline constexpr rtl::TColor kCopperColour = 0x3399CC;
inline constexpr rtl::TColor kBoardColour = 0x116611;

// An engine on the board in focus, its layer stack built, run values set as a prepared run has them.
inline std::unique_ptr<TCommonPcb3DFormAdV8> NewHoleEngine()
{
    auto engine = std::make_unique<TCommonPcb3DFormAdV8>();
    engine->PopulateMultiLayerObjectList();
    engine->FMountingHolePrefix = "MH";
    engine->fCopperThickessInPcbUnits = kCopperThickness;
    engine->fBoardThicknessInPcbUnits = kBoardThickness;
    engine->fCopperColour = kCopperColour;
    engine->fPcbColour = kBoardColour;
    return engine;
}

struct Hole {
    TElementType Kind = etHole;
    double X = 0, Y = 0, Radius = 0;
    std::string PadDes;
    TIdfHoleType HoleType = htIdfNONE;
    bool Plated = false;

    bool operator==(const Hole&) const = default;
};

inline std::vector<Hole> HolesOf(const TBoardOutlineObjectList& list)
{
    std::vector<Hole> holes;
    for (const auto& e : list)
        holes.push_back({e->FElement, e->FXC, e->FYC, e->FRad, e->fPadDes, e->FIdfHoleType, e->FPlated});
    return holes;
}

inline std::vector<std::string> PadDesOf(const TBoardOutlineObjectList& list)
{
    std::vector<std::string> names;
    for (const auto& e : list)
        names.push_back(e->fPadDes);
    return names;
}

}  // namespace holetests
