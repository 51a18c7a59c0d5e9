/*
 * Keeps the application's font manager in the current Environment and answers font queries through
 * a text-layer FontManager, which fonts() makes on its first call when the constructor got none.
 * The constructor exposes "orderFrontFontPanel:", so the action reaches orderFrontFontPanel. Both
 * that action and validateMenuItem read the "enabled" property, so a disabled manager neither
 * shows the panel nor enables the item.
 */
#include "platform/ui/SharedFontManager.h"

#include "platform/text/FontManager.h"
#include "platform/ui/Environment.h"
#include "platform/ui/FontPanel.h"
#include "platform/ui/MenuItem.h"

namespace platform {

std::shared_ptr<SharedFontManager> SharedFontManager::sharedFontManager() {
    return Environment::current().fontManager.get();
}

void SharedFontManager::setSharedFontManager(std::shared_ptr<SharedFontManager> manager) {
    Environment::current().fontManager.set(std::move(manager));
}

// Passes null, so the FontManager is made only when fonts() is first called.
SharedFontManager::SharedFontManager() : SharedFontManager(nullptr) {}

SharedFontManager::SharedFontManager(std::shared_ptr<const FontManager> fonts)
    : fonts_(std::move(fonts)) {
    exposeAction(u"orderFrontFontPanel:",
                 [this](const Sender& sender) { orderFrontFontPanel(sender); });
}

SharedFontManager::~SharedFontManager() = default;

// fonts_ is mutable so that this const accessor can fill it. Both font queries go through it.
const FontManager& SharedFontManager::fonts() const {
    // Loading fontconfig's configuration takes a while; a program that never asks skips it.
    if (!fonts_)
        fonts_ = std::make_shared<const FontManager>();
    return *fonts_;
}

std::vector<String> SharedFontManager::availableFontFamilies() const {
    return fonts().availableFontFamilies();
}

std::optional<Font> SharedFontManager::fontWithName(const String& family, double size) const {
    return fonts().fontWithName(family, size);
}

void SharedFontManager::orderFrontFontPanel(const Sender&) {
    // A disabled manager ignores the action, just as validateMenuItem reports the item disabled.
    if (isEnabled())
        FontPanel::sharedFontPanel()->orderFront();
}

std::optional<bool> SharedFontManager::validateMenuItem(MenuItem& item) {
    // Any other action gets no answer, which leaves its validation to other responders.
    if (item.action() == u"orderFrontFontPanel:")
        return isEnabled();
    return std::nullopt;
}

} // namespace platform
