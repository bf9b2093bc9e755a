/*
 * Checks the numbered built-in icon set. Number 1 is a transparent 1 x 1 placeholder. Every other
 * number up to BuiltinImageCount is a small icon with visible content, and no two of them match.
 * Numbers outside the range fall back to the blank image.
 */
#include "components/builtin_images.h"

#include <QTest>

using namespace k26;

class TestBuiltinImages : public QObject
{
    Q_OBJECT

private slots:
    void numberOneIsBlank()
    {
        const QImage img = builtinImage(1);
        QCOMPARE(img.size(), QSize(1, 1));
        QCOMPARE(qAlpha(img.pixel(0, 0)), 0);
    }

    void everyIconHasContentAndSmallSize()
    {
        // Starts at 2 because number 1 is the blank placeholder checked above; the failure message
        // carries the icon number so a failing icon is named.
        for (int n = 2; n <= BuiltinImageCount; ++n) {
            const QImage img = builtinImage(n);
            QVERIFY2(img.width() >= 15 && img.width() <= 24, qPrintable(QString::number(n)));
            QVERIFY(img.height() >= 15 && img.height() <= 24);
            int opaque = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    opaque += qAlpha(img.pixel(x, y)) > 0;
            QVERIFY2(opaque > 10, qPrintable(QString::number(n)));
        }
    }

    // Icons are told apart by users: no two numbers may draw the same picture.
    void iconsAreDistinct()
    {
        for (int a = 2; a <= BuiltinImageCount; ++a)
            for (int b = a + 1; b <= BuiltinImageCount; ++b)
                QVERIFY2(builtinImage(a) != builtinImage(b),
                         qPrintable(QStringLiteral("%1 equals %2").arg(a).arg(b)));
    }

    void outOfRangeGivesBlankAndSameBytesTwice()
    {
        QCOMPARE(builtinImage(0).size(), QSize(1, 1));
        QCOMPARE(builtinImage(48).size(), QSize(1, 1));
        // Two calls for the same number must compare equal, so the test requires images that do
        // not depend on call order.
        QCOMPARE(builtinImage(20), builtinImage(20));
    }
};

QTEST_MAIN(TestBuiltinImages)
#include "tst_builtin_images.moc"
