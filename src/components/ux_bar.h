#pragma once

#include "components/simple_component.h"

namespace k26 {

// The level Bar. Drawn as a plain box for now.
class uxBar : public SimpleComponent
{
public:
    uxBar() : SimpleComponent(Kind::Bar) {}
    std::unique_ptr<Component> clone() const override
    {
        auto c = std::make_unique<uxBar>();
        copyInto(*c);
        return c;
    }
};

} // namespace k26
