// "k26 report": the project as a PDF to hand over, with what every key does in words.

#include "cli/command_options.h"

#include "components/project_report.h"
#include "device/project_check.h"
#include "model/file_checks.h"

#include <QCryptographicHash>
#include <QFile>

namespace k26::cli {

namespace {

// Runs "k26 report". readWritingArgs reads the project and the output options, then the project
// file is opened once more as raw bytes to take its SHA-256. The hash, reportDate(), the warnings
// from checkWarnings and the texts from the arguments fill a ReportSource. projectReportPdf turns
// p and that source into the bytes that replaceFile writes to in.out. addReportCommands registers
// this command together with "map".
int report(const QStringList &args, Io &io, const QString &settingsPath)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Writes a PDF report of a project: a cover (name, file, SHA-256, date, counts), every "
        "page drawn twice its size with a numbered marker on each key and what each key does, "
        "the map of page links, the zones and scenes in use with their channel levels, the "
        "album, and the findings of \"k26 check\". The date is SOURCE_DATE_EPOCH when it is "
        "set, so the same project gives the same report."));
    parser.addPositionalArgument(QStringLiteral("file"),
                                 QStringLiteral("The project file (.hvp)."));
    Project p;
    WritingArgs in;
    if (auto stop = readWritingArgs(parser, args, io, settingsPath, p, in))
        return *stop;
    // The hash is taken from the file on disk, not from p, so it names the stored bytes.
    QFile bytes(in.file);
    QCryptographicHash sha(QCryptographicHash::Sha256);
    // Either a failed open or a read error during hashing ends as Failure before any PDF is built.
    if (!bytes.open(QIODevice::ReadOnly) || !sha.addData(&bytes)) {
        io.err << in.file << ": cannot be read again for its SHA-256\n";
        return Failure;
    }
    ReportSource source;
    source.file = in.file;
    // toHex gives lowercase hex: 64 characters for the 32-byte digest.
    source.sha256 = QString::fromLatin1(sha.result().toHex());
    source.date = reportDate();
    // checkWarnings is given the file name and code page, not p.
    source.findings = checkWarnings(in.file, in.codePage);
    source.texts = in.texts;
    QString why;
    if (!replaceFile(in.out, projectReportPdf(p, source), &why)) {
        io.err << why << '\n';
        return Failure;
    }
    return Success;
}

} // namespace

// Declared here without a header. This matches the definition in k26::cli outside any anonymous
// namespace, so "map" can be registered below.
int map(const QStringList &args, Io &io, const QString &settingsPath);

void addReportCommands(CommandLine &cl, const QString &settingsPath)
{
    cl.add(
        QStringLiteral("report"), QStringLiteral("Write a PDF report of a project to hand over"),
        [settingsPath](const QStringList &args, Io &io) { return report(args, io, settingsPath); });
    cl.add(QStringLiteral("map"), QStringLiteral("Draw the map of a project's page links as a PNG"),
           [settingsPath](const QStringList &args, Io &io) { return map(args, io, settingsPath); });
}

} // namespace k26::cli
