// k26 against what is not a project file, saves onto what is not a file, a full disk and file
// names that are not valid UTF-8: the program as a user runs it, as a process.

#include "../model/file_helpers.h"
#include "../model/sample_project.h"

#include "model/mdu_save_data.h"

#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <optional>
#include <sys/resource.h>

using namespace k26;
using namespace k26::test;

namespace {

struct Result
{
    int code = -1;
    QString out;
    QString err;
    qint64 ms = 0;
};

// Runs a shell line with $0 set to k26, so that arguments can be any bytes.
Result shell(const QString &line)
{
    QProcess p;
    QElapsedTimer t;
    t.start();
    p.start(QStringLiteral("sh"), {QStringLiteral("-c"), line, QStringLiteral(K26_BINARY)});
    p.waitForFinished(60000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError()), t.elapsed()};
}

// Runs k26 with its files limited to `maxFileBytes` (0: no limit). A write past the limit
// fails with EFBIG like a write onto a full disk: a real short write, on any file system.
Result runK26(const QStringList &args, qint64 maxFileBytes = 0)
{
    QProcess p;
    if (maxFileBytes > 0)
        p.setChildProcessModifier([maxFileBytes] {
            const rlimit limit{rlim_t(maxFileBytes), rlim_t(maxFileBytes)};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            ::signal(SIGXFSZ, SIG_IGN); // the write fails instead of killing the program
        });
    QElapsedTimer t;
    t.start();
    p.start(QStringLiteral(K26_BINARY), args);
    p.waitForFinished(60000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError()), t.elapsed()};
}

// The arguments of a command that writes `out` from `in`.
QStringList writing(const QString &command, const QString &in, const QString &out)
{
    if (command == QLatin1String("convert"))
        return {command, in, out};
    return {command, in, QStringLiteral("--page"), QStringLiteral("0"), QStringLiteral("--out"),
            out};
}

} // namespace

class TstFileSafety : public QObject
{
    Q_OBJECT

private slots:
    // Each test its own folder: the rows make the same names.
    void init()
    {
        m_dir.emplace();
        QVERIFY(m_dir->isValid());
    }

    void checkRefuses_data();
    void checkRefuses();
    void saveRefusesTarget_data();
    void saveRefusesTarget();
    void convertOnAFullDisk();
    void outputOnAFullDisk_data();
    void outputOnAFullDisk();
    void inputNotAFile_data();
    void inputNotAFile();
    void nameNotUtf8();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    QString writeProject(bool noisy = true);
    std::optional<QTemporaryDir> m_dir;
};

// Rows: what is checked; a part of the message. Each ends with exit code 1 and the designer's
// refusal, without reading what is not a project file.
void TstFileSafety::checkRefuses_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("said");
    QTest::newRow("/dev/zero") << "/dev/zero"
                               << "/dev/zero is a device, not a project file.";
    QTest::newRow("fifo") << "fifo"
                          << "is a pipe (FIFO), not a project file.";
    QTest::newRow("folder") << "folder"
                            << "is a folder, not a project file.";
    QTest::newRow("2 GB sparse file") << "sparse"
                                      << "is 2147483648 bytes long";
    QTest::newRow("one line of 8 MB") << "line"
                                      << "line 1: This project file can't use in this edition! "
                                         "Line 1 is longer than any line of a project file";
}

void TstFileSafety::checkRefuses()
{
    QFETCH(QString, kind);
    QFETCH(QString, said);
    QString file = kind.startsWith(u'/') ? kind : path(kind);
    if (kind == QLatin1String("fifo")) {
        QVERIFY(makeFifo(file));
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(file));
    } else if (kind == QLatin1String("sparse")) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.resize(qint64(2) << 30));
    } else if (kind == QLatin1String("line")) {
        QVERIFY(putFile(file, QByteArray(8 << 20, 'x')));
    }
    const Result r = runK26({QStringLiteral("check"), file});
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains(said), qPrintable(r.err));
    QVERIFY2(r.err.size() < 300, qPrintable(r.err)); // the line is not echoed
    QVERIFY(r.out.isEmpty());
}

// A project as a file. A noisy background on page 0 makes its PNG large; without one, the PNG
// is small enough to be written in one go.
QString TstFileSafety::writeProject(bool noisy)
{
    Project p;
    ResetProject(p);
    const QString in = path(QStringLiteral("in.hvp"));
    if (!noisy)
        return writeProjectFile(p, in, QStringLiteral("windows-1252")).ok ? in : QString();
    QImage noise(320, 240, QImage::Format_RGB32);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, QRandomGenerator::global()->generate() | 0xFF000000);
    const QString picture = path(QStringLiteral("noise.bmp"));
    if (!noise.save(picture, "BMP"))
        return {};
    p.Pages(0).Picture = picture;
    return writeProjectFile(p, in, QStringLiteral("windows-1252")).ok ? in : QString();
}

// Rows: a command that writes a file x what stands where it would write, directly or at the
// end of a symbolic link. It is refused and left as it was.
void TstFileSafety::saveRefusesTarget_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("said");
    const QString fifo = QStringLiteral("it is a pipe (FIFO), which a save would destroy.");
    const QString folder = QStringLiteral("it is a folder, which a save would destroy.");
    const QString device = QStringLiteral("it is a device, which a save would destroy.");
    for (const char *command : {"convert", "render", "encode"}) {
        const auto row = [&](const char *kind, const QString &said) {
            QTest::addRow("%s onto %s", command, kind) << command << kind << said;
        };
        row("fifo", fifo);
        row("folder", folder);
        row("device", device);
        row("link to fifo", fifo);
        row("link to folder", folder);
        row("link to device", device);
    }
}

void TstFileSafety::saveRefusesTarget()
{
    QFETCH(QString, command);
    QFETCH(QString, kind);
    QFETCH(QString, said);
    const QString in = writeProject();
    QVERIFY(!in.isEmpty());
    const QString target = makeNotAFile(kind, path(QStringLiteral("out")));
    QVERIFY(!target.isEmpty());
    const QString out =
        kind.startsWith(QLatin1String("link")) ? path(QStringLiteral("out")) : target;
    const char kindBefore = kindAt(target);

    const Result r = runK26(writing(command, in, out));
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains(QStringLiteral("Cannot save to %1: %2").arg(out, said)),
             qPrintable(r.err));
    QCOMPARE(kindAt(target), kindBefore);
    if (out != target)
        QCOMPARE(kindAt(out), 'l');
    if (kind.endsWith(QLatin1String("folder")))
        QVERIFY(QDir(target).isEmpty());
}

// A small file system of its own, filled by the save: the system's reason is reported, the old
// file stays whole and nothing is left beside it. Needs an unprivileged mount namespace.
void TstFileSafety::convertOnAFullDisk()
{
    const QString in = path(QStringLiteral("big.hvp"));
    Project big;
    fillProject(big, SampleSize{40, 20, 10, 551, QString(), QString()});
    QVERIFY(writeProjectFile(big, in, QStringLiteral("windows-1252")).ok);
    QVERIFY(QFileInfo(in).size() > 1 << 20);
    const QString disk = path(QStringLiteral("disk"));
    QVERIFY(QDir().mkdir(disk));

    const Result r = shell(
        QStringLiteral("unshare -rm sh -c 'mount -t tmpfs -o size=512k tmpfs \"$1\" || "
                       "exit 77; printf old > \"$1/x.hvp\"; \"$0\" convert \"$2\" "
                       "\"$1/x.hvp\"; echo \"exit $?\"; cat \"$1/x.hvp\"; echo; ls -A \"$1\"' "
                       "\"$0\" '%1' '%2'")
            .arg(disk, in));
    if (r.code == 77 || r.err.contains(QStringLiteral("unshare")))
        QSKIP("no unprivileged mount namespace here");
    QVERIFY2(r.err.contains(QStringLiteral("No space left on device")), qPrintable(r.err));
    QCOMPARE(r.out, QStringLiteral("exit 1\nold\nx.hvp\n"));
}

// Rows: a command that writes a file. Its files are limited to 512 bytes, less than it writes:
// the system's reason is reported, the old file stays whole and nothing is left beside it. A
// small PNG goes out in one write, a large one in many.
void TstFileSafety::outputOnAFullDisk_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("noisy");
    QTest::newRow("render, small PNG") << "render" << false;
    QTest::newRow("render, large PNG") << "render" << true;
    QTest::newRow("encode") << "encode" << false;
    QTest::newRow("convert") << "convert" << false;
}

void TstFileSafety::outputOnAFullDisk()
{
    QFETCH(QString, command);
    QFETCH(bool, noisy);
    const QString in = writeProject(noisy);
    QVERIFY(!in.isEmpty());
    constexpr qint64 Limit = 512;
    const QString out = path(QStringLiteral("out"));
    QVERIFY(putFile(out, "old"));
    const QStringList before = QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden);

    const Result r = runK26(writing(command, in, out), Limit);
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains(QStringLiteral("Cannot save to %1: File too large").arg(out)),
             qPrintable(r.err));
    QCOMPARE(fileBytes(out), QByteArray("old"));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden), before);
    // Without the limit the same command succeeds: the limit was what stopped it.
    QCOMPARE(runK26(writing(command, in, out)).code, 0);
    QVERIFY(QFileInfo(out).size() > Limit);
}

// Rows: a command that reads a project x what stands at the project's path. It says what that
// is, not that there is no such file, and reads nothing.
void TstFileSafety::inputNotAFile_data()
{
    QTest::addColumn<QStringList>("args"); // "@" stands for the path
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("said");
    const QList<std::pair<const char *, QStringList>> commands = {
        {"render", {"render", "@", "--page", "0", "--out", "x.png"}},
        {"encode", {"encode", "@", "--page", "0", "--out", "x.bin"}},
        {"download", {"download", "@", "--lan", "127.0.0.2", "--port", "9"}},
        {"convert", {"convert", "@", "x.hvp"}},
    };
    for (const auto &[name, args] : commands) {
        QTest::addRow("%s from a folder", name) << args << "folder"
                                                << "is a folder, not a project file.";
        QTest::addRow("%s from a fifo", name) << args << "fifo"
                                              << "is a pipe (FIFO), not a project file.";
        QTest::addRow("%s from a device", name) << args << "device"
                                                << "is a device, not a project file.";
        QTest::addRow("%s from nothing", name) << args << "none"
                                               << "no such project file";
    }
}

void TstFileSafety::inputNotAFile()
{
    QFETCH(QStringList, args);
    QFETCH(QString, kind);
    QFETCH(QString, said);
    const QString in = kind == QLatin1String("none") ? path(kind) : makeNotAFile(kind, path(kind));
    QVERIFY(!in.isEmpty());
    for (QString &a : args)
        a = a == u'@' ? in : a.startsWith(QLatin1String("x.")) ? path(a) : a;

    const Result r = runK26(args);
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains(in + QStringLiteral(": ")), qPrintable(r.err));
    QVERIFY2(r.err.contains(said), qPrintable(r.err));
    if (kind != QLatin1String("none"))
        QVERIFY2(!r.err.contains(QStringLiteral("no such")), qPrintable(r.err));
    QVERIFY(!QFileInfo::exists(path(args.last())));
}

// Byte 0xFF is not UTF-8: such a name cannot be represented, and k26 says exactly that.
void TstFileSafety::nameNotUtf8()
{
    // Removed by the shell too: the temporary folder's cleanup cannot name it either.
    const Result r = shell(QStringLiteral("cd '%1' && name=\"$(printf 'a\\377.hvp')\" && "
                                          "touch \"$name\" && \"$0\" check \"$name\"; rc=$?; "
                                          "rm -f \"$name\"; exit $rc")
                               .arg(m_dir->path()));
    QCOMPARE(r.code, 2);
    QVERIFY2(r.err.contains(QStringLiteral("The name \"a\\xFF.hvp\" is not valid UTF-8.")),
             qPrintable(r.err));
    QVERIFY(r.err.contains(QStringLiteral("can be neither opened nor written")));
}

QTEST_GUILESS_MAIN(TstFileSafety)
#include "tst_file_safety.moc"
