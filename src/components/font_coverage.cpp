/*
 * Answers whether any installed font can draw a code point. The fonts are loaded once, on first
 * use, and every answer is remembered: basic-plane answers in a 65536-entry table, the others in a
 * hash. undrawable() walks a string, joins surrogate pairs and collects each undrawable character
 * once.
 */
#include "components/font_coverage.h"

#include <QFontDatabase>
#include <QGuiApplication>

namespace k26 {

void FontCoverage::loadFonts()
{
    // Set first, so that without a GUI application later calls do not try again.
    m_loaded = true;
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    // The renderer's two fallback faces come first; the other families follow in database order,
    // without duplicates.
    QStringList families{QStringLiteral("DejaVu Sans"), QStringLiteral("WenQuanYi Micro Hei")};
    for (const QString &family : QFontDatabase::families())
        if (!families.contains(family))
            families << family;
    for (const QString &family : std::as_const(families)) {
        QFont font(family);
        // NoFontMerging keeps each raw font to its own glyphs, so a yes means that family itself
        // holds the character.
        font.setStyleStrategy(QFont::NoFontMerging);
        QRawFont raw = QRawFont::fromFont(font);
        if (raw.isValid())
            m_fonts.push_back(std::move(raw));
    }
}

bool FontCoverage::draws(char32_t codePoint)
{
    if (!m_loaded)
        loadFonts();
    // No usable font was loaded: everything counts as drawable.
    if (m_fonts.empty())
        return true;
    const auto ask = [&] {
        return std::any_of(m_fonts.begin(), m_fonts.end(),
                           [&](const QRawFont &f) { return f.supportsCharacter(uint(codePoint)); });
    };
    if (codePoint < 0x10000) {
        signed char &known = m_basic[codePoint];
        if (known < 0)
            known = ask() ? 1 : 0;
        return known == 1;
    }
    const auto it = m_beyond.constFind(codePoint);
    return it != m_beyond.constEnd() ? *it : *m_beyond.insert(codePoint, ask());
}

std::vector<char32_t> FontCoverage::undrawable(QStringView text)
{
    std::vector<char32_t> out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        // A high surrogate without a low one after it is looked up as it stands.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            c = QChar::surrogateToUcs4(text[i].unicode(), text[++i].unicode());
        if (c == u'\r' || c == u'\n' || draws(c))
            continue;
        if (std::find(out.begin(), out.end(), c) == out.end())
            out.push_back(c);
    }
    return out;
}

} // namespace k26
