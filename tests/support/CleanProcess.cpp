#include "tests/support/CleanProcess.h"

#include "engine/app/Engine.h"
#include "engine/core/ProcessState.h"

namespace dctest {

void CleanProcess::OnTestStart(const ::testing::TestInfo& info) {
    // An engine left over would keep state the reset cannot reach.
    if (engine::Engine::exists())
        ADD_FAILURE() << "an engine outlived the test before " << info.name();
    if (resetGame_) resetGame_();
    engine::ResetProcessState();
}

int runAllTests(int argc, char** argv, void (*resetGame)()) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new CleanProcess(resetGame));
    return RUN_ALL_TESTS();
}

}  // namespace dctest
