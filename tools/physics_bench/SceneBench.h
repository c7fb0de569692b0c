#pragma once
// The reference town built from scene objects and components, stepped
// through the core world; returns microseconds per fixed step.
#include <cstddef>

double sceneComponentsBench(int steps, std::size_t& triggerMessages);
