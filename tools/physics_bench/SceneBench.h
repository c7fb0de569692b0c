#pragma once
// The reference town built from scene objects and components, stepped
// through the core world; returns microseconds per frame of one fixed step.
#include <cstddef>
#include <vector>

#include "Town.h"

// PathMovers find their own way round their squares; scripted cars drive the
// bare run's squares exactly, with the same look-ahead sweep.
enum class Cars { PathMovers, Scripted };

double sceneComponentsBench(int steps, const std::vector<Building>& town, Cars cars, std::size_t& triggerMessages,
                            bool quiet = false);
