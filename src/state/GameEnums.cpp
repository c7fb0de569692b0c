/*
 * Pairs the name of each enumerator in GameEnums.h with its number, so that reflection can turn
 * one into the other. The tables are written by hand beside the declarations, so a value added,
 * renamed or renumbered in the header has to be changed here too.
 */
#include "state/GameEnums.h"

#include "platform/core/Reflection.h"

// Scene files name enum values, never their numbers.
ENG_ENUM(eGAME_STATE, {"None", 0}, {"Instruction", 1}, {"Mission", 2}, {"Help", 3}, {"GamePlay", 4},
         {"LevelFailed", 5}, {"LevelComplete", 6}, {"Pause", 7}, {"BuyHEalth", 8}, {"SkipLevel", 9}, {"Rate", 10},
         {"Share", 11}, {"DiedAnimation", 12}, {"ExtraTime", 13}, {"Store", 14}, {"ExitLevel", 15},
         {"Tutorial", 16});
ENG_ENUM(eLEVEL_TYPE, {"None", 0}, {"Parking", 1}, {"Score", 2}, {"Time_Based", 3}, {"Target_Based", 4},
         {"Tailing", 5}, {"CheckPoint", 6});
// FreeHand is 4 here and 0 in eCAMERA_MODE, so a number from one cannot be carried over to the
// other.
ENG_ENUM(eCAMARA_TYPE, {"None", 0}, {"ThirdPerson", 1}, {"Cockpit", 2}, {"TopViewCamera", 3}, {"FreeHand", 4},
         {"Parking", 5}, {"Reverse", 6});
ENG_ENUM(eMENU_STATE, {"None", 0}, {"Menu", 1}, {"Settings", 2}, {"Store", 3}, {"Shop", 4}, {"LevelSelection", 5},
         {"CarSelection", 6}, {"UnblockCar", 7}, {"ExitGame", 8}, {"DailyBonus", 9}, {"CarDetails", 10});
ENG_ENUM(eSCENE_STATE, {"None", 0}, {"Menu", 1}, {"CarSelection", 2}, {"GamePlay", 3}, {"Loading", 4});
ENG_ENUM(ePLAYER_STATE, {"None", 0}, {"Driving", 1}, {"Gethit", 2}, {"Crashed", 3});
ENG_ENUM(eCONTROL_TYPE, {"SteeringWheel", 0}, {"TouchButton", 1});
ENG_ENUM(eCAR_MODELS, {"Car01", 0}, {"Car02", 1}, {"Car03", 2}, {"Car04", 3}, {"Car05", 4});
// None is 3 here, while in the other tables that have it None is 0.
ENG_ENUM(eTYPES_OF_TARGETS, {"ParkingSlot", 0}, {"CheckPoints", 1}, {"Characters", 2}, {"None", 3});
ENG_ENUM(eCAMERA_MODE, {"FreeHand", 0}, {"Static", 1});
ENG_ENUM(ePassengerState, {"None", 0}, {"Pickup", 1}, {"Drop", 2}, {"Oncar", 3});
ENG_ENUM(Signals, {"None", 0}, {"Red", 1}, {"Yellow", 2}, {"Green", 3});
