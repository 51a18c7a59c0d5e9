#pragma once

#include "platform/base/Observation.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform {

class Application;
class Text;
class Window;

// The text that the font and colour panels serve: the key window's first responder, when it
// is a shown, editable rich text that uses the font panel and the shared font manager is
// enabled. While it follows, it tells of every change that may change the text or what its
// selection shows: another key window or first responder, the text's selection, typing
// attributes, flags and characters, the font manager's switch. It follows only while asked,
// so that a hidden panel costs typing nothing.
class PanelTarget {
public:
    explicit PanelTarget(std::function<void()> changed);
    PanelTarget(const PanelTarget&) = delete;
    PanelTarget& operator=(const PanelTarget&) = delete;

    // Follows the shared application's key window; tells once at the start.
    void follow();
    void stop();

    // None when no text takes the panels' changes.
    [[nodiscard]] std::shared_ptr<Text> text() const;

private:
    void followKeyWindow();
    void followFirstResponder();
    void tell() const;

    std::function<void()> changed_;
    std::weak_ptr<Application> application_;
    Observation enabled_;
    Observation keyWindow_;
    Observation firstResponder_;
    std::vector<Observation> text_;
};

} // namespace platform
