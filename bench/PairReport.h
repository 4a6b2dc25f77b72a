#pragma once
// Side-by-side benchmarks: each figure of ours beside the bare library doing the
// same work, measured in the same run, and reported as a ratio. On a shared,
// noisy machine an absolute time says little; the ratio of two figures taken
// together says what our layer costs.
//
//   void oursFrame(benchmark::State& s) { ... }
//   void bareFrame(benchmark::State& s) { ... }
//   BENCHMARK(oursFrame)->Name("Draw/Plain/ours");
//   BENCHMARK(bareFrame)->Name("Draw/Plain/bare");
//   DC_PAIR_BENCHMARK_MAIN();
//
// A pair is two benchmarks whose names differ only in the last part, "ours" or
// "bare". Unless the command line says otherwise, each runs 5 repetitions,
// interleaved at random with the others' so that a slow spell of the machine
// falls on both sides; the table at the end compares the medians. CPU time is
// compared, except for benchmarks that time themselves (UseManualTime) or ask for
// real time, such as those that wait for a child process.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

class PairReporter : public benchmark::ConsoleReporter {
public:
    explicit PairReporter(OutputOptions o) : ConsoleReporter(o) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            const bool wall = !r.run_name.time_type.empty();
            const double t = wall ? r.GetAdjustedRealTime() : r.GetAdjustedCPUTime();
            Figure& f = figures_[key(r)];
            f.unit = benchmark::GetTimeUnitString(r.time_unit);
            f.wall = wall;
            if (r.run_type == Run::RT_Iteration) {
                f.samples.push_back(t);
            } else if (r.aggregate_name == "median") {
                f.reportedMedian = t;
                f.reportedRuns = static_cast<std::size_t>(r.iterations);  // an aggregate counts its runs there
            }
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::vector<std::string> lines;
        for (const auto& [name, ours] : figures_) {
            const std::string stem = pairStem(name, "/ours");
            if (stem.empty()) continue;
            auto bare = figures_.find(stem + "/bare" + name.substr(stem.size() + 5));
            if (bare == figures_.end()) continue;
            const double o = ours.median(), b = bare->second.median();
            if (o <= 0 || b <= 0) continue;
            char line[256];
            std::snprintf(line, sizeof line, "%-44s %12.3f %12.3f %-3s %8.2fx  (%s, %zu runs)",
                          (stem + name.substr(stem.size() + 5)).c_str(), o, b, ours.unit, o / b,
                          ours.wall ? "real" : "cpu", ours.count());
            lines.push_back(line);
        }
        if (lines.empty()) return;
        std::printf("\n%-44s %12s %12s %-3s %9s\n", "pair (medians)", "ours", "bare", "", "ours/bare");
        for (const auto& l : lines) std::printf("%s\n", l.c_str());
        std::fflush(stdout);
    }

private:
    struct Figure {
        std::vector<double> samples;
        // When the console shows aggregates only, the median is all it is told.
        double reportedMedian = 0;
        std::size_t reportedRuns = 1;
        const char* unit = "";
        bool wall = false;
        std::size_t count() const { return samples.empty() ? reportedRuns : samples.size(); }
        double median() const {
            if (samples.empty()) return reportedMedian;
            std::vector<double> s = samples;
            std::sort(s.begin(), s.end());
            const std::size_t n = s.size();
            return n % 2 ? s[n / 2] : (s[n / 2 - 1] + s[n / 2]) / 2;
        }
    };

    // The name without the marks of how it was run (repetitions, iterations,
    // time kind) and of aggregates, so every run of one benchmark lands on one
    // figure and both sides of a pair match.
    static std::string key(const Run& r) {
        benchmark::BenchmarkName n = r.run_name;
        n.repetitions.clear();
        n.iterations.clear();
        n.min_time.clear();
        n.min_warmup_time.clear();
        n.time_type.clear();
        return n.str();
    }

    // "Draw/Plain" for "Draw/Plain/ours" (and "Draw/Plain/ours/200"); empty when
    // the name has no such part.
    static std::string pairStem(const std::string& name, const std::string& side) {
        std::size_t at = name.find(side);
        while (at != std::string::npos) {
            const std::size_t end = at + side.size();
            if (end == name.size() || name[end] == '/') return name.substr(0, at);
            at = name.find(side, at + 1);
        }
        return {};
    }

    std::map<std::string, Figure> figures_;
};

// Whether the console output is coloured: as --benchmark_color says, else when
// it goes to a terminal (the reporter is ours, so the library does not decide).
inline bool colour(int argc, char** argv) {
    bool on = isatty(STDOUT_FILENO) != 0;
    const std::string flag = "--benchmark_color=";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind(flag, 0) != 0) continue;
        const std::string v = a.substr(flag.size());
        if (v == "true" || v == "yes" || v == "1") on = true;
        if (v == "false" || v == "no" || v == "0") on = false;
    }
    return on;
}

// Runs the registered benchmarks with the defaults above (flags given on the
// command line win) and prints the table of pairs at the end.
inline int runPairs(int argc, char** argv) {
    std::vector<char*> args;
    args.push_back(argv[0]);
    static char reps[] = "--benchmark_repetitions=5";
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.push_back(reps);
    args.push_back(interleave);
    for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
    int n = static_cast<int>(args.size());
    args.push_back(nullptr);
    const bool coloured = colour(n, args.data());  // before Initialize takes the flags out
    benchmark::Initialize(&n, args.data());
    if (benchmark::ReportUnrecognizedArguments(n, args.data())) return 1;
    PairReporter reporter(coloured ? benchmark::ConsoleReporter::OO_ColorTabular
                                   : benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench

#define DC_PAIR_BENCHMARK_MAIN() \
    int main(int argc, char** argv) { return bench::runPairs(argc, argv); }
