#pragma once
// Stack element 0 of the board as the board part builds it: a plate whose top face lies on the base
// plane, tagged with the element's "SwMultiLayerFeatureName", the element's thicknesses in metres; and
// what the layer features made on it carry.
#include <memory>
#include <string>
#include <vector>

#include "FeatureTestSupport.h"
#include "platform/sldworks/FeatureData.h"
#include "solidworks/SwAttributeNames.h"

namespace testsupport {

inline constexpr double kElementCopper = 35e-6;  // metres

class LayerItemsTest : public FeatureTest {
protected:
    void SetUp() override
    {
        FeatureTest::SetUp();
        w->PopulateMultiLayerObjectList();
        ASSERT_GT(w->fMultiLayerObjectList->Count(), 0);
        w->fTargetAppScaleFactor = w->FSwFactor;
        element = w->fMultiLayerObjectList->Get(0);
        element->fLayerObjectThickness = kPlateThickness;
        element->fUpperLayerThickness = kElementCopper;
        element->fLowerLayerThickness = kElementCopper;
        ASSERT_FALSE(element->fLayerObjectParamValue.empty());
        base = elementPlate(element->fLayerObjectParamValue);
        w->FStatusReportList->Clear();
        w->FErrorReportList->Clear();
    }
    // A new part with the element's plate, tagged with the value as its "SwMultiLayerFeatureName".
    std::shared_ptr<IFeature> elementPlate(const std::string& value)
    {
        auto plateFeature = plate(true, true);
        const std::string name = element->fLayerObjectFeatureName;
        EXPECT_TRUE(w->NameFeatureAndAddAttribute(part, plateFeature, name + kSwLayerAttributeSuffix, name));
        auto entity = std::dynamic_pointer_cast<IEntity>(plateFeature);
        auto tag = entity ? entity->FindAttribute(w->FAttDef, 0) : nullptr;
        auto parameter = tag ? tag->GetParameter(kSwMultiLayerFeatureNameParam) : nullptr;
        EXPECT_TRUE(parameter && parameter->SetStringValue2(value, 2, ""));
        return plateFeature;
    }
    // The feature's extrusion definition (a copy).
    static std::shared_ptr<IExtrudeFeatureData2> definitionOf(const std::shared_ptr<IFeature>& feature)
    {
        return std::dynamic_pointer_cast<IExtrudeFeatureData2>(feature->GetDefinition());
    }
    static double transparencyOf(const std::shared_ptr<IFeature>& feature)
    {
        const auto values = feature->MaterialPropertyValues();
        return values.size() > 7 ? values[7] : -1;
    }
    static std::vector<double> rgbOf(const std::shared_ptr<IFeature>& feature)
    {
        const auto values = feature->MaterialPropertyValues();
        return values.size() > 2 ? std::vector<double>(values.begin(), values.begin() + 3) : std::vector<double>{};
    }
    static std::vector<double> rgb(rtl::TColor colour)
    {
        return {(colour & 0xFF) / 255.0, ((colour >> 8) & 0xFF) / 255.0, ((colour >> 16) & 0xFF) / 255.0};
    }
    static std::vector<std::string> namesOf(const TSwFeatureList& features)
    {
        std::vector<std::string> names;
        for (const auto& feature : features)
            names.push_back(feature ? feature->Name() : "(nil)");
        return names;
    }
    // A list of one closed square, metres or PCB units as the caller scales it.
    static std::shared_ptr<TBoardOutlineObjectList> squareList(const std::string& name, bool top, double x, double y,
                                                                double size, double height)
    {
        auto list = std::make_shared<TBoardOutlineObjectList>(layerList(name, top, height));
        addSquare(*list, x, y, size);
        return list;
    }

    TMultiLayerObjectPtr element;
    std::shared_ptr<IFeature> base;
};

}  // namespace testsupport
