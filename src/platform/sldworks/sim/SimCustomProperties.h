#pragma once
// The custom properties of one configuration, or of a document itself: names unique without regard to
// case, kept in the order added, each with a type code and a text value.
#include <string>
#include <vector>

namespace sim {

struct SwCustomProperty {
    std::string Name;
    int Type = 0;
    std::string Value;
    bool operator==(const SwCustomProperty&) const = default;
};

class SwCustomProperties {
public:
    const std::vector<SwCustomProperty>& Items() const { return items_; }
    bool Empty() const { return items_.empty(); }
    std::vector<std::string> Names() const;
    // The property of that name (without regard to case); empty when there is none.
    SwCustomProperty* Find(const std::string& name);
    const SwCustomProperty* Find(const std::string& name) const;
    // Appends the property; False for an empty name or one another property has.
    bool Add(SwCustomProperty property);
    // False when there is no property of that name.
    bool Delete(const std::string& name);

private:
    std::vector<SwCustomProperty> items_;
};

}  // namespace sim
