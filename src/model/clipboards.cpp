/*
 * Holds three editor clipboards. ComponentClipboard copies page records and shifts the group so
 * its top-left sits at Origin. FormatClipboard keeps the look of one Button or Label, keyed by the
 * kind's array name. Both prepareMenu and copyFrom set that kind, and pasteInto checks it.
 * PageClipboard stores only an index, and a paste copies that page over the target while keeping
 * the target's name.
 */
#include "model/clipboards.h"

#include "model/records.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace k26 {

namespace {

template <class Rec> Rec *recordOf(AnyRecord &rec)
{
    return std::get_if<Rec>(&rec);
}

} // namespace

void ComponentClipboard::copy(const Page &page, const std::vector<RecordRef> &selected)
{
    // The first pass finds the group's smallest Left and Top. Example: components at (40, 30) and
    // (60, 100) get 40 and 30.
    std::optional<int> left, top;
    for (const RecordRef &ref : selected) {
        const AnyRecord rec = recordAt(page, ref.kind, ref.index);
        std::visit(
            [&](const auto &r) {
                left = left ? std::min<int>(*left, r.Left) : r.Left;
                top = top ? std::min<int>(*top, r.Top) : r.Top;
            },
            rec);
    }
    // Walking order: kind first, then index, whatever order the selection came in.
    std::vector<RecordRef> order = selected;
    // Orders by kind's enum value, then index. stable_sort keeps duplicate refs in their given
    // order.
    std::stable_sort(order.begin(), order.end(), [](const RecordRef &a, const RecordRef &b) {
        return std::pair(int(a.kind), a.index) < std::pair(int(b.kind), b.index);
    });
    // With an empty selection the loop below never runs, so the clipboard simply empties.
    m_records.clear();
    for (const RecordRef &ref : order) {
        AnyRecord rec = recordAt(page, ref.kind, ref.index);
        std::visit(
            [&](auto &r) {
                // The earlier example becomes (8, 8) and (28, 78).
                r.Left = qint16(r.Left + Origin - *left);
                r.Top = qint16(r.Top + Origin - *top);
            },
            rec);
        m_records.push_back(std::move(rec));
    }
}

int ComponentClipboard::count(Kind k) const
{
    return int(std::count_if(m_records.begin(), m_records.end(),
                             [k](const AnyRecord &r) { return kindOf(r) == k; }));
}

QString arrayName(Kind k)
{
    switch (k) {
    case Kind::Button:
        return QStringLiteral("frBtn");
    case Kind::Label:
        return QStringLiteral("uxLable");
    case Kind::Value:
        return QStringLiteral("uxValue");
    case Kind::Clock:
        return QStringLiteral("uxClk");
    case Kind::Picture:
        return QStringLiteral("uxPic");
    case Kind::Bar:
        return QStringLiteral("uxBar");
    }
    return {};
}

FormatClipboard::MenuState FormatClipboard::prepareMenu(Kind kind)
{
    MenuState s;
    // The first right-click records its kind but leaves Paste off. From then on Paste needs a
    // copied format of the same kind.
    if (m_kind.isEmpty()) {
        s.pasteEnabled = false;
        m_kind = arrayName(kind);
    } else {
        s.pasteEnabled = m_available && arrayName(kind) == m_kind;
    }
    return s;
}

void FormatClipboard::copyFrom(const AnyRecord &rec)
{
    // Other kinds return before m_available changes, so an earlier format survives.
    if (const auto *b = std::get_if<ButtonRec>(&rec))
        m_button = *b;
    else if (const auto *l = std::get_if<LabelRec>(&rec))
        m_label = *l;
    else
        return;
    m_available = true;
    // Both stored looks may hold data; m_kind decides which one a paste uses.
    m_kind = arrayName(kindOf(rec));
}

bool FormatClipboard::pasteInto(AnyRecord &target) const
{
    // Compares array names, so only the kind last copied or prepared can receive a paste.
    if (!m_available || arrayName(kindOf(target)) != m_kind)
        return false;
    if (ButtonRec *b = recordOf<ButtonRec>(target))
        applyButtonFormat(m_button, *b);
    else if (LabelRec *l = recordOf<LabelRec>(target))
        applyLabelFormat(m_label, *l);
    else
        return false;
    return true;
}

void applyButtonFormat(const ButtonRec &f, ButtonRec &t)
{
    // Size comes along but position does not, so the target stays where it is.
    t.Width = f.Width;
    t.Height = f.Height;
    t.ViewPart = f.ViewPart;
    t.TextPosition = f.TextPosition;
    t.BorderShape = f.BorderShape;
    t.BorderStyle = f.BorderStyle;
    t.FontBold = f.FontBold;
    t.FontItalic = f.FontItalic;
    t.FontName = f.FontName;
    t.FontSize = f.FontSize;
    t.BackColor = f.BackColor;
    t.ActiveBackColor = f.ActiveBackColor;
    t.FontColor = f.FontColor;
    t.ActiveFontColor = f.ActiveFontColor;
    t.BorderColor = f.BorderColor;
    t.FillColor = f.FillColor;
}

void applyLabelFormat(const LabelRec &f, LabelRec &t)
{
    t.Width = f.Width;
    t.Height = f.Height;
    t.BorderShape = f.BorderShape;
    t.BorderStyle = f.BorderStyle;
    t.FontBold = f.FontBold;
    t.FontItalic = f.FontItalic;
    t.FontName = f.FontName;
    t.FontSize = f.FontSize;
    t.BackColor = f.BackColor;
    t.ForeColor = f.ForeColor;
}

void PageClipboard::pasteOnto(Project &project, int target) const
{
    // A copy first: the source may be a page the table does not hold yet.
    const Page source = project.readPage(m_index, [](const Page &pg) { return pg; });
    project.editPage(target, [&](Page &page) {
        // The target's name is saved before the whole page is overwritten.
        const QString name = page.Name;
        page = source;
        page.Name = name;
    });
}

} // namespace k26
