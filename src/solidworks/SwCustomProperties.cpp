/*
 * Reads, adds and deletes the custom properties of one configuration. A caller first gets the
 * manager for that configuration and then passes it to the other functions, which keep no state
 * and ask the manager anew on each call. A null manager can be passed straight on, as each of them
 * answers false to it.
 */
#include "solidworks/SwCustomProperties.h"

#include <vector>

#include "rtl/Strings.h"

std::shared_ptr<ICustomPropertyManager> GetConfigCustomPropertyManager(const std::shared_ptr<IModelDoc2>& document,
                                                                       const std::string& configuration)
{
    if (!document)
        return nullptr;
    const auto extension = document->Extension();
    if (!extension)
        return nullptr;
    return extension->CustomPropertyManager(configuration.empty() ? kSwCustomPropertyDefaultConfiguration
                                                                  : configuration);
}

// True tells that a manager was there, even if it had no names to append.
bool GetCustomPropertyNames(const std::shared_ptr<ICustomPropertyManager>& manager, rtl::TStringList& names)
{
    if (!manager)
        return false;
    for (const std::string& name : manager->GetNames())
        names.Add(name);
    return true;
}

bool CustomPropertyExists(const std::shared_ptr<ICustomPropertyManager>& manager, const std::string& name)
{
    if (!manager)
        return false;
    for (const std::string& known : manager->GetNames()) {
        if (rtl::SameText(known, name))
            return true;
    }
    return false;
}

bool AddCustomProperty(const std::shared_ptr<ICustomPropertyManager>& manager, const std::string& name,
                       const std::string& value)
{
    // The null test must stand first, as it keeps Add2 from being called without a manager. Any
    // result code other than "added" counts as failure.
    return manager && manager->Add2(name, kSwCustomInfoText, value) == kSwCustomPropertyAdded;
}

bool DeleteCustomProperty(const std::shared_ptr<ICustomPropertyManager>& manager, const std::string& name)
{
    return manager && manager->Delete(name) == kSwCustomPropertyDone;
}

bool DeleteAllCustomProperties(const std::shared_ptr<ICustomPropertyManager>& manager)
{
    if (!manager)
        return false;
    // With no properties the loop is passed over and the answer is true. After a false answer, the
    // properties ahead of the failing one are already gone.
    for (const std::string& name : manager->GetNames()) {
        if (!DeleteCustomProperty(manager, name))
            return false;
    }
    return true;
}

bool CustomPropertiesToList(const std::shared_ptr<ICustomPropertyManager>& manager, rtl::TStringList& list)
{
    if (!manager)
        return false;
    std::vector<std::string> names;
    std::vector<int> types;
    std::vector<std::string> values;
    manager->GetAll(names, types, values);
    // The three arrays run in parallel, so the shortest sets the limit.
    for (std::size_t i = 0; i < names.size() && i < types.size() && i < values.size(); ++i) {
        if (types[i] == kSwCustomInfoText)
            list.Add(names[i] + "=" + values[i]);
    }
    // Looks at the whole list, including entries from before the call: a list that came in with
    // one line gives true even if no text property was found.
    return !list.Empty();
}
