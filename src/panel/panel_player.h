#pragma once

#include "panel/page_decoder.h"

#include <QElapsedTimer>
#include <QImage>
#include <QObject>
#include <QTimer>
#include <array>
#include <memory>
#include <optional>

namespace k26 {

class PanelEngine;
class ReadoutComponent;
class uxBar;

// The panel at play: from what the panel received (pages, scene rows, album, time) it keeps
// what the panel shows and sends, and acts on touches as the panel does. Time passes only
// through advance(), so a caller decides whether it is real (PlayerTicker) or exact (tests,
// scripts).
class PanelPlayer : public QObject
{
    Q_OBJECT
public:
    static constexpr int Channels = 512;
    using Levels = std::array<quint8, Channels>;

    // The panel's own pages a "Page Link" can open: 101 "BackLight Set" .. 106 "Schedule".
    static constexpr int FirstSpecialPage = 101;
    static constexpr int AlbumPage = 105;
    static constexpr int LastSpecialPage = 106;
    // The Return key of a special page's screen, in panel pixels. The "Album" page has none: it
    // shows the album pictures one after another, a touch for the next, and after the last a
    // touch goes back.
    static const QRect ReturnKey;

    explicit PanelPlayer(const PanelEngine &engine, QObject *parent = nullptr);
    ~PanelPlayer() override;

    const PanelEngine &engine() const { return m_engine; }

    // After a download: decode again and show page 0, the page the panel starts on; levels and
    // fades stay, as a panel's DMX output does not stop for a download.
    void reload();
    // Takes the clock when a time download has set it since the last look.
    void syncClock();
    // Takes the preview frames (from the scene editor) that arrived since the last look: the
    // panel sends a frame as it stands, ending fades and held keys.
    void syncPreview();

    // False (nothing changes) when the page has not arrived.
    bool showPage(int page);
    // The album picture at list position u, as the "Album" page shows it.
    bool showAlbumPicture(int position);

    // A touch at a panel pixel, and its end; `at` is where it ended (none: where it began).
    void press(QPoint px);
    void release(std::optional<QPoint> at = std::nullopt);

    // Moves time on: fades, held keys, the bell and the clock.
    void advance(qint64 ms);
    qint64 now() const { return m_now; }
    // True while something moves by itself (a fade, a held Up/Down, a ringing bell).
    bool moving() const;

    // What the panel shows.
    int shownPage() const { return m_page ? m_pageIndex : -1; }
    int specialPage() const { return m_special; } // 101..106, or -1
    int albumPosition() const { return m_album.isNull() ? -1 : m_albumPosition; }
    int pressedKey() const { return m_pressed; }
    bool ringing() const { return m_ringUntil > m_now; }
    const std::optional<ReceivedPage> &page() const { return m_page; }
    QImage screen() const;

    // What the panel sends: channel c (0..511) at levels()[c].
    const Levels &levels() const { return m_levels; }
    int level(int channel) const { return m_levels[size_t(channel)]; }
    // "HH:MM" and the weekday (1 Sunday .. 7) of the panel's clock.
    QString clockText() const;
    int weekday() const;
    // A Value's text for a level: "0%" .. "100%".
    static QString valueText(int level);
    // The name of a special page, "" for other numbers.
    static QString specialPageName(int page);

signals:
    void levelsChanged();
    void screenChanged();
    // A touch is about to act: a real-time driver moves the player up to now first.
    void touching();

private:
    struct Fade
    {
        int from = 0;
        int to = 0;
        qint64 start = 0;
        qint64 durationMs = 0;
        bool active = false;
    };
    struct Hold
    {
        int channel = -1;
        int from = 0;
        int direction = 0; // +1 up, -1 down
        qint64 start = 0;
    };

    void act(const ReceivedKey &key);
    void fadeTo(int channel, int level, qint64 durationMs);
    void playScene(int scene);
    void showSpecial(int page);
    void returnToPage();
    void setLevel(int channel, int level);
    bool stepLevels();
    void paintReadouts(QImage &img) const;
    QImage specialScreen() const;
    static qint64 rampMs(int rampByte);

    const PanelEngine &m_engine;
    std::optional<ReceivedPage> m_page;
    int m_pageIndex = -1;
    int m_special = -1;
    int m_returnPage = 0;
    QImage m_album;
    int m_albumPosition = 0;
    int m_pressed = -1;
    bool m_returnHeld = false;

    Levels m_levels{};
    std::array<Fade, Channels> m_fades{};
    Hold m_hold;
    qint64 m_ringUntil = 0;
    QRect m_ringAround;

    qint64 m_now = 0;
    qint64 m_clockBase = 0; // m_now when the clock was set
    int m_clockMinutes = 0; // minutes into the week, Sunday 00:00 = 0, when it was set
    int m_timesSet = 0;     // the engine's count when the clock was last taken
    int m_previewsSeen = 0;

    // The components that draw the live readouts, the same that draw the canvas.
    mutable std::unique_ptr<ReadoutComponent> m_value;
    mutable std::unique_ptr<ReadoutComponent> m_clock;
    mutable std::unique_ptr<uxBar> m_bar;
};

// Runs a player in real time: a timer moves it on by the time that really passed, often while
// something moves and once a second otherwise (for the clock). A touch first brings the player
// up to now, so that what it starts starts on time.
class PlayerTicker : public QObject
{
    Q_OBJECT
public:
    static constexpr int MovingIntervalMs = 40;
    static constexpr int IdleIntervalMs = 1000;

    explicit PlayerTicker(PanelPlayer &player, QObject *parent = nullptr);
    void tick();

private:
    void reschedule();

    PanelPlayer &m_player;
    QTimer m_timer;
    QElapsedTimer m_elapsed;
    qint64 m_last = 0;
};

} // namespace k26
