// Encoding a 20-page download whose captions use many fonts, side by side with the same pages
// in one font. Every page holds 40 buttons and 60 labels. A font is one of 4 faces, 4 styles
// (bold, italic) and 63 whole-point sizes from 8 to 70; font 0 is the template's. Caption n of
// the project (counted across pages) takes font n * 397 % fonts, so that every page mixes small
// and large sizes, and with 1000 fonts pages 0 to 9 bring 100 new fonts each and pages 10 to 19
// use them again. Each font count runs in a process of its own, so every run starts with
// nothing loaded, as a download does.
// Prints each page's encoding time in the first pass (fonts still to load) and the best whole
// pass of the following ones (everything loaded).
// Usage: font_encode_bench [fonts...]        default: 1 100 1000, 20 pages, 3 passes
//        font_encode_bench --run FONTS PAGES PASSES   one run, in this process

#include "device/page_image.h"
#include "model/records.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "timing.h"

using namespace k26;

namespace {

constexpr int ButtonsAPage = 40;
constexpr int LabelsAPage = 60;
constexpr int CaptionsAPage = ButtonsAPage + LabelsAPage;

template <typename Rec> void setFont(Rec &r, int captionNumber, int fonts)
{
    static const QString faces[] = {QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Serif"),
                                    QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Arial")};
    const int font = int(qint64(captionNumber) * 397 % fonts);
    r.FontBold = font & 1;
    r.FontItalic = font & 2;
    r.FontName = faces[font / 4 % 4];
    r.FontSize = qint16(8 + font / 16 % 63);
}

template <typename Rec> void place(Rec &r, int i, int kind)
{
    r.Left = qint16((i * 37 + kind * 11) % 250);
    r.Top = qint16((i * 23 + kind * 7) % 210);
}

Page page(int number, int fonts)
{
    Page pg;
    pg.Name = QStringLiteral("P%1").arg(number);
    int caption = number * CaptionsAPage;
    pg.ButtonNum = ButtonsAPage;
    for (int i = 1; i <= ButtonsAPage; ++i, ++caption) {
        ButtonRec &b = pg.Buttons[i];
        b = defaultButton(i);
        b.Caption = QStringLiteral("K%1").arg(caption);
        b.ActiveCaption = QStringLiteral("On %1").arg(caption);
        setFont(b, caption, fonts);
        place(b, i, 0);
    }
    pg.LabelNum = LabelsAPage;
    for (int i = 1; i <= LabelsAPage; ++i, ++caption) {
        LabelRec &l = pg.Labels[i];
        l = defaultLabel(i);
        l.Caption = QStringLiteral("L%1").arg(caption);
        setFont(l, caption, fonts);
        place(l, i, 1);
    }
    return pg;
}

struct Run
{
    std::vector<double> firstPass; // seconds, each page
    double firstPassCpu = 0;       // processor seconds of the first pass
    double bestPass = 1e9;         // seconds, all pages
    QByteArray bytes;              // a digest of the banks after each page of the first pass
};

Run run(int fonts, int pages, int passes)
{
    std::vector<Page> project;
    for (int i = 0; i < pages; ++i)
        project.push_back(page(i, fonts));
    Run out;
    QCryptographicHash digest(QCryptographicHash::Sha1);
    for (int pass = 0; pass < passes; ++pass) {
        ImageBanks banks;
        QElapsedTimer all;
        all.start();
        const double cpu = bench::cpuSeconds();
        for (const Page &pg : project) {
            QElapsedTimer t;
            t.start();
            if (!encodePage(banks, pg)) {
                std::printf("page %s does not fit\n", qPrintable(pg.Name));
                std::exit(1);
            }
            if (pass == 0) {
                out.firstPass.push_back(bench::seconds(t));
                digest.addData(banks.bytes());
            }
        }
        if (pass == 0)
            out.firstPassCpu = bench::cpuSeconds() - cpu;
        if (pass > 0 || passes == 1)
            out.bestPass = std::min(out.bestPass, bench::seconds(all));
    }
    out.bytes = digest.result().toHex();
    return out;
}

// One run as the child prints it: the page times of the first pass, the best pass, the digest.
int runHere(int fonts, int pages, int passes)
{
    const Run r = run(fonts, pages, passes);
    for (double s : r.firstPass)
        std::printf("%.6f ", s);
    std::printf("\n%.6f\n%.6f\n%s\n", r.firstPassCpu, r.bestPass, r.bytes.constData());
    return 0;
}

std::optional<Run> runApart(int fonts, int pages, int passes)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--run"), QString::number(fonts), QString::number(pages),
                 QString::number(passes)});
    if (!child.waitForFinished(-1) || child.exitCode() != 0)
        return std::nullopt;
    const QStringList lines = QString::fromLatin1(child.readAllStandardOutput()).split('\n');
    if (lines.size() < 4)
        return std::nullopt;
    Run r;
    for (const QString &s : lines[0].split(' ', Qt::SkipEmptyParts))
        r.firstPass.push_back(s.toDouble());
    r.firstPassCpu = lines[1].toDouble();
    r.bestPass = lines[2].toDouble();
    r.bytes = lines[3].toLatin1();
    return r;
}

double sum(const std::vector<double> &v)
{
    double s = 0;
    for (double x : v)
        s += x;
    return s;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int pages = 20;
    const int passes = 3;
    if (argc == 5 && QByteArray(argv[1]) == "--run")
        return runHere(std::max(1, atoi(argv[2])), std::clamp(atoi(argv[3]), 1, PageCount),
                       std::max(1, atoi(argv[4])));

    std::vector<int> counts;
    for (int i = 1; i < argc; ++i)
        counts.push_back(std::max(1, atoi(argv[i])));
    if (counts.empty())
        counts = {1, 100, 1000};

    std::printf("%d pages of %d buttons and %d labels; first pass page by page (ms), then the "
                "best of %d more passes\n",
                pages, ButtonsAPage, LabelsAPage, passes - 1);
    std::vector<Run> runs;
    for (int fonts : counts) {
        const auto r = runApart(fonts, pages, passes);
        if (!r) {
            std::printf("the run with %d fonts failed\n", fonts);
            return 1;
        }
        runs.push_back(*r);
        std::printf("%5d fonts:", fonts);
        for (double s : r->firstPass)
            std::printf(" %5.0f", s * 1e3);
        std::printf("\n");
    }
    const Run &base = runs.front();
    const double baseFirst = sum(base.firstPass);
    for (size_t i = 0; i < runs.size(); ++i) {
        const Run &r = runs[i];
        const double first = sum(r.firstPass);
        const double worst = *std::max_element(r.firstPass.begin(), r.firstPass.end());
        // What the fonts cost: the first pass beyond the base run's, per distinct font.
        std::printf("%5d fonts: first pass %7.3f s, processor %7.3f s (%.2fx the %d-font run, "
                    "%.2f ms a font beyond it; slowest page %.0f ms), loaded %7.3f s (%.2fx)\n",
                    counts[i], first, r.firstPassCpu, first / baseFirst, counts.front(),
                    counts[i] > counts.front()
                        ? (first - baseFirst) * 1e3 / (counts[i] - counts.front())
                        : 0.0,
                    worst * 1e3, r.bestPass, r.bestPass / base.bestPass);
    }
    // The bytes sent, to compare one version of the encoder with another.
    for (size_t i = 0; i < runs.size(); ++i)
        std::printf("%5d fonts: bytes %s\n", counts[i], runs[i].bytes.constData());
    return 0;
}
