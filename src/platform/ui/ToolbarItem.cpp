/*
 * Handles a user's click on a toolbar item: it validates the item, selects it in its toolbar when
 * the toolbar allows that, then sends its action to the responder found for it.
 */
#include "platform/ui/ToolbarItem.h"

#include "platform/ui/Application.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/UserInterfaceValidation.h"

namespace platform {

ToolbarItem::ToolbarItem(const String& itemIdentifier) : itemIdentifier_(itemIdentifier) {}

void ToolbarItem::userClick() {
    const auto application = Application::sharedApplication();
    // Only items with an action are revalidated on a click; the others keep their enabled state as
    // set.
    if (!action_.empty())
        setEnabled(UserInterfaceValidation::validateToolbarItem(*application, *this));
    if (!isEnabled())
        return;
    // Holds the item for the rest of the click and serves as the sender of the action.
    const auto keepAlive = shared_from_this();
    if (const auto owner = toolbar(); owner && owner->isSelectable(itemIdentifier_))
        owner->setSelectedItemIdentifier(itemIdentifier_);
    // To the responder its validation asked, in the item's own window.
    if (!action_.empty() && !target_.isGone())
        if (const auto receiver = UserInterfaceValidation::targetOfToolbarItem(*application, *this))
            application->sendAction(action_, receiver, keepAlive);
}

} // namespace platform
