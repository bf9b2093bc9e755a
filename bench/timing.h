#pragma once

// Timing for the benchmarks: wall-clock and processor time side by side. The machine may be
// shared with builds, so the processor time shows what the wall time would be on an idle one.

#include <QElapsedTimer>

#include <algorithm>
#include <ctime>

namespace k26::bench {

inline double cpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

inline double seconds(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e9;
}

struct Timing
{
    double wall = 1e9;
    double cpu = 1e9;
    // Keeps the best of each over several rounds.
    void keep(double w, double c)
    {
        wall = std::min(wall, w);
        cpu = std::min(cpu, c);
    }
};

// Best wall time of `rounds` rounds of `reps` calls, per call, with the processor time of that
// round.
template <class F> Timing bestOf(int rounds, int reps, F work)
{
    Timing best;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer t;
        t.start();
        const double c0 = cpuSeconds();
        for (int i = 0; i < reps; ++i)
            work();
        const double wall = seconds(t) / reps;
        if (wall < best.wall)
            best = {wall, (cpuSeconds() - c0) / reps};
    }
    return best;
}

} // namespace k26::bench
