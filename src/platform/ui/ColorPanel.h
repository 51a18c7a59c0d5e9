#pragma once

#include "platform/base/Object.h"
#include "platform/base/Property.h"
#include "platform/text/Color.h"
#include "platform/ui/PanelTarget.h"

#include <memory>

namespace platform {

// The application's colour panel: while shown, it shows the text colour of the selection of
// the text it serves (see PanelTarget), black where none is set, and gives that text the
// colour the user picks. Opened by the application's "orderFrontColorPanel:".
//
// Observable: "visible"; "enabled", whether a text takes its picks; "color", the colour
// shown. Both follow only while the panel is shown.
class ColorPanel : public Object {
public:
    ColorPanel();
    ~ColorPanel() override;

    // The environment's, made on first use.
    [[nodiscard]] static std::shared_ptr<ColorPanel> sharedColorPanel();

    [[nodiscard]] bool isVisible() const { return visible_.get(); }
    [[nodiscard]] const Property<bool>& visibleProperty() const { return visible_; }
    [[nodiscard]] bool isEnabled() const { return enabled_.get(); }
    [[nodiscard]] const Property<bool>& enabledProperty() const { return enabled_; }
    [[nodiscard]] Color color() const { return color_.get(); }
    [[nodiscard]] const Property<Color>& colorProperty() const { return color_; }

    // Shows the panel, up to date.
    void orderFront();
    // User entry points: the user closes the panel; the user picks a colour in it. Picks
    // that follow one another on the same selection are one undo step, as a drag is.
    void userClose();
    void userPickColor(Color color);

private:
    void showTarget();

    Property<bool> visible_{*this, u"visible", false};
    Property<bool> enabled_{*this, u"enabled", false};
    Property<Color> color_{*this, u"color"};
    PanelTarget target_{[this] { showTarget(); }};
};

} // namespace platform
