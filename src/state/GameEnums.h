/*
 * Declares the states, modes and kinds that the game's parts share. They are scoped enums, so a
 * value of one cannot be compared with another or with a plain integer unless it is cast. Each
 * enumerator has its number written out, so a new one does not shift those after it. GameEnums.cpp
 * registers the same names and numbers and must be kept in step.
 */
#pragma once
// Every enumeration of the game. Values are stored in scene files and compared
// across parts, so they are fixed, 32-bit, and keep their historical spellings.
#include <cstdint>

enum class eGAME_STATE : int32_t {
    None = 0,
    Instruction = 1,
    Mission = 2,
    Help = 3,
    GamePlay = 4,
    LevelFailed = 5,
    LevelComplete = 6,
    Pause = 7,
    BuyHEalth = 8,
    SkipLevel = 9,
    Rate = 10,
    Share = 11,
    DiedAnimation = 12,
    ExtraTime = 13,
    Store = 14,
    ExitLevel = 15,
    Tutorial = 16,
};

enum class eLEVEL_TYPE : int32_t { None = 0, Parking = 1, Score = 2, Time_Based = 3, Target_Based = 4, Tailing = 5, CheckPoint = 6 };

enum class eCAMARA_TYPE : int32_t { None = 0, ThirdPerson = 1, Cockpit = 2, TopViewCamera = 3, FreeHand = 4, Parking = 5, Reverse = 6 };

enum class eMENU_STATE : int32_t {
    None = 0,
    Menu = 1,
    Settings = 2,
    Store = 3,
    Shop = 4,
    LevelSelection = 5,
    CarSelection = 6,
    UnblockCar = 7,
    ExitGame = 8,
    DailyBonus = 9,
    CarDetails = 10,
};

enum class eSCENE_STATE : int32_t { None = 0, Menu = 1, CarSelection = 2, GamePlay = 3, Loading = 4 };

enum class ePLAYER_STATE : int32_t { None = 0, Driving = 1, Gethit = 2, Crashed = 3 };

enum class eCONTROL_TYPE : int32_t { SteeringWheel = 0, TouchButton = 1 };

// The numbers run one below the names: Car01 is 0 and Car05 is 4.
enum class eCAR_MODELS : int32_t { Car01 = 0, Car02 = 1, Car03 = 2, Car04 = 3, Car05 = 4 };

// A zero-initialised value means ParkingSlot, so "no target" has to be set explicitly.
enum class eTYPES_OF_TARGETS : int32_t { ParkingSlot = 0, CheckPoints = 1, Characters = 2, None = 3 };

enum class eCAMERA_MODE : int32_t { FreeHand = 0, Static = 1 };

enum class ePassengerState : int32_t { None = 0, Pickup = 1, Drop = 2, Oncar = 3 };

enum class Signals : int32_t { None = 0, Red = 1, Yellow = 2, Green = 3 };
