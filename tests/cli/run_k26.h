#pragma once

// Runs k26 in-process with its output caught, for the command-line tests.

#include "cli/command_line.h"

#include <QStringList>
#include <QTextStream>

namespace k26::test {

struct Run
{
    int code = -1;
    QString out;
    QString err;
};

inline Run runK26(const QStringList &args)
{
    Run r;
    QTextStream out(&r.out);
    QTextStream err(&r.err);
    cli::Io io{out, err};
    cli::CommandLine cl;
    cli::addBuiltinCommands(cl);
    r.code = cl.run(QStringList{QStringLiteral("k26")} + args, io);
    out.flush();
    err.flush();
    return r;
}

} // namespace k26::test
