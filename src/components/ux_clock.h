#pragma once

#include "components/simple_component.h"

namespace k26 {

// The Clock: shows its template caption; the record holds only its position.
class uxClock : public SimpleComponent
{
public:
    uxClock() : SimpleComponent(Kind::Clock) {}
    std::unique_ptr<Component> clone() const override { return cloneAs<uxClock>(); }
    // The panel draws values and clocks itself, over the background it received.
    bool onPanelBackground() const override { return false; }
};

} // namespace k26
