// Bounded reading and safe replacement of project files: what cannot be a project file is
// refused before time or memory goes into it, and a save replaces only a regular file, whole.

#include "file_helpers.h"
#include "sample_project.h"

#include "model/file_checks.h"
#include "model/file_replacer.h"
#include "model/mdu_save_data.h"
#include "model/project_format.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using namespace k26;
using namespace k26::test;

namespace {

const QString Cp = QStringLiteral("windows-1252");

// Adds up the longest line every field of the walk can have, with the header lines as written:
// the size of the largest file the writer can produce for a project of this shape.
struct LongestLines
{
    qint64 total = 0;
    bool ok() const { return true; }
    void place(const Place &) {}
    void version() { total += qint64(std::strlen(VersionLine)) + 2; }
    void blank() { total += 2; }
    void label(const char *t) { total += qint64(std::strlen(t)) + 2; }
    void label(const char *pre, int n, const char *post)
    {
        total += qint64(std::strlen(pre) + QByteArray::number(n).size() + std::strlen(post)) + 2;
    }
    void int16(qint16 &, const char *) { total += 6 + 2; }
    void count(qint16 &, int, const char *) { total += 6 + 2; }
    void repeat(qint16 &) { total += 6 + 2; }
    void boolean(bool &, const char *) { total += 5 + 2; }
    void text(QString &, const char *) { total += 2 * MaxTextChars + 2; }
    void path(QString &, const char *) { total += 2 * MaxPathChars + 2; }
    void slot(ValueSlot &, const char *) { total += 2 * MaxSlotChars + 2; }
    void logKey(double &, QString &) { total += MaxLineBytes + 2; }
    void array(std::array<qint16, ChannelSlots> &, const char *) { total += 513 * 6 + 512 + 2; }
};

// A valid one-page project file with the line after `anchor` replaced, or with its last line
// replaced and left without its line end.
QByteArray withLine(const QByteArray &anchor, const QByteArray &line)
{
    Project p;
    ResetProject(p);
    QList<QByteArray> lines = crlfLines(projectBytes(p, QStringLiteral("/x/"), Cp));
    if (anchor.isEmpty()) {
        lines.last() = line;
        QByteArray out = joinCrlf(lines);
        out.chop(2);
        return out;
    }
    lines[indexOfLine(lines, anchor) + 1] = line;
    return joinCrlf(lines);
}

} // namespace

class TstFileLimits : public QObject
{
    Q_OBJECT

private slots:
    // Each test its own folder: some count what is in it.
    void init()
    {
        m_dir.emplace();
        QVERIFY(m_dir->isValid());
    }

    void largestProjectBound();
    void notAFile_data();
    void notAFile();
    void tooLargeIsRefusedAtOnce();
    void lineLimit_data();
    void lineLimit();
    void longTextsAreSavedCut_data();
    void longTextsAreSavedCut();
    void saveRefusesWhatIsNotAFile_data();
    void saveRefusesWhatIsNotAFile();
    void saveThroughLinkReplacesTheFile();
    void saveKeepsPermissions_data();
    void saveKeepsPermissions();
    void saveFailureGivesTheSystemReason();
    void killDuringSave();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    QString folder() const { return m_dir->path(); }
    std::optional<QTemporaryDir> m_dir;
};

// The cap is only right if it bounds what the walk can write: walk a project with every kind at
// its maximum on 401 pages, counting each field at its longest.
void TstFileLimits::largestProjectBound()
{
    Project p;
    p.MaxPageIndex = PageCount - 1;
    for (int i = 0; i < PageCount; ++i) {
        Page &pg = p.Pages(i);
        pg.ButtonNum = pg.LabelNum = pg.ValueNum = pg.PictureNum = pg.BarNum = MaxComponents;
        pg.ClockNum = MaxClocks;
    }
    LongestLines sum;
    walkProject(p, sum);
    QCOMPARE(LargestProjectBytes, sum.total);
    // What the README says: about 0.96 GB.
    QVERIFY(LargestProjectBytes > 900'000'000 && LargestProjectBytes < 1'000'000'000);
}

// Rows: how the path is made; a part of the message.
void TstFileLimits::notAFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("said");
    QTest::newRow("folder") << "folder"
                            << "is a folder, not a project file";
    QTest::newRow("fifo") << "fifo"
                          << "is a pipe (FIFO), not a project file";
    QTest::newRow("device") << "/dev/zero"
                            << "is a device, not a project file";
    QTest::newRow("link to a fifo") << "link"
                                    << "is a pipe (FIFO), not a project file";
    QTest::newRow("missing") << "missing"
                             << "No such file or directory";
}

void TstFileLimits::notAFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, said);
    QString file = kind.startsWith(u'/') ? kind : path(kind);
    if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkdir(file));
    else if (kind == QLatin1String("fifo"))
        QVERIFY(makeFifo(file));
    else if (kind == QLatin1String("link"))
        QVERIFY(makeFifo(path(QStringLiteral("target"))) &&
                QFile::link(path(QStringLiteral("target")), file));

    QElapsedTimer t;
    t.start();
    Project p;
    const ReadResult r = readProjectFile(p, file, Cp);
    QVERIFY(!r.ok);
    QVERIFY2(r.message.contains(said), qPrintable(r.message));
    QCOMPARE(r.line, 0);
    QVERIFY(t.elapsed() < 1000); // a pipe without a writer is not waited for
}

void TstFileLimits::tooLargeIsRefusedAtOnce()
{
    // Sparse: no disk is used, and reading it would take minutes.
    const QString file = path(QStringLiteral("huge.hvp"));
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QVERIFY(f.resize(LargestProjectBytes + 1));
    f.close();
    QElapsedTimer t;
    t.start();
    Project p;
    const ReadResult r = readProjectFile(p, file, Cp);
    QVERIFY(!r.ok);
    QVERIFY2(r.message.contains(QStringLiteral("is %1 bytes long; a project file is never longer "
                                               "than %2 bytes")
                                    .arg(LargestProjectBytes + 1)
                                    .arg(LargestProjectBytes)),
             qPrintable(r.message));
    QVERIFY(t.elapsed() < 100);
}

// Rows: the file; whether it reads; the line reported when not.
void TstFileLimits::lineLimit_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("reads");
    QTest::addColumn<int>("line");
    const QByteArray longest(MaxLineBytes, 'n');
    QTest::newRow("longest name") << withLine("//====== Floor0 =======   name/picture/ButtonNum/"
                                              "LabelNum/UxrKey(100)/label(100)",
                                              longest)
                                  << true << 0;
    QTest::newRow("name one byte longer")
        << withLine("//====== Floor0 =======   name/picture/ButtonNum/LabelNum/UxrKey(100)/"
                    "label(100)",
                    longest + 'n')
        << false << 15;
    QTest::newRow("longest last line without its end") << withLine({}, longest) << true << 0;
    QTest::newRow("last line longer, without its end")
        << withLine({}, longest + "n") << false << 3997;

    QTest::newRow("one line of 300 KB") << QByteArray(300 << 10, 'x') << false << 1;
    QTest::newRow("zeros") << QByteArray(1 << 20, '\0') << false << 1;
}

void TstFileLimits::lineLimit()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, reads);
    QFETCH(int, line);
    const QString file = path(QStringLiteral("long.hvp"));
    QVERIFY(putFile(file, bytes));
    Project p;
    const ReadResult r = readProjectFile(p, file, Cp);
    QCOMPARE(r.ok, reads);
    if (reads)
        return;
    QCOMPARE(r.line, line);
    QVERIFY2(r.message.startsWith(QStringLiteral("Line %1 is longer than any line of a project "
                                                 "file (4096 bytes): \"")
                                      .arg(line)),
             qPrintable(r.message));
    QVERIFY2(r.message.size() < 120, qPrintable(r.message)); // a prefix, not the line
}

// Rows: which text is set too long; its length; the length read back.
void TstFileLimits::longTextsAreSavedCut_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("kept");
    QTest::newRow("caption at the limit") << "caption" << MaxTextChars << MaxTextChars;
    QTest::newRow("caption over") << "caption" << MaxTextChars + 500 << MaxTextChars;
    QTest::newRow("path over") << "path" << MaxPathChars + 1 << MaxPathChars;
    QTest::newRow("font name over") << "font" << 300 << MaxSlotChars;
}

void TstFileLimits::longTextsAreSavedCut()
{
    QFETCH(QString, field);
    QFETCH(int, length);
    QFETCH(int, kept);
    Project p;
    ResetProject(p);
    Page &pg = p.Pages(0);
    pg.LabelNum = 1;
    // Chinese: two bytes a character in GBK, so the longest lines are written.
    const QString text(length, QChar(0x4E2D));
    if (field == QLatin1String("caption"))
        pg.Labels[1].Caption = text;
    else if (field == QLatin1String("path"))
        pg.Picture = text;
    else
        pg.Labels[1].FontName = ValueSlot(text);
    const QString file = path(QStringLiteral("cut.hvp"));
    const WriteResult w = writeProjectFile(p, file, QStringLiteral("GBK"));
    QVERIFY(w.ok);
    QCOMPARE(w.cut.size(), length > kept ? 1 : 0);

    Project back;
    const ReadResult r = readProjectFile(back, file, QStringLiteral("GBK"));
    QVERIFY2(r.ok, qPrintable(r.message));
    const Page &bp = back.Pages(0);
    const QString read = field == QLatin1String("caption") ? bp.Labels[1].Caption
                         : field == QLatin1String("path")  ? bp.Picture
                                                           : *bp.Labels[1].FontName.text();
    QCOMPARE(read, text.left(kept));
}

// Rows: what sits where the project is saved.
void TstFileLimits::saveRefusesWhatIsNotAFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("said");
    QTest::newRow("fifo") << "fifo"
                          << "it is a pipe (FIFO)";
    QTest::newRow("folder") << "folder"
                            << "it is a folder";
    QTest::newRow("link to a fifo") << "link"
                                    << "it is a pipe (FIFO)";
}

void TstFileLimits::saveRefusesWhatIsNotAFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, said);
    const QString file = path(kind);
    const QString fifo = path(QStringLiteral("fifo"));
    if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkdir(file));
    else
        QVERIFY(makeFifo(fifo));
    if (kind == QLatin1String("link"))
        QVERIFY(QFile::link(fifo, file));

    Project p;
    ResetProject(p);
    const WriteResult w = writeProjectFile(p, file, Cp);
    QVERIFY(!w.ok);
    QVERIFY2(w.message.contains(said), qPrintable(w.message));
    // Left alone, and nothing new beside it.
    if (kind == QLatin1String("folder"))
        QVERIFY(QFileInfo(file).isDir());
    else
        QCOMPARE(kindAt(fifo), 'p');
    QCOMPARE(
        QDir(folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).size(),
        kind == QLatin1String("link") ? 2 : 1);
    // A device is refused by the same check (never tried for real: a save as root would win).
    QVERIFY(refuseToReplace(QStringLiteral("/dev/null")).contains(QStringLiteral("a device")));
}

// A link to a project is what the user opened: the file behind it gets the new content and the
// link stays a link.
void TstFileLimits::saveThroughLinkReplacesTheFile()
{
    const QString real = path(QStringLiteral("real.hvp"));
    const QString link = path(QStringLiteral("link.hvp"));
    QVERIFY(putFile(real, "old"));
    QVERIFY(QFile::link(real, link));
    Project p;
    ResetProject(p);
    QVERIFY(writeProjectFile(p, link, Cp).ok);
    QVERIFY(QFileInfo(link).isSymLink());
    QVERIFY(fileBytes(real).startsWith(VersionLine));
}

void TstFileLimits::saveKeepsPermissions_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("0600") << 0600;
    QTest::newRow("0640") << 0640;
    QTest::newRow("0664") << 0664;
}

void TstFileLimits::saveKeepsPermissions()
{
    QFETCH(int, mode);
    const QString file = path(QStringLiteral("kept.hvp"));
    QVERIFY(putFile(file, "old"));
    QVERIFY(::chmod(QFile::encodeName(file).constData(), mode_t(mode)) == 0);
    Project p;
    ResetProject(p);
    QVERIFY(writeProjectFile(p, file, Cp).ok);
    struct stat st
    {
    };
    QVERIFY(::stat(QFile::encodeName(file).constData(), &st) == 0);
    QCOMPARE(int(st.st_mode & 07777), mode);
}

void TstFileLimits::saveFailureGivesTheSystemReason()
{
    Project p;
    ResetProject(p);
    const WriteResult w = writeProjectFile(p, path(QStringLiteral("no/such/folder.hvp")), Cp);
    QVERIFY(!w.ok);
    QVERIFY2(w.message.contains(QStringLiteral("No such file or directory")),
             qPrintable(w.message));
}

// A child saves a large project over an existing one and is killed at many points of the
// save; the file is then always the old one or the new one, whole, and nothing is left beside.
void TstFileLimits::killDuringSave()
{
    const QString file = path(QStringLiteral("project.hvp"));
    Project oldProject;
    ResetProject(oldProject);
    QVERIFY(writeProjectFile(oldProject, file, Cp).ok);
    const QByteArray oldBytes = fileBytes(file);
    // The child writes what fillLargest() gives, in this folder.
    Project big;
    fillLargest(big, folder() + u'/', QString());
    const QByteArray newBytes = projectBytes(big, folder() + u'/', Cp);

    // How long one save takes, so that the kill points spread over it.
    QProcess probe;
    probe.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--save-child"), file});
    QVERIFY(probe.waitForReadyRead(60000));
    QElapsedTimer t;
    t.start();
    QVERIFY(probe.waitForFinished(60000));
    const qint64 saveMs = std::max<qint64>(t.elapsed(), 20);
    QCOMPARE(fileBytes(file), newBytes);
    QVERIFY(putFile(file, oldBytes));

    const int Points = qEnvironmentVariableIntValue("K26_KILL_POINTS") > 0
                           ? qEnvironmentVariableIntValue("K26_KILL_POINTS")
                           : 60;
    int sawOld = 0;
    int sawNew = 0;
    int stale = 0;
    for (int i = 0; i < Points; ++i) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--save-child"), file});
        QVERIFY(child.waitForReadyRead(60000)); // about to save
        QThread::usleep(ulong(saveMs * 1000 * i / Points));
        const qint64 childPid = child.processId();
        ::kill(pid_t(childPid), SIGKILL);
        QVERIFY(child.waitForFinished(10000));
        const QByteArray now = fileBytes(file);
        QVERIFY2(now == oldBytes || now == newBytes,
                 qPrintable(QStringLiteral("kill point %1: %2 bytes").arg(i).arg(now.size())));
        (now == oldBytes ? sawOld : sawNew) += 1;
        // Beside it at most the temporary name of the killed save, killed in the moment between
        // naming its new file and the rename.
        QStringList beside = QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden |
                                                      QDir::System | QDir::NoDotAndDotDot);
        beside.removeOne(QStringLiteral("project.hvp"));
        const QString staleName = FileReplacer::temporaryPrefix(QStringLiteral("project.hvp")) +
                                  QString::number(childPid);
        QVERIFY2(beside.isEmpty() || beside == QStringList{staleName},
                 qPrintable(QStringLiteral("kill point %1: %2").arg(i).arg(beside.join(u' '))));
        stale += int(beside.size());
        if (now == newBytes)
            QVERIFY(putFile(file, oldBytes));
    }
    qInfo("%d kill points over a %lld ms save: %d left the old file, %d the new one, %d a "
          "temporary beside it",
          Points, saveMs, sawOld, sawNew, stale);
    QVERIFY(sawOld > 0);
    // The next save of the file clears what killed saves left.
    QVERIFY(writeProjectFile(oldProject, file, Cp).ok);
    QCOMPARE(QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                      QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("project.hvp")});
}

// The child of killDuringSave(): says when it starts to save, then saves.
static int saveChild(const QString &file)
{
    Project big;
    fillLargest(big, QFileInfo(file).absolutePath() + u'/', QString());
    std::fputs("saving\n", stdout);
    std::fflush(stdout);
    return writeProjectFile(big, file, Cp).ok ? 0 : 1;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--save-child") == 0)
        return saveChild(QString::fromLocal8Bit(argv[2]));
    TstFileLimits t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_file_limits.moc"
