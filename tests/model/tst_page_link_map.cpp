// The page-link graph: which pages and links there are, which pages no path reaches, where each
// node is drawn, and what each key does in words.

#include "key_project.h"

#include "model/key_sentences.h"
#include "model/language_file.h"
#include "model/page_link_map.h"

#include <QTemporaryDir>
#include <QTest>

using namespace k26;
using namespace k26::test;

using NodeKind = PageMapNode::Kind;

// Tests the page-link map built from the shared key project, and the words a key's settings turn
// into. Each slot builds its own project with the keyProject helper in the temporary folder that
// initTestCase checks first; everyKeyInWords also takes the helper's list of expected sentences.
// The map is checked as node and edge lists in a fixed order, then by the column and row each node
// is drawn at. linkTarget and keySentence are driven by data rows on a freshly reset project. The
// language test reads the language file's simplified and traditional sections and hands their own
// texts to keySentence.
class TstPageLinkMap : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    void nodesEdgesAndFlags();
    void layersByDistance();
    void linkTargets_data();
    void linkTargets();
    void everyKeyInWords();
    void sentences_data();
    void sentences();
    void chineseWords();

private:
    QTemporaryDir m_dir;
};

void TstPageLinkMap::nodesEdgesAndFlags()
{
    const PageLinkMap m = buildPageLinkMap(keyProject(m_dir.path()));
    struct Node
    {
        NodeKind kind;
        int page;
        QString name;
        bool reachable;
    };
    // Nodes come in this order: project pages by index, then the panel page a key links to, then
    // the link code that names no page. Attic is unreachable because no edge enters it, and Cellar
    // because only Attic links to it.
    const std::vector<Node> nodes = {
        {NodeKind::Page, 0, "Home", true},
        {NodeKind::Page, 1, "Lights", true},
        {NodeKind::Page, 2, "Attic", false},
        {NodeKind::Page, 3, "Cellar", false},
        {NodeKind::PanelPage, 105, "Time set", true},
        {NodeKind::Missing, 9, "", true},
    };
    QCOMPARE(m.nodes.size(), nodes.size());
    for (size_t i = 0; i < nodes.size(); ++i) {
        QCOMPARE(int(m.nodes[i].kind), int(nodes[i].kind));
        QCOMPARE(m.nodes[i].page, nodes[i].page);
        QCOMPARE(m.nodes[i].name, nodes[i].name);
        QCOMPARE(m.nodes[i].reachable, nodes[i].reachable);
    }
    // Home's button and picture both link to Lights: one arrow, two keys.
    const std::vector<std::tuple<int, int, int>> edges = {{0, 1, 2}, {0, 4, 1}, {0, 5, 1},
                                                          {1, 0, 1}, {2, 1, 1}, {2, 3, 1}};
    // Each tuple is from node, to node and key count, as indices into the node list above. So {0,
    // 4, 1} is one key on Home linking to the panel page, and {0, 5, 1} is one key linking to the
    // missing code 9.
    QCOMPARE(m.edges.size(), edges.size());
    for (size_t i = 0; i < edges.size(); ++i) {
        QCOMPARE(m.edges[i].from, std::get<0>(edges[i]));
        QCOMPARE(m.edges[i].to, std::get<1>(edges[i]));
        QCOMPARE(m.edges[i].keys, std::get<2>(edges[i]));
    }
    // nodeOf matches kind and page together: code 9 is node 5 as a missing target, but there is no
    // project page 9, which gives -1.
    QCOMPARE(m.nodeOf(NodeKind::Missing, 9), 5);
    QCOMPARE(m.nodeOf(NodeKind::Page, 9), -1);
}

void TstPageLinkMap::layersByDistance()
{
    const PageLinkMap m = buildPageLinkMap(keyProject(m_dir.path()));
    // Home; what it links to; then Attic, which no path reaches, and Cellar one link further.
    const std::vector<std::pair<int, int>> places = {{0, 0}, {1, 0}, {2, 0},
                                                     {3, 0}, {1, 1}, {1, 2}};
    // Pairs are column then row. The column is the link distance from Home, and unreachable pages
    // carry on in the columns after the farthest reachable one. Nodes sharing a column stack in
    // rows, so column 1 holds Lights, the panel page and the missing code in rows 0 to 2.
    for (size_t i = 0; i < places.size(); ++i) {
        QCOMPARE(m.nodes[i].column, places[i].first);
        QCOMPARE(m.nodes[i].row, places[i].second);
    }
    // Four columns (0 to 3) and three rows (the stack in column 1) bound the drawing.
    QCOMPARE(m.columns, 4);
    QCOMPARE(m.rows, 3);

    // One page alone: one node, no arrows.
    Project single;
    // A reset project has one page and no keys, so its single node is the starting page and counts
    // as reached.
    ResetProject(single);
    const PageLinkMap one = buildPageLinkMap(single);
    QCOMPARE(one.nodes.size(), size_t(1));
    QVERIFY(one.nodes[0].reachable);
    QVERIFY(one.edges.empty());
    QCOMPARE(one.columns, 1);
}

void TstPageLinkMap::linkTargets_data()
{
    QTest::addColumn<int>("function");
    QTest::addColumn<int>("linkPage");
    QTest::addColumn<int>("to"); // -1 none, 0 project page, 1 panel page
    QTest::addColumn<int>("page");
    // A project link code is one above the page index, so code 3 is page 2, while code 0 gives no
    // target at all.
    QTest::newRow("page 3") << int(KeyPageLink) << 3 << 0 << 2;
    QTest::newRow("no page chosen") << int(KeyPageLink) << 0 << -1 << 0;
    QTest::newRow("not a link") << int(KeyScene) << 3 << -1 << 0;
    // Codes 102 to 107 are panel pages and keep the code itself as their page number.
    QTest::newRow("first panel page") << int(KeyPageLink) << 102 << 1 << 102;
    QTest::newRow("last panel page") << int(KeyPageLink) << 107 << 1 << 107;
    // Codes around the panel's pages name no page of either kind: the project lacks them.
    QTest::newRow("101") << int(KeyPageLink) << 101 << 0 << 100;
    QTest::newRow("108") << int(KeyPageLink) << 108 << 0 << 107;
}

void TstPageLinkMap::linkTargets()
{
    QFETCH(int, function);
    QFETCH(int, linkPage);
    QFETCH(int, to);
    QFETCH(int, page);
    const auto t = linkTarget(function, linkPage);
    // A target exists exactly when the row expects one; kind and page are compared only then.
    QCOMPARE(t.has_value(), to >= 0);
    if (!t)
        return;
    QCOMPARE(int(t->to), to);
    QCOMPARE(t->page, page);
}

void TstPageLinkMap::everyKeyInWords()
{
    std::vector<KeyCase> expected;
    const Project p = keyProject(m_dir.path(), &expected);
    // at walks the expected list in step with the keys: pages in index order, and on each page its
    // buttons and then its pictures, both counted from 1.
    size_t at = 0;
    for (int i = 0; i <= p.MaxPageIndex; ++i) {
        const Page &pg = p.Pages(i);
        std::vector<QString> words;
        for (int b = 1; b <= pg.ButtonNum; ++b)
            words.push_back(keySentence(keyParamsOf(pg.Buttons[b]), p));
        for (int k = 1; k <= pg.PictureNum; ++k)
            words.push_back(keySentence(keyParamsOf(pg.Pictures[k]), p));
        for (const QString &w : words) {
            QVERIFY(at < expected.size());
            QCOMPARE(expected[at].page, i);
            QCOMPARE(w, QString::fromUtf8(expected[at++].sentence));
        }
    }
    // Ending on the full count shows that no expected sentence was left without a key.
    QCOMPARE(at, expected.size());
}

// The cases the project above leaves out.
void TstPageLinkMap::sentences_data()
{
    QTest::addColumn<int>("function");
    QTest::addColumn<int>("linkPage");
    QTest::addColumn<int>("upDown");
    QTest::addColumn<int>("fade");
    QTest::addColumn<int>("ir");
    QTest::addColumn<QString>("sentence");
    // Function 1 is the page link in these rows, and its codes follow the same ranges as
    // linkTarget.
    QTest::newRow("no page chosen") << 1 << 0 << 0 << 0 << 0 << "Page link to no page";
    QTest::newRow("link code 100")
        << 1 << 100 << 0 << 0 << 0 << "Page link → 100, a page the project lacks";
    QTest::newRow("Album") << 1 << 106 << 0 << 0 << 0 << "Page link → the panel's page \"Album\"";
    // Any direction but 0 is down, as the panel reads it.
    QTest::newRow("down 7") << 3 << 0 << 7 << 0 << 0 << "Channel 3 down";
    // With DmxChannel 2 and Level 128 set below, the text reads channel 3 at 50 %. Fade 1 is the 4
    // s entry and 14 the 15 min entry; 15 falls past the list, so the fade clause is dropped.
    QTest::newRow("fade 4 s") << 4 << 0 << 0 << 1 << 0 << "Dimmer channel 3 to 50 %, fade over 4 s";
    QTest::newRow("fade 15 min") << 4 << 0 << 0 << 14 << 0
                                 << "Dimmer channel 3 to 50 %, fade over 15 min";
    QTest::newRow("fade beyond the list") << 4 << 0 << 0 << 15 << 0 << "Dimmer channel 3 to 50 %";
    // An IR code past the list drops the remote clause; the sentence keeps its function part.
    QTest::newRow("remote Set") << 0 << 0 << 0 << 0 << 17 << "No function; remote key Set";
    QTest::newRow("remote beyond the list") << 0 << 0 << 0 << 0 << 18 << "No function";
    QTest::newRow("function 9") << 9 << 0 << 0 << 0 << 0 << "Unknown function 9";
}

void TstPageLinkMap::sentences()
{
    QFETCH(int, function);
    QFETCH(int, linkPage);
    QFETCH(int, upDown);
    QFETCH(int, fade);
    QFETCH(int, ir);
    QFETCH(QString, sentence);
    Project p;
    ResetProject(p);
    KeyParams k;
    k.KeyFunction = function;
    k.LinkPage = linkPage;
    k.UpDown = upDown;
    k.FadeTime = fade;
    k.IRCode = ir;
    // The channel and level are fixed so that every dimmer row reads the same channel and
    // percentage.
    k.DmxChannel = 2;
    k.Level = 128;
    QCOMPARE(keySentence(k, p), sentence);
}

// The words come from the language file's own sections, as the designer's texts do.
void TstPageLinkMap::chineseWords()
{
    const Project p = keyProject(m_dir.path());
    const OwnTexts zh(
        language::readTexts(K26_LANGUAGE_FILE, language::simplified(), QString()).own);
    const OwnTexts hant(
        language::readTexts(K26_LANGUAGE_FILE, language::traditional(), QString()).own);
    const KeyParams dimmer = keyParamsOf(p.Pages(0).Buttons[4]);
    // Button 4 on Home is the dimmer key. The same parameters read through each section differ
    // only in the translated words and the script.
    QCOMPARE(keySentence(dimmer, p, zh), QStringLiteral("调光通道 40 至 75 %，渐变 1.5 分钟"));
    QCOMPARE(keySentence(dimmer, p, hant), QStringLiteral("調光通道 40 至 75 %，漸變 1.5 分鐘"));
    // Home's first button links with code 2, shown together with the name of the page it reaches,
    // Lights.
    QCOMPARE(keySentence(keyParamsOf(p.Pages(0).Buttons[1]), p, zh),
             QStringLiteral("页面链接 → 2 \"Lights\""));
}

QTEST_GUILESS_MAIN(TstPageLinkMap)
#include "tst_page_link_map.moc"
