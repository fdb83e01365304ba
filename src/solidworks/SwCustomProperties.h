#pragma once
// Custom properties of one configuration of a document (SwCustomPropertyUtils), reached through the
// custom-property manager of that configuration. Only text properties (kSwCustomInfoText) are added and
// read. A nil manager makes each operation do nothing and answer False; calls that raise pass to the
// caller.
#include <memory>
#include <string>

#include "platform/sldworks/SldWorks.h"
#include "rtl/StringList.h"

// The configuration asked for when none is named.
inline constexpr const char* kSwCustomPropertyDefaultConfiguration = "DEFAULT";

// The manager of the configuration (an empty name asks for "DEFAULT"); nil without a document or
// extension, or for a name that is no configuration.
std::shared_ptr<ICustomPropertyManager> GetConfigCustomPropertyManager(const std::shared_ptr<IModelDoc2>& document,
                                                                       const std::string& configuration);
// Appends every property's name in the manager's order.
bool GetCustomPropertyNames(const std::shared_ptr<ICustomPropertyManager>& manager, rtl::TStringList& names);
// Without regard to case.
bool CustomPropertyExists(const std::shared_ptr<ICustomPropertyManager>& manager, const std::string& name);
// A text property; True when the manager added it.
bool AddCustomProperty(const std::shared_ptr<ICustomPropertyManager>& manager, const std::string& name,
                       const std::string& value);
bool DeleteCustomProperty(const std::shared_ptr<ICustomPropertyManager>& manager, const std::string& name);
// Name by name in the manager's order; False at the first that is not deleted (the rest are left).
bool DeleteAllCustomProperties(const std::shared_ptr<ICustomPropertyManager>& manager);
// Appends "name=value" for every text property in the manager's order; True when the list is not empty
// afterwards.
bool CustomPropertiesToList(const std::shared_ptr<ICustomPropertyManager>& manager, rtl::TStringList& list);
