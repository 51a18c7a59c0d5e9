#pragma once

#include <functional>

class QWidget;

namespace gui {

// How a panel window that serves the key window (the font and colour panels) comes to the
// front: above the key window's widget, for which it is made transient so that the window
// manager keeps it above that window rather than behind it at the next click in the text;
// the first time beside that window, where it hides none of the text when the screen has
// room. Later it stays where the user left it.
class FloatingPanel {
public:
    // The widget of the application's key window; none when that is no rendered window.
    using KeyWindowWidget = std::function<QWidget*()>;

    explicit FloatingPanel(KeyWindowWidget keyWindowWidget);

    // Shows the panel, raised and active.
    void orderFront(QWidget& panel);

private:
    static void placeBeside(QWidget& panel, const QWidget& key);

    KeyWindowWidget keyWindowWidget_;
    bool placed_ = false;
};

} // namespace gui
