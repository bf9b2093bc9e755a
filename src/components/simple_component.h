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
    // Copies the shared state of this component into `c` (saved set and geometry).
    void copyInto(Component &c) const;

    QString m_caption;
    QString m_savedProperty = QStringLiteral("0");
};

} // namespace k26
