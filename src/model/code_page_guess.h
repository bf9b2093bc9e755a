#pragma once

// Telling a project file's code page from its bytes.
//
// Only lines with bytes from 0x80 up matter: every other line reads the same in every code page
// (numbers, titles, and texts in plain ASCII). Each such line is given a fit for each of the three
// code pages a project is kept in, and the file gets the worst fit of its lines:
//
//   Unreadable  the bytes are no text in that code page: a lead byte without its trail byte or
//               with a trail byte the code page has no pair for, a byte that is no character
//               (windows-1252: 81 8D 8F 90 9D; GBK: FF; Big5: 80 and FF).
//   Odd         the bytes read, but as something nobody types into a caption: private-use and
//               reserved pairs, kana, Greek, Cyrillic and box drawing read as GBK, pairs outside
//               Big5's two levels of hanzi; for windows-1252 any sign other than the usual
//               punctuation, more than two high bytes in a row, or high bytes with no ASCII letter
//               or digit right before or after them (Chinese text is runs of high bytes, while
//               accented Latin letters sit between ASCII letters).
//   Rare        real characters, but rare ones: GB2312's second level of hanzi and GBK's
//               extension hanzi (a pair whose trail byte is ASCII is one of those); Big5's second
//               level of hanzi.
//   Usual       GB2312's first level of hanzi and its punctuation rows; Big5's first level of
//               hanzi and its punctuation; windows-1252 accented letters and usual punctuation
//               between ASCII letters ("Entrée", "Größe", "Ça").
//
// The file's code page is clear when one code page fits best, alone, and fits at least Rare, or
// when it is the only one that reads the bytes at all. Otherwise the bytes leave doubt: two code
// pages fit equally well (GBK "大灯光" is also first-level Big5; Big5 "廳" reads as "ÅU"), or the
// best fit is Odd. Nothing is ever guessed from a doubt: the caller decides (see
// codePageToRead()) or asks.

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <array>

namespace k26 {

// What a file's bytes say about its code page.
struct CodePageReading
{
    enum class Verdict {
        Any,   // no byte from 0x80 up: every code page reads the file the same
        Clear, // the bytes leave no doubt: `codePage`
        Doubt, // they fit several code pages, or none well: `candidates`
    };
    Verdict verdict = Verdict::Any;
    QString codePage;       // with Clear
    QStringList candidates; // with Doubt: the code pages that read the bytes, best fit first
    QByteArray sample;      // the first line with a byte from 0x80 up, to show it each way
};

// Collects the fits line by line (see the top of this file).
class CodePageEvidence
{
public:
    enum Fit { Unreadable, Odd, Rare, Usual };
    // The code pages judged, in the order that breaks ties.
    static const QStringList &judged();

    void addLine(const char *data, qsizetype size);
    // Every line of `bytes` (LF or CR LF between them), passing over those in plain ASCII fast.
    void addLines(QByteArrayView bytes);
    CodePageReading reading() const;
    // The fit of one line in each judged code page (for the tests).
    static std::array<Fit, 3> fitsOf(QByteArrayView line);

private:
    std::array<Fit, 3> m_fit = {Usual, Usual, Usual};
    bool m_any = true;
    QByteArray m_sample;
};

// The reading of whole-file bytes, split at line ends.
CodePageReading readCodePage(QByteArrayView bytes);
// The same, read from the device to its end (Any for a line longer than 1 MiB: no project file).
CodePageReading readCodePage(QIODevice &device);

// The code page a file is read in when none was asked for: the clear one; in doubt (or for a
// file without high bytes) `preferred` (the settings file's CodePage=, empty for none) when the
// bytes read in it, else windows-1252 when they read in it, else the best fitting candidate.
struct CodePageChoice
{
    enum class Why { Clear, Any, Preferred, Default, BestFit };
    QString name;
    Why why = Why::Default;
};
CodePageChoice codePageToRead(const CodePageReading &reading, const QString &preferred);

} // namespace k26
