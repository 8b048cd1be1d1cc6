#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the command line asks of a run. Parse fills `error` for anything it does not understand.
struct CommandLine
{
    bool headless = false;
    int frames = -1; // run this many frames and exit; -1 until quit
    bool failOnError = false;
    std::optional<std::uint32_t> seed;
    std::string dataDir;
    std::string language;
    std::string logFile;
    std::string scene;
    std::string screenshot;
    std::string script;
    std::string assets; // a folder of assets searched before the built-in one
    bool fullscreen = false;
    int monkeyFrames = 0; // with --monkey: frames of random input in each scene of the build list, or in --scene
    bool help = false;
    std::string error;

    static CommandLine Parse(const std::vector<std::string>& args);
    static const char* Usage();
};
