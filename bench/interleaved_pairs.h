#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace morvane::bench {

// How much longer one piece of work takes than another, timed in turns, one call each, so that
// what else the machine does meanwhile (others' builds, its clock speed, the system's file cache)
// falls on both alike, which one-second blocks of each do not. The pairs take the two in turn,
// a b, b a, a b, ...: each call leaves the processor's caches to the next one (two reads of a
// file into a buffer the heap hands out again warm each other), so each of the two follows
// either as often. A run is many pairs; its ratio is a's total time over b's.
struct PairedRatios {
    int runs = 0;
    double min = 0;        // the lowest ratio of a run
    double median = 0;     // the median ratio of the runs
    double aMedian = 0;    // milliseconds per call of a, the median of the runs
    double bMedian = 0;    // milliseconds per call of b
    long pairsPerRun = 0;  // the fewest pairs a run had
};

template <class A, class B>
PairedRatios pairedRatios(A a, B b, int runs, std::chrono::milliseconds runTime) {
    using Clock = std::chrono::steady_clock;
    const auto timed = [](auto& work) {
        const auto start = Clock::now();
        work();
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };
    // One pair first, so that neither pays for the first touch of the file or the heap.
    a();
    b();
    std::vector<double> ratios, aTimes, bTimes;
    PairedRatios result;
    result.runs = runs;
    for (int run = 0; run < runs; ++run) {
        double aTotal = 0, bTotal = 0;
        long pairs = 0;
        const auto end = Clock::now() + runTime;
        while (pairs < 10 || pairs % 2 != 0 || Clock::now() < end) {
            if (pairs % 2 == 0) {
                aTotal += timed(a);
                bTotal += timed(b);
            } else {
                bTotal += timed(b);
                aTotal += timed(a);
            }
            ++pairs;
        }
        ratios.push_back(aTotal / bTotal);
        aTimes.push_back(aTotal / static_cast<double>(pairs));
        bTimes.push_back(bTotal / static_cast<double>(pairs));
        result.pairsPerRun = run == 0 ? pairs : std::min(result.pairsPerRun, pairs);
    }
    const auto median = [](std::vector<double> values) {
        std::sort(values.begin(), values.end());
        const size_t half = values.size() / 2;
        return values.size() % 2 ? values[half] : (values[half - 1] + values[half]) / 2;
    };
    result.min = *std::min_element(ratios.begin(), ratios.end());
    result.median = median(ratios);
    result.aMedian = median(aTimes);
    result.bMedian = median(bTimes);
    return result;
}

// The line `make bench` ends each build's part with: one settings read against one raw read of
// the same file, turn about, with the goal they are held to.
inline void printSettingsReadGoal(const char* build, const PairedRatios& r) {
    std::printf(
        "%s: settings reads vs raw reads of the same file, %d runs of interleaved pairs "
        "(>= %ld pairs each; %.3f ms vs %.3f ms a read): min %.2fx, median %.2fx "
        "(goal <= 1.25x)\n",
        build, r.runs, r.pairsPerRun, r.aMedian, r.bMedian, r.min, r.median);
}

}  // namespace morvane::bench
