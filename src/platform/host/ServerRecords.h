#pragma once
// What the host knows of its installation: the product's own information and the record of every
// installed server (the host's editors and the extensions), as read from their installation files.
#include <string>

// The installation record of one server.
class IServerRecord {
public:
    virtual ~IServerRecord() = default;
    virtual std::string GetName() const = 0;
    virtual std::string GetVersion() const = 0;
    // The date as the installation file writes it ("05-03-2017"); any text the file holds.
    virtual std::string GetDate() const = 0;
    virtual std::string GetCopyRight() const = 0;
};

// The host product's information, by section and value name; empty for one it does not hold.
class IProductInfo {
public:
    virtual ~IProductInfo() = default;
    virtual std::string GetValue(const std::string& section, const std::string& name) const = 0;
};
