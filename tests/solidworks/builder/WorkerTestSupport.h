#pragma once
// A board in focus, an in-memory settings store and a simulated SolidWorks machine of the test's own
// with no application running yet, for tests of the SolidWorks worker.
#include <algorithm>
#include <memory>
#include <string>

#include "board_data/RunPreparationTestSupport.h"
#include "platform/sldworks/sim/SimSldWorks.h"
#include "platform/sldworks/sim/SimSldWorksServer.h"
#include "solidworks/builder/ToSw.h"
#include "solidworks/builder/WorkerSettings.h"

namespace testsupport {

inline bool holds(const rtl::TStringList& list, const std::string& line)
{
    return std::find(list.begin(), list.end(), line) != list.end();
}

class WorkerTest : public RunPreparationTest {
protected:
    // A worker with its settings assigned as a command assigns them.
    std::unique_ptr<TToSw> worker()
    {
        auto w = std::make_unique<TToSw>();
        ReadWorkerSettings(*w, &store);
        return w;
    }
    // A worker connected to the simulated SolidWorks.
    std::unique_ptr<TToSw> connected()
    {
        auto w = worker();
        EXPECT_TRUE(w->ConnectToSolidWorks());
        return w;
    }
    sim::SwFaults& swFaults(sim::SimSldWorks& app) { return app.Runtime().Faults(); }

    std::shared_ptr<sim::SimSldWorksServer> server = std::make_shared<sim::SimSldWorksServer>();
    ScopedSldWorksServer serverScope{server};
};

}  // namespace testsupport
