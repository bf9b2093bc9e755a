/*
 * Builds the project report as a PDF held in memory. projectReportPdf first walks every page to
 * count components and keys and to tally which scenes the keys call, then picks the scenes to list
 * and counts the album entries. It then opens a QPdfWriter over a QBuffer at 72 dpi, so one unit
 * is one point, and draws the sections in a fixed order: cover, one section per page, link map,
 * scenes, album, findings. Pages carries the running vertical position that all sections share,
 * and each section starts on a new PDF page. The page sections fill a vector of panel-size images
 * that the map section reads afterwards, so the map must come after them.
 */
#include "components/project_report.h"

#include "components/page_map_drawing.h"
#include "components/page_renderer.h"
#include "model/key_functions.h"
#include "model/key_sentences.h"
#include "model/project.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <map>

namespace k26 {

namespace {

// The report is laid out in points on A4 landscape.
constexpr qreal PageW = 842;
// A4 in points, turned to landscape: 842 wide by 595 high, with a half-inch margin of 36 on every
// side.
constexpr qreal PageH = 595;
constexpr qreal Margin = 36;
// Page images go onto the paper at twice the panel's size, and album thumbnails are scaled to
// twice their box, so the PDF holds more pixels than the paper shows at 72 dpi.
constexpr int Zoom = 2;
constexpr qreal ShotW = 400; // the page image on the paper; the PDF keeps all its pixels
// Scaled by the same factor as the width, so the page image keeps the panel's aspect ratio.
constexpr qreal ShotH = ShotW * PanelHeight / PanelWidth;
constexpr qreal Gap = 16;
constexpr qreal MarkerRadius = 7;
const QColor MarkerColour(0xE6, 0x5C, 0x00);

QFont reportFont(qreal points, bool bold = false)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(points);
    f.setBold(bold);
    // No ligatures: "off" stays three letters for whoever searches or copies the text.
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

// One key of a page: its number in the report, where it is and what it does.
struct KeyRow
{
    int number = 0;
    QRect rect;
    QString component;
    QString sentence;
};

// Works for any record with Left, Top, Width and Height (buttons and pictures here); the rectangle
// is in the panel's own units, which pageSection scales by ShotW / PanelWidth.
template <class Rec> QRect rectOf(const Rec &r)
{
    return QRect(r.Left, r.Top, r.Width, r.Height);
}

// Buttons first, then pictures, each in its page's order.
std::vector<KeyRow> keysOf(const Page &pg, const Project &project, const OwnTexts &t)
{
    std::vector<KeyRow> keys;
    // Numbers run on from buttons into pictures: with 3 buttons and 2 pictures, picture 1 gets
    // marker 4. Records are indexed from 1, and a count above MaxComponents stops at
    // MaxComponents.
    for (int b = 1; b <= std::min<int>(pg.ButtonNum, MaxComponents); ++b) {
        const ButtonRec &r = pg.Buttons[b];
        keys.push_back({int(keys.size()) + 1, rectOf(r),
                        t.text(u"txtReportKeyButton").arg(b).arg(r.Caption),
                        keySentence(keyParamsOf(r), project, t)});
    }
    for (int k = 1; k <= std::min<int>(pg.PictureNum, MaxComponents); ++k) {
        const PictureRec &r = pg.Pictures[k];
        keys.push_back({int(keys.size()) + 1, rectOf(r), t.text(u"txtReportKeyPicture").arg(k),
                        keySentence(keyParamsOf(r), project, t)});
    }
    return keys;
}

// Paints the report page after page, keeping the place where the next thing goes.
class Pages
{
public:
    // Holds both by reference: the writer and painter must outlive the Pages and stay open while
    // it draws.
    Pages(QPdfWriter &writer, QPainter &painter) : m_writer(writer), m_p(painter) {}

    QPainter &painter() { return m_p; }
    qreal y() const { return m_y; }
    void setY(qreal y) { m_y = y; }
    QRectF area() const { return QRectF(Margin, Margin, PageW - 2 * Margin, PageH - 2 * Margin); }
    qreal bottom() const { return PageH - Margin; }

    void newPage()
    {
        // The writer already has a page open when painting starts, so only the second and later
        // calls add a page; without m_started the report would begin with a blank page.
        if (m_started)
            m_writer.newPage();
        m_started = true;
        m_y = Margin;
    }
    // Starts a new page unless `height` more fits on this one.
    void need(qreal height)
    {
        // Before any page has started, every call opens the first one.
        if (!m_started || m_y + height > bottom())
            newPage();
    }
    void heading(const QString &text, qreal points = 16)
    {
        m_p.setFont(reportFont(points, true));
        const qreal h = QFontMetricsF(m_p.font()).height();
        // Reserves 24 points beyond the heading's own height so a heading is not left alone at the
        // foot of a page; the cursor then moves down by the height plus 8.
        need(h + 24);
        m_p.setPen(Qt::black);
        m_p.drawText(QRectF(Margin, m_y, area().width(), h), Qt::AlignLeft, text);
        m_y += h + 8;
    }
    // Wrapped text across the page (or from `left`), continued on the next page when needed.
    void paragraph(const QString &text, qreal points = 10, qreal left = Margin,
                   QColor colour = Qt::black)
    {
        m_p.setFont(reportFont(points));
        m_p.setPen(colour);
        // The box is a million points tall so the measured height is the whole wrapped text, never
        // cut by the box.
        const QRectF box(left, 0, PageW - Margin - left, 1e6);
        const QRectF used = m_p.boundingRect(box, Qt::TextWordWrap, text);
        // The height is clamped to one page's usable height (595 - 72 = 523): on a fresh page 36 +
        // 523 is exactly the bottom of 559, so a paragraph taller than a page opens just one new
        // page.
        need(std::min(used.height(), bottom() - Margin));
        m_p.drawText(QRectF(left, m_y, box.width(), used.height()), Qt::TextWordWrap, text);
        m_y += used.height() + 4;
    }

private:
    QPdfWriter &m_writer;
    QPainter &m_p;
    qreal m_y = Margin;
    bool m_started = false;
};

void drawImageIn(QPainter &p, const QImage &image, const QRectF &box)
{
    // Fits the image inside the box without distortion and anchors it at the box's top-left: an
    // 800 by 400 image in a 400 by 400 box is drawn 400 by 200 along the top.
    const QSizeF fit = QSizeF(image.size()).scaled(box.size(), Qt::KeepAspectRatio);
    p.drawImage(QRectF(box.topLeft(), fit), image);
}

void drawMarker(QPainter &p, QPointF centre, int number)
{
    p.setPen(QPen(Qt::white, 1));
    p.setBrush(MarkerColour);
    p.drawEllipse(centre, MarkerRadius, MarkerRadius);
    // Built once and shared by every marker; numbers from 100 up take the 5.5 point font so three
    // digits fit inside the 14-point circle.
    static const QFont font = reportFont(7, true);
    static const QFont small = reportFont(5.5, true);
    p.setFont(number < 100 ? font : small);
    p.drawText(QRectF(centre.x() - MarkerRadius, centre.y() - MarkerRadius, 2 * MarkerRadius,
                      2 * MarkerRadius),
               Qt::AlignCenter, QString::number(number));
}

// The table of keys beside the page image: number, component, what it does.
// A cell of the key table: one line when the text fits (most do, and a line costs far less to
// lay out), wrapped within the cell's width when it does not.
struct Cell
{
    // Only a reference: the string must outlive the cell, as the KeyRow strings do for the rows of
    // keyTable.
    const QString &text;
    qreal width;
    qreal height = 0;
    bool wraps = false;

    Cell(const QString &t, qreal w, QPainter &p, const QFontMetricsF &fm) : text(t), width(w)
    {
        wraps = fm.horizontalAdvance(text) > width;
        // Measured with the painter's current font, so keyTable sets its font before making each
        // cell.
        height = wraps ? p.boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, text).height()
                       : fm.height();
    }
    void draw(QPainter &p, qreal x, qreal y, const QFontMetricsF &fm) const
    {
        // A single line is drawn at its baseline, y plus the ascent, so its top sits at y just as
        // wrapped text does.
        if (wraps)
            p.drawText(QRectF(x, y, width, height), Qt::TextWordWrap, text);
        else
            p.drawText(QPointF(x, y + fm.ascent()), text);
    }
};

// The table of keys beside the page image: number, component, what it does.
void keyTable(Pages &pages, const std::vector<KeyRow> &keys, qreal left, qreal top,
              const OwnTexts &t)
{
    QPainter &p = pages.painter();
    const qreal numberW = 22;
    const qreal componentW = 120;
    // The table fills the rest of the width: at left = 36 + 400 + 16 = 452 it is 842 - 36 - 452 =
    // 354 points, leaving 354 - 22 - 120 = 212 for the sentence column.
    const qreal width = PageW - Margin - left;
    const qreal sentenceW = width - numberW - componentW;
    const QFont font = reportFont(9);
    const QFontMetricsF fm(font, p.device());
    const QPen rule(QColor(0xD0, 0xD0, 0xD0), 0.5);
    qreal y = top;
    p.setFont(font);
    if (keys.empty()) {
        p.setPen(Qt::black);
        p.drawText(QRectF(left, y, width, 20), Qt::AlignLeft, t.text(u"txtReportNoKeys"));
        return;
    }
    for (const KeyRow &k : keys) {
        p.setFont(font);
        const Cell component(k.component, componentW - 4, p, fm);
        const Cell sentence(k.sentence, sentenceW - 4, p, fm);
        // A row is as tall as its tallest cell or the 14-point marker, plus 4 points of space.
        const qreal h = std::max({component.height, sentence.height, 2 * MarkerRadius}) + 4;
        // A row that does not fit moves to the top of a new page; the rest of the table continues
        // there in the same column.
        if (y + h > pages.bottom()) {
            pages.newPage();
            y = pages.y();
        }
        drawMarker(p, QPointF(left + MarkerRadius, y + MarkerRadius + 1), k.number);
        p.setFont(font);
        p.setPen(Qt::black);
        component.draw(p, left + numberW, y, fm);
        sentence.draw(p, left + numberW + componentW, y, fm);
        y += h;
        p.setPen(rule);
        // The rule sits one point above the row's end, inside the 4 points left below the text.
        p.drawLine(QPointF(left, y - 1), QPointF(left + width, y - 1));
    }
    // Hands the table's end back to Pages so whatever is drawn next starts below the last row.
    pages.setY(y);
}

// Draws page i and keeps its picture in `shot` (at the panel's size) for the map.
void pageSection(Pages &pages, const Project &project, int i, QImage &shotOf, const OwnTexts &t)
{
    pages.newPage();
    std::vector<KeyRow> keys;
    QString name;
    project.readPage(i, [&](const Page &pg) {
        // Filled inside the callback and kept at the panel's size; the zoomed copy below is only
        // for the paper.
        shotOf = renderPage(pg, RenderOptions{Look::Editor});
        keys = keysOf(pg, project, t);
        name = pg.Name;
    });
    const QImage shot = zoomedPage(shotOf, Zoom);
    pages.heading(t.text(u"txtReportPage").arg(i + 1).arg(name));
    QPainter &p = pages.painter();
    // The image goes directly under the heading; the key table starts level with its top.
    const QRectF box(Margin, pages.y(), ShotW, ShotH);
    p.drawImage(box, shot);
    p.setPen(QPen(Qt::gray, 0.5));
    p.setBrush(Qt::NoBrush);
    p.drawRect(box);
    // Points per panel unit; it maps each key's panel position onto the drawn image.
    const qreal scale = ShotW / PanelWidth;
    for (const KeyRow &k : keys)
        // In the key's top-left corner, where it hides the least of the caption.
        drawMarker(p,
                   box.topLeft() + QPointF(k.rect.topLeft()) * scale +
                       QPointF(MarkerRadius, MarkerRadius),
                   k.number);
    // Drawn after the markers so the table's own markers carry the same numbers as those on the
    // image.
    keyTable(pages, keys, Margin + ShotW + Gap, box.top(), t);
}

void cover(Pages &pages, const Project &project, const ReportSource &s, int keys, int components,
           int scenes, int pictures)
{
    const OwnTexts &t = s.texts;
    pages.newPage();
    // The title starts a quarter of the way down the cover, at 148.75 points.
    pages.setY(PageH / 4);
    pages.heading(t.text(u"txtReportTitle"), 28);
    pages.heading(QFileInfo(s.file).completeBaseName(), 20);
    pages.paragraph(t.text(u"txtReportFile").arg(s.file), 11);
    pages.paragraph(t.text(u"txtReportSha").arg(s.sha256), 11);
    pages.paragraph(t.text(u"txtReportDate").arg(s.date.toString(Qt::ISODate)), 11);
    // Pages are counted as MaxPageIndex + 1; the other counts come from projectReportPdf's first
    // pass.
    pages.paragraph(t.text(u"txtReportCounts")
                        .arg(project.MaxPageIndex + 1)
                        .arg(keys)
                        .arg(components)
                        .arg(scenes)
                        .arg(pictures),
                    11);
}

void mapSection(Pages &pages, const Project &project, const std::vector<QImage> &shots,
                const OwnTexts &t)
{
    pages.newPage();
    pages.heading(t.text(u"txtReportMap"));
    pages.paragraph(t.text(u"txtReportMapNote"), 9);
    const PageMapDrawing map = drawPageMap(
        buildPageLinkMap(project), [&](int page) { return shots[size_t(page)]; }, t);
    // The map takes whatever height is left under the note, down to the bottom margin.
    const QRectF box(Margin, pages.y(), PageW - 2 * Margin, pages.bottom() - pages.y());
    drawImageIn(pages.painter(), map.image, box);
}

// What the scenes' keys call: scene index -> keys.
using SceneCalls = std::map<int, int>;

void sceneSection(Pages &pages, const Project &project, const SceneCalls &calls,
                  const std::vector<int> &inUse, const OwnTexts &t)
{
    pages.newPage();
    pages.heading(t.text(u"txtReportScenes"));
    if (inUse.empty())
        pages.paragraph(t.text(u"txtReportNoScenes"));
    for (const int index : inUse) {
        const SceneRec &scene = project.Scenes(index);
        // An index splits into a zone counted from 1 and a scene number within it; number 0 is
        // titled as the zone's off scene.
        const int zone = index / ScenesPerZone + 1;
        const int number = index % ScenesPerZone;
        QString title = number == 0 ? t.text(u"txtReportSceneOff").arg(zone)
                                    : t.text(u"txtReportScene").arg(zone).arg(number);
        if (!scene.Name.isEmpty())
            title += QStringLiteral(" \"%1\"").arg(scene.Name);
        const auto called = calls.find(index);
        if (called != calls.end())
            title += QStringLiteral(" (%1)").arg(t.text(u"txtReportSceneKeys").arg(called->second));
        pages.heading(title, 11);
        QStringList levels;
        // The last channel slot is left out, as in projectReportPdf's test of which scenes are in
        // use; only channels whose Used flag is exactly 1 are listed, numbered from 1.
        for (int ch = 0; ch < ChannelSlots - 1; ++ch) {
            if (scene.Used[size_t(ch)] != 1)
                continue;
            QString channel = QString::number(ch + 1);
            if (!project.ChannelNames[size_t(ch)].isEmpty())
                channel += QStringLiteral(" \"%1\"").arg(project.ChannelNames[size_t(ch)]);
            levels << t.text(u"txtReportChannel")
                          .arg(channel)
                          .arg(levelToPercent(scene.Level[size_t(ch)]));
        }
        pages.paragraph(levels.isEmpty() ? t.text(u"txtReportSceneEmpty")
                                         : levels.join(QStringLiteral(", ")),
                        9, Margin + 12);
    }
}

void albumSection(Pages &pages, const Project &project, const OwnTexts &t)
{
    pages.newPage();
    pages.heading(t.text(u"txtReportAlbum"));
    constexpr qreal ThumbW = 160;
    constexpr qreal ThumbH = 120;
    // Each cell is 180 by 156 points; from x = 36 a fifth thumbnail would end at 36 + 720 + 160 =
    // 916, past 806, so a row holds four.
    constexpr qreal CellW = ThumbW + 20;
    constexpr qreal CellH = ThumbH + 36;
    QPainter &p = pages.painter();
    int placed = 0;
    qreal x = Margin;
    for (int slot = 0; slot < AlbumSlots; ++slot) {
        const QString &path = project.Album[size_t(slot)];
        // An empty slot takes no cell, so thumbnails close up with no gaps.
        if (path.isEmpty())
            continue;
        if (x + ThumbW > PageW - Margin) {
            x = Margin;
            pages.setY(pages.y() + CellH);
        }
        // After moving down a row, a row that would pass the bottom starts a new page at the top
        // margin.
        pages.need(CellH);
        const QRectF box(x, pages.y(), ThumbW, ThumbH);
        const QImage picture(path);
        p.setFont(reportFont(8));
        p.setPen(Qt::black);
        QString caption = t.text(u"txtReportAlbumSlot").arg(slot) + QStringLiteral(": ") +
                          QFileInfo(path).fileName();
        // A path that does not load gets a red dashed box and a red caption naming the path, so it
        // still takes its place in the grid.
        if (picture.isNull()) {
            p.setPen(QPen(Qt::red, 1, Qt::DashLine));
            p.setBrush(Qt::NoBrush);
            p.drawRect(box);
            p.setPen(Qt::red);
            caption = t.text(u"txtReportAlbumSlot").arg(slot) + QStringLiteral(": ") +
                      t.text(u"txtReportAlbumMissing").arg(path);
        } else {
            drawImageIn(p,
                        picture.scaled(int(ThumbW) * Zoom, int(ThumbH) * Zoom, Qt::KeepAspectRatio,
                                       Qt::SmoothTransformation),
                        box);
        }
        p.drawText(QRectF(x, box.bottom() + 2, ThumbW, CellH - ThumbH - 4), Qt::TextWordWrap,
                   caption);
        x += CellW;
        ++placed;
    }
    // After the grid the cursor moves below the last row, since the loop only advances it when a
    // new row begins.
    if (placed == 0)
        pages.paragraph(t.text(u"txtReportAlbumEmpty"));
    else
        pages.setY(pages.y() + CellH);
}

void findingsSection(Pages &pages, const ReportSource &s)
{
    const OwnTexts &t = s.texts;
    pages.newPage();
    pages.heading(t.text(u"txtReportFindings"));
    // Three outcomes: the check did not run, it ran and found nothing, or one paragraph per
    // finding.
    if (!s.findings)
        pages.paragraph(t.text(u"txtReportNoCheck").arg(s.file));
    else if (s.findings->isEmpty())
        pages.paragraph(t.text(u"txtReportNoFindings"));
    else
        for (const QString &line : *s.findings)
            pages.paragraph(line, 9);
}

} // namespace

QByteArray projectReportPdf(const Project &project, const ReportSource &source)
{
    // Gathered first: the cover counts what the sections show.
    int keys = 0;
    int components = 0;
    SceneCalls calls;
    // The first pass uses the same loops and caps as keysOf, so the counts on the cover match the
    // keys in the page sections.
    for (int i = 0; i <= project.MaxPageIndex; ++i) {
        project.visitPage(i, [&](const Page &pg) {
            for (Kind k : AllKinds)
                components += std::max<int>(0, pg.count(k));
            const auto call = [&](const KeyParams &f) {
                ++keys;
                // Only scene calls with a zone of 0 or more and a number below ScenesPerZone
                // count, under the index zone times ScenesPerZone plus number.
                if (f.KeyFunction == KeyScene && f.SceneZone >= 0 && f.SceneNumber >= 0 &&
                    f.SceneNumber < ScenesPerZone)
                    ++calls[f.SceneZone * ScenesPerZone + f.SceneNumber];
            };
            for (int b = 1; b <= std::min<int>(pg.ButtonNum, MaxComponents); ++b)
                call(keyParamsOf(pg.Buttons[b]));
            for (int k = 1; k <= std::min<int>(pg.PictureNum, MaxComponents); ++k)
                call(keyParamsOf(pg.Pictures[k]));
        });
    }
    std::vector<int> scenes;
    for (int i = 0; i < StoredScenes; ++i) {
        const SceneRec &scene = project.Scenes(i);
        const bool used =
            std::any_of(scene.Used.begin(), scene.Used.end() - 1, [](qint16 u) { return u == 1; });
        // A scene is listed when any channel but the last is in use or some key calls it.
        if (used || calls.count(i))
            scenes.push_back(i);
    }
    const int pictures = int(std::count_if(project.Album.begin(), project.Album.end(),
                                           [](const QString &a) { return !a.isEmpty(); }));

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // At 72 dpi one device unit is one point, which matches the layout constants; zero margins
    // leave Margin as the only border.
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(QPageLayout::Landscape);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setTitle(source.texts.text(u"txtReportTitle") + QStringLiteral(": ") +
                    QFileInfo(source.file).fileName());
    writer.setCreator(QStringLiteral("HVN-K26 Designer"));
    QPainter painter(&writer);
    // Pages and pictures go into the file as their pixels are, never as JPEG.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    painter.setRenderHint(QPainter::Antialiasing);
    Pages pages(writer, painter);
    cover(pages, project, source, keys, components, int(scenes.size()), pictures);
    std::vector<QImage> shots(size_t(project.MaxPageIndex) + 1);
    for (int i = 0; i <= project.MaxPageIndex; ++i)
        pageSection(pages, project, i, shots[size_t(i)], source.texts);
    mapSection(pages, project, shots, source.texts);
    sceneSection(pages, project, calls, scenes, source.texts);
    albumSection(pages, project, source.texts);
    findingsSection(pages, source);
    // Ending the painter finishes the PDF; only after that does the buffer hold the whole file.
    painter.end();
    return buffer.data();
}

QDateTime reportDate()
{
    bool ok = false;
    // An unset or non-numeric value leaves ok false, and the report falls back to the current time
    // in UTC.
    const qint64 epoch = qEnvironmentVariable("SOURCE_DATE_EPOCH").toLongLong(&ok);
    if (ok)
        return QDateTime::fromSecsSinceEpoch(epoch, Qt::UTC);
    return QDateTime::currentDateTimeUtc().toOffsetFromUtc(0);
}

} // namespace k26
