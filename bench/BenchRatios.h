#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

// Runs the benchmarks chosen on the command line and, after the usual table, prints each comparison on its own
// line as `name: ours/anchor = R`. A benchmark stands for its median when repeated (so the figure is the same
// with or without --benchmark_report_aggregates_only) and for its one run otherwise. Times are CPU seconds a
// pass (a benchmark's own time where it keeps one), whatever unit each benchmark reports in.
namespace bench
{

struct Ratio
{
    std::string name;
    std::string ours;   // a benchmark's name with its arguments, as in the table: "OurDrawing/2000"
    std::string anchor; // the reference it is compared with
};

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
        {
            if (run.error_occurred)
                continue;
            std::string key = run.run_name.function_name;
            if (!run.run_name.args.empty())
                key += "/" + run.run_name.args;
            // A benchmark that times itself reports its own time as real time.
            const bool manual = run.run_name.time_type.find("manual") != std::string::npos;
            const double time = manual ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime();
            const double seconds = time / benchmark::GetTimeUnitMultiplier(run.time_unit);
            if (run.run_type == Run::RT_Aggregate)
            {
                if (run.aggregate_name == "median")
                    _medians[key] = seconds;
            }
            else
                _singles[key] = seconds;
        }
    }

    // Seconds a pass, or 0 when the benchmark did not run.
    double Seconds(const std::string& key) const
    {
        if (const auto m = _medians.find(key); m != _medians.end())
            return m->second;
        const auto s = _singles.find(key);
        return s == _singles.end() ? 0.0 : s->second;
    }

private:
    std::map<std::string, double> _medians;
    std::map<std::string, double> _singles;
};

inline void PrintRatios(const RatioReporter& reporter, const std::vector<Ratio>& ratios)
{
    for (const Ratio& r : ratios)
    {
        const double ours = reporter.Seconds(r.ours);
        const double anchor = reporter.Seconds(r.anchor);
        if (ours > 0.0 && anchor > 0.0)
            std::printf("%s: ours/anchor = %.2f\n", r.name.c_str(), ours / anchor);
        else
            std::printf("%s: ours/anchor = n/a (%s or %s did not run)\n", r.name.c_str(), r.ours.c_str(),
                        r.anchor.c_str());
    }
    std::fflush(stdout);
}

// The whole main() of a bench program; `more` may print further figures from the same run.
inline int RunWithRatios(int argc, char** argv, const std::vector<Ratio>& ratios,
                         const std::function<void(const RatioReporter&)>& more = {})
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintRatios(reporter, ratios);
    if (more)
        more(reporter);
    benchmark::Shutdown();
    return 0;
}

} // namespace bench
