#pragma once

#include "components/simple_component.h"

namespace k26 {

// The level Bar. Drawn as a plain box for now.
class uxBar : public SimpleComponent
{
public:
    uxBar() : SimpleComponent(Kind::Bar) {}
    std::unique_ptr<Component> clone() const override { return cloneAs<uxBar>(); }
};

} // namespace k26
