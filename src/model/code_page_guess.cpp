/*
 * Judges from raw bytes which of windows-1252, GBK and Big5 a project file is kept in. Lines are
 * found by skipping ASCII eight bytes at a time. Each line with a byte from 0x80 up is classified
 * per code page: byte by byte for windows-1252, lead and trail pair for the double-byte ones.
 * CodePageEvidence keeps the worst fit seen for each code page. reading() turns those three minima
 * into an Any, Clear or Doubt verdict, and codePageToRead() combines that verdict with the user's
 * preferred name to choose the code page actually used.
 */
#include "model/code_page_guess.h"

#include "model/code_page.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

namespace k26 {

namespace {

using Fit = CodePageEvidence::Fit;
// The enumerators index both m_fit and fitsOf()'s array, so their order must match judged():
// windows-1252, GBK, Big5.
enum Judged { Latin, Gbk, Big5 }; // positions in judged()

bool high(uchar c)
{
    return c >= 0x80;
}

bool asciiAlnum(uchar c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// windows-1252, one high byte: a letter or usual punctuation, another sign, or no character.
Fit latinByte(uchar c)
{
    // Bytes that are no character.
    static constexpr std::string_view none = "\x81\x8D\x8F\x90\x9D";
    // Š Œ Ž š œ ž Ÿ, and € ‚ „ … ‘ ’ “ ” • – — ™ ¡ £ § © « ® ° · » ¿.
    static constexpr std::string_view usual = "\x8A\x8C\x8E\x9A\x9C\x9E\x9F"
                                              "\x80\x82\x84\x85\x91\x92\x93\x94\x95\x96\x97"
                                              "\x99\xA1\xA3\xA7\xA9\xAB\xAE\xB0\xB7\xBB\xBF";
    if (none.find(char(c)) != std::string_view::npos)
        return Fit::Unreadable;
    if (usual.find(char(c)) != std::string_view::npos)
        return Fit::Usual;
    // À..ÿ are letters, but for × and ÷.
    return c >= 0xC0 && c != 0xD7 && c != 0xF7 ? Fit::Usual : Fit::Odd;
}

// Starts at Usual and only ever lowers the fit; Unreadable returns at once. Example "Gr\xF6\xDFe":
// the run F6 DF is two letters from C0 up, next to 'r', so the line stays Usual.
Fit latinLine(const uchar *s, qsizetype n)
{
    Fit fit = Fit::Usual;
    for (qsizetype i = 0; i < n;) {
        if (!high(s[i])) {
            ++i;
            continue;
        }
        // j stops at the first ASCII byte or the line's end, so [i, j) is one whole run of high
        // bytes.
        qsizetype j = i;
        for (; j < n && high(s[j]); ++j) {
            const Fit f = latinByte(s[j]);
            if (f == Fit::Unreadable)
                return f;
            fit = std::min(fit, f);
        }
        // Accented letters sit in words: one or two at a time, next to a plain letter.
        const bool inWord = (i > 0 && asciiAlnum(s[i - 1])) || (j < n && asciiAlnum(s[j]));
        if (j - i > 2 || !inWord)
            fit = std::min(fit, Fit::Odd);
        i = j;
    }
    return fit;
}

// Trail bytes 40..FE but for 7F are accepted; the checks are ordered, so each test assumes the
// earlier ones failed. Example: B0 A1 passes lead > A9, an A1+ trail and lead in B0..F7, so it is
// Usual; D7 FA is Odd.
Fit gbkPair(uchar lead, uchar trail)
{
    if (trail < 0x40 || trail == 0x7F || trail == 0xFF)
        return Fit::Unreadable;
    const bool gb2312Trail = trail >= 0xA1;
    if (lead <= 0xA0)
        return Fit::Rare; // extension hanzi
    if (lead <= 0xA9)     // symbol rows; only punctuation and full-width forms are usual
        return gb2312Trail && lead <= 0xA3 ? Fit::Usual : Fit::Odd;
    if (!gb2312Trail)
        return Fit::Rare; // extension hanzi
    if (lead < 0xB0 || lead > 0xF7)
        return Fit::Odd; // private use
    if (lead <= 0xD7)
        return lead == 0xD7 && trail > 0xF9 ? Fit::Odd : Fit::Usual; // first level
    return Fit::Rare;                                                // second level
}

Fit big5Pair(uchar lead, uchar trail)
{
    if (!((trail >= 0x40 && trail <= 0x7E) || (trail >= 0xA1 && trail <= 0xFE)))
        return Fit::Unreadable;
    // Lead and trail as one number, so the ranges compare directly: A4 40 is 0xA440, the start of
    // the first-level range (Usual); C9 40 is Rare; C6 A1 falls through to Odd.
    const int code = lead << 8 | trail;
    if ((code >= 0xA140 && code <= 0xA3BF) || (code >= 0xA440 && code <= 0xC67E))
        return Fit::Usual; // punctuation, first level
    if (code >= 0xC940 && code <= 0xF9D5)
        return Fit::Rare; // second level
    if (code >= 0xA3C0 && code <= 0xA3FE)
        return code == 0xA3E1 ? Fit::Odd : Fit::Unreadable; // empty but for the euro sign
    return Fit::Odd;
}

// A double-byte code page: leads 81..FE, each with one trail byte.
template <class PairFit> Fit doubleByteLine(const uchar *s, qsizetype n, Fit lone80, PairFit pair)
{
    Fit fit = Fit::Usual;
    for (qsizetype i = 0; i < n; ++i) {
        const uchar c = s[i];
        if (!high(c))
            continue;
        Fit f;
        if (c == 0x80)
            f = lone80;
        else if (c == 0xFF || i + 1 == n)
            f = Fit::Unreadable;
        else
            f = pair(c, s[++i]);
        if (f == Fit::Unreadable)
            return f;
        fit = std::min(fit, f);
    }
    return fit;
}

// The first byte from 0x80 up, or `end`; eight bytes at a time, as nearly all bytes are ASCII.
const char *firstHigh(const char *s, const char *end)
{
    // memcpy avoids an unaligned read; any set top bit ends the stride, and the byte loop below
    // finds which byte it was and also covers a tail shorter than eight.
    for (; end - s >= 8; s += 8) {
        quint64 word;
        std::memcpy(&word, s, 8);
        if (word & 0x8080808080808080ull)
            break;
    }
    while (s < end && !high(uchar(*s)))
        ++s;
    return s;
}

} // namespace

const QStringList &CodePageEvidence::judged()
{
    static const QStringList names = {CodePage::defaultName(), QStringLiteral("GBK"),
                                      QStringLiteral("Big5")};
    return names;
}

std::array<Fit, 3> CodePageEvidence::fitsOf(QByteArrayView line)
{
    const auto *s = reinterpret_cast<const uchar *>(line.data());
    const qsizetype n = line.size();
    std::array<Fit, 3> fits;
    // Each code page is judged on its own over the same bytes.
    fits[Latin] = latinLine(s, n);
    fits[Gbk] = doubleByteLine(s, n, Fit::Odd, gbkPair); // GBK's 80 is the euro sign
    fits[Big5] = doubleByteLine(s, n, Fit::Unreadable, big5Pair);
    return fits;
}

void CodePageEvidence::addLine(const char *data, qsizetype size)
{
    // A line in plain ASCII changes nothing: it sets neither the sample nor a fit.
    if (firstHigh(data, data + size) == data + size)
        return;
    // m_any also means "no sample yet", so only the first line with high bytes is kept.
    if (m_any) {
        m_any = false;
        m_sample = QByteArray(data, size);
    }
    const auto fits = fitsOf(QByteArrayView(data, size));
    for (size_t i = 0; i < fits.size(); ++i)
        m_fit[i] = std::min(m_fit[i], fits[i]);
}

CodePageReading CodePageEvidence::reading() const
{
    CodePageReading r;
    if (m_any)
        return r;
    r.sample = m_sample;
    const Fit top = *std::max_element(m_fit.begin(), m_fit.end());
    const auto best = std::count(m_fit.begin(), m_fit.end(), top);
    const auto readable =
        std::count_if(m_fit.begin(), m_fit.end(), [](Fit f) { return f != Fit::Unreadable; });
    // Examples: {Odd, Usual, Usual} ties at Usual, so Doubt; {Odd, Rare, Odd} gives Clear GBK;
    // {Unreadable, Odd, Unreadable} gives Clear GBK because it alone reads; {Odd, Odd, Unreadable}
    // gives Doubt.
    if (top != Fit::Unreadable && best == 1 && (top >= Fit::Rare || readable == 1)) {
        r.verdict = CodePageReading::Verdict::Clear;
        r.codePage = judged()[std::max_element(m_fit.begin(), m_fit.end()) - m_fit.begin()];
        return r;
    }
    r.verdict = CodePageReading::Verdict::Doubt;
    // f runs from Usual down to Odd, so candidates come best fit first, ties in judged() order,
    // and Unreadable ones are left out.
    for (int f = Fit::Usual; f > Fit::Unreadable; --f)
        for (size_t i = 0; i < m_fit.size(); ++i)
            if (m_fit[i] == f)
                r.candidates << judged()[qsizetype(i)];
    return r;
}

void CodePageEvidence::addLines(QByteArrayView bytes)
{
    const char *p = bytes.data();
    const char *end = p + bytes.size();
    while (p < end) {
        const char *h = firstHigh(p, end);
        if (h == end)
            return;
        // Walks back to just after the previous LF, never past p, which is always a line start.
        const char *lineStart = h;
        while (lineStart > p && lineStart[-1] != '\n')
            --lineStart;
        const auto *lf = static_cast<const char *>(std::memchr(h, '\n', size_t(end - h)));
        const char *lineEnd = lf ? lf : end;
        // A trailing CR is dropped so that CR LF lines are judged like LF ones; the bool subtracts
        // 0 or 1.
        addLine(lineStart, lineEnd - lineStart - (lineEnd > lineStart && lineEnd[-1] == '\r'));
        p = lf ? lf + 1 : end;
    }
}

CodePageReading readCodePage(QByteArrayView bytes)
{
    CodePageEvidence evidence;
    evidence.addLines(bytes);
    return evidence.reading();
}

CodePageReading readCodePage(QIODevice &device)
{
    // Whole lines a chunk at a time; a line longer than a chunk is in no project file.
    constexpr qsizetype Chunk = 1 << 20;
    std::vector<char> buf(static_cast<size_t>(Chunk));
    CodePageEvidence evidence;
    qsizetype have = 0;
    for (;;) {
        // Reads into the space after the unfinished line kept from the previous round.
        const qint64 n = device.read(buf.data() + have, Chunk - have);
        // At end or on a read error, the leftover bytes without a final LF are judged as the last
        // line.
        if (n <= 0) {
            evidence.addLines(QByteArrayView(buf.data(), have));
            return evidence.reading();
        }
        have += qsizetype(n);
        const QByteArrayView bytes(buf.data(), have);
        // The byte count up to and including the last LF; 0 when there is none.
        const qsizetype lines = bytes.lastIndexOf('\n') + 1;
        // A full buffer without an LF cannot be carried over, so a default reading (Verdict::Any)
        // comes back.
        if (lines == 0 && have == Chunk)
            return {};
        evidence.addLines(bytes.first(lines));
        // The unfinished tail moves to the front, and the next read completes it.
        std::memmove(buf.data(), buf.data() + lines, size_t(have - lines));
        have -= lines;
    }
}

CodePageChoice codePageToRead(const CodePageReading &reading, const QString &preferred)
{
    using Why = CodePageChoice::Why;
    const QString fallback = preferred.isEmpty() ? CodePage::defaultName() : preferred;
    switch (reading.verdict) {
    case CodePageReading::Verdict::Clear:
        return {reading.codePage, Why::Clear};
    case CodePageReading::Verdict::Any:
        return {fallback, Why::Any};
    case CodePageReading::Verdict::Doubt:
        break;
    }
    // A code page that is not judged here may well read the bytes: the user named it.
    const auto reads = [&](const QString &name) {
        // A name outside judged() always counts as reading, so a preferred windows-1251 wins any
        // doubt; a judged name counts only when it is among the candidates.
        return !CodePageEvidence::judged().contains(name, Qt::CaseInsensitive) ||
               reading.candidates.contains(name, Qt::CaseInsensitive);
    };
    if (!preferred.isEmpty() && reads(preferred))
        return {preferred, Why::Preferred};
    if (reads(CodePage::defaultName()))
        return {CodePage::defaultName(), Why::Default};
    if (!reading.candidates.isEmpty())
        return {reading.candidates.first(), Why::BestFit};
    // Reached in doubt with no candidates, that is when every judged code page is Unreadable and
    // no unjudged name was preferred.
    return {fallback, preferred.isEmpty() ? Why::Default : Why::Preferred};
}

} // namespace k26
