/*
 * Keeps custom properties in a plain list searched from the front, with both Add and Delete
 * relying on Find, so that one comparison decides what counts as the same name.
 */
#include "platform/sldworks/sim/SimCustomProperties.h"

#include <algorithm>

#include "rtl/Strings.h"

namespace sim {

std::vector<std::string> SwCustomProperties::Names() const
{
    std::vector<std::string> names;
    names.reserve(items_.size());
    for (const SwCustomProperty& property : items_)
        names.push_back(property.Name);
    return names;
}

SwCustomProperty* SwCustomProperties::Find(const std::string& name)
{
    auto found = std::find_if(items_.begin(), items_.end(),
                              [&](const SwCustomProperty& property) { return rtl::SameText(property.Name, name); });
    // Points into the list, so it must not be kept across an Add or Delete.
    return found == items_.end() ? nullptr : &*found;
}

const SwCustomProperty* SwCustomProperties::Find(const std::string& name) const
{
    // Casting const away is harmless because the other Find only reads.
    return const_cast<SwCustomProperties*>(this)->Find(name);
}

bool SwCustomProperties::Add(SwCustomProperty property)
{
    if (property.Name.empty() || Find(property.Name))
        return false;
    items_.push_back(std::move(property));
    return true;
}

bool SwCustomProperties::Delete(const std::string& name)
{
    const SwCustomProperty* found = Find(name);
    if (!found)
        return false;
    // The pointer's distance from the list's start gives the index to erase.
    items_.erase(items_.begin() + (found - items_.data()));
    return true;
}

}  // namespace sim
