#pragma once
// The custom properties of one configuration of a document (or of the document itself), reached
// through the manager the document's extension hands out for it.
#include <string>
#include <vector>

#include "platform/sldworks/SwDispatch.h"

// Add answers these; Set and Delete answer kSwCustomPropertyDone, else kSwCustomPropertyMissing.
inline constexpr int kSwCustomPropertyAdded = 1;
inline constexpr int kSwCustomPropertyNotAdded = 0;
inline constexpr int kSwCustomPropertyDone = 0;
inline constexpr int kSwCustomPropertyMissing = 1;

class ICustomPropertyManager : public virtual IDispatch {
public:
    virtual int Count() = 0;
    // The names in the order the properties were added.
    virtual std::vector<std::string> GetNames() = 0;
    // Every property as three parallel arrays: names, type codes (kSwCustomInfoText for text) and
    // values; the number of properties.
    virtual int GetAll(std::vector<std::string>& names, std::vector<int>& types, std::vector<std::string>& values) = 0;
    // Adds the property: kSwCustomPropertyAdded, or kSwCustomPropertyNotAdded for an empty name, a name
    // the configuration has (without regard to case) or a configuration that is gone.
    virtual int Add2(const std::string& name, int type, const std::string& value) = 0;
    // Changes the value of the property of that name (without regard to case).
    virtual int Set(const std::string& name, const std::string& value) = 0;
    virtual int Delete(const std::string& name) = 0;
};
