#pragma once

#include "components/component.h"

namespace k26 {

// A component drawn as a plain outlined box with a caption. The kinds whose full look is still
// to come (Label, Value, Clock, Picture, Bar) share it; they keep their properties meanwhile.
class SimpleComponent : public Component
{
public:
    using Component::Component;

    QImage render() const override;
    PropertyBag save() const override;
    void restore(const PropertyBag &bag) override;

    QString Caption() const { return m_caption; }
    void setCaption(const QString &text) { m_caption = text; }

protected:
    // A new `Derived` with this component's saved set and geometry.
    template <typename Derived>
    std::unique_ptr<Component> cloneAs() const
    {
        auto c = std::make_unique<Derived>();
        copyInto(*c);
        return c;
    }
    void copyInto(SimpleComponent &c) const;

    QString m_caption;
    QString m_savedProperty = QStringLiteral("0");
};

} // namespace k26
