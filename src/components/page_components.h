#pragma once

#include "components/component.h"

#include <QImage>
#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace k26 {

// One component of a page: its kind and its number (1..count) on the page.
struct ComponentRef
{
    Kind kind = Kind::Button;
    int index = 0;
    bool operator==(const ComponentRef &) const = default;
};

// The components of one page, built from its records: per kind the hidden template (index 0)
// and instances 1..n, the drawing order back to front, and the page's background picture. The
// editor's canvas keeps one and edits it; the page renderer builds one for any page.
class PageComponents
{
public:
    PageComponents();
    ~PageComponents();
    PageComponents(const PageComponents &) = delete;
    PageComponents &operator=(const PageComponents &) = delete;

    Component &templ(Kind k) { return *m_items[int(k)][0]; }
    // Number of instances of a kind (the template not counted).
    int loaded(Kind k) const { return int(m_items[int(k)].size()) - 1; }
    // Instance 1..loaded(k), or nullptr.
    Component *component(Kind k, int index) const;
    Component *component(const ComponentRef &r) const { return component(r.kind, r.index); }
    // Makes instance loaded(k) + 1 from the kind's template, in front of all others.
    Component &load(Kind k);
    // Removes the kind's last instance.
    void unload(Kind k);

    // Replaces every instance with the page's components 1..count of each kind, in the kind
    // order Button, Label, Value, Clock, Picture, Bar, each set from its record, and loads the
    // page's background picture.
    void build(const Page &page);

    // The background: a picture drawn at its own size from the top-left corner. An empty path
    // or a file that cannot be read gives no background.
    void loadBackground(const QString &path);
    void setBackground(const QImage &img) { m_background = img; }
    const QImage &background() const { return m_background; }

    // Back to front.
    const std::vector<ComponentRef> &zorder() const { return m_zorder; }
    // The topmost visible component under a page pixel.
    std::optional<ComponentRef> componentAt(QPoint px) const;

private:
    Component &add(Kind k, std::unique_ptr<Component> made);

    std::array<std::vector<std::unique_ptr<Component>>, 6> m_items;
    std::vector<ComponentRef> m_zorder;
    QImage m_background;
};

} // namespace k26
