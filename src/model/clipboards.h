#pragma once

// The editor's three private clipboards: components, the look of a Button or Label, and whole
// pages. None of them touches the system clipboard; all hold records, not canvas components.

#include "model/project.h"

#include <QString>
#include <vector>

namespace k26 {

// A component of the current page, by kind and number (1..count).
struct RecordRef
{
    Kind kind = Kind::Button;
    int index = 0;
};

// Copied components, per kind, moved so that the group's top-left corner is at (8, 8).
class ComponentClipboard
{
public:
    static constexpr int Origin = 8;

    // Replaces everything held (every kind, also those with nothing selected) with the records
    // of `selected` on `page`. The group keeps its relative positions.
    void copy(const Page &page, const std::vector<RecordRef> &selected);
    // The records to paste, in walking order (kind, then index).
    const std::vector<AnyRecord> &records() const { return m_records; }
    int count(Kind k) const;

private:
    std::vector<AnyRecord> m_records;
};

// The look of one Button or Label, carried to another of the same kind. Everything that places
// the component or says what it does stays with the target.
class FormatClipboard
{
public:
    // The menu's two items for a right-click on a component of `kind`. The first right-click ever
    // also decides which kind the menu is prepared for.
    struct MenuState
    {
        bool copyEnabled = true;
        bool pasteEnabled = false;
    };
    MenuState prepareMenu(Kind kind);

    // Keeps the look of `rec` (a Button or a Label); other kinds are ignored.
    void copyFrom(const AnyRecord &rec);
    // Gives `target` the copied look; false (and `target` unchanged) when none of its kind is held.
    bool pasteInto(AnyRecord &target) const;

    // The control-array name of the kind last prepared for or copied ("frBtn", "uxLable"), empty
    // at start; and whether a format has been copied.
    const QString &FormatKind() const { return m_kind; }
    bool FormatAvailable() const { return m_available; }
    const ButtonRec &ButtonFormat() const { return m_button; }
    const LabelRec &LabelFormat() const { return m_label; }

private:
    QString m_kind;
    bool m_available = false;
    ButtonRec m_button;
    LabelRec m_label;
};

// The name of a kind's control array, as the format menu compares kinds ("frBtn", "uxLable",
// "uxValue", "uxClk", "uxPic", "uxBar").
QString arrayName(Kind k);

// Format Paste's field tables: the copied look goes into the target, the rest stays.
void applyButtonFormat(const ButtonRec &format, ButtonRec &target);
void applyLabelFormat(const LabelRec &format, LabelRec &target);

// Copy Whole Page remembers a page index only: a paste takes that page as it is at the time.
class PageClipboard
{
public:
    void copy(int pageIndex) { m_index = pageIndex; }
    int CopiedPageIndex() const { return m_index; }
    // Overwrites page `target` with the copied page, keeping the target's own name.
    void pasteOnto(Project &project, int target) const;

private:
    int m_index = 0;
};

} // namespace k26
