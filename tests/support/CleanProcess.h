#pragma once
#include <gtest/gtest.h>

namespace dctest {

// Puts the process back to a fresh one before every test (the engine's state,
// and the game's where the binary has it), so no test sees what another left
// behind, whatever order the tests run in.
class CleanProcess : public ::testing::EmptyTestEventListener {
public:
    explicit CleanProcess(void (*resetGame)() = nullptr) : resetGame_(resetGame) {}
    void OnTestStart(const ::testing::TestInfo&) override;

private:
    void (*resetGame_)();
};

// The body of every test binary's main.
int runAllTests(int argc, char** argv, void (*resetGame)());

}  // namespace dctest
