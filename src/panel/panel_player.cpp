/*
 * Shows what a virtual panel's screen displays and plays its keys, reading the PanelEngine without
 * changing it. The player keeps its own time in m_now, which only advance moves forward;
 * PlayerTicker drives it. advance pulls in a new clock or preview by comparing engine counters,
 * steps fades and Up/Down holds, and emits levelsChanged and screenChanged only when something
 * changed. A press acts on levels right away, while a release follows page links, opens special
 * pages or returns from them. screen produces the page with its readouts drawn on, an album
 * picture, or a special page.
 */
#include "panel/panel_player.h"

#include "components/panel_colours.h"
#include "components/ux_bar.h"
#include "components/ux_value.h"
#include "device/page_image.h"
#include "model/key_functions.h"
#include "model/page.h"
#include "panel/panel_engine.h"
#include "panel/play_rules.h"

#include <QPainter>

namespace k26 {

// Used both to hit-test a touch on a special page and to draw the key.
const QRect PanelPlayer::ReturnKey(110, 196, 100, 32);

namespace {

constexpr int MinutesPerDay = 24 * 60;
constexpr int MinutesPerWeek = 7 * MinutesPerDay;

// Colours the panel's screen shows exactly (RGB565).
const QColor SpecialBack(0x18, 0x1C, 0x20);
const QColor SpecialText(0xF8, 0xFC, 0xF8);
const QColor ReturnFace(0x30, 0x68, 0xA8);
const QColor ReturnHeld(0xF8, 0xA0, 0x28);
const QColor BellRing(0xF8, 0xD8, 0x00);

int channelOf(const ReceivedKey &key)
{
    // For example, params 1 and 4 give channel 260.
    return key.params[0] * 256 + key.params[1];
}

bool isChannel(int channel)
{
    return channel >= 0 && channel < PanelPlayer::Channels;
}

// A component in its panel look where the page puts it.
void drawComponent(QPainter &p, const Component &c)
{
    // The image is placed at the component's position plus the offset of its image within the
    // component.
    p.drawImage(QPoint(c.Left(), c.Top()) + c.imageRectPx().topLeft(), c.image(Look::Panel));
}

void drawReturnKey(QPainter &p, bool held)
{
    p.setPen(QPen(SpecialText, 2));
    p.setBrush(held ? ReturnHeld : ReturnFace);
    // Inset by one pixel so the 2-pixel outline stays inside the key's rectangle.
    p.drawRoundedRect(PanelPlayer::ReturnKey.adjusted(1, 1, -1, -1), 6, 6);
    QFont f = p.font();
    f.setPixelSize(14);
    f.setBold(true);
    p.setFont(f);
    p.drawText(PanelPlayer::ReturnKey, Qt::AlignCenter, QStringLiteral("Return"));
}

} // namespace

PanelPlayer::PanelPlayer(const PanelEngine &engine, QObject *parent)
    : QObject(parent), m_engine(engine)
{
    // The screen reflects the engine's memory from the moment the player is built.
    reload();
}

PanelPlayer::~PanelPlayer() = default;

void PanelPlayer::reload()
{
    m_page.reset();
    m_pageIndex = -1;
    m_special = -1;
    m_album = QImage();
    m_pressed = -1;
    m_returnHeld = false;
    m_hold = {};
    m_returnPage = 0;
    syncClock();
    syncPreview();
    // showPage emits only on success, so a failure still announces the emptied screen.
    if (!showPage(0))
        emit screenChanged();
}

void PanelPlayer::syncClock()
{
    // Compares how many times the time was set, not its value, so sending the same time again
    // restarts the clock from now.
    if (m_engine.timesSet == m_timesSet)
        return;
    m_timesSet = m_engine.timesSet;
    const PanelEngine::Clock &c = m_engine.clock;
    // Fields are clamped before use: weekday 3, 14:05 gives 2*1440 + 840 + 5 = 3725 minutes into
    // the week.
    const int day = std::clamp(c.weekday, 1, 7) - 1;
    m_clockMinutes =
        day * MinutesPerDay + std::clamp(c.hour, 0, 23) * 60 + std::clamp(c.minute, 0, 59);
    // Later readings add the time elapsed since this moment to m_clockMinutes.
    m_clockBase = m_now;
    emit screenChanged();
}

void PanelPlayer::syncPreview()
{
    if (m_engine.previewsReceived == m_previewsSeen)
        return;
    m_previewsSeen = m_engine.previewsReceived;
    // A preview frame overrides everything: the hold and all fades stop and the levels are taken
    // straight from the frame.
    m_hold = {};
    for (int c = 0; c < Channels; ++c) {
        m_fades[size_t(c)].active = false;
        m_levels[size_t(c)] = m_engine.previewLevels[size_t(c)];
    }
    // Every frame counts, changed or not: whoever writes the levels out writes each frame.
    emit levelsChanged();
    emit screenChanged();
}

bool PanelPlayer::showPage(int page)
{
    std::optional<ReceivedPage> decoded = decodePage(m_engine, page);
    // When the page cannot be decoded, the current screen stays as it is.
    if (!decoded)
        return false;
    m_page = std::move(decoded);
    m_pageIndex = page;
    m_special = -1;
    m_album = QImage();
    m_pressed = -1;
    m_returnHeld = false;
    emit screenChanged();
    return true;
}

bool PanelPlayer::showAlbumPicture(int position)
{
    const std::optional<QImage> img = decodeAlbumPicture(m_engine, position);
    if (!img)
        return false;
    // The return page is taken only when leaving a real page, so moving between album pictures
    // keeps the original one.
    if (m_page)
        m_returnPage = m_pageIndex;
    m_page.reset();
    m_special = AlbumPage;
    m_album = *img;
    m_albumPosition = position;
    m_pressed = -1;
    emit screenChanged();
    return true;
}

void PanelPlayer::showSpecial(int page)
{
    if (m_page)
        m_returnPage = m_pageIndex;
    // The album page shows picture 0 if one decodes; otherwise it falls back to the plain special
    // screen.
    if (page == AlbumPage && showAlbumPicture(0))
        return;
    m_page.reset();
    m_album = QImage();
    m_special = page;
    m_pressed = -1;
    emit screenChanged();
}

QString PanelPlayer::specialPageName(int page)
{
    if (page < FirstSpecialPage || page > LastSpecialPage)
        return {};
    // value() gives an empty name for an index outside the list.
    return specialPageEntries(SpecialPageList::Button).value(page - FirstSpecialPage);
}

void PanelPlayer::press(QPoint px)
{
    emit touching();
    if (!m_album.isNull()) {
        // A touch shows the next picture; after the last it goes back to the page.
        int count = 0;
        decodeAlbumPicture(m_engine, m_albumPosition, &count);
        // The picture count comes through decodeAlbumPicture's out-parameter; after the last
        // picture, or when the next one fails to decode, the player returns to the page.
        if (m_albumPosition + 1 >= count || !showAlbumPicture(m_albumPosition + 1))
            returnToPage();
        return;
    }
    if (m_special >= 0) {
        // On a special page only the Return key responds; the release completes the return.
        if (ReturnKey.contains(px)) {
            m_returnHeld = true;
            emit screenChanged();
        }
        return;
    }
    // While a key is already held, further presses are ignored.
    if (!m_page || m_pressed >= 0)
        return;
    m_pressed = m_page->keyAt(px);
    if (m_pressed < 0)
        return;
    // levelsChanged is emitted only when the key actually changed a level.
    const Levels before = m_levels;
    act(m_page->keys[m_pressed]);
    if (m_levels != before)
        emit levelsChanged();
    emit screenChanged();
}

void PanelPlayer::returnToPage()
{
    m_returnHeld = false;
    // Falls back to page 0 and, failing that, to an empty screen, for which screen() returns a
    // null image.
    if (!showPage(m_returnPage) && !showPage(0)) {
        m_special = -1;
        m_album = QImage();
        emit screenChanged();
    }
}

void PanelPlayer::release(std::optional<QPoint> at)
{
    emit touching();
    if (m_returnHeld) {
        // A release without a position counts as releasing on the key; releasing elsewhere cancels
        // the return.
        if (!at || ReturnKey.contains(*at)) {
            returnToPage();
        } else {
            m_returnHeld = false;
            emit screenChanged();
        }
        return;
    }
    if (m_pressed < 0 || !m_page)
        return;
    const int key = m_pressed;
    m_pressed = -1;
    // Letting go of Up/Down leaves its channel where it got to.
    if (stepLevels())
        emit levelsChanged();
    m_hold = {};
    emit screenChanged();
    // A touch that slid off the key is no press of it.
    if (at && m_page->keyAt(*at) != key)
        return;
    // A target in the special range opens a special page, any other non-negative target opens that
    // page, and a negative target does nothing.
    const int target = m_page->keys[key].linkedPage();
    if (target >= FirstSpecialPage && target <= LastSpecialPage)
        showSpecial(target);
    else if (target >= 0)
        showPage(target);
}

void PanelPlayer::act(const ReceivedKey &key)
{
    const int channel = channelOf(key);
    switch (key.function) {
    case KeyScene:
        // For example, zone 2 and index 3 give scene 2*ScenesPerZone + 3.
        playScene(key.params[0] * ScenesPerZone + key.params[1]);
        break;
    case KeyUpDown:
        if (!isChannel(channel))
            break;
        m_fades[size_t(channel)].active = false;
        // Any fade on the channel is cancelled so it does not fight the hold; params[2] == 0 ramps
        // up, anything else ramps down, starting from the current level.
        m_hold = {channel, level(channel), key.params[2] == 0 ? 1 : -1, m_now};
        break;
    case KeyDimmer:
        fadeTo(channel, key.params[2], rampMs(key.params[3]));
        break;
    case KeyOnOff:
        if (isChannel(channel))
            fadeTo(channel, level(channel) == 0 ? play::OnLevel : 0, 0);
        break;
    case KeyBellPress:
        m_ringUntil = m_now + play::BellRingMs;
        m_ringAround = key.rect;
        break;
    default: // Page Link acts on release; Unused and the panel's own code do nothing
        break;
    }
}

qint64 PanelPlayer::rampMs(int rampByte)
{
    // An instant ramp gives 0, a listed code gives its FadeSeconds entry in milliseconds, and any
    // other byte b gives (b + 1) * UnlistedRampStepMs.
    if (rampByte == play::InstantRamp)
        return 0;
    for (int i = 0; i < int(FadeSeconds.size()); ++i)
        if (rampCode(i) == rampByte)
            return qint64(FadeSeconds[size_t(i)]) * 1000;
    return qint64(rampByte + 1) * play::UnlistedRampStepMs;
}

void PanelPlayer::fadeTo(int channel, int target, qint64 durationMs)
{
    if (!isChannel(channel))
        return;
    if (m_hold.channel == channel)
        m_hold = {};
    Fade &f = m_fades[size_t(channel)];
    // The fade is left inactive when its duration is zero or the channel is already at the target;
    // the level is then set directly.
    f = {level(channel), target, m_now, durationMs, durationMs > 0 && level(channel) != target};
    if (!f.active)
        m_levels[size_t(channel)] = quint8(target);
}

void PanelPlayer::playScene(int scene)
{
    const QByteArray row = receivedSceneRow(m_engine, scene);
    if (row.isEmpty())
        return;
    for (int c = 0; c < Channels; ++c) {
        // The first Channels bytes of the row are levels and the ramp bytes start at
        // SceneRowLevels; a level of 0 leaves that channel untouched.
        const int target = quint8(row[c]);
        if (target != 0)
            fadeTo(c, target, rampMs(quint8(row[SceneRowLevels + c])));
    }
}

bool PanelPlayer::stepLevels()
{
    bool changed = false;
    auto set = [&](int channel, qint64 value) {
        // Levels are clamped to 0..FullLevel, and a change is reported only when the stored byte
        // actually differs.
        const auto v = quint8(std::clamp<qint64>(value, 0, play::FullLevel));
        changed |= m_levels[size_t(channel)] != v;
        m_levels[size_t(channel)] = v;
    };
    for (int c = 0; c < Channels; ++c) {
        Fade &f = m_fades[size_t(c)];
        if (!f.active)
            continue;
        const qint64 elapsed = m_now - f.start;
        // Interpolates linearly: a fade from 0 to 200 over 1000 ms, 250 ms in, gives 50.
        if (elapsed >= f.durationMs) {
            f.active = false;
            set(c, f.to);
        } else {
            set(c, f.from + qint64(f.to - f.from) * elapsed / f.durationMs);
        }
    }
    if (m_hold.channel >= 0)
        set(m_hold.channel, m_hold.from + m_hold.direction * (m_now - m_hold.start) *
                                              play::FullLevel / play::UpDownFullRangeMs);
    return changed;
}

bool PanelPlayer::moving() const
{
    // PlayerTicker uses this to choose between the fast and the idle tick interval.
    if (m_hold.channel >= 0 || ringing())
        return true;
    return std::any_of(m_fades.begin(), m_fades.end(), [](const Fade &f) { return f.active; });
}

void PanelPlayer::advance(qint64 ms)
{
    // The ring state and the clock text are recorded before time moves so their changes can be
    // detected; a negative ms moves nothing.
    const bool rang = ringing();
    const QString clock = clockText();
    m_now += std::max<qint64>(ms, 0);
    syncClock();
    syncPreview();
    const bool levels = stepLevels();
    if (levels)
        emit levelsChanged();
    if (levels || rang != ringing() || clock != clockText())
        emit screenChanged();
}

int PanelPlayer::weekday() const
{
    const qint64 minutes = m_clockMinutes + (m_now - m_clockBase) / 60000;
    // 3725 minutes into the week gives 3725 / 1440 = 2, so weekday 3.
    return int(minutes % MinutesPerWeek / MinutesPerDay) + 1;
}

QString PanelPlayer::clockText() const
{
    // 3725 minutes, taken modulo a day, leaves 845, which reads 14:05.
    const int minutes = int((m_clockMinutes + (m_now - m_clockBase) / 60000) % MinutesPerDay);
    return QStringLiteral("%1:%2")
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString PanelPlayer::valueText(int level)
{
    return QStringLiteral("%1%").arg(levelToPercent(level));
}

void PanelPlayer::paintReadouts(QImage &img) const
{
    // Made when first drawn: a panel that is never looked at needs no fonts.
    if (!m_value) {
        // Three shared template components are drawn repeatedly, each moved to every record in
        // turn.
        m_value.reset(static_cast<ReadoutComponent *>(makeTemplate(Kind::Value).release()));
        m_clock.reset(static_cast<ReadoutComponent *>(makeTemplate(Kind::Clock).release()));
        m_bar.reset(static_cast<uxBar *>(makeTemplate(Kind::Bar).release()));
    }
    QPainter p(&img);
    for (const ReceivedRecord &r : m_page->values) {
        // Readouts tied to a channel outside 0..Channels-1 are not drawn.
        if (!isChannel(r.channel))
            continue;
        m_value->setCaption(valueText(level(r.channel)));
        m_value->setFontSize(m_value->FontSize()); // a Value takes its caption's size
        m_value->move(r.rect.left(), r.rect.top());
        drawComponent(p, *m_value);
    }
    // All clocks share one caption, computed once.
    m_clock->setCaption(clockText());
    for (const ReceivedRecord &r : m_page->clocks) {
        m_clock->move(r.rect.left(), r.rect.top());
        drawComponent(p, *m_clock);
    }
    for (const ReceivedRecord &r : m_page->bars) {
        if (!isChannel(r.channel))
            continue;
        m_bar->setLitSegments(play::litSegments(level(r.channel), uxBar::SegmentCount));
        m_bar->move(r.rect.left(), r.rect.top());
        drawComponent(p, *m_bar);
    }
    if (ringing()) {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(BellRing, 3));
        p.setBrush(Qt::NoBrush);
        // The ring is drawn without antialiasing, 6 pixels outside the key's rectangle.
        p.drawEllipse(m_ringAround.adjusted(-6, -6, 6, 6));
    }
}

QImage PanelPlayer::specialScreen() const
{
    QImage img(PanelWidth, PanelHeight, QImage::Format_RGB32);
    img.fill(SpecialBack);
    QPainter p(&img);
    p.setPen(SpecialText);
    QFont f = p.font();
    f.setPixelSize(22);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(0, 40, PanelWidth, 60), Qt::AlignCenter, specialPageName(m_special));
    if (m_special == AlbumPage) {
        f.setPixelSize(12);
        f.setBold(false);
        p.setFont(f);
        p.drawText(QRect(0, 100, PanelWidth, 40), Qt::AlignCenter,
                   QStringLiteral("No album picture received"));
    }
    drawReturnKey(p, m_returnHeld);
    return img;
}

QImage PanelPlayer::screen() const
{
    if (m_page) {
        // The page look takes the pressed key, the readouts are painted over it, and then
        // panelColours is applied; an album picture is returned as received.
        QImage img = m_page->look(m_pressed);
        paintReadouts(img);
        return panelColours(img);
    }
    if (!m_album.isNull())
        return m_album;
    if (m_special >= 0)
        return panelColours(specialScreen());
    // A null image is returned when there is nothing to show.
    return {};
}

PlayerTicker::PlayerTicker(PanelPlayer &player, QObject *parent) : QObject(parent), m_player(player)
{
    m_elapsed.start();
    connect(&m_timer, &QTimer::timeout, this, &PlayerTicker::tick);
    // A touch ticks first, bringing the player's time up to date before the press or release acts
    // on it.
    connect(&player, &PanelPlayer::touching, this, &PlayerTicker::tick);
    // A touch or a preview frame can start something moving: tick often from then on.
    connect(&player, &PanelPlayer::screenChanged, this, &PlayerTicker::reschedule);
    reschedule();
}

void PlayerTicker::tick()
{
    // Advances by the wall-clock time since the previous tick.
    const qint64 now = m_elapsed.elapsed();
    m_player.advance(now - m_last);
    m_last = now;
    reschedule();
}

void PlayerTicker::reschedule()
{
    const int interval = m_player.moving() ? MovingIntervalMs : IdleIntervalMs;
    // The timer is restarted only when it is stopped or its interval changes, so frequent
    // screenChanged signals do not keep pushing the next timeout back.
    if (!m_timer.isActive() || m_timer.interval() != interval)
        m_timer.start(interval);
}

} // namespace k26
