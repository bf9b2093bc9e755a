// The virtual panel at play: keys acting on the DMX levels over exact time, page links and the
// panel's own pages, the live Values, Bars and Clocks, and k26panel playing a script after a
// real download.

#include "fleet_fixture.h"
#include "play_fixture.h"
#include "program_fixture.h"

#include "components/panel_colours.h"
#include "components/ux_bar.h"
#include "components/ux_clock.h"
#include "components/ux_value.h"
#include "panel/panel_player.h"
#include "panel/play_rules.h"
#include "panelapp/dmx_monitor.h"
#include "panelapp/panel_screen.h"
#include "panelapp/panel_script.h"
#include "panelapp/panel_window.h"

#include <QComboBox>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace k26;
using namespace k26::test;

namespace {

using Levels = QMap<int, int>; // DMX channel (1..512) to level

// "1=100 2=0": channels and the levels they should be at.
Levels levelsFrom(const QString &text)
{
    // Each pair splits at its first '=', so "1=100 2=0" gives {1: 100, 2: 0}; toInt makes an
    // unreadable number 0.
    Levels out;
    for (const QString &pair : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        out.insert(pair.section(QLatin1Char('='), 0, 0).toInt(),
                   pair.section(QLatin1Char('='), 1).toInt());
    return out;
}

// Key names of the play project in a script become the centre of that key.
QString scriptFor(QString text)
{
    // The index of each name in this list is the key index PlayProject::at takes.
    static const QStringList names = {"Scene", "DimmerNow", "DimmerSlow", "Up",        "Down",
                                      "OnOff", "Bell",      "ToPage1",    "ToTimeSet", "ToAlbum"};
    // Lets a whole script be written on one line, with "; " between steps.
    text.replace(QLatin1String("; "), QLatin1String("\n"));
    // Only "press " followed by a name is replaced, so steps that already give pixels, such as
    // "press 319 239", pass through unchanged.
    for (int k = int(names.size()) - 1; k >= 0; --k) {
        const QPoint at = PlayProject::at(k);
        text.replace(QStringLiteral("press ") + names[k],
                     QStringLiteral("press %1 %2").arg(at.x()).arg(at.y()));
    }
    return text;
}

} // namespace

// initTestCase downloads the play project into one TestPanel; each test then builds players on
// that panel's engine, or on a copy of it, so the download runs once for the whole case.
class TestPanelPlayer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void keysMoveTheLevels_data();
    void keysMoveTheLevels();
    void pageLinks_data();
    void pageLinks();
    void readoutsShowTheLevels_data();
    void readoutsShowTheLevels();
    void clockRunsFromTheDownloadedTime();
    void previewFrameTakesOver();
    void windowFollowsThePlayer();
    void scriptLinesAreChecked_data();
    void scriptLinesAreChecked();
    void programPlaysAScriptAfterADownload();
    void screenshots();

private:
    // A player on the panel that received the play project, at time 0.
    std::unique_ptr<PanelPlayer> freshPlayer() const;
    void play(PanelPlayer &player, const QString &steps) const;

    // Holds the play project's files for as long as the test case runs; m_project is built inside
    // it.
    QTemporaryDir m_dir;
    std::unique_ptr<PlayProject> m_project;
    std::unique_ptr<TestPanel> m_panel;
};

void TestPanelPlayer::initTestCase()
{
    m_project = std::make_unique<PlayProject>(m_dir.path());
    m_panel = std::make_unique<TestPanel>(false);
    Downloader downloader(m_panel->link);
    // A full download through the panel's own link, the same way a real panel receives a project.
    QCOMPARE(downloader.run(m_project->project, DownloadWhat::All), Downloader::Outcome::Done);
    // The download also sent the time, which clockRunsFromTheDownloadedTime builds on.
    QVERIFY(m_panel->engine.clock.set);
}

std::unique_ptr<PanelPlayer> TestPanelPlayer::freshPlayer() const
{
    // A new player for each row, so levels, pages and time from one row do not carry into the
    // next.
    return std::make_unique<PanelPlayer>(m_panel->engine);
}

void TestPanelPlayer::play(PanelPlayer &player, const QString &steps) const
{
    // The whole script is parsed first, so a parse error is reported before any step is played.
    const ParsedScript script = parsePanelScript(scriptFor(steps));
    QVERIFY2(script.error.isEmpty(), qPrintable(script.error));
    for (const ScriptStep &step : script.steps) {
        QString error;
        // Steps play in order; a step that fails is reported and ends play.
        QVERIFY2(playStep(player, step, &error), qPrintable(error));
    }
}

void TestPanelPlayer::keysMoveTheLevels_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("levels");
    // Channel 1 fades 0 -> 200 over 4 s, channel 2 goes to 100 at once, channel 3 is left out.
    QTest::newRow("scene, mid-fade") << "press Scene; release; wait 2000"
                                     << "1=100 2=100 3=0";
    // The fade is linear and the level is cut down, not rounded: 200 * 3999 / 4000 is 199.95,
    // which reads 199.
    QTest::newRow("scene, a moment before the end") << "press Scene; release; wait 3999"
                                                    << "1=199 2=100 3=0";
    QTest::newRow("scene, after its ramp") << "press Scene; release; wait 4000"
                                           << "1=200 2=100";
    // Holding the key for 60 s does not carry the fade past its level.
    QTest::newRow("scene, long after") << "press Scene; wait 60000; release"
                                       << "1=200 2=100";
    QTest::newRow("dimmer instantaneously") << "press DimmerNow; release"
                                            << "10=128";
    // 7500 ms of the 30 s fade to 200 gives 200 * 7500 / 30000 = 50.
    QTest::newRow("dimmer over 30 s, mid-fade") << "press DimmerSlow; wait 7500"
                                                << "11=50";
    QTest::newRow("dimmer over 30 s, a moment before the end") << "press DimmerSlow; wait 29999"
                                                               << "11=199";
    QTest::newRow("dimmer over 30 s, at the end") << "press DimmerSlow; wait 30000"
                                                  << "11=200";
    // The first fade reaches 100 after 15 s. DimmerNow only sets channel 10, and the second slow
    // fade starts from 100, so 15 s of 30 s later channel 11 is 100 + (200 - 100) / 2 = 150.
    QTest::newRow("dimmer fades from where a fade got to")
        << "press DimmerSlow; release; wait 15000; press DimmerNow; release; press DimmerSlow; "
           "release; wait 15000"
        << "11=150 10=128";
    // Up climbs 51 a second for as long as it is held, so 1 s gives 51 and 5 s gives 255.
    QTest::newRow("up held 1 s") << "press Up; wait 1000; release"
                                 << "21=51";
    QTest::newRow("up stays where it was let go") << "press Up; wait 1000; release; wait 9000"
                                                  << "21=51";
    QTest::newRow("up stops at full") << "press Up; wait 9000; release"
                                      << "21=255";
    // 5 s up reaches 255, then 2 s down takes 2 * 51 = 102 off, leaving 153.
    QTest::newRow("up, then down held 2 s")
        << "press Up; wait 5000; release; press Down; wait 2000; release"
        << "21=153";
    QTest::newRow("down stops at 0") << "press Down; wait 2000; release"
                                     << "21=0";
    QTest::newRow("on/off once") << "press OnOff; release"
                                 << "31=255";
    QTest::newRow("on/off twice") << "press OnOff; release; press OnOff; release"
                                  << "31=0";
    // Channels 1 and 2 are listed as 0 so that the check names them.
    QTest::newRow("bell changes no level") << "press Bell; wait 500; release"
                                           << "1=0 2=0";
    // A touch that falls on no key moves nothing.
    QTest::newRow("a touch beside every key") << "press 319 239; wait 1000; release"
                                              << "1=0";
}

void TestPanelPlayer::keysMoveTheLevels()
{
    QFETCH(QString, steps);
    QFETCH(QString, levels);
    const auto player = freshPlayer();
    play(*player, steps);
    const Levels expected = levelsFrom(levels);
    for (auto it = expected.begin(); it != expected.end(); ++it)
        QVERIFY2(player->level(it.key() - 1) == it.value(),
                 qPrintable(QStringLiteral("channel %1 at %2, not %3")
                                .arg(it.key())
                                .arg(player->level(it.key() - 1))
                                .arg(it.value())));
    // No other channel moved.
    for (int c = 1; c <= PanelPlayer::Channels; ++c)
        if (!expected.contains(c))
            QCOMPARE(player->level(c - 1), 0);
}

void TestPanelPlayer::pageLinks_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<int>("page");    // shownPage()
    QTest::addColumn<int>("special"); // specialPage()
    QTest::addColumn<int>("album");   // albumPosition()
    // The user page's Back key and the player's own Return key, turned into script steps.
    const QString back = QStringLiteral("press %1 %2; release")
                             .arg(PlayProject::BackAt.x())
                             .arg(PlayProject::BackAt.y());
    const QString ret = QStringLiteral("press %1 %2; release")
                            .arg(PanelPlayer::ReturnKey.center().x())
                            .arg(PanelPlayer::ReturnKey.center().y());
    // -1 means none: no special page and no album picture.
    QTest::newRow("starts on page 0") << "" << 0 << -1 << -1;
    QTest::newRow("user page") << "press ToPage1; release" << 1 << -1 << -1;
    QTest::newRow("user page and back") << "press ToPage1; release; " + back << 0 << -1 << -1;
    // A link acts on release, so a key still held has not changed the page.
    QTest::newRow("held link goes nowhere yet") << "press ToPage1" << 0 << -1 << -1;
    // While a special page is up, shownPage() gives -1.
    QTest::newRow("special page") << "press ToTimeSet; release" << -1 << 104 << -1;
    // On a special page, only the Return key leads back.
    QTest::newRow("special page, a touch beside Return")
        << "press ToTimeSet; release; press 10 10; release" << -1 << 104 << -1;
    QTest::newRow("special page and back") << "press ToTimeSet; release; " + ret << 0 << -1 << -1;
    QTest::newRow("album, first picture") << "press ToAlbum; release" << -1 << 105 << 0;
    // In the album any touch moves on one picture; the second touch here goes past the last
    // picture and back to page 0.
    QTest::newRow("album, a touch for the next")
        << "press ToAlbum; release; press 5 5; release" << -1 << 105 << 1;
    QTest::newRow("album, back after the last")
        << "press ToAlbum; release; press 5 5; release; press 5 5; release" << 0 << -1 << -1;
}

void TestPanelPlayer::pageLinks()
{
    QFETCH(QString, steps);
    QFETCH(int, page);
    QFETCH(int, special);
    QFETCH(int, album);
    const auto player = freshPlayer();
    play(*player, steps);
    QCOMPARE(player->shownPage(), page);
    QCOMPARE(player->specialPage(), special);
    QCOMPARE(player->albumPosition(), album);
    // The album screen must be exactly the picture decoded from the panel's memory at that
    // position.
    if (album >= 0)
        QCOMPARE(player->screen(), *decodeAlbumPicture(m_panel->engine, album));
}

void TestPanelPlayer::readoutsShowTheLevels_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("value"); // channel 1's Value
    QTest::addColumn<int>("lit");       // channel 1's Bar: segments lit from the bottom
    // The Value shows the level as a rounded percentage of 255, and the Bar lights segments in the
    // same proportion.
    QTest::newRow("dark") << ""
                          << "0%" << 0;
    QTest::newRow("scene mid-fade") << "press Scene; release; wait 2000"
                                    << "39%" << 5;
    QTest::newRow("scene at its level") << "press Scene; release; wait 4000"
                                        << "78%" << 10;
    // 100 ms into the fade the level is 5: that is 1.96 %, which shows as 2%, and too little of a
    // segment to light one.
    QTest::newRow("a step into the fade") << "press Scene; release; wait 100"
                                          << "2%" << 0;
    // 130 reads 50.98 % and lights 6.63 segments: both round up.
    QTest::newRow("rounded up") << "press Scene; release; wait 2600"
                                << "51%" << 7;
}

// Each Value reads its channel's level, each Bar lights its segments by it: drawn by the same
// components that draw the page, where the page table puts them.
void TestPanelPlayer::readoutsShowTheLevels()
{
    QFETCH(QString, steps);
    QFETCH(QString, value);
    QFETCH(int, lit);
    const auto player = freshPlayer();
    play(*player, steps);
    const QImage screen = player->screen();

    // The expected Value is drawn by the same component with the expected caption at its own font
    // size.
    uxValue expected;
    expected.setCaption(value);
    expected.setFontSize(expected.FontSize());
    // Placed at ValueAt, shifted by where the component draws inside its own rectangle.
    const QRect valueRect(PlayProject::ValueAt + expected.imageRectPx().topLeft(),
                          expected.imageRectPx().size());
    QCOMPARE(screen.copy(valueRect), panelColours(expected.image(Look::Panel)));

    int shown = 0;
    for (int i = 0; i < uxBar::SegmentCount; ++i) {
        // Each segment is sampled at its centre; anything but black counts as lit.
        const QRgb px = screen.pixel(PlayProject::BarAt + uxBar::segmentPx(i).center());
        if (px != qRgb(0, 0, 0)) {
            // Lit segments must be the highest-numbered ones, so a lit segment can only have lit
            // ones past it, never an unlit one.
            QVERIFY2(i >= uxBar::SegmentCount - lit, "a lit segment above an unlit one");
            ++shown;
        }
    }
    QCOMPARE(shown, lit);
}

void TestPanelPlayer::clockRunsFromTheDownloadedTime()
{
    const auto player = freshPlayer();
    const PanelEngine::Clock sent = m_panel->engine.clock;
    // The lambda wraps at 24 hours and pads both fields to two digits.
    const auto text = [](int minutes) {
        minutes %= 24 * 60;
        return QStringLiteral("%1:%2")
            .arg(minutes / 60, 2, 10, QLatin1Char('0'))
            .arg(minutes % 60, 2, 10, QLatin1Char('0'));
    };
    const int start = sent.hour * 60 + sent.minute;
    QCOMPARE(player->clockText(), text(start));
    // 59 999 ms keep the same minute and one more millisecond turns it, so the clock starts at the
    // start of the sent minute.
    player->advance(59'999);
    QCOMPARE(player->clockText(), text(start));
    player->advance(1);
    QCOMPARE(player->clockText(), text(start + 1));
    // Three hours more makes 180 minutes, which with the minute already past makes start + 181.
    player->advance(3 * 3600 * 1000);
    QCOMPARE(player->clockText(), text(start + 181));

    // What the Clock on the page shows.
    uxClock expected;
    // Same size as the clock area used for ClockAt.
    expected.setGeometry(0, 0, 33, 13);
    expected.setCaption(text(start + 181));
    const QRect at(PlayProject::ClockAt, expected.imageRectPx().size());
    QCOMPARE(player->screen().copy(at), panelColours(expected.image(Look::Panel)));

    // A time download sets the clock again, the same time included; Saturday night turns into
    // Sunday.
    PanelEngine engine;
    // The clock is set to weekday 7 at 23:59; bumping timesSet marks a new time download for the
    // player to take.
    engine.clock = {true, 7, 23, 59};
    ++engine.timesSet;
    PanelPlayer late(engine);
    QCOMPARE(late.clockText(), QStringLiteral("23:59"));
    QCOMPARE(late.weekday(), 7);
    // One minute later the day rolls over and weekday 7 becomes 1.
    late.advance(60'000);
    QCOMPARE(late.clockText(), QStringLiteral("00:00"));
    QCOMPARE(late.weekday(), 1);
    // A second bump of timesSet puts the clock back to 23:59 on the next advance, even though the
    // time sent is the same.
    ++engine.timesSet;
    late.advance(1);
    QCOMPARE(late.clockText(), QStringLiteral("23:59"));
}

// The scene editor's preview frame is what the panel sends from then on: it ends the fades.
void TestPanelPlayer::previewFrameTakesOver()
{
    // A copy of the engine, so the preview frame set below never reaches the engine other tests
    // share.
    PanelEngine engine = m_panel->engine;
    PanelPlayer player(engine);
    QSignalSpy changed(&player, &PanelPlayer::levelsChanged);
    play(player, QStringLiteral("press Scene; release; wait 1000"));
    // 1000 ms into the 4 s fade to 200 gives 50.
    QCOMPARE(player.level(0), 50);
    engine.previewLevels.fill(0);
    engine.previewLevels[0] = 7;
    engine.previewLevels[511] = 255;
    // previewsReceived tells syncPreview that a new frame is in; the frame itself is read from
    // previewLevels.
    ++engine.previewsReceived;
    const int before = int(changed.count());
    player.syncPreview();
    QCOMPARE(changed.count(), before + 1);
    // Ten more seconds would have ended the scene fade at 200; channel 1 staying at 7 shows the
    // preview ended the fade.
    player.advance(10'000);
    QCOMPARE(player.level(0), 7);
    QCOMPARE(player.level(1), 0);
    QCOMPARE(player.level(511), 255);
    // The same frame counts once.
    player.syncPreview();
    QCOMPARE(changed.count(), before + 1);
}

// The window shows the player's screen and its DMX monitor follows every step of a fade.
void TestPanelPlayer::windowFollowsThePlayer()
{
    PanelPlayer player(m_panel->engine);
    PanelWindow window(m_panel->engine, m_panel->server, player);
    const DmxLevelsModel &model = *window.dmxMonitor()->model();
    // While the mouse is down the screen marks the key as pressed.
    QTest::mousePress(window.screen(), Qt::LeftButton, {}, PlayProject::at(PlayProject::Scene));
    QCOMPARE(window.screen()->pressedKey(), int(PlayProject::Scene));
    QTest::mouseRelease(window.screen(), Qt::LeftButton, {}, PlayProject::at(PlayProject::Scene));
    // The model counts channels from 1, so its level(2) is the player's level(1).
    QCOMPARE(model.level(2), 100);
    // 1000 + 1000 + 2000 ms is the whole 4 s fade, checked at each step on both the monitor and
    // the screen.
    for (int ms : {1000, 1000, 2000}) {
        player.advance(ms);
        QCOMPARE(model.level(1), player.level(0));
        QCOMPARE(window.screen()->screen(), player.screen());
    }
    QCOMPARE(model.level(1), 200);
    QTest::mouseClick(window.screen(), Qt::LeftButton, {}, PlayProject::at(PlayProject::ToPage1));
    // The page list names the page the player shows.
    QCOMPARE(window.shownList()->currentText(), QStringLiteral("Page 1"));
}

void TestPanelPlayer::scriptLinesAreChecked_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("error");
    QTest::newRow("unknown command") << "wait 10\n\njump 3 4\n"
                                     << "3: unknown command \"jump\" (wait, press, release, shot, "
                                        "dmx): jump 3 4";
    QTest::newRow("wait for what") << "# a comment\nwait soon"
                                   << "2: \"wait\" takes \"download\" or milliseconds (0 to "
                                      "86400000): wait soon";
    QTest::newRow("negative wait") << "wait -5"
                                   << "1: \"wait\" takes \"download\" or milliseconds (0 to "
                                      "86400000): wait -5";
    QTest::newRow("press off the screen")
        << "press 320 10"
        << "1: \"press\" takes a panel pixel X Y (0..319 0..239): press 320 10";
    QTest::newRow("press with one number")
        << "press 3"
        << "1: \"press\" takes a panel pixel X Y (0..319 0..239): press 3";
    QTest::newRow("release where") << "release 3 4"
                                   << "1: \"release\" takes nothing: release 3 4";
    QTest::newRow("shot of nothing") << "shot"
                                     << "1: \"shot\" takes a file name: shot";
    // One of every command; "shot a b.png" keeps the space in the file name.
    QTest::newRow("every line good") << "wait download\nwait 0\npress 0 239\nrelease\n"
                                        "shot a b.png\ndmx x.csv\n"
                                     << "";
}

void TestPanelPlayer::scriptLinesAreChecked()
{
    QFETCH(QString, script);
    QFETCH(QString, error);
    const ParsedScript parsed = parsePanelScript(script);
    QCOMPARE(parsed.error, error);
    // A script gives steps only when it has no error.
    QCOMPARE(parsed.steps.isEmpty(), !error.isEmpty());
    if (error.isEmpty()) {
        QCOMPARE(parsed.steps.size(), 6);
        QCOMPARE(parsed.steps[4].file, QStringLiteral("a b.png"));
        QCOMPARE(parsed.steps[2].at, QPoint(0, 239));
        return;
    }
    // The program says the same, names the file and ends with status 2 before it listens.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bad.k26s"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(script.toUtf8());
    file.close();
    QProcess program;
    program.start(QStringLiteral(K26_PANEL_PROGRAM), {"--script", path, "--port", "0"});
    QVERIFY(program.waitForFinished(10000));
    QCOMPARE(program.exitCode(), 2);
    // The program writes "k26panel: ", then the script path, a colon and the parser's error, which
    // begins with the line number.
    QCOMPARE(QString::fromLocal8Bit(program.readAllStandardError()).trimmed(),
             QStringLiteral("k26panel: %1:%2").arg(path, error));
    // Nothing on standard output: the program never printed a listening line.
    QCOMPARE(program.readAllStandardOutput(), QByteArray());
}

// k26panel --script takes a real download over the loopback network, then plays: the levels
// mid-fade and at the end, a Dimmer, On/Off, a special page and back, and shots of the screen.
void TestPanelPlayer::programPlaysAScriptAfterADownload()
{
    QTemporaryDir out;
    const auto file = [&](const QString &name) { return out.filePath(name); };
    const QString toReturn = QStringLiteral("press %1 %2; release")
                                 .arg(PanelPlayer::ReturnKey.center().x())
                                 .arg(PanelPlayer::ReturnKey.center().y());
    // What is played between the samples; the program samples after each part.
    const QStringList parts = {
        QStringLiteral("press Scene; release; wait 2000"),
        QStringLiteral("wait 2000; press DimmerNow; release; press OnOff; release; "
                       "press OnOff; release; press OnOff; release"),
        QStringLiteral("press ToTimeSet; release"),
        toReturn,
    };
    // QString::arg with several arguments fills only %1 to %9, so %10 comes from the second arg
    // call.
    const QString script = scriptFor(
        QStringLiteral("wait download; %1; dmx %2; shot %3; %4; dmx %5; shot %6; %7; shot %8; "
                       "%9; shot %10; press OnOff; release; press OnOff; release")
            .arg(parts[0], file("mid.csv"), file("mid.png"), parts[1], file("end.csv"),
                 file("end.png"), parts[2], file("special.png"), parts[3])
            .arg(file("back.png")));
    QFile scriptFile(file("play.k26s"));
    QVERIFY(scriptFile.open(QIODevice::WriteOnly));
    scriptFile.write(script.toUtf8());
    scriptFile.close();

    PanelProgram program;
    // On failure firstLine shows what the program printed.
    QVERIFY2(program.start({"--script", scriptFile.fileName(), "--bind", "127.0.0.4", "--port", "0",
                            "--dump", file("dump")}),
             qPrintable(program.firstLine));
    LanLink lan(QStringLiteral("127.0.0.4"), program.port);
    QVERIFY(lan.bound);
    Downloader downloader(lan.link);
    // The program holds the script until this download arrives, because the script begins with
    // "wait download".
    QCOMPARE(downloader.run(m_project->project, DownloadWhat::All), Downloader::Outcome::Done);
    QProcess &done = program.process;
    QVERIFY(done.waitForFinished(20000));
    const QString said = QString::fromLocal8Bit(done.readAllStandardError());
    // The program's messages start with "k26panel", so its absence means no step failed.
    QVERIFY2(!said.contains(QLatin1String("k26panel")), qPrintable(said));
    QCOMPARE(done.exitCode(), 0);

    const auto csv = [&](const QString &name) {
        QFile f(file(name));
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).split('\n')
                                           : QStringList();
    };
    const QStringList mid = csv(QStringLiteral("mid.csv"));
    // The last newline leaves an empty 513th element after the split.
    QCOMPARE(mid.size(), 513); // 512 lines, each ended
    QCOMPARE(mid.mid(0, 4), (QStringList{"1,100", "2,100", "3,0", "4,0"}));
    QCOMPARE(mid[511], QStringLiteral("512,0"));
    const QStringList end = csv(QStringLiteral("end.csv"));
    // After 4 s channel 1 is at 200; after DimmerNow channel 10 is at 128; after On/Off three
    // times channel 31 is on, at 255.
    QCOMPARE(end.mid(0, 3), (QStringList{"1,200", "2,100", "3,0"}));
    QCOMPARE(end[9], QStringLiteral("10,128"));
    QCOMPARE(end[30], QStringLiteral("31,255"));
    // --dump wrote the levels as they were when the script ended (On/Off twice more, quicker
    // than dmx.csv is rewritten), and the pages it received.
    QCOMPARE(csv(QStringLiteral("dump/dmx.csv")), end);
    // The received page is in the dump too.
    QVERIFY(QFile::exists(file(QStringLiteral("dump/page-001.png"))));

    // Each shot is the screen a player on the same memory shows after the same parts. Only the
    // clock may differ: the two took the time at different moments.
    PanelEngine same = m_panel->engine;
    PanelPlayer player(same);
    const QStringList shots = {"mid.png", "end.png", "special.png", "back.png"};
    for (int i = 0; i < shots.size(); ++i) {
        // The parts replay in the same order the program played them, so each screen matches the
        // shot taken after that part.
        play(player, parts[i]);
        QImage mine = player.screen();
        QImage theirs = QImage(file(shots[i])).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(theirs.size(), mine.size());
        const QRect clock(PlayProject::ClockAt, QSize(33, 13));
        // The clock is masked only on page 0, where the page's Clock is drawn.
        if (player.shownPage() == 0) {
            QPainter(&mine).fillRect(clock, Qt::black);
            QPainter(&theirs).fillRect(clock, Qt::black);
        }
        QVERIFY2(theirs == mine, qPrintable(shots[i]));
    }
    QCOMPARE(player.shownPage(), 0);
}

// With K26_SCREENSHOT_DIR set (run under Xvfb): the window mid-fade and a special page.
void TestPanelPlayer::screenshots()
{
    const QString folder = qEnvironmentVariable("K26_SCREENSHOT_DIR");
    if (folder.isEmpty())
        QSKIP("K26_SCREENSHOT_DIR is not set");
    PanelPlayer player(m_panel->engine);
    PanelWindow window(m_panel->engine, m_panel->server, player);
    // Zoom 2 doubles the screen in the saved images.
    window.screen()->setZoom(2);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    play(player, QStringLiteral("press DimmerNow; release; press Up; wait 2000; release; "
                                "press Scene; wait 2500"));
    // Lets the window repaint before it is grabbed.
    QTest::qWait(50);
    QVERIFY(window.grab().save(folder + QStringLiteral("/player-mid-fade.png")));
    play(player, QStringLiteral("release; press ToPage1; release"));
    QTest::qWait(50);
    QVERIFY(window.grab().save(folder + QStringLiteral("/player-page-1.png")));
    const QPoint back = PlayProject::BackAt;
    play(player, QStringLiteral("press %1 %2; release; press ToTimeSet; release")
                     .arg(back.x())
                     .arg(back.y()));
    QTest::qWait(50);
    QVERIFY(window.grab().save(folder + QStringLiteral("/player-special-page.png")));

    // The program itself, in real time: a download, then a click on the scene key with the
    // mouse, and the whole screen taken 2 s into the 4 s fade.
    PanelProgram program;
    QVERIFY2(program.start({"--bind", "127.0.0.5", "--port", "0", "--zoom", "2"}),
             qPrintable(program.firstLine));
    LanLink lan(QStringLiteral("127.0.0.5"), program.port);
    Downloader downloader(lan.link);
    QCOMPARE(downloader.run(m_project->project, DownloadWhat::All), Downloader::Outcome::Done);
    QTest::qWait(1000); // the panel takes the download once it has come to rest
    const auto run = [](const QString &tool, const QStringList &args) {
        QProcess p;
        p.start(tool, args);
        p.waitForFinished(10000);
        return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
    };
    // Finds the program's window by its title; an empty result means no window was found.
    const QString id = run("xdotool", {"search", "--name", "HVN-K26 virtual panel"});
    QVERIFY2(!id.isEmpty(), "no k26panel window");
    // The key's position is scaled by the zoom of 2, then moved by a fixed offset, before the
    // click.
    const QPoint key = PlayProject::at(PlayProject::Scene) * 2 + QPoint(11, 11);
    run("xdotool", {"mousemove", "--window", id, QString::number(key.x()), QString::number(key.y()),
                    "click", "1"});
    QTest::qWait(2000);
    // Grabs the whole root window of the display, not only the panel's window.
    run("import", {"-window", "root", folder + QStringLiteral("/player-k26panel-mid-fade.png")});
}

QTEST_MAIN(TestPanelPlayer)
#include "tst_panel_player.moc"
