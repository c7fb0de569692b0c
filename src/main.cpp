#include "platform/runtime/GameRunner.h"

int main(int argc, char** argv) {
    eng::GameRunner runner;
    return runner.run(argc, argv);
}
