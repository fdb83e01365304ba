#pragma once
// A six-layer rigid-flex board whose master stack has a rigid substack (all layers) and a flex one
// (Mid-Layer 2 to Mid-Layer 3); region Rigid1 (0..2000 by 0..1000 mil) of the rigid one, Flex1
// (2000..3000) of the flex one, and a cut-out "Slot" (1900..2100 by 400..600) across their border.
// Coordinates are given in mil from the board origin. The board is the host's current board.
#include <memory>
#include <string>
#include <vector>

#include "platform/host/sim/SimComponents.h"
#include "platform/host/sim/SimPrimitives.h"
#include "platform/host/sim/SimShapes.h"
#include "stack_and_placement/RigidFlexFixture.h"

namespace testsupport {

class RigidFlexRegionBoard {
public:
    static constexpr double kMil = 10000;
    static constexpr TCoord kOriginX = 1000000;
    static constexpr TCoord kOriginY = 2000000;

    RigidFlexRegionBoard()
    {
        fixture.board->SetOrigin(kOriginX, kOriginY);
        fixture.SetSubstacks({rigid, flex});
        addBoardRegion(rectangle(0, 0, 2000, 1000), "Rigid1", rigid);
        addBoardRegion(rectangle(2000, 0, 3000, 1000), "Flex1", flex);
        auto slot = sim::SimRegion::Create();
        slot->SetShape(rectangle(1900, 400, 2100, 600), {});
        slot->SetState_Kind(eRegionKind_BoardCutout);
        slot->SetState_Name("Slot");
        place(slot);
    }

    static TCoord at(double aMil, TCoord aOrigin) { return static_cast<TCoord>(aMil * kMil) + aOrigin; }

    static std::vector<sim::SimPoint> rectangle(double x1, double y1, double x2, double y2)
    {
        return {{at(x1, kOriginX), at(y1, kOriginY)},
                {at(x2, kOriginX), at(y1, kOriginY)},
                {at(x2, kOriginX), at(y2, kOriginY)},
                {at(x1, kOriginX), at(y2, kOriginY)}};
    }

    std::shared_ptr<sim::SimBoardRegion> addBoardRegion(std::vector<sim::SimPoint> aOuter, const std::string& aName,
                                                        const std::shared_ptr<sim::SimLayerStack>& aStack)
    {
        auto region = sim::SimBoardRegion::Create();
        region->SetShape(std::move(aOuter), {});
        region->SetState_Name(aName);
        region->SetLayerStack(aStack);
        place(region);
        return region;
    }

    // The third piece: Rigid2 (3000..4000 by 0..1000 mil) of the rigid substack.
    void addSecondRigidPiece() { addBoardRegion(rectangle(3000, 0, 4000, 1000), "Rigid2", rigid); }

    // A component at (x, y) whose footprint is one fill of w by h mil round it as the board shows it
    // (a turned component's fill is given turned).
    std::shared_ptr<sim::SimComponent> addComponent(const std::string& aDes, double x, double y, double w, double h,
                                                    double aRotation = 0, bool aBottom = false)
    {
        auto comp = sim::SimComponent::Create();
        comp->SetData(sim::SimComponentData{at(x, kOriginX), at(y, kOriginY), aRotation, "FP_" + aDes, "",
                                            eComponentKind_Standard, true, false});
        comp->Name()->SetState_Text(aDes);
        fixture.board->AddPCBObject(comp->Handle());
        const TV7_Layer side = aBottom ? BottomLayerValue() : TopLayerValue();
        comp->SetState_V7Layer(side);
        auto fill = sim::SimFill::Create();
        fill->SetData(sim::SimFillData{at(x - w / 2, kOriginX), at(y - h / 2, kOriginY), at(x + w / 2, kOriginX),
                                       at(y + h / 2, kOriginY), 0});
        fill->SetState_V7Layer(side);
        fixture.board->AddPCBObject(fill->Handle());
        comp->AddPCBObject(fill->Handle());
        return comp;
    }

    template <class T>
    void place(const std::shared_ptr<T>& aObject)
    {
        aObject->SetState_V7Layer(eV6_MultiLayer);
        fixture.board->AddPCBObject(aObject->Handle());
    }

    stackfixtures::RigidFlexBoard fixture;
    std::shared_ptr<sim::SimLayerStack> rigid = fixture.Substack("Rigid", 0, 5, false);
    std::shared_ptr<sim::SimLayerStack> flex = fixture.FlexFromMid2("Flex");
};

}  // namespace testsupport
