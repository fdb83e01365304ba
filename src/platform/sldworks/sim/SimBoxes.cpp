// Boxes of features and components: a feature's from its own prisms in model coordinates, a component's
// from its part's bodies carried through its transform.
#include <algorithm>

#include "platform/sldworks/sim/SimFeature.h"
#include "platform/sldworks/sim/SimModelDoc.h"

namespace sim {

std::vector<double> CapBox(const std::vector<std::shared_ptr<SimFace>>& faces)
{
    std::vector<double> box(6, 0.0);
    for (int axis = 0; axis < 3; ++axis) {
        SwVector direction{0, 0, 0};
        direction[static_cast<std::size_t>(axis)] = 1;
        if (!CapExtent(faces, direction, box[static_cast<std::size_t>(axis)], box[static_cast<std::size_t>(axis + 3)]))
            return {};
    }
    return box;
}

std::vector<double> SimFeature::GetBox()
{
    if (auto document = Document())
        document->Runtime()->Faults().Check("IFeature.GetBox", name_);
    return CapBox(CurrentFaces());
}

std::vector<double> SimSwComponent::GetBox(bool /*includeRefPlanes*/, bool /*includeSketches*/)
{
    if (auto feature = Feature(); feature && feature->Document())
        feature->Document()->Runtime()->Faults().Check("IComponent2.GetBox", Name2());
    if (!model_)
        return {};
    std::vector<double> box;
    for (const auto& body : model_->Bodies()) {
        const std::vector<double> own = CapBox(body->Faces());
        if (own.empty())
            continue;
        // The eight corners of the body's own box, in the assembly.
        for (int corner = 0; corner < 8; ++corner) {
            const SwVector point = TransformPoint(
                transform_, {own[(corner & 1) ? 3 : 0], own[(corner & 2) ? 4 : 1], own[(corner & 4) ? 5 : 2]});
            if (box.empty())
                box = {point[0], point[1], point[2], point[0], point[1], point[2]};
            for (std::size_t i = 0; i < 3; ++i) {
                box[i] = std::min(box[i], point[i]);
                box[i + 3] = std::max(box[i + 3], point[i]);
            }
        }
    }
    return box;
}

}  // namespace sim
