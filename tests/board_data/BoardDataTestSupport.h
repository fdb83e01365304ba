#pragma once
// A simulated host with a board in focus, a recording dialog responder and a message queue of the
// test's own, for tests of the board data engine.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/host/Client.h"
#include "platform/host/sim/SimClient.h"
#include "platform/host/sim/SimPcbServer.h"
#include "platform/vcl/MessagePump.h"
#include "platform/vcl/sim/PostedMessages.h"
#include "platform/vcl/sim/RecordingResponder.h"
#include "rtl/StringList.h"
#include "support/PcbBoardFixture.h"

namespace testsupport {

// The lines of a report list.
inline std::vector<std::string> linesOf(const rtl::TStringList& list) { return {list.begin(), list.end()}; }

class BoardDataTest : public ::testing::Test {
protected:
    BoardDataTest() { client->PcbServer()->SetCurrentBoard(pcb.board); }

    sim::SimSystemOptions& options()
    {
        return dynamic_cast<sim::SimSystemOptions&>(*client->PcbServer()->SystemOptions());
    }
    sim::SimMessagesManager& panel() { return client->Workspace()->Messages(); }
    void focusNoBoard() { client->PcbServer()->SetCurrentBoard(nullptr); }

    std::shared_ptr<sim::SimClient> client = std::make_shared<sim::SimClient>();
    ScopedHostClient clientScope{client};
    std::shared_ptr<sim::RecordingResponder> responder = std::make_shared<sim::RecordingResponder>();
    ScopedDialogResponder responderScope{responder};
    std::shared_ptr<sim::PostedMessages> messages = std::make_shared<sim::PostedMessages>();
    ScopedMessagePump pumpScope{messages};
    PcbBoardFixture pcb{"C:\\Boards\\Main.PcbDoc"};
};

}  // namespace testsupport
