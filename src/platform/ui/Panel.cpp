/*
 * Gives every panel an Escape action, "cancelOperation:", which closes it through performClose
 * with the same sender.
 */
#include "platform/ui/Panel.h"

namespace platform {

Panel::Panel() : Panel(Rect()) {}

Panel::Panel(const Rect& frame) : Window(frame) {
    exposeAction(u"cancelOperation:", [this](const Sender& sender) { performClose(sender); });
}

} // namespace platform
