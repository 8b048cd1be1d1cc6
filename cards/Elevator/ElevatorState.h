#pragma once

#include <string>

// Where the car is going, where it is and what it is doing, made anew for every broadcast.
struct ElevatorState
{
    static constexpr int FLOOR_HELL = 0;
    static constexpr int FLOOR_ONE = 1;
    static constexpr int FLOOR_TWO = 2;
    static constexpr int FLOOR_THREE = 3;
    static constexpr int FLOOR_FOUR = 4;
    static constexpr int FLOOR_FIVE = 5;
    static constexpr int FLOOR_HEAVEN = 6;
    static constexpr const char* ELEVATOR_START = "start";
    static constexpr const char* ELEVATOR_OPENING = "openinig";
    static constexpr const char* ELEVATOR_OPENED = "opened";
    static constexpr const char* ELEVATOR_CLOSING = "closing";
    static constexpr const char* ELEVATOR_MOVING = "moving";
    static constexpr const char* ELEVATOR_MOVEFAST = "moveFast";

    int tgtFloor = FLOOR_ONE;
    int currentFloor = FLOOR_ONE;
    std::string moveState = ELEVATOR_OPENED;

    ElevatorState() = default;
    ElevatorState(int target, int current, std::string state)
        : tgtFloor(target), currentFloor(current), moveState(std::move(state))
    {
    }

    static bool IsHeavenOrHell(int floor) { return floor == FLOOR_HELL || floor == FLOOR_HEAVEN; }
    // The move state changed between two records.
    static bool Changed(const ElevatorState& prev, const ElevatorState& next)
    {
        return prev.moveState != next.moveState;
    }
    // The move state became `state` with this change.
    static bool Became(const ElevatorState& prev, const ElevatorState& next, const char* state)
    {
        return prev.moveState != state && next.moveState == state;
    }
};
