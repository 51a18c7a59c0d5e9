#pragma once

#include "platform/base/Object.h"
#include "platform/base/Property.h"
#include "platform/text/Font.h"
#include "platform/ui/PanelTarget.h"

#include <memory>
#include <optional>

namespace platform {

// The application's font panel: while shown, it shows the font of the selection of the text
// it serves (see PanelTarget), that of the first selected character or, at an insertion
// point, of what is typed next, and applies the user's picks to that text. Opened by the
// font manager's "orderFrontFontPanel:".
//
// Observable: "visible"; "enabled", whether a text takes its picks; "panelFont", the font
// shown, none without such a text. Both follow only while the panel is shown.
class FontPanel : public Object {
public:
    FontPanel();
    ~FontPanel() override;

    // The environment's, made on first use.
    [[nodiscard]] static std::shared_ptr<FontPanel> sharedFontPanel();

    [[nodiscard]] bool isVisible() const { return visible_.get(); }
    [[nodiscard]] const Property<bool>& visibleProperty() const { return visible_; }
    [[nodiscard]] bool isEnabled() const { return enabled_.get(); }
    [[nodiscard]] const Property<bool>& enabledProperty() const { return enabled_; }
    [[nodiscard]] const std::optional<Font>& panelFont() const { return font_.get(); }
    [[nodiscard]] const Property<std::optional<Font>>& panelFontProperty() const { return font_; }

    // Shows the panel, up to date.
    void orderFront();
    // User entry points: the user closes the panel; the user picks a font in it, which
    // changes what differs from the font shown (TextFormatting::fontConversion).
    void userClose();
    void userPickFont(const Font& font);

private:
    void showTarget();

    Property<bool> visible_{*this, u"visible", false};
    Property<bool> enabled_{*this, u"enabled", false};
    Property<std::optional<Font>> font_{*this, u"panelFont"};
    PanelTarget target_{[this] { showTarget(); }};
};

} // namespace platform
