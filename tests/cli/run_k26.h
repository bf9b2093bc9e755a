#pragma once

// Runs k26 in-process with its output caught, for the command-line tests.

#include "cli/command_line.h"

#include <QDir>
#include <QStringList>
#include <QTextStream>

namespace k26::test {

struct Run
{
    int code = -1;
    QString out;
    QString err;
};

// A settings file that is never written: the commands run as on a machine without one, whatever
// the user's own settings file holds.
inline QString noSettings()
{
    return QDir::temp().filePath(QStringLiteral("k26-test-no-settings/HVNK26.ini"));
}

inline Run runK26(const QStringList &args, const QString &settingsPath = noSettings())
{
    Run r;
    QTextStream out(&r.out);
    QTextStream err(&r.err);
    cli::Io io{out, err};
    cli::CommandLine cl;
    cli::addBuiltinCommands(cl, settingsPath);
    r.code = cl.run(QStringList{QStringLiteral("k26")} + args, io);
    out.flush();
    err.flush();
    return r;
}

} // namespace k26::test
