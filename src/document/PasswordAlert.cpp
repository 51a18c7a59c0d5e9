/*
 * Builds the warning alerts shown by the password sheets and by the unlock, making a new Alert on
 * each call. Most go through make, which sets the warning style, adds a first button titled Retry
 * or OK, adds an optional Cancel after it, and sets the message and informative texts.
 * closeWithoutPassword is built by hand because its buttons do not fit that pattern. Nothing is
 * kept between calls, so each caller owns the alert it gets and shows it where it likes.
 */
#include "document/PasswordAlert.h"

using platform::Alert;
using platform::String;

// Button order decides the answers: Retry or OK is always the first-button answer, and Cancel,
// when added, is the second.
std::shared_ptr<Alert> PasswordAlert::make(const String& message, const String& information,
                                           bool retry, bool cancel) {
    auto alert = std::make_shared<Alert>();
    alert->setAlertStyle(platform::AlertStyle::Warning);
    alert->addButtonWithTitle(retry ? u"Retry" : u"OK");
    if (cancel)
        alert->addButtonWithTitle(u"Cancel");
    alert->setMessageText(message);
    alert->setInformativeText(information);
    return alert;
}

std::shared_ptr<Alert> PasswordAlert::wrongPassword() {
    // With retry and cancel both false, the alert has a single OK button.
    return make(u"Wrong Password",
                u"You inserted a wrong password.\nTo access this document you must insert exactly "
                u"the password used to protect it",
                false, false);
}

std::shared_ptr<Alert> PasswordAlert::notEnoughMemoryToUnlock() {
    return make(u"Not enough memory",
                u"There is not enough memory to show the document's content. It stays locked; "
                u"close other documents or programs and try again.",
                false, false);
}

std::shared_ptr<Alert> PasswordAlert::mandatoryPasswordNonEqual() {
    // The mandatory-password errors have a single Retry button and no Cancel, so the alert itself
    // offers no way to decline.
    return make(u"Password inserted in the two fields doesn't match",
                u"You must insert exactly the same password in the two fields.", true, false);
}

std::shared_ptr<Alert> PasswordAlert::mandatoryPasswordTooShort() {
    return make(u"Password too short",
                u"You have to use a password which is at least six character long.", true, false);
}

std::shared_ptr<Alert> PasswordAlert::mandatoryPasswordAccepted() {
    return make(u"Password accepted",
                u"This password will be used when saving this document.\nData will be stored on "
                u"disk encrypted using a secure algorithm.\n\nNext time, to open this document, "
                u"this password will be required.\nStore your password in a safe place.\nThere "
                u"is no way, even for the developers of this application, to open the document "
                u"and decrypt the data without the right password.",
                false, false);
}

// Return and Escape, pressed by reflex, keep the text.
std::shared_ptr<Alert> PasswordAlert::closeWithoutPassword() {
    auto alert = std::make_shared<Alert>();
    alert->setAlertStyle(platform::AlertStyle::Warning);
    alert->setMessageText(u"Close the new document without saving its text?");
    alert->setInformativeText(u"The text cannot be saved until the document has a master "
                              u"password. If you close the document now, the text is lost.");
    // Not built with make, because make always puts OK or Retry first.
    alert->addButtonWithTitle(u"Cancel");
    alert->addButtonWithTitle(u"Close Without Saving");
    return alert;
}

std::shared_ptr<Alert> PasswordAlert::oldPasswordMismatch() {
    // The change-password errors pass retry and cancel both true, so Retry comes first and Cancel
    // second.
    return make(u"Password inserted in the 'Old Master Password' field must be equal to the "
                u"password previously used to protect this document.",
                u"No changes were applied", true, true);
}

std::shared_ptr<Alert> PasswordAlert::newPasswordsNonEqual() {
    return make(u"Passwords inserted in the two fields doesn't match",
                u"You must insert exactly the same password in the two 'New Password' fields. No "
                u"changes were applied",
                true, true);
}

std::shared_ptr<Alert> PasswordAlert::newPasswordTooShort() {
    return make(u"Password Too Short. You have to use a password which is at least six character "
                u"long.",
                u"No changes were applied", true, true);
}

std::shared_ptr<Alert> PasswordAlert::passwordChanged() {
    // A single OK button, like the other confirmations.
    return make(u"Password changed successfuly",
                u"This new password will be used when saving this document.\nData will be stored "
                u"on disk encrypted using a secure algorithm.\n\nNext time, to open this "
                u"document, this new password will be required.\nStore your new password in a "
                u"safe place.\nThere is no way, even for the Marrowfield Labs, to open the "
                u"document and decrypt the data without the right password.",
                false, false);
}

std::shared_ptr<Alert> PasswordAlert::insertedPasswordAccepted() {
    return make(u"Password accepted",
                u"This password will be used when saving this document.\nData will be stored on "
                u"disk encrypted using a secure algorithm.\n\nNext time, to open this document, "
                u"this password will be required.\nStore your password in a safe place.\nThere "
                u"is no way, even for Marrowfield Labs, to open the document and decrypt the "
                u"data without the right password.",
                false, false);
}
