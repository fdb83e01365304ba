#pragma once
// The sample board of the examples folder, read and in focus.
#include <filesystem>
#include <memory>

#include "BoardDataTestSupport.h"
#include "platform/host/sim/SimPcbFile.h"

namespace testsupport {

struct SampleBoardTest : BoardDataTest {
    std::shared_ptr<sim::SimBoard> board = sim::ReadBoardFile(std::filesystem::path(VANTREL_TEST_DATA) / ".." / ".." /
                                                               "examples" / "Demo" / "Demo.PcbDoc");
    SampleBoardTest() { client->PcbServer()->SetCurrentBoard(board); }
};

}  // namespace testsupport
