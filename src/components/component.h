#pragma once

#include "components/property_bag.h"
#include "model/project.h"
#include "model/records.h"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QString>
#include <array>
#include <memory>

class QPainter;

namespace k26 {

// Twips per pixel. Fixed, whatever the screen: one canvas pixel is one panel pixel.
inline constexpr int tpp = 15;

// How a component is drawn: as the editor shows it, or as the panel shows it (editing aids such
// as a picture's dotted frame left out). Neither look ever holds selection handles: those are
// the canvas's overlay.
enum class Look { Editor = 0, Panel = 1 };

// The part of a component that received a press; mouse coordinates are relative to it.
enum class ComponentPart { Body, Caption, Picture };

// A component's mouse event as the editor's routing sees it: button 1 left, 2 right, 4 middle;
// shift 1 Shift, 2 Ctrl, 4 Alt (summed); x, y in twips relative to the pressed part.
struct ComponentMouse
{
    int button = 0;
    int shift = 0;
    float x = 0;
    float y = 0;
};

// One on-canvas component: a plain object (not a widget) that holds its properties, lays out its
// inner parts in twips, draws itself into an image at its own pixel size and answers hit tests.
// The canvas owns the instances per kind (index 0 is the hidden template) and paints them.
class Component
{
public:
    explicit Component(Kind kind) : m_kind(kind) {}
    virtual ~Component() = default;

    Kind kind() const { return m_kind; }
    // The kind name: "Button", "Label", "Value", "Clock", "Picture" or "Bar".
    QString Property() const { return kindName(m_kind); }

    // A new instance that starts from this one's saved property set (how the editor makes
    // components from its templates).
    virtual std::unique_ptr<Component> clone() const = 0;
    // An exact copy, kept image included: cheaper than clone() when many instances start from
    // the same state.
    virtual std::unique_ptr<Component> copy() const = 0;

    // Geometry in canvas pixels. A size change runs the kind's layout on resize.
    int Left() const { return m_rect.left(); }
    int Top() const { return m_rect.top(); }
    int Width() const { return m_rect.width(); }
    int Height() const { return m_rect.height(); }
    QRect geometry() const { return m_rect; }
    void setGeometry(int left, int top, int width, int height);
    void move(int left, int top) { setGeometry(left, top, Width(), Height()); }

    bool Visible() const { return m_visible; }
    void setVisible(bool v) { m_visible = v; }
    bool Enabled() const { return m_enabled; }
    virtual void setEnabled(bool e)
    {
        m_enabled = e;
        changed();
    }

    // Selection: B_SelH marks the component selected; Dont_showHd hides its own eight handle
    // squares even then (the editor draws its own grips around a single selection).
    bool B_SelH() const { return m_selected; }
    void setB_SelH(bool v) { m_selected = v; }
    bool Dont_showHd() const { return m_dontShowHandles; }
    void setDont_showHd(bool v) { m_dontShowHandles = v; }
    bool handlesShown() const { return m_selected && !m_dontShowHandles; }
    // Left and top of handle i (0..7) in twips, per the handle placement table.
    QPointF handleTwips(int i) const;
    // Handle i as the canvas draws it: 7 x 7 pixels at its twip position turned into pixels,
    // relative to the component.
    QRect handleRectPx(int i) const;

    // The saved property set: save() writes the kind's entries (defaults left out), restore()
    // applies them in the kind's restore order. Geometry and visibility are not part of it.
    virtual PropertyBag save() const = 0;
    virtual void restore(const PropertyBag &bag) = 0;

    // The component's pixels over imageRectPx() in the given look (a null image when that is
    // empty). Deterministic: the same properties and place give the same pixels.
    virtual QImage render(Look look = Look::Editor) const = 0;
    // The part of the component (in pixels relative to it) that its image holds: all of it, unless
    // it covers more than wholeImagePixels(); then only what lies on the panel, which is all a
    // page can show (a whole image of a 32767-pixel square would take gigabytes).
    QRect imageRectPx() const;
    // 2^20 pixels, more than any key the panel can take. Tests lower it to compare both ways of
    // drawing; components made before a change keep their images until they change.
    static qint64 wholeImagePixels();
    static void setWholeImagePixels(qint64 pixels);
    // The same pixels, kept until a property changes: the canvas, the page download and PNG
    // export all take a component's look from here, so a repaint only blits.
    const QImage &image(Look look = Look::Editor) const;
    // The active (pressed) look from the component's record; kinds without one give image().
    virtual QImage renderActive(const AnyRecord &rec, Look look = Look::Editor) const;
    // Whether the kind is part of the page background the panel receives (values and clocks are
    // drawn by the panel itself).
    virtual bool onPanelBackground() const { return true; }

    // The part under a point given in pixels relative to the component, and that part's
    // top-left in twips (so the editor can turn a pointer position into event coordinates).
    virtual ComponentPart partAt(QPoint px) const;
    virtual QPointF partOriginTwips(ComponentPart part) const;
    // A pointer position in pixels relative to the component, as event coordinates: twips
    // relative to `part` (the part that received the press).
    QPointF eventTwips(ComponentPart part, QPointF px) const
    {
        return px * tpp - partOriginTwips(part);
    }

protected:
    // A new `Derived` that starts from this one's saved set and geometry: how a kind's clone()
    // is written.
    template <typename Derived> std::unique_ptr<Component> cloneAs() const
    {
        auto c = std::make_unique<Derived>();
        c->restore(save());
        c->setGeometry(Left(), Top(), Width(), Height());
        return c;
    }
    // Runs after a size change (Button: border layout, picture and caption placement, handles).
    virtual void layoutOnResize() {}
    // Every assignment that can change the pixels calls this, so image() draws afresh.
    void changed() { m_cached[0] = m_cached[1] = false; }
    // An image of imageRectPx()'s size filled with `background` (a null image when it is
    // empty), and a painter set up to draw on it in the component's own pixel coordinates.
    QImage newImage(const QColor &background) const;
    void placePainter(QPainter &p) const;
    // Sets the size without running the layout again: for kinds whose layout decides their own
    // size (a Value takes its caption's, a Bar its fixed one).
    void snapSize(int width, int height)
    {
        m_rect.setSize(QSize(width, height));
        changed();
    }

private:
    Kind m_kind;
    QRect m_rect;
    bool m_visible = true;
    bool m_enabled = true;
    bool m_selected = false;
    bool m_dontShowHandles = false;
    mutable std::array<QImage, 2> m_images;
    mutable std::array<bool, 2> m_cached{};
};

// The hidden template of each kind, with the template settings of the editor window.
std::unique_ptr<Component> makeTemplate(Kind kind);

// Sets an on-canvas component from record `index` of its kind on `page` (the inactive look).
void applyRecord(Component &c, const Page &page, int index);
// Writes the component's position (and size where the record holds one) back into the record.
void storeGeometry(const Component &c, Page &page, int index);

} // namespace k26
