/*
 * Direction choices for the fade and move effects, numbered explicitly.
 */
#pragma once
#include <cstdint>

enum class eFADE_MODE : int32_t { FadeIn = 0, fadeOut = 1 };
enum class eMOVE_MODE : int32_t { Up = 0, Down = 1, Left = 2, Right = 3 };
