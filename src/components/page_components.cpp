#include "components/page_components.h"

#include <algorithm>

namespace k26 {

PageComponents::PageComponents()
{
    for (Kind k : AllKinds)
        m_items[int(k)].push_back(makeTemplate(k));
}

PageComponents::~PageComponents() = default;

Component *PageComponents::component(Kind k, int index) const
{
    const auto &list = m_items[int(k)];
    if (index < 1 || index >= int(list.size()))
        return nullptr;
    return list[index].get();
}

Component &PageComponents::load(Kind k)
{
    auto &list = m_items[int(k)];
    list.push_back(list[0]->clone());
    Component &c = *list.back();
    c.setB_SelH(false);
    c.setDont_showHd(false);
    c.setVisible(true);
    m_zorder.push_back({k, int(list.size()) - 1});
    return c;
}

void PageComponents::unload(Kind k)
{
    auto &list = m_items[int(k)];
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
        const int count = std::min<int>(page.count(kind), maxOf(kind));
        for (int k = 1; k <= count; ++k)
            applyRecord(load(kind), page, k);
    }
    loadBackground(page.Picture);
}

void PageComponents::loadBackground(const QString &path)
{
    m_background = path.isEmpty() ? QImage() : QImage(path);
}

std::optional<ComponentRef> PageComponents::componentAt(QPoint px) const
{
    for (auto it = m_zorder.rbegin(); it != m_zorder.rend(); ++it) {
        const Component *c = component(*it);
        if (c && c->Visible() && c->geometry().contains(px))
            return *it;
    }
    return std::nullopt;
}

} // namespace k26
