/*
 * Turns authored fields into one call on AnalyticsManager. The Describe functions bind the nested
 * records to their field names, Awake picks the screen or the event by createLogType, and
 * LogScreen and LogEvent hand the data over. Both are also registered as operations, so they can
 * be run again by name. Nothing is queued here: without a manager instance the call does nothing.
 */
#include "core/analytics/AnalyticsLogger.h"

#include "core/analytics/AnalyticsManager.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(AnalyticsLogger)

void AnalyticsLogger::ScreenInfo::DescribeRecord(engine::RecordBuilder<ScreenInfo>& record)
{
    record.Field("screenName", &ScreenInfo::screenName);
}

void AnalyticsLogger::IntParam::DescribeRecord(engine::RecordBuilder<IntParam>& record)
{
    record.Field("key", &IntParam::key).Field("value", &IntParam::value);
}

void AnalyticsLogger::DoubleParam::DescribeRecord(engine::RecordBuilder<DoubleParam>& record)
{
    record.Field("key", &DoubleParam::key).Field("value", &DoubleParam::value);
}

void AnalyticsLogger::StringParam::DescribeRecord(engine::RecordBuilder<StringParam>& record)
{
    record.Field("key", &StringParam::key).Field("value", &StringParam::value);
}

// The three lists are made of the records described above, so one event is a nested record whose
// parameters are kept apart by value type.
void AnalyticsLogger::EventInfo::DescribeRecord(engine::RecordBuilder<EventInfo>& record)
{
    record.Field("eventName", &EventInfo::eventName)
        .Field("intParams", &EventInfo::intParams)
        .Field("doubleParams", &EventInfo::doubleParams)
        .Field("stringParams", &EventInfo::stringParams);
}

void AnalyticsLogger::Describe(engine::TypeBuilder<AnalyticsLogger>& type)
{
    type.Field("createLogType", &AnalyticsLogger::createLogType)
        .Field("screenInfo", &AnalyticsLogger::screenInfo)
        .Field("eventInfo", &AnalyticsLogger::eventInfo)
        .Operation("LogScreen", &AnalyticsLogger::LogScreen)
        .Operation("LogEvent", &AnalyticsLogger::LogEvent);
}

// Runs once per object and does not try again. AnalyticsManager must already exist and have found
// its client available by then, or the entry is lost. LogType::None matches neither branch and
// sends nothing.
void AnalyticsLogger::Awake()
{
    if (createLogType == LogType::Event)
        LogEvent();
    else if (createLogType == LogType::Screen)
        LogScreen();
}

void AnalyticsLogger::LogScreen()
{
    if (AnalyticsManager* manager = AnalyticsManager::Instance())
        manager->LogScreen(screenInfo.screenName, false);
}

void AnalyticsLogger::LogEvent()
{
    AnalyticsManager* manager = AnalyticsManager::Instance();
    // Leaves before the parameter list is built, since nobody would take it.
    if (!manager)
        return;
    std::vector<AnalyticsManager::Parameter> parameters;
    for (const IntParam& p : eventInfo.intParams)
        parameters.push_back(AnalyticsManager::CreateEventParam(p.key, p.value));
    // The authored value is a float, so the client gets the widened float and not the decimal that
    // was typed: 0.1 goes out as about 0.100000001.
    for (const DoubleParam& p : eventInfo.doubleParams)
        parameters.push_back(AnalyticsManager::CreateEventParam(p.key, static_cast<double>(p.value)));
    for (const StringParam& p : eventInfo.stringParams)
        parameters.push_back(AnalyticsManager::CreateEventParam(p.key, p.value));
    manager->LogEvent(eventInfo.eventName, std::move(parameters));
}
