#pragma once

#include "components/readout_component.h"

namespace k26 {

// The Value read-out: marks where the panel shows a channel's level. Its caption stands 30
// twips left of the component, which always takes the caption's size, so a 30-twip white strip
// shows on the right.
class uxValue : public ReadoutComponent
{
public:
    uxValue();
    std::unique_ptr<Component> clone() const override { return cloneAs<uxValue>(); }
    std::unique_ptr<Component> copy() const override { return std::make_unique<uxValue>(*this); }

protected:
    void layoutOnResize() override { sizeToCaption(); }
    void fontSizeChanged() override { sizeToCaption(); }

private:
    void sizeToCaption();
};

} // namespace k26
