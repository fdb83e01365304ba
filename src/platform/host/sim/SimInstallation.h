#pragma once
// The simulated host's installation: the product's information and the records of the installed
// servers, as the host reads them from its installation files. A record can be made to raise when it
// is read, so that callers' guards can be seen at work.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/host/ServerRecords.h"

namespace sim {

// The host version the simulated product reports (section "DesignSpace", value "HRIDVersion").
inline constexpr const char* kSimHostVersion = "17.1.9";

struct SimServerRecordData {
    std::string Name;
    std::string Version;
    std::string Date;  // as the installation file writes it
    std::string CopyRight;
    bool RaisesWhenRead = false;
};

class SimProductInfo : public IProductInfo {
public:
    // Section and value names are compared without regard to case.
    std::string GetValue(const std::string& section, const std::string& name) const override;
    void SetValue(const std::string& section, const std::string& name, const std::string& value);

private:
    std::map<std::pair<std::string, std::string>, std::string> values_;
};

class SimInstallation {
public:
    // The product information holds the simulated host's version; no server is installed.
    SimInstallation();

    void AddServerRecord(SimServerRecordData record);
    int ServerRecordCount() const { return static_cast<int>(records_.size()); }
    // rtl::EListError outside 0 .. count - 1.
    std::shared_ptr<IServerRecord> ServerRecord(int index) const;
    // Empty after RemoveProductInfo.
    std::shared_ptr<SimProductInfo> ProductInfo() const { return productInfo_; }
    void RemoveProductInfo() { productInfo_.reset(); }

private:
    std::vector<std::shared_ptr<IServerRecord>> records_;
    std::shared_ptr<SimProductInfo> productInfo_;
};

}  // namespace sim
