#pragma once
// Simulated boards for the layer stack tests: copper layers from "Top Layer" down to "Bottom Layer"
// (mid layers "Mid-Layer 1" ...) with one dielectric below each but the last, every copper 1.4 mil,
// cores 40 mil, prepregs 5 mil, surface material 1 mil, and solder masks of 0.4 mil. The board is
// the host's current board for the life of the fixture.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/Client.h"
#include "platform/host/sim/SimClient.h"
#include "platform/host/sim/SimLayerStack.h"
#include "platform/host/sim/SimPcbBoard.h"
#include "platform/host/sim/SimPcbServer.h"
#include "rtl/StringList.h"
#include "stack_and_placement/MultiLayerObjectList.h"

namespace stackfixtures {

inline constexpr TCoord kCopper = 14000;
inline constexpr TCoord kCore = 400000;
inline constexpr TCoord kPrepreg = 50000;
inline constexpr TCoord kSurface = 10000;
inline constexpr TCoord kMask = 4000;

inline TCoord defaultHeight(TDielectricType aKind)
{
    switch (aKind) {
    case eCore: return kCore;
    case ePrePreg: return kPrepreg;
    default: return kSurface;
    }
}

// The copper layer i of n from the top.
inline TV7_Layer layerAt(int i, int n) { return i == n - 1 ? BottomLayerValue() : i == 0 ? TopLayerValue() : MidLayerValue(i); }

inline std::string nameAt(int i, int n)
{
    return i == n - 1 ? "Bottom Layer" : i == 0 ? "Top Layer" : "Mid-Layer " + std::to_string(i);
}

// One copper layer more than dielectrics, the dielectric i below copper layer i.
inline std::vector<sim::SimCopperLayerData> copperLayers(const std::vector<TDielectricType>& aKinds,
                                                         const std::vector<TCoord>& aHeights = {})
{
    const int n = static_cast<int>(aKinds.size()) + 1;
    std::vector<sim::SimCopperLayerData> layers;
    for (int i = 0; i < n; ++i) {
        std::optional<sim::SimDielectricData> below;
        if (i < n - 1) {
            const TDielectricType kind = aKinds[static_cast<std::size_t>(i)];
            const TCoord height = i < static_cast<int>(aHeights.size()) ? aHeights[static_cast<std::size_t>(i)]
                                                                          : defaultHeight(kind);
            below = sim::SimDielectricData{"Dielectric " + std::to_string(i + 1), kind,
                                           kind == eSurfaceMaterial ? "Coverlay" : "FR-4", height, 4.5};
        }
        layers.push_back(sim::SimCopperLayerData{layerAt(i, n), nameAt(i, n), kCopper, below});
    }
    return layers;
}

inline sim::SimDielectricData mask(bool aTop, TCoord aHeight = kMask)
{
    return sim::SimDielectricData{aTop ? "Top Solder" : "Bottom Solder", eSurfaceMaterial, "Solder Resist", aHeight, 3.5};
}

class StackBoard {
public:
    explicit StackBoard(const std::vector<TDielectricType>& aKinds, TLayerStackStyle aStyle = eLayerStack_Pairs,
                        TUnit aUnit = eImperial)
        : board(std::make_shared<sim::SimBoard>("C:\\Boards\\Stack.PcbDoc", aUnit))
    {
        board->Stack()->SetCopperLayers(copperLayers(aKinds));
        board->Stack()->SetSolderMasks(mask(true), mask(false));
        board->Stack()->SetLayerStackStyle(aStyle);
        client->PcbServer()->SetCurrentBoard(board);
    }

    // The stack as a run reads it, optionally marked flex by the caller first.
    TMultiLayerObjectListPtr Read(bool aFlex = false) const
    {
        auto stack = std::make_shared<TMultiLayerObjectList>();
        stack->fBoard = board;
        stack->fIsFlex = aFlex;
        stack->PostCreateActions();
        return stack;
    }

    // A substack of the board holding copper layers i .. j (from the top, inclusive) of the board's stack.
    std::shared_ptr<sim::SimLayerStack> Substack(const std::string& aName, int aFirst, int aLast, bool aFlex) const
    {
        auto substack = std::make_shared<sim::SimLayerStack>(aName, board->Stack()->Others());
        std::vector<sim::SimCopperLayerData> layers;
        for (int i = aFirst; i <= aLast; ++i)
            layers.push_back(board->Stack()->CopperLayers()[static_cast<std::size_t>(i)]->CopperData());
        substack->SetCopperLayers(layers);
        substack->SetFlex(aFlex);
        return substack;
    }

    std::shared_ptr<sim::SimClient> client = std::make_shared<sim::SimClient>();
    ScopedHostClient clientScope{client};
    std::shared_ptr<sim::SimBoard> board;
};

inline std::vector<std::string> lines(const rtl::TStringList& aList) { return {aList.begin(), aList.end()}; }

// "name|upper copper|lower copper" per element.
inline std::vector<std::string> copperOf(const TMultiLayerObjectList& aStack)
{
    std::vector<std::string> elements;
    for (const TMultiLayerObjectPtr& e : aStack)
        elements.push_back(e->fLayerObjectName + "|" + e->fUpperLayerName + "|" + e->fLowerLayerName);
    return elements;
}

}  // namespace stackfixtures
