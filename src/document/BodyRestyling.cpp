/*
 * Applies the startup font from the user defaults to a whole text view, either as a program change
 * or as a user change that can be undone. Both public entry points meet in one private restyle.
 * That method reads the view's default paragraph style first and sets it back last, so the style
 * survives the attribute replacement.
 */
#include "document/BodyRestyling.h"

#include "platform/base/UserDefaultsController.h"
#include "platform/ui/SharedFontManager.h"
#include "platform/ui/SystemVersion.h"
#include "platform/ui/TextStorage.h"
#include "platform/ui/TextView.h"

namespace {

// Looks the key up in the shared defaults controller's values; each caller converts the value it
// needs.
platform::Value settingValue(const char16_t* key) {
    return platform::UserDefaultsController::sharedUserDefaultsController()->values()->valueForKey(
        key);
}

platform::TextAttributes defaultBodyAttributes() {
    const auto manager = platform::SharedFontManager::sharedFontManager();
    // No font of that name leaves the text in the view's default font.
    platform::TextAttributes attributes;
    // A missing family name is passed on as an empty name.
    attributes.font =
        manager->fontWithName(settingValue(u"StartupFontFamily").stringValue().value_or(u""),
                              settingValue(u"StartupFontSize").floatValue());
    return attributes;
}

} // namespace

void BodyRestyling::restyle(platform::TextView& textView) {
    restyle(textView, Change::Program);
}

void BodyRestyling::restyleAsUserChange(platform::TextView& textView) {
    restyle(textView, Change::User);
}

void BodyRestyling::restyle(platform::TextView& textView, Change change) {
    // Read before the replacement and set back at the end, so the default paragraph style is the
    // one the view had on entry.
    const auto paragraphStyle = textView.defaultParagraphStyle();
    const auto attributes = defaultBodyAttributes();
    const platform::Range whole{0, textView.textStorage()->length()};
    // The user path goes through the view so that the change is one undo step. The program path
    // writes straight to the storage and skips an empty text, where there is nothing to set.
    if (change == Change::User)
        textView.userReplaceAttributes(whole, attributes);
    else if (whole.length > 0)
        textView.textStorage()->setAttributes(attributes, whole);
    textView.setTypingAttributes(attributes);
    textView.setDefaultParagraphStyle(paragraphStyle);
    // Adaptive colour mapping is set only on systems from 10.14 on.
    if (platform::SystemVersion::isAtLeast(10, 14))
        textView.setUsesAdaptiveColorMappingForDarkAppearance(true);
}
