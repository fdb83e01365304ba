/*
 * Holds the installation in memory and answers the client's queries about it by forwarding them to
 * the installation object. Product values are written and read through one key function, which is
 * what makes the names case-blind. Server records are wrapped when they are added and handed out
 * through the host's read interface, in the order they were added.
 */
#include "platform/host/sim/SimInstallation.h"

#include "platform/host/sim/SimClient.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"

namespace sim {

namespace {

class SimServerRecord : public IServerRecord {
public:
    explicit SimServerRecord(SimServerRecordData data) : data_(std::move(data)) {}
    std::string GetName() const override { return read(data_.Name); }
    std::string GetVersion() const override { return read(data_.Version); }
    std::string GetDate() const override { return read(data_.Date); }
    std::string GetCopyRight() const override { return read(data_.CopyRight); }

private:
    // The four getters pass through here, so a raising record fails on whichever is asked first,
    // the name included. The message takes data_.Name directly, because GetName would come back
    // here without end.
    const std::string& read(const std::string& value) const
    {
        if (data_.RaisesWhenRead)
            throw rtl::Exception("The installation record of " + data_.Name + " cannot be read");
        return value;
    }
    SimServerRecordData data_;
};

std::pair<std::string, std::string> key(const std::string& section, const std::string& name)
{
    return {rtl::UpperCase(section), rtl::UpperCase(name)};
}

}  // namespace

std::string SimProductInfo::GetValue(const std::string& section, const std::string& name) const
{
    // Uses find, as operator[] would add an entry for each unknown name. A missing value and one
    // stored as empty look the same to the caller.
    const auto found = values_.find(key(section, name));
    return found == values_.end() ? std::string() : found->second;
}

void SimProductInfo::SetValue(const std::string& section, const std::string& name, const std::string& value)
{
    values_[key(section, name)] = value;
}

SimInstallation::SimInstallation() : productInfo_(std::make_shared<SimProductInfo>())
{
    productInfo_->SetValue("DesignSpace", "HRIDVersion", kSimHostVersion);
}

void SimInstallation::AddServerRecord(SimServerRecordData record)
{
    records_.push_back(std::make_shared<SimServerRecord>(std::move(record)));
}

std::shared_ptr<IServerRecord> SimInstallation::ServerRecord(int index) const
{
    if (index < 0 || index >= ServerRecordCount())
        rtl::ThrowListIndexError(index);
    return records_[static_cast<size_t>(index)];
}

int SimClient::GetServerRecordCount() const { return installation_->ServerRecordCount(); }

std::shared_ptr<IServerRecord> SimClient::GetServerRecord(int index) const { return installation_->ServerRecord(index); }

// The caller shares the installation's object: a later SetValue shows through it, and it outlives
// RemoveProductInfo, which drops just the installation's own pointer.
std::shared_ptr<IProductInfo> SimClient::ProductInfo() const { return installation_->ProductInfo(); }

}  // namespace sim
