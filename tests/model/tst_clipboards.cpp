// The editor's clipboards as plain objects over records: components, formats, whole pages.

#include "model/clipboards.h"
#include "model/records.h"

#include <QTest>

using namespace k26;

// Each slot builds its own Page, Project or clipboard, so no state passes from one test to the
// next.
class TstClipboards : public QObject
{
    Q_OBJECT

private slots:
    void copyMovesGroupToEight();
    void copyWalksKindsInOrder();
    void emptyCopyEmpties();
    void formatMenuStates();
    void buttonFormatFields();
    void labelFormatFields();
    void formatPasteRefusesOtherKinds();
    void wholePage();
};

namespace {

// Starts from defaultButton(1), so every field not set here keeps its default; the coordinates are
// cast to qint16 to match Left and Top.
ButtonRec buttonAt(int left, int top, const QString &caption)
{
    ButtonRec b = defaultButton(1);
    b.Left = qint16(left);
    b.Top = qint16(top);
    b.Caption = caption;
    return b;
}

// Unwraps a clipboard record as the expected alternative; std::get throws std::bad_variant_access
// if the record holds a different kind.
template <class Rec> Rec as(const AnyRecord &r)
{
    return std::get<Rec>(r);
}

} // namespace

void TstClipboards::copyMovesGroupToEight()
{
    Page page;
    page.Buttons[1] = buttonAt(40, 30, QStringLiteral("A"));
    page.Buttons[2] = buttonAt(100, 60, QStringLiteral("B"));
    page.Buttons[3] = buttonAt(0, 0, QStringLiteral("not selected"));
    page.ButtonNum = 3;
    ComponentClipboard clip;
    // Button 3 is left out of the selection, so it must not appear. The group's smallest Left and
    // Top are 40 and 30, so the copy shifts every record by (-32, -22) to put the group's corner
    // at (8, 8).
    clip.copy(page, {{Kind::Button, 1}, {Kind::Button, 2}});
    QCOMPARE(int(clip.records().size()), 2);
    ButtonRec first = as<ButtonRec>(clip.records()[0]);
    ButtonRec second = as<ButtonRec>(clip.records()[1]);
    QCOMPARE(QPoint(first.Left, first.Top), QPoint(8, 8));
    // (100 - 32, 60 - 22) = (68, 38): the two buttons keep their placement relative to each other.
    QCOMPARE(QPoint(second.Left, second.Top), QPoint(68, 38));
    // Only the place changes; the page's records stay where they were.
    first.Left = page.Buttons[1].Left;
    first.Top = page.Buttons[1].Top;
    // Equal once the place is restored, so copy changed no field other than Left and Top.
    QCOMPARE(first, page.Buttons[1]);
    QCOMPARE(page.Buttons[2].Left, qint16(100));
}

void TstClipboards::copyWalksKindsInOrder()
{
    Page page;
    page.Buttons[1] = buttonAt(50, 50, QStringLiteral("B1"));
    page.Buttons[2] = buttonAt(60, 90, QStringLiteral("B2"));
    page.ButtonNum = 2;
    page.Labels[1] = defaultLabel(1);
    page.Labels[1].Left = 120;
    page.Labels[1].Top = 20; // the smallest Top comes from another kind
    page.LabelNum = 1;
    page.Clocks[1] = ClockRec{.Top = 30, .Left = 100};
    page.ClockNum = 1;
    page.Bars[1] = defaultBar();
    page.Bars[1].Left = -10; // aligned off the canvas: still the smallest Left
    page.Bars[1].Top = 60;
    page.BarNum = 1;
    ComponentClipboard clip;
    // Handed over out of order: the clipboard keeps kind order, then index order.
    clip.copy(
        page,
        {{Kind::Bar, 1}, {Kind::Button, 2}, {Kind::Clock, 1}, {Kind::Label, 1}, {Kind::Button, 1}});
    QList<int> kinds;
    for (const AnyRecord &r : clip.records())
        kinds << int(kindOf(r));
    // 0, 0, 1, 3, 5 are the kindOf values of Button, Button, Label, Clock and Bar, which is the
    // order the clipboard sorts them into whatever the selection order.
    QCOMPARE(kinds, (QList<int>{0, 0, 1, 3, 5}));
    QCOMPARE(as<ButtonRec>(clip.records()[0]).Caption, QStringLiteral("B1"));
    QCOMPARE(as<ButtonRec>(clip.records()[1]).Caption, QStringLiteral("B2"));
    const ButtonRec b1 = as<ButtonRec>(clip.records()[0]);
    // The smallest Left (-10, from the Bar) and the smallest Top (20, from the Label) are taken
    // per axis over all kinds, giving the offset (18, -12); button 1 at (50, 50) lands on (68,
    // 38).
    QCOMPARE(QPoint(b1.Left, b1.Top), QPoint(68, 38));
    const ClockRec c = as<ClockRec>(clip.records()[3]);
    // The clock at (100, 30) plus (18, -12) gives (118, 18).
    QCOMPARE(QPoint(c.Left, c.Top), QPoint(118, 18));
    const BarRec bar = as<BarRec>(clip.records()[4]);
    // The bar that set the smallest Left ends at Left 8; its Top 60 becomes 48 because the
    // smallest Top came from the Label.
    QCOMPARE(QPoint(bar.Left, bar.Top), QPoint(8, 48));
    QCOMPARE(clip.count(Kind::Button), 2);
    // count gives zero for a kind the clipboard holds none of.
    QCOMPARE(clip.count(Kind::Value), 0);
}

void TstClipboards::emptyCopyEmpties()
{
    Page page;
    page.Buttons[1] = buttonAt(40, 30, QStringLiteral("A"));
    page.ButtonNum = 1;
    ComponentClipboard clip;
    clip.copy(page, {{Kind::Button, 1}});
    QCOMPARE(int(clip.records().size()), 1);
    // An empty selection replaces the earlier content rather than being ignored.
    clip.copy(page, {});
    QVERIFY(clip.records().empty());
}

void TstClipboards::formatMenuStates()
{
    // One right-click after another, with what the menu offers each time.
    FormatClipboard f;
    // Before any right-click or copy there is no kind and nothing to paste.
    QVERIFY(f.FormatKind().isEmpty());
    QVERIFY(!f.FormatAvailable());

    // The first right-click decides the kind, with nothing to paste yet.
    FormatClipboard::MenuState s = f.prepareMenu(Kind::Label);
    QVERIFY(s.copyEnabled);
    QVERIFY(!s.pasteEnabled);
    // With nothing copied yet, prepareMenu records the name of the right-clicked kind.
    QCOMPARE(f.FormatKind(), QStringLiteral("uxLable"));
    // A Button now: still nothing copied.
    s = f.prepareMenu(Kind::Button);
    QVERIFY(s.copyEnabled && !s.pasteEnabled);
    // Only the first right-click sets the kind; the Button does not overwrite it.
    QCOMPARE(f.FormatKind(), QStringLiteral("uxLable"));

    f.copyFrom(defaultButton(1));
    QVERIFY(f.FormatAvailable());
    // copyFrom sets the kind from the source record, replacing the one the menu recorded.
    QCOMPARE(f.FormatKind(), QStringLiteral("frBtn"));
    s = f.prepareMenu(Kind::Label);
    QVERIFY(s.copyEnabled && !s.pasteEnabled);
    s = f.prepareMenu(Kind::Button);
    // Copy is offered every time; paste only when the copied kind matches the kind that was
    // right-clicked.
    QVERIFY(s.copyEnabled && s.pasteEnabled);

    // A Label's format takes over; Buttons can no longer paste.
    f.copyFrom(defaultLabel(1));
    QCOMPARE(f.FormatKind(), QStringLiteral("uxLable"));
    QVERIFY(!f.prepareMenu(Kind::Button).pasteEnabled);
    QVERIFY(f.prepareMenu(Kind::Label).pasteEnabled);
}

void TstClipboards::buttonFormatFields()
{
    // Source: a 72 x 32 white Button; every field differs from the target's.
    ButtonRec src = defaultButton(9);
    src.Top = 1;
    src.Left = 2;
    src.Width = 72;
    src.Height = 32;
    src.ActiveCaption = QStringLiteral("src active");
    src.Reserved1 = 11;
    src.ViewPart = 2;
    src.pic = 40;
    src.picPosition = 1;
    src.TextPosition = 2;
    src.BorderShape = 5;
    src.BorderWidth = 4;
    src.BorderStyle = 3;
    src.FontBold = true;
    src.FontItalic = true;
    src.FontName = QStringLiteral("Serif");
    src.FontSize = 14;
    src.BackColor = qint64(0xFFFFFF);
    src.ActiveBackColor = qint64(0x00FF00);
    src.FontColor = qint64(0x0000FF);
    src.ActiveFontColor = qint64(0xFF0000);
    src.BorderColor = qint64(0x123456);
    src.FillColor = qint64(0x654321);
    src.KeyFunction = 3;
    src.LinkPage = 4;
    src.SceneZone = 5;
    src.SceneNumber = 6;
    src.DmxChannel = 7;
    src.UpDown = 1;
    src.Level = 8;
    src.FadeTime = 9;
    src.IRCode = 10;

    ButtonRec target = defaultButton(3); // Cmd3
    target.Left = 100;
    target.Top = 100;
    target.Width = 50;
    target.Height = 20;
    target.BorderWidth = 2;
    target.pic = 21;
    target.KeyFunction = 1;
    target.LinkPage = 2;

    ButtonRec expected = target;
    // Pasted: size, ViewPart, TextPosition, border shape and style, font, and the six colors. Kept
    // from the target: place, both captions, Reserved1, pic, picPosition, BorderWidth and the
    // action fields such as KeyFunction and LinkPage.
    expected.Width = 72;
    expected.Height = 32;
    expected.ViewPart = src.ViewPart;
    expected.TextPosition = src.TextPosition;
    expected.BorderShape = src.BorderShape;
    expected.BorderStyle = src.BorderStyle;
    expected.FontBold = true;
    expected.FontItalic = true;
    expected.FontName = src.FontName;
    expected.FontSize = src.FontSize;
    expected.BackColor = src.BackColor;
    expected.ActiveBackColor = src.ActiveBackColor;
    expected.FontColor = src.FontColor;
    expected.ActiveFontColor = src.ActiveFontColor;
    expected.BorderColor = src.BorderColor;
    expected.FillColor = src.FillColor;

    FormatClipboard f;
    f.copyFrom(src);
    AnyRecord rec = target;
    QVERIFY(f.pasteInto(rec));
    const ButtonRec got = std::get<ButtonRec>(rec);
    QCOMPARE(got, expected);
    QCOMPARE(got.Caption, QStringLiteral("Cmd3"));
    // The target keeps its top-left corner (100, 100) and takes the source's 72 x 32 size.
    QCOMPARE(QRect(got.Left, got.Top, got.Width, got.Height), QRect(100, 100, 72, 32));
}

void TstClipboards::labelFormatFields()
{
    LabelRec src = defaultLabel(1);
    src.Top = 1;
    src.Left = 2;
    src.Width = 120;
    src.Height = 24;
    src.Caption = QStringLiteral("source");
    src.TextPosition = 1;
    src.BorderShape = 2;
    src.BorderWidth = 5;
    src.BorderStyle = 3;
    src.FontBold = true;
    src.FontItalic = true;
    src.FontName = QStringLiteral("Serif");
    src.FontSize = 12;
    src.BackColor = qint64(0x00FFFF);
    src.ForeColor = qint64(0x0000FF);

    LabelRec target = defaultLabel(4);
    target.Left = 30;
    target.Top = 40;
    LabelRec expected = target;
    // A Label's format takes size, border shape and style, font and both colors; unlike a
    // Button's, it leaves TextPosition and BorderWidth at the target's values.
    expected.Width = 120;
    expected.Height = 24;
    expected.BorderShape = 2;
    expected.BorderStyle = 3;
    expected.FontBold = true;
    expected.FontItalic = true;
    expected.FontName = src.FontName;
    expected.FontSize = 12;
    expected.BackColor = src.BackColor;
    expected.ForeColor = src.ForeColor;

    FormatClipboard f;
    f.copyFrom(src);
    AnyRecord rec = target;
    QVERIFY(f.pasteInto(rec));
    QCOMPARE(std::get<LabelRec>(rec), expected);
}

void TstClipboards::formatPasteRefusesOtherKinds()
{
    FormatClipboard f;
    AnyRecord button = defaultButton(1);
    // pasteInto returns false when no format has been copied.
    QVERIFY(!f.pasteInto(button)); // nothing copied yet
    f.copyFrom(defaultLabel(1));
    QVERIFY(!f.pasteInto(button));
    // A refused paste leaves the record exactly as it was.
    QCOMPARE(std::get<ButtonRec>(button), defaultButton(1));
    // Other kinds carry no format.
    f.copyFrom(defaultValue());
    // Copying from a Value does not replace the kind: the Label format copied before stays.
    QCOMPARE(f.FormatKind(), QStringLiteral("uxLable"));
}

void TstClipboards::wholePage()
{
    Project p;
    // Pages 0 to 3 each get a distinct name, picture and one captioned button, so a paste can be
    // traced back to its source page.
    p.MaxPageIndex = 3;
    for (int i = 0; i <= 3; ++i) {
        p.Pages(i).Name = QStringLiteral("P%1").arg(i);
        p.Pages(i).Picture = QStringLiteral("pic%1.bmp").arg(i);
        p.Pages(i).Buttons[1] = buttonAt(i, i, QStringLiteral("on %1").arg(i));
        p.Pages(i).ButtonNum = 1;
    }
    PageClipboard clip;
    // Before any copy the index is page 0's.
    QCOMPARE(clip.CopiedPageIndex(), 0);
    clip.pasteOnto(p, 3);
    // Pasting keeps the target's Name but takes the source's picture and components.
    QCOMPARE(p.Pages(3).Name, QStringLiteral("P3"));
    QCOMPARE(p.Pages(3).Picture, QStringLiteral("pic0.bmp"));
    QCOMPARE(p.Pages(3).Buttons[1].Caption, QStringLiteral("on 0"));

    // Only the index is kept: an edit after the copy is pasted too.
    clip.copy(2);
    p.Pages(2).Buttons[2] = buttonAt(5, 5, QStringLiteral("later"));
    p.Pages(2).ButtonNum = 2;
    clip.pasteOnto(p, 1);
    QCOMPARE(p.Pages(1).Name, QStringLiteral("P1"));
    QCOMPARE(p.Pages(1).ButtonNum, qint16(2));
    QCOMPARE(p.Pages(1).Buttons[2].Caption, QStringLiteral("later"));

    // Onto itself changes nothing.
    const Page before = p.Pages(2);
    clip.pasteOnto(p, 2);
    // sameContent compares the page after pasting it onto itself with the copy taken before.
    QVERIFY(p.Pages(2).sameContent(before));

    // An index the table never held gives an empty page under the target's name.
    clip.copy(300);
    clip.pasteOnto(p, 1);
    QCOMPARE(p.Pages(1).Name, QStringLiteral("P1"));
    QCOMPARE(p.Pages(1).ButtonNum, qint16(0));
    QVERIFY(p.Pages(1).Picture.isEmpty());
}

// Runs the slots under a QCoreApplication without a GUI, since the clipboards need no widgets.
QTEST_GUILESS_MAIN(TstClipboards)
#include "tst_clipboards.moc"
