/*
 * Carries out the Format menu's font commands on the text focused in the key window. The commands
 * and menu validation all go through focusedText, which gives a text only while the shared font
 * manager is enabled and the focus is an editable rich text using the font panel; otherwise the
 * commands do nothing and the items are disabled. The sender's tag picks the trait or the size
 * step.
 */
#include "interface/FontTraitCommands.h"

#include "platform/ui/Application.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/SharedFontManager.h"
#include "platform/ui/Text.h"
#include "platform/ui/UserInterfaceItem.h"
#include "platform/ui/Window.h"

FontTraitCommands::FontTraitCommands(std::weak_ptr<platform::Application> application)
    : application_(std::move(application)) {
    // The lambdas capture this, so they must not be called after this object is gone.
    exposeAction(u"addFontTrait:", [this](const Sender& sender) { addFontTrait(sender); });
    exposeAction(u"modifyFont:", [this](const Sender& sender) { modifyFont(sender); });
    exposeAction(u"underline:", [this](const Sender& sender) { underline(sender); });
}

std::optional<bool> FontTraitCommands::validateMenuItem(platform::MenuItem&) {
    return focusedText() != nullptr;
}

std::shared_ptr<platform::Text> FontTraitCommands::focusedText() const {
    if (!platform::SharedFontManager::sharedFontManager()->isEnabled())
        return nullptr;
    // With the application gone there is no key window, and so no text.
    const auto application = application_.lock();
    const auto window = application ? application->keyWindow() : nullptr;
    auto text =
        window ? std::dynamic_pointer_cast<platform::Text>(window->firstResponder()) : nullptr;
    if (!text || !text->isEditable() || !text->isRichText() || !text->usesFontPanel())
        return nullptr;
    return text;
}

void FontTraitCommands::addFontTrait(const Sender& sender) {
    const auto text = focusedText();
    if (!text)
        return;
    // A tag other than the two trait masks changes nothing.
    const std::int64_t trait = platform::UserInterfaceItem::tagOf(sender);
    if (trait == boldTrait)
        text->userToggleBold();
    else if (trait == italicTrait)
        text->userToggleItalic();
}

// A point at a time, as the platform's font manager does.
void FontTraitCommands::modifyFont(const Sender& sender) {
    const auto text = focusedText();
    if (!text)
        return;
    const std::int64_t action = platform::UserInterfaceItem::tagOf(sender);
    if (action == sizeUpAction)
        text->userChangeFontSizeBy(1);
    else if (action == sizeDownAction)
        text->userChangeFontSizeBy(-1);
}

void FontTraitCommands::underline(const Sender&) {
    if (const auto text = focusedText())
        text->userToggleUnderline();
}
