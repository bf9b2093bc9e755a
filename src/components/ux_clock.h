#pragma once

#include "components/readout_component.h"

namespace k26 {

// The Clock: marks where the panel shows the time. Its caption stands at the top-left corner;
// the component keeps its own size, so a larger font is cut at the edges.
class uxClock : public ReadoutComponent
{
public:
    uxClock() : ReadoutComponent(Kind::Clock, QStringLiteral("00:00"), QPointF(0, 0)) {}
    std::unique_ptr<Component> clone() const override { return cloneAs<uxClock>(); }
    std::unique_ptr<Component> copy() const override { return std::make_unique<uxClock>(*this); }
};

} // namespace k26
