/*
 * Holds a page's components per kind, with the template at index 0, and keeps a back-to-front list
 * of references for drawing and hit tests; build() rebuilds both from a page's records. add puts a
 * new instance at the end of its kind's list and at the front of the drawing order, while unload
 * removes only the last one, so indices stay 1..n without gaps and each reference in the order
 * stays valid.
 */
#include "components/page_components.h"

#include "components/picture_surface.h"

#include <algorithm>

namespace k26 {

PageComponents::PageComponents()
{
    // Every page starts from the same templates: each is made once a thread and copied.
    thread_local const std::array<std::unique_ptr<Component>, 6> templates = [] {
        std::array<std::unique_ptr<Component>, 6> t;
        for (Kind k : AllKinds)
            t[int(k)] = makeTemplate(k);
        return t;
    }();
    for (Kind k : AllKinds)
        m_items[int(k)].push_back(templates[int(k)]->copy());
}

PageComponents::~PageComponents() = default;

Component *PageComponents::component(Kind k, int index) const
{
    const auto &list = m_items[int(k)];
    // Index 0 is the template and is never handed out here.
    if (index < 1 || index >= int(list.size()))
        return nullptr;
    return list[index].get();
}

Component &PageComponents::load(Kind k)
{
    return add(k, m_items[int(k)][0]->clone());
}

Component &PageComponents::add(Kind k, std::unique_ptr<Component> made)
{
    auto &list = m_items[int(k)];
    list.push_back(std::move(made));
    Component &c = *list.back();
    // Copies and clones keep their source's selection and visibility, so each new instance is
    // reset to unselected and visible.
    c.setB_SelH(false);
    c.setDont_showHd(false);
    c.setVisible(true);
    m_zorder.push_back({k, int(list.size()) - 1});
    return c;
}

void PageComponents::unload(Kind k)
{
    auto &list = m_items[int(k)];
    // Only the template is left: nothing to remove.
    if (list.size() <= 1)
        return;
    const ComponentRef last{k, int(list.size()) - 1};
    m_zorder.erase(std::remove(m_zorder.begin(), m_zorder.end(), last), m_zorder.end());
    list.pop_back();
}

void PageComponents::build(const Page &page)
{
    for (Kind kind : AllKinds) {
        while (loaded(kind) > 0)
            unload(kind);
        // Records past the kind's maximum are left out.
        const int count = std::min<int>(page.count(kind), maxOf(kind));
        if (count == 0)
            continue;
        // Every instance starts as a clone of the template; one clone copied is the same and
        // much cheaper than a clone each.
        const std::unique_ptr<Component> fresh = templ(kind).clone();
        for (int k = 1; k <= count; ++k)
            applyRecord(add(kind, fresh->copy()), page, k);
    }
    loadBackground(page.Picture);
}

void PageComponents::loadBackground(const QString &path)
{
    m_background = readPictureFile(path);
}

std::optional<ComponentRef> PageComponents::componentAt(QPoint px) const
{
    // Walked front to back, so the topmost match wins.
    for (auto it = m_zorder.rbegin(); it != m_zorder.rend(); ++it) {
        const Component *c = component(*it);
        if (c && c->Visible() && c->geometry().contains(px))
            return *it;
    }
    return std::nullopt;
}

} // namespace k26
