#pragma once
// Running a level straight from the command line (--level N --truck N), with the
// same choice the level selection and the showroom would have made.
#include "platform/app/CommandLine.h"

class LevelChoice {
public:
    // Empty on success, else why the choice was refused.
    static std::string apply(const eng::CommandLine& cli);
};
