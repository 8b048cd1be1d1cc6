/*
 * Reads the argument list into a CommandLine in one pass, with ParseUnsigned checking the numbers.
 * The first problem fills `error` and ends the loop, so callers should look at `error` before
 * relying on the other fields, which may be partly filled. An option given twice keeps its last
 * value.
 */
#include "app/CommandLine.h"

#include <charconv>

namespace
{

// Succeeds only if the whole text is a decimal number no larger than max. Empty text, a sign, a
// leading space and a tail as in "12x" are refused. `out` may hold a number even on failure: "12x"
// leaves 12 there, so the result has to be tested.
bool ParseUnsigned(const std::string& text, std::uint64_t max, std::uint64_t& out)
{
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out <= max;
}

} // namespace

CommandLine CommandLine::Parse(const std::vector<std::string>& args)
{
    CommandLine line;
    for (std::size_t i = 0; i < args.size() && line.error.empty(); ++i)
    {
        const std::string& arg = args[i];
        // Takes the next argument and moves the loop's index past it, so it is not read again as
        // an option. At the end of the list it sets `error` and returns an empty string, which is
        // why the branches that check their value test `error` first and keep this message.
        const auto value = [&]() -> std::string
        {
            if (i + 1 >= args.size())
            {
                line.error = arg + " needs a value";
                return {};
            }
            return args[++i];
        };
        if (arg == "--headless")
            line.headless = true;
        else if (arg == "--fail-on-error")
            line.failOnError = true;
        else if (arg == "--fullscreen")
            line.fullscreen = true;
        else if (arg == "--help" || arg == "-h")
            line.help = true;
        else if (arg == "--frames")
        {
            std::uint64_t n = 0;
            const std::string text = value();
            // The limit, 1073741824, fits an int, so the cast below cannot overflow. "-1" is
            // refused, so running until quit is asked for by leaving the option out.
            if (line.error.empty() && !ParseUnsigned(text, 1u << 30, n))
                line.error = "--frames takes a whole number, not '" + text + "'";
            line.frames = static_cast<int>(n);
        }
        else if (arg == "--seed")
        {
            std::uint64_t n = 0;
            const std::string text = value();
            if (line.error.empty() && !ParseUnsigned(text, 0xffffffffu, n))
                line.error = "--seed takes a whole number below 2^32, not '" + text + "'";
            // The field is optional so that --seed 0 can be told from no seed at all.
            line.seed = static_cast<std::uint32_t>(n);
        }
        else if (arg == "--lang")
        {
            // The match is exact and in lower case: "EN" is an error.
            line.language = value();
            if (line.error.empty() && line.language != "ja" && line.language != "en" && line.language != "zh")
                line.error = "--lang takes ja, en or zh, not '" + line.language + "'";
        }
        else if (arg == "--data-dir")
            line.dataDir = value();
        else if (arg == "--log")
            line.logFile = value();
        else if (arg == "--scene")
            line.scene = value();
        else if (arg == "--screenshot")
            line.screenshot = value();
        else if (arg == "--script")
            line.script = value();
        else if (arg == "--monkey")
        {
            std::uint64_t n = 0;
            const std::string text = value();
            // Zero is refused because monkeyFrames 0 is how AppRunner::Start knows that no monkey
            // was asked for.
            if (line.error.empty() && (!ParseUnsigned(text, 1u << 20, n) || n == 0))
                line.error = "--monkey takes a whole number of frames above 0, not '" + text + "'";
            line.monkeyFrames = static_cast<int>(n);
        }
        else if (arg == "--assets")
            line.assets = value();
        else
            line.error = "unknown option '" + arg + "'";
    }
    return line;
}

// The adjacent literals join into one static string, so the caller frees nothing. Parse does not
// use this text, so a new option has to be added in both places.
const char* CommandLine::Usage()
{
    return "usage: zimbrel [options]\n"
           "  --headless          run without a window, at a fixed frame time\n"
           "  --frames N          run N frames, then exit\n"
           "  --fail-on-error     exit with status 1 when an error was logged\n"
           "  --seed N            seed the shared random source\n"
           "  --data-dir DIR      keep the settings and stickers in DIR\n"
           "  --lang ja|en|zh     use this language instead of the device's\n"
           "  --log FILE          append every log line to FILE\n"
           "  --scene NAME        start in this scene of the build list\n"
           "  --screenshot FILE   write the last frame to FILE (PNG)\n"
           "  --script FILE       play a script of touches, waits and checks\n"
           "  --assets DIR        look for assets in DIR before the built-in ones\n"
           "  --fullscreen        open the window full screen\n"
           "  --monkey N          visit every scene of the build list (with --scene, that one), N\n"
           "                      frames of seeded random taps, drags and tilts in each, then exit\n"
           "  --help              show this text\n";
}
