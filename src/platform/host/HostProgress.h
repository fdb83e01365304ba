#pragma once
// A run of the host's progress bar over a loop: begun with its caption and number of items, one step
// per item, and ended when it goes out of scope, also when the loop stops early or raises. Without a
// host client nothing is shown.
#include <climits>
#include <cstddef>
#include <memory>
#include <string>

#include "platform/host/Client.h"

class HostProgressRun {
public:
    HostProgressRun(const std::string& caption, std::size_t total) : client_(HostClient())
    {
        if (client_)
            client_->HostProgressBegin(caption, total > INT_MAX ? INT_MAX : static_cast<int>(total));
    }
    ~HostProgressRun()
    {
        if (client_)
            client_->HostProgressEnd();
    }
    HostProgressRun(const HostProgressRun&) = delete;
    HostProgressRun& operator=(const HostProgressRun&) = delete;

    void Step()
    {
        if (client_)
            client_->HostProgressStep();
    }

private:
    std::shared_ptr<IClient> client_;
};
