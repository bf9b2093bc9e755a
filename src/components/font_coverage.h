#pragma once

#include <QHash>
#include <QRawFont>
#include <QStringView>
#include <vector>

namespace k26 {

// Whether a character can be drawn on this machine. A caption is drawn in its own face, then
// DejaVu Sans and WenQuanYi Micro Hei, and for a character those lack Qt looks through every
// other installed font; a character that none of them holds comes out as a box or not at all.
// Needs the GUI side of Qt (a QGuiApplication); without it every character counts as drawable.
class FontCoverage
{
public:
    bool draws(char32_t codePoint);
    // The characters of `text` no installed font draws, each once, in the order met (line
    // breaks are not drawn, so they are not asked about).
    std::vector<char32_t> undrawable(QStringView text);

private:
    void loadFonts();

    bool m_loaded = false;
    std::vector<QRawFont> m_fonts; // the renderer's two first, then every other family
    std::vector<signed char> m_basic = std::vector<signed char>(0x10000, -1); // -1: not asked yet
    QHash<char32_t, bool> m_beyond; // characters past the basic plane
};

} // namespace k26
