#pragma once

#include "components/simple_component.h"

namespace k26 {

// The Value read-out: shows its template caption; the record holds only its position.
class uxValue : public SimpleComponent
{
public:
    uxValue() : SimpleComponent(Kind::Value) {}
    std::unique_ptr<Component> clone() const override { return cloneAs<uxValue>(); }
    // The panel draws values and clocks itself, over the background it received.
    bool onPanelBackground() const override { return false; }
};

} // namespace k26
