#include <QTest>
class TestLanLink : public QObject { Q_OBJECT };
QTEST_GUILESS_MAIN(TestLanLink)
#include "tst_lan_link.moc"
