// k26 against what is not a project file, saves onto what is not a file, a full disk and file
// names that are not valid UTF-8: the program as a user runs it, as a process.

#include "../model/file_helpers.h"
#include "../model/sample_project.h"

#include "model/mdu_save_data.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <optional>
#include <sys/stat.h>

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

Result runK26(const QStringList &args)
{
    QProcess p;
    QElapsedTimer t;
    t.start();
    p.start(QStringLiteral(K26_BINARY), args);
    p.waitForFinished(60000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError()), t.elapsed()};
}

bool makeFifo(const QString &path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

bool isFifo(const QString &path)
{
    struct stat st
    {
    };
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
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
    void convertRefusesTarget_data();
    void convertRefusesTarget();
    void convertOnAFullDisk();
    void nameNotUtf8();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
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

// Rows: what stands where convert would write. It is refused and left as it was.
void TstFileSafety::convertRefusesTarget_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("said");
    QTest::newRow("fifo") << "fifo"
                          << "it is a pipe (FIFO), which a save would destroy.";
    QTest::newRow("folder") << "folder"
                            << "it is a folder, which a save would destroy.";
    QTest::newRow("link to a fifo") << "link"
                                    << "it is a pipe (FIFO), which a save would destroy.";
}

void TstFileSafety::convertRefusesTarget()
{
    QFETCH(QString, kind);
    QFETCH(QString, said);
    const QString in = path(QStringLiteral("in.hvp"));
    Project p;
    ResetProject(p);
    QVERIFY(writeProjectFile(p, in, QStringLiteral("windows-1252")).ok);
    const QString out = path(kind);
    if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkdir(out));
    else
        QVERIFY(makeFifo(path(QStringLiteral("fifo"))));
    if (kind == QLatin1String("link"))
        QVERIFY(QFile::link(path(QStringLiteral("fifo")), out));

    const Result r = runK26({QStringLiteral("convert"), in, out});
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains(said), qPrintable(r.err));
    if (kind == QLatin1String("folder"))
        QVERIFY(QFileInfo(out).isDir());
    else
        QVERIFY(isFifo(path(QStringLiteral("fifo"))));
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
