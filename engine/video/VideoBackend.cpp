/*
 * Gives video events and errors fixed names, which callers can put in log lines, and decides by
 * its form alone whether an address may go to a player.
 */
#include "engine/video/VideoBackend.h"

#include <algorithm>
#include <cctype>

namespace engine
{

const char* VideoEventName(VideoEvent event)
{
    switch (event)
    {
    case VideoEvent::ReadyToPlay:
        return "ReadyToPlay";
    case VideoEvent::Started:
        return "Started";
    case VideoEvent::FirstFrameReady:
        return "FirstFrameReady";
    case VideoEvent::Paused:
        return "Paused";
    case VideoEvent::FinishedPlaying:
        return "FinishedPlaying";
    case VideoEvent::Stalled:
        return "Stalled";
    case VideoEvent::Unstalled:
        return "Unstalled";
    case VideoEvent::Closing:
        return "Closing";
    case VideoEvent::Error:
        return "Error";
    }
    // Reached only by a value outside the enum's list; without a default case, compilers can warn
    // when a new event has no name here.
    return "Unknown";
}

const char* VideoErrorName(VideoError error)
{
    switch (error)
    {
    case VideoError::None:
        return "None";
    case VideoError::UrlRefused:
        return "UrlRefused";
    case VideoError::LoadFailed:
        return "LoadFailed";
    case VideoError::DecodeFailed:
        return "DecodeFailed";
    case VideoError::PlayerFailed:
        return "PlayerFailed";
    case VideoError::TimedOut:
        return "TimedOut";
    }
    return "Unknown";
}

bool VideoBackend::IsPlayableUrl(std::string_view url)
{
    // Control characters are refused. The cast keeps bytes of 128 and above, as in UTF-8 names,
    // from turning negative and being refused too.
    if (url.empty() || std::any_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) < ' '; }))
        return false;
    if (url.front() == '/')
        return true;
    const auto lower = [](std::string_view text)
    {
        std::string out(text);
        std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
        return out;
    };
    for (const std::string_view scheme : {"http://", "https://", "file://"})
        if (url.size() > scheme.size() && lower(url.substr(0, scheme.size())) == scheme)
            return true;
    return false;
}

} // namespace engine
