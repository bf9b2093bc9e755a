#include "device/downloader.h"

#include "device/panel_link.h"
#include "device/wait_cursor.h"

#include <QScopedValueRollback>

namespace k26 {

namespace {

// The pause between pages, album pictures and scene blocks, for the panel to store them.
constexpr int PauseMs = 30;
constexpr int TimeProgress = 10;

} // namespace

Downloader::Downloader(PanelLink &link) : m_link(link) {}

QStringList Downloader::refusals(const Project &project, DownloadWhat what, int page)
{
    int first = 0;
    int last = -1;
    if (what == DownloadWhat::All || what == DownloadWhat::Pages)
        last = project.MaxPageIndex;
    else if (what == DownloadWhat::Page)
        first = last = page;
    QStringList out;
    for (int p = std::max(first, 0); p <= std::min<int>(last, project.MaxPageIndex); ++p) {
        project.visitPage(p, [&](const Page &pg) {
            const QStringList problems = pageImageProblems(pg);
            if (!problems.isEmpty())
                out << QStringLiteral("Page %1 \"%2\": %3")
                           .arg(p)
                           .arg(pg.Name, problems.join(QStringLiteral("; ")));
        });
    }
    return out;
}

Downloader::Outcome Downloader::run(const Project &live, DownloadWhat what, int page)
{
    if (m_running)
        return Outcome::Busy;
    const QScopedValueRollback running(m_running, true);
    // Pages and scenes are shared until one side writes, so the copy costs next to nothing;
    // the waits below keep the windows alive, and an edit made meanwhile must not reach the
    // panel half-done.
    const Project project(live);
    m_rowsSent = 0;
    Outcome outcome = Outcome::Refused;
    const bool pageExists =
        what != DownloadWhat::Page || (page >= 0 && page <= project.MaxPageIndex);
    if (pageExists && refusals(project, what, page).isEmpty()) {
        // The link tick and the scene preview keep off the buffers until the end.
        const PanelLink::BusyScope busy(m_link);
        const WaitCursor cursor;
        m_link.DownloadFailed = false;
        bool ok = true;
        switch (what) {
        case DownloadWhat::All:
            ok = sendPages(project) && sendTime() && sendAlbum(project) && sendScenes(project);
            break;
        case DownloadWhat::Pages:
            ok = sendPages(project);
            break;
        case DownloadWhat::Page:
            ok = sendPage(project, page);
            break;
        case DownloadWhat::Time:
            ok = sendTime();
            break;
        case DownloadWhat::Album:
            ok = sendAlbum(project);
            break;
        case DownloadWhat::Scenes:
            ok = sendScenes(project);
            break;
        }
        outcome = ok ? Outcome::Done : Outcome::Failed;
    }
    if (m_hooks.finished)
        m_hooks.finished(outcome);
    return outcome;
}

bool Downloader::SendBlock(int bankNumber, int rowCount, const QByteArray &buffer)
{
    bool first = true;
    const int last = std::min(rowCount - 1, BankRows - 1);
    for (int r = 0; r <= last; ++r) {
        m_link.SendRow(buffer.mid(qsizetype(r) * RowBytes, RowBytes), bankNumber, r, first);
        if (m_link.DownloadFailed)
            return false;
        ++m_rowsSent;
        if (m_max > m_value)
            setProgress(m_value + 1, m_max);
    }
    return true;
}

// Banks 0..lastBank of the image banks, each under the bank number the caller gives it.
bool Downloader::sendBanks(int lastBank, const std::function<int(int)> &bankNumber)
{
    // Answers still pending from an earlier transfer must not pass for this one's.
    m_link.DrainReplies();
    setProgress(0, lastBank * BankRows + BankRows);
    for (int b = 0; b <= lastBank; ++b)
        if (!SendBlock(bankNumber(b), BankRows, m_banks.bank(b)))
            return false;
    setProgress(m_max, m_max);
    return true;
}

bool Downloader::sendPages(const Project &project)
{
    const int count = project.MaxPageIndex + 1;
    for (int p = 0; p < count; ++p) {
        if (m_hooks.showPage)
            m_hooks.showPage(p);
        step(QStringLiteral("Page %1 of %2").arg(p + 1).arg(count));
        if (!sendPage(project, p))
            return false;
        m_link.WaitMs(PauseMs);
    }
    return true;
}

bool Downloader::sendPage(const Project &project, int p)
{
    std::optional<int> last;
    project.visitPage(p, [&](const Page &page) { last = encodePage(m_banks, page); });
    if (!last)
        return false;
    return sendBanks(*last, [p](int b) { return pageBankNumber(p, b); });
}

bool Downloader::sendTime()
{
    step(QStringLiteral("Time"));
    m_link.SetTime();
    setProgress(0, TimeProgress);
    setProgress(TimeProgress, TimeProgress);
    return true;
}

bool Downloader::sendAlbum(const Project &project)
{
    const QList<QImage> pictures = albumPictures(project);
    const int count = int(pictures.size());
    bool ok = true;
    for (int u = 0; u < count && ok; ++u) {
        step(QStringLiteral("Album picture %1 of %2").arg(u + 1).arg(count));
        const int last = encodeAlbumPicture(m_banks, pictures[u], count);
        ok = sendBanks(last, [u](int b) { return albumBankNumber(u, b); });
        if (ok)
            m_link.WaitMs(PauseMs);
    }
    if (m_hooks.showPage)
        m_hooks.showPage(0);
    return ok;
}

bool Downloader::sendScenes(const Project &project)
{
    setProgress(0, SceneBlocks * BankRows);
    for (int i = 0; i < SceneBlocks; ++i) {
        step(QStringLiteral("Scenes %1 to %2").arg(i * BankRows).arg(i * BankRows + BankRows - 1));
        QByteArray block;
        block.reserve(BankBytes);
        for (int j = 0; j < BankRows; ++j)
            block += sceneRow(project.Scenes(i * BankRows + j));
        if (!SendBlock(sceneBankNumber(i), BankRows, block))
            return false;
        m_link.WaitMs(PauseMs);
    }
    return true;
}

void Downloader::setProgress(int value, int maximum)
{
    m_value = value;
    m_max = maximum;
    if (m_hooks.progress)
        m_hooks.progress(value, maximum);
}

void Downloader::step(const QString &text)
{
    if (m_hooks.step)
        m_hooks.step(text);
}

} // namespace k26
