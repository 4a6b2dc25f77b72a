// main() of the engine's test binaries.
#include "tests/support/CleanProcess.h"

int main(int argc, char** argv) { return dctest::runAllTests(argc, argv, nullptr); }
