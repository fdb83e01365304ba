#pragma once
// A simulated host client installed for one test, with a current board.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/host/Client.h"
#include "platform/host/sim/SimClient.h"

namespace testsupport {

class HostClientTest : public ::testing::Test {
protected:
    // The board in focus, shown in the given unit, with its origin.
    std::shared_ptr<sim::SimBoard> focusBoard(TUnit unit, TCoord xOrigin = 0, TCoord yOrigin = 0)
    {
        auto board = std::make_shared<sim::SimBoard>("C:\\Work\\Main.PcbDoc", unit);
        board->SetOrigin(xOrigin, yOrigin);
        client->PcbServer()->SetCurrentBoard(board);
        return board;
    }
    sim::SimMessagesManager& panel() { return client->Workspace()->Messages(); }
    // The same panel through the host's interface, with its default arguments.
    IDXPMessagesManager& panelApi() { return panel(); }

    std::shared_ptr<sim::SimClient> client = std::make_shared<sim::SimClient>();
    ScopedHostClient clientScope{client};
};

}  // namespace testsupport
