/*
 * Declares the data of an authored analytics entry: a selector, a screen record and an event
 * record with typed parameter lists. The selector decides which of the two records Awake sends;
 * the other one is left unused by it, though its public method can still send it.
 */
#pragma once

#include "engine/object/Behaviour.h"

#include <string>
#include <vector>

// Logs one authored screen view or event when its object is created.
class AnalyticsLogger : public engine::Behaviour
{
    ENGINE_TYPE(AnalyticsLogger, engine::Behaviour)
public:
    enum class LogType
    {
        // The default, so a newly added component logs nothing by itself until a type is chosen.
        None = 0,
        Screen = 1,
        Event = 2
    };
    friend ENGINE_ENUM_NAMES(LogType, {LogType::None, "None"}, {LogType::Screen, "Screen"}, {LogType::Event, "Event"});

    struct ScreenInfo
    {
        std::string screenName;
        static void DescribeRecord(engine::RecordBuilder<ScreenInfo>& record);
    };
    struct IntParam
    {
        std::string key;
        int value = 0;
        static void DescribeRecord(engine::RecordBuilder<IntParam>& record);
    };
    struct DoubleParam
    {
        std::string key;
        // Held as a float although the parameter is sent as a double; LogEvent widens it.
        float value = 0.0f;
        static void DescribeRecord(engine::RecordBuilder<DoubleParam>& record);
    };
    struct StringParam
    {
        std::string key;
        std::string value;
        static void DescribeRecord(engine::RecordBuilder<StringParam>& record);
    };
    struct EventInfo
    {
        std::string eventName;
        std::vector<IntParam> intParams;
        std::vector<DoubleParam> doubleParams;
        std::vector<StringParam> stringParams;
        static void DescribeRecord(engine::RecordBuilder<EventInfo>& record);
    };

    // Read by Awake alone; LogScreen and LogEvent ignore it when they are called directly.
    LogType createLogType = LogType::None;
    ScreenInfo screenInfo;
    EventInfo eventInfo;

    void LogScreen();
    // Parameters go out ints first, then doubles, then strings, each in authored order.
    void LogEvent();

protected:
    void Awake() override;
};
