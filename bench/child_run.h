#pragma once

// One whole-process run of a program for the benches that time a command as a user waits for
// it: wall time, and the processor time the child took.

#include "timing.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>

#include <sys/resource.h>

namespace k26::bench {

inline double childrenCpu()
{
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// One run of `program args`, kept in `into` when it is the best so far; false when it failed.
inline bool runChild(const QString &program, const QStringList &args, Timing &into,
                     int timeoutMs = 120000)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const double c0 = childrenCpu();
    QElapsedTimer t;
    t.start();
    child.start(program, args);
    if (!child.waitForFinished(timeoutMs) || child.exitStatus() != QProcess::NormalExit ||
        child.exitCode() != 0)
        return false;
    into.keep(seconds(t), childrenCpu() - c0);
    return true;
}

} // namespace k26::bench
