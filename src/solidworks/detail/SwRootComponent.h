#pragma once
// The root component of an assembly's active configuration, shared by the routines that list an
// assembly's top-level components.
#include <memory>

#include "platform/sldworks/SldWorks.h"

// Empty when the model has no configuration manager, configuration or root (a part).
inline std::shared_ptr<IComponent2> ActiveRootComponent(const std::shared_ptr<IModelDoc2>& assembly)
{
    auto manager = assembly ? assembly->ConfigurationManager() : nullptr;
    auto configuration = manager ? manager->ActiveConfiguration() : nullptr;
    return configuration ? configuration->GetRootComponent3(true) : nullptr;
}
