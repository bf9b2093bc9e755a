// A download encodes the next page on a worker thread while the designer keeps drawing its
// canvas. The bytes a worker encodes must be the very bytes the same pages give on one thread,
// whatever the designer draws meanwhile with the same fonts, pictures and shapes.

#include "components/page_renderer.h"
#include "device/page_image.h"
#include "model/records.h"

#include <QDir>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>

using namespace k26;

namespace {

QString writePicture(const QString &folder, const QString &name, QSize size, QColor base)
{
    QImage img(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            img.setPixel(x, y,
                         qRgb((base.red() + 3 * x) % 256, (base.green() + y) % 256,
                              (base.blue() + x * y) % 256));
    const QString path = QDir(folder).filePath(name);
    return img.save(path) ? path : QString();
}

template <typename Rec> void setFont(Rec &r, int n)
{
    static const QString faces[] = {QString(), QStringLiteral("MS Sans Serif"),
                                    QStringLiteral("DejaVu Serif"),
                                    QStringLiteral("DejaVu Sans Mono")};
    r.FontName = faces[n % 4];
    r.FontSize = qint16(6 + n * 7 % 40);
    r.FontBold = n % 3 == 0;
    r.FontItalic = n % 5 == 1;
}

// Pages that use every kind, built-in button images, picture files, border shapes and styles,
// many fonts, two-line and Chinese captions, with keys active in their own colours.
struct RichProject
{
    std::vector<Page> pages;
    QList<QImage> album;

    explicit RichProject(const QString &folder)
    {
        const QString bg = writePicture(folder, QStringLiteral("bg.bmp"), {320, 240}, Qt::darkCyan);
        const QString lamp = writePicture(folder, QStringLiteral("lamp.bmp"), {40, 30}, Qt::yellow);
        const QString on = writePicture(folder, QStringLiteral("on.bmp"), {40, 30}, Qt::red);
        for (int p = 0; p < 6; ++p) {
            Page pg;
            pg.Name = QStringLiteral("P%1").arg(p);
            pg.Picture = p % 2 ? bg : QString();
            pg.ButtonNum = 12;
            for (int i = 1; i <= pg.ButtonNum; ++i) {
                const int n = p * 31 + i;
                ButtonRec &b = pg.Buttons[i];
                b = defaultButton(i);
                b.Left = qint16(i % 4 * 78);
                b.Top = qint16(i / 4 * 50);
                b.Width = qint16(60 + n % 20);
                b.Height = qint16(28 + n % 15);
                b.Caption = n % 4 == 0 ? QStringLiteral("灯光 %1").arg(n)
                                       : QStringLiteral("Key %1\r\nline").arg(n);
                b.ActiveCaption = QStringLiteral("On %1").arg(n);
                b.pic = qint16(n % 48);
                b.picPosition = qint16(n % 9);
                b.TextPosition = qint16(n * 5 % 9);
                b.BorderShape = qint16(n % 5);
                b.BorderWidth = qint16(1 + n % 3);
                b.BorderStyle = qint16(n % 6);
                b.BackColor = qint64(0x102030 * (n % 7));
                b.ActiveBackColor = qint64(0x0000FF);
                b.FontColor = qint64(0xFFFFFF * (n % 2));
                b.ActiveFontColor = qint64(0x00FF00);
                b.KeyFunction = qint16(n % 7);
                b.LinkPage = qint16(n % 5);
                setFont(b, n);
            }
            pg.LabelNum = 10;
            for (int i = 1; i <= pg.LabelNum; ++i) {
                const int n = p * 17 + i;
                LabelRec &l = pg.Labels[i];
                l = defaultLabel(i);
                l.Left = qint16(n * 29 % 280);
                l.Top = qint16(n * 13 % 220);
                l.Width = qint16(40 + n % 60);
                l.Height = qint16(14 + n % 30);
                l.Caption = QStringLiteral("Label %1").arg(n);
                l.TextPosition = qint16(n % 9);
                l.BorderShape = qint16(n % 5);
                l.BorderStyle = qint16(n % 6);
                l.BackColor = qint64(0x00FFFF - n);
                setFont(l, n + 3);
            }
            pg.PictureNum = 3;
            for (int i = 1; i <= pg.PictureNum; ++i) {
                PictureRec &r = pg.Pictures[i];
                r = defaultPicture();
                r.Left = qint16(40 * i);
                r.Top = qint16(180);
                r.Width = 40;
                r.Height = 30;
                r.Picture = lamp;
                r.ActivePicture = on;
                r.Caption = QStringLiteral("Pic %1").arg(i);
                setFont(r, p + i);
            }
            pg.ValueNum = 3;
            pg.ClockNum = 1;
            pg.BarNum = 2;
            for (int i = 1; i <= 3; ++i) {
                pg.Values[i] = defaultValue();
                pg.Values[i].Left = qint16(200 + i * 10);
                pg.Values[i].Top = qint16(20 * i);
            }
            pg.Clocks[1] = defaultClock();
            for (int i = 1; i <= 2; ++i) {
                pg.Bars[i] = defaultBar();
                pg.Bars[i].Left = qint16(250 + 20 * i);
            }
            pages.push_back(pg);
        }
        album = {QImage(bg), QImage(lamp)};
    }
};

// Each page's banks, encoded one after another into the same banks as a download does, then
// the album pictures.
QList<QByteArray> encodeAll(const RichProject &project)
{
    QList<QByteArray> out;
    ImageBanks banks;
    for (const Page &page : project.pages) {
        if (!encodePage(banks, page))
            return {};
        out << banks.bytes();
    }
    for (int i = 0; i < project.album.size(); ++i) {
        encodeAlbumPicture(banks, project.album[i], int(project.album.size()));
        out << banks.bytes();
    }
    return out;
}

} // namespace

class TestEncodeThreads : public QObject
{
    Q_OBJECT

private slots:
    void workerEncodesWhatOneThreadEncodes();
};

void TestEncodeThreads::workerEncodesWhatOneThreadEncodes()
{
    QTemporaryDir dir;
    const RichProject project(dir.path());
    for (const Page &page : project.pages)
        QCOMPARE(pageImageProblems(page), QStringList());
    const QList<QByteArray> expected = encodeAll(project);
    QCOMPARE(expected.size(), qsizetype(project.pages.size() + project.album.size()));

    // Two workers one after another, each with nothing drawn on its thread yet and encoding the
    // project three times over, while this thread edits and draws the pages in both looks as the
    // canvas does, and encodes them too.
    for (int round = 0; round < 2; ++round) {
        QList<QList<QByteArray>> encoded;
        std::atomic<bool> done = false;
        std::unique_ptr<QThread> worker(QThread::create([&] {
            for (int pass = 0; pass < 3; ++pass)
                encoded << encodeAll(project);
            done = true;
        }));
        worker->start();
        int drawn = 0;
        bool drewAll = true;
        while (!done || drawn < int(project.pages.size())) {
            // Edited as the designer goes: captions and sizes the memos have not seen yet.
            Page page = project.pages[drawn % project.pages.size()];
            for (int i = 1; i <= page.ButtonNum; ++i) {
                page.Buttons[i].Caption += QString::number(drawn);
                page.Buttons[i].FontSize = qint16(page.Buttons[i].FontSize + drawn % 9);
                page.Buttons[i].Width = qint16(page.Buttons[i].Width + drawn % 5);
            }
            PageComponents canvas;
            canvas.build(page);
            const QImage editor = renderPage(canvas, &page, RenderOptions{Look::Editor, false});
            const QImage active = renderPage(canvas, &page, RenderOptions{Look::Panel, true});
            ImageBanks banks;
            drewAll = drewAll && !editor.isNull() && !active.isNull() && encodePage(banks, page);
            ++drawn;
        }
        QVERIFY(worker->wait(60000));
        QVERIFY(drewAll);
        for (const QList<QByteArray> &pass : encoded) {
            QCOMPARE(pass.size(), expected.size());
            for (int i = 0; i < expected.size(); ++i)
                QVERIFY2(pass[i] == expected[i], qPrintable(QStringLiteral("image %1").arg(i)));
        }
    }
}

QTEST_MAIN(TestEncodeThreads)
#include "tst_encode_threads.moc"
