/*
 * Builds the alerts and message texts that the document machinery shows: the questions asked
 * before closing, reverting or overwriting a file another program changed, and the critical or
 * informational alerts for failures. Each alert function returns a new Alert with its text and
 * buttons set, and nothing is shared between calls. The string functions put document names in
 * curly quotes through quoted, and summarize several failed opens as one message and one reason.
 */
#include "platform/ui/DocumentAlerts.h"

#include "platform/ui/Alert.h"

#include <algorithm>
#include <string>

namespace platform {
namespace {

// std::to_string gives ASCII digits, so copying each char into String widens it unchanged: 12
// becomes "12".
String number(std::size_t count) {
    const std::string digits = std::to_string(count);
    return String(digits.begin(), digits.end());
}

} // namespace

String DocumentAlerts::quoted(const String& name) {
    return u"\u201c" + name + u"\u201d";
}

std::shared_ptr<Alert> DocumentAlerts::shouldClose(const String& displayName) {
    auto alert = std::make_shared<Alert>();
    alert->setMessageText(u"Do you want to save the changes made to the document " +
                          quoted(displayName) + u"?");
    alert->setInformativeText(u"Your changes will be lost if you don't save them.");
    // Buttons keep the order they are added in (Save, Cancel, Don't Save), so reordering these
    // lines changes which position each answer has.
    alert->addButtonWithTitle(u"Save");
    alert->addButtonWithTitle(u"Cancel");
    alert->addButtonWithTitle(u"Don't Save");
    return alert;
}

std::shared_ptr<Alert> DocumentAlerts::revert(const String& displayName) {
    auto alert = std::make_shared<Alert>();
    alert->setMessageText(
        u"Do you want to revert to the most recently saved version of the document " +
        quoted(displayName) + u"?");
    alert->setInformativeText(u"Your current changes will be lost.");
    alert->addButtonWithTitle(u"Revert");
    alert->addButtonWithTitle(u"Cancel");
    return alert;
}

std::shared_ptr<Alert> DocumentAlerts::changedOnDisk() {
    auto alert = std::make_shared<Alert>();
    alert->setMessageText(u"This document\u2019s file has been changed by another application "
                          u"since you opened or saved it.");
    alert->setInformativeText(
        u"The changes made by the other application will be lost if you save. Save anyway?");
    alert->addButtonWithTitle(u"Save Anyway");
    alert->addButtonWithTitle(u"Cancel");
    // With indexes counted from zero, 1 names Cancel, the second button added, so the default
    // answer does not overwrite the other program's changes.
    alert->setDefaultButtonIndex(1);
    return alert;
}

std::shared_ptr<Alert> DocumentAlerts::failure(const String& message, const String& reason) {
    auto alert = std::make_shared<Alert>();
    alert->setAlertStyle(AlertStyle::Critical);
    alert->setMessageText(message);
    alert->setInformativeText(reason);
    alert->addButtonWithTitle(u"OK");
    return alert;
}

std::shared_ptr<Alert> DocumentAlerts::notice(const String& message, const String& reason) {
    // Reuses failure's message, reason and single OK button, and changes only the style.
    auto alert = failure(message, reason);
    alert->setAlertStyle(AlertStyle::Informational);
    return alert;
}

String DocumentAlerts::savedButMayNotLast(const String& displayName) {
    return u"The document " + quoted(displayName) +
           u" was saved, but the disk may not keep the change if the computer stops now.";
}

String DocumentAlerts::couldNotBeSaved(const String& displayName) {
    return u"The document " + quoted(displayName) + u" could not be saved.";
}

String DocumentAlerts::couldNotBeOpened(const String& displayName) {
    return u"The document " + quoted(displayName) + u" could not be opened.";
}

String DocumentAlerts::couldNotBeReverted(const String& displayName) {
    return u"The document " + quoted(displayName) + u" could not be reverted.";
}

String DocumentAlerts::couldNotBeMade() {
    return u"A new document could not be made.";
}

String DocumentAlerts::openFailuresMessage(const std::vector<OpenFailure>& failures) {
    // A single failure names its document. Any other count is given as a number, so three give "3
    // documents could not be opened." and an empty list gives "0 documents could not be opened."
    if (failures.size() == 1)
        return couldNotBeOpened(failures.front().name);
    return number(failures.size()) + u" documents could not be opened.";
}

String DocumentAlerts::openFailuresReason(const std::vector<OpenFailure>& failures) {
    // A single failure's reason stands alone. An empty list returns an empty reason.
    if (failures.size() == 1)
        return failures.front().reason;
    String reason;
    // At most namedOpenFailures entries are listed. With 7 failures and a limit of 5, five lines
    // follow and then "…and 2 more."
    const std::size_t named = std::min(failures.size(), namedOpenFailures);
    for (std::size_t i = 0; i < named; ++i) {
        // The newline separates entries, so the text never starts with a blank line.
        if (!reason.empty())
            reason += u'\n';
        reason += quoted(failures[i].name) + u": " + failures[i].reason;
    }
    if (failures.size() > named)
        reason += u"\n\u2026and " + number(failures.size() - named) + u" more.";
    return reason;
}

} // namespace platform
