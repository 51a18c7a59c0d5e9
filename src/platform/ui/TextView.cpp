/*
 * A Text that exposes the print: and toggleRuler: actions, keeps the ruler menu item's title and
 * enabled state in step with the ruler properties, and prints the view.
 */
#include "platform/ui/TextView.h"

#include "platform/ui/MenuItem.h"
#include "platform/ui/PrintOperation.h"

namespace platform {

TextView::TextView() : TextView(Rect()) {}

TextView::TextView(const Rect& frame) : Text(frame) {
    exposeAction(u"print:", [this](const Sender& sender) { print(sender); });
    exposeAction(u"toggleRuler:", [this](const Sender& sender) { toggleRuler(sender); });
}

void TextView::toggleRuler(const Sender&) {
    // When the view uses no ruler the action does nothing, just as validation disables its menu
    // item.
    if (usesRuler())
        setRulerVisible(!isRulerVisible());
}

std::optional<bool> TextView::validateMenuItem(MenuItem& item) {
    if (item.action() == u"toggleRuler:") {
        item.setTitle(isRulerVisible() ? u"Hide Ruler" : u"Show Ruler");
        return usesRuler();
    }
    return Text::validateMenuItem(item);
}

void TextView::print(const Sender&) {
    // shared_from_this requires the view to be owned by a shared_ptr.
    PrintOperation::printOperationWithView(std::static_pointer_cast<View>(shared_from_this()))
        ->runOperation();
}

} // namespace platform
