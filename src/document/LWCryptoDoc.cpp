/*
 * Keeps a password-protected document's lock state and drives the sheets and alerts through which
 * a password is set, changed or entered to unlock. Every flow reads and writes the same observable
 * properties: typed entries are checked with sameEntries and longEnough, and acceptNewPassword
 * moves a valid entry into plainPassword. Sheet callbacks go through sheetHandler, which holds
 * only a weak reference, while postToMainQueue keeps the document alive for deferred work such as
 * closing. Closing a locked document uses relocked_ and relockedSaveFailed_ to choose between
 * closing at once, saving the relocked edits first, and asking as usual.
 */
#include "document/LWCryptoDoc.h"

#include "document/PasswordAlert.h"
#include "platform/base/OperationQueue.h"
#include "platform/ui/Application.h"
#include "platform/ui/ProgressIndicator.h"
#include "platform/ui/TextField.h"
#include "platform/ui/UserInterfaceItem.h"
#include "platform/ui/Window.h"

#include <array>
#include <new>

using platform::Number;
using platform::String;
using platform::Value;
using platform::Window;

namespace {

// Measured with String::size().
constexpr std::size_t minimumPasswordLength = 6;

// A field that delivered no value equals nothing, not even another such field.
bool sameEntries(const std::optional<String>& first, const std::optional<String>& second) {
    return first && second && *first == *second;
}

// An absent entry is never long enough; with the minimum of 6, "abcde" fails and "abcdef" passes.
bool longEnough(const std::optional<String>& password) {
    return password && password->size() >= minimumPasswordLength;
}

} // namespace

// decrypted_ follows isEncrypted_, and the actions and outlets are registered under the names the
// interface binds to.
LWCryptoDoc::LWCryptoDoc() {
    decrypted_.dependsOn(isEncrypted_);
    validatesWhenChanged(isEncrypted_);
    validatesWhenChanged(plainPassword_);
    exposePasswordActions();
    exposeOutlet(u"myWindow", myWindow_);
    exposeOutlet(u"mandatoryPasswordSheet", mandatoryPasswordSheet_);
    exposeOutlet(u"insertPasswordSheet", insertPasswordSheet_);
    exposeOutlet(u"changePasswordSheet", changePasswordSheet_);
    exposeOutlet(u"decryptProgressIndicator", decryptProgressIndicator_);
}

// Each lambda captures this without owning the document.
void LWCryptoDoc::exposePasswordActions() {
    exposeAction(u"submitPasswordToDecrypt:",
                 [this](const Sender& sender) { submitPasswordToDecrypt(sender); });
    exposeAction(u"documentPassword:", [this](const Sender& sender) { documentPassword(sender); });
    exposeAction(u"confirmMandatoryPasswordSheet:",
                 [this](const Sender& sender) { confirmMandatoryPasswordSheet(sender); });
    exposeAction(u"confirmChangePasswordSheet:",
                 [this](const Sender& sender) { confirmChangePasswordSheet(sender); });
    exposeAction(u"cancelChangePasswordSheet:",
                 [this](const Sender& sender) { cancelChangePasswordSheet(sender); });
    exposeAction(u"confirmInsertPasswordSheet:",
                 [this](const Sender& sender) { confirmInsertPasswordSheet(sender); });
    exposeAction(u"cancelInsertPasswordSheet:",
                 [this](const Sender& sender) { cancelInsertPasswordSheet(sender); });
}

// The static cast holds because the object is this LWCryptoDoc.
std::shared_ptr<LWCryptoDoc> LWCryptoDoc::selfDocument() {
    return std::static_pointer_cast<LWCryptoDoc>(shared_from_this());
}

void LWCryptoDoc::postToMainQueue(std::function<void(LWCryptoDoc& document)> block) {
    // The block owns a strong reference, so the document survives until the block has run even if
    // every other owner lets go of it.
    platform::OperationQueue::mainQueue().addOperationWithBlock(
        [document = selfDocument(), block = std::move(block)] { block(*document); });
}

std::function<void(std::int64_t)>
LWCryptoDoc::sheetHandler(std::function<void(LWCryptoDoc& document, std::int64_t code)> then) {
    // A sheet left open does not keep a closed document alive; a handler called after the document
    // is gone does nothing.
    const std::weak_ptr<LWCryptoDoc> weak = selfDocument();
    return [weak, then = std::move(then)](std::int64_t code) {
        if (const auto document = weak.lock())
            then(*document, code);
    };
}

bool LWCryptoDoc::holdsRelockedEdits() const {
    // Both are needed: a relocked document without edits may close freely, and edits on an
    // unlocked document follow the normal save path.
    return relocked_ && isDocumentEdited();
}

bool LWCryptoDoc::isDecrypted() const {
    // A missing value or false counts as unlocked; only a present true means locked.
    const auto& encrypted = isEncrypted();
    return !(encrypted && encrypted->boolValue());
}

// Closing and validation -----------------------------------------------------------------

// The review at termination counts a document that closes itself as closed.
void LWCryptoDoc::canCloseDocumentWithDelegate(ShouldCloseHandler handler) {
    // Unlocked documents, and relocked edits whose save already failed, get the standard
    // ask-to-save. A locked document with nothing unsaved closes directly without calling the
    // handler. The rest are saved first.
    const bool holdsEdits = holdsRelockedEdits();
    if (isDecrypted() || (holdsEdits && relockedSaveFailed_)) {
        Document::canCloseDocumentWithDelegate(std::move(handler));
        return;
    }
    if (!holdsEdits) {
        close();
        return;
    }
    // A save that failed asks as an unlocked document does; one the user cancelled (the
    // file was changed by another program) keeps the document open. A saved one may close:
    // the review before quitting closes it only once the quit goes ahead.
    saveRelockedEdits(platform::SaveOperationType::Save,
                      [handler = std::move(handler)](LWCryptoDoc& document, bool saved) {
                          // With no handler, a successful save closes the document directly.
                          if (saved && handler)
                              handler(document, true);
                          else if (saved)
                              document.close();
                          else if (document.relockedSaveFailed_)
                              document.Document::canCloseDocumentWithDelegate(handler);
                          else if (handler)
                              handler(document, false);
                      });
}

void LWCryptoDoc::saveRelockedEdits(platform::SaveOperationType operation,
                                    std::function<void(LWCryptoDoc&, bool saved)> then) {
    const auto url = fileURL();
    // A document with no file yet cannot be saved in place, so it counts as not saved.
    if (!url) {
        if (then)
            then(*this, false);
        return;
    }
    const std::weak_ptr<LWCryptoDoc> weak = selfDocument();
    saveToURL(*url, fileType(), operation,
              [weak, then = std::move(then)](const platform::Result<>& result) {
                  const auto document = weak.lock();
                  if (!document)
                      return;
                  // A cancellation clears the flag just as a success does, so the next close tries
                  // the save again instead of falling back to the standard prompt.
                  document->relockedSaveFailed_ = !result && !isCancellation(result.error());
                  if (then)
                      then(*document, result.has_value());
              });
}

std::optional<bool>
LWCryptoDoc::validateUserInterfaceItem(const platform::UserInterfaceItem& item) {
    // Each of these six actions is enabled exactly when the document is unlocked; every other item
    // goes to the base class.
    static const std::array<const char16_t*, 6> needUnlocked = {
        u"saveDocument:",          u"saveDocumentAs:", u"documentPassword:",
        u"revertDocumentToSaved:", u"runPageLayout:",  u"printDocument:"};
    const String action = item.action();
    for (const auto* locked : needUnlocked)
        if (action == locked)
            return isDecrypted();
    return Document::validateUserInterfaceItem(item);
}

// Unlocking ------------------------------------------------------------------------------

std::int32_t LWCryptoDoc::Decript() {
    // The base hooks answer 1, and decryptWithPassword counts anything but 0 from Decript as a
    // failed unlock.
    return 1;
}

std::int32_t LWCryptoDoc::decryptDone() {
    return 1;
}

std::int32_t LWCryptoDoc::decryptFailed() {
    return 1;
}

void LWCryptoDoc::showDecryptProgress(bool shown) {
    // Without the outlet no progress is shown, and the unlock goes ahead anyway.
    if (!decryptProgressIndicator_)
        return;
    if (shown) {
        // The indicator is made visible before it animates, and hidden only after it stops.
        decryptProgressIndicator_->setHidden(false);
        decryptProgressIndicator_->startAnimation(shared_from_this());
    } else {
        decryptProgressIndicator_->stopAnimation(shared_from_this());
        decryptProgressIndicator_->setHidden(true);
    }
}

// An unlocked document ignores submissions: a rejected password must not become the
// password that its next save encrypts under.
void LWCryptoDoc::submitPasswordToDecrypt(const Sender& sender) {
    if (isDecrypted())
        return;
    // A text-field sender overwrites plainPasswordInserted with its text; for any other sender the
    // stored value is used.
    if (const auto field = std::dynamic_pointer_cast<platform::TextField>(sender))
        setPlainPasswordInserted(field->stringValue());
    // An empty inserted value is refused inside decryptWithPassword.
    if (plainPasswordInserted())
        (void)decryptWithPassword(*plainPasswordInserted());
}

bool LWCryptoDoc::unlockWithPassword(const platform::String& password) {
    if (isDecrypted())
        return false;
    return decryptWithPassword(password);
}

// Every attempt ends unchanged, as the load of the body is no change of the user's; but
// edits that a relocked document holds stay marked, so that autosave, Close and Quit
// still write them or ask.
bool LWCryptoDoc::decryptWithPassword(const platform::String& password) {
    // Refused before plainPassword is touched, so the stored password stays.
    if (password.empty())
        return false;
    // Keeps the document alive while the hooks and the alert run, in case one of them drops the
    // last other reference.
    const auto keepAlive = selfDocument();
    // Taken before the attempt, because a successful unlock clears relocked_ and would hide that
    // edits were pending.
    const bool holdsEdits = holdsRelockedEdits();
    // Stored before Decript runs, since the hook decrypts with plainPassword.
    setPlainPassword(password);
    showDecryptProgress(true);
    // The body is decrypted and converted for its view here, the document's largest
    // allocations: without the memory for them it stays locked.
    bool unlocked = false;
    bool outOfMemory = false;
    try {
        // Only 0 unlocks. Running out of memory inside the hook is caught here and reported apart
        // from a wrong password.
        unlocked = Decript() == 0;
    } catch (const std::bad_alloc&) {
        outOfMemory = true;
    }
    // The typed values stay so the user can correct them; the alert has no handler.
    if (!unlocked) {
        decryptFailed();
        showDecryptProgress(false);
        (outOfMemory ? PasswordAlert::notEnoughMemoryToUnlock() : PasswordAlert::wrongPassword())
            ->beginSheetModalForWindow(windowForSheet(), {});
    } else {
        // Ends the relocked state, so edits still pending become ordinary unsaved edits of an
        // unlocked document.
        relocked_ = false;
        relockedSaveFailed_ = false;
        decryptDone();
        showDecryptProgress(false);
        // Only the typed fields are emptied; plainPassword keeps the password that unlocked.
        forgetTypedPasswords();
    }
    // With edits pending, the change count is left alone so they stay marked; otherwise the
    // document ends clean, whether the unlock succeeded or not.
    if (!holdsEdits)
        updateChangeCount(platform::ChangeCleared);
    return unlocked;
}

void LWCryptoDoc::forgetTypedPasswords() {
    setPlainPasswordInserted(u"");
    setPlainPasswordInsertedRetype(u"");
    setPlainPasswordPrevious(u"");
}

// The mandatory password of a new document -----------------------------------------------

void LWCryptoDoc::askMandatoryPasswordToProtectDocument() {
    // Without the window or the sheet outlet the request is dropped.
    if (!myWindow_ || !mandatoryPasswordSheet_)
        return;
    myWindow_->beginSheet(mandatoryPasswordSheet_,
                          sheetHandler([](LWCryptoDoc& document, std::int64_t code) {
                              document.mandatoryPasswordSheetEnded(code);
                          }));
}

void LWCryptoDoc::confirmMandatoryPasswordSheet(const Sender& sender) {
    if (myWindow_)
        myWindow_->endSheet(mandatoryPasswordSheet_, platform::UserInterfaceItem::tagOf(sender));
}

// Every way out but a valid password closes the document unsaved; one that holds text
// (made from another program's text, which may be gone there) asks first.
void LWCryptoDoc::mandatoryPasswordSheetEnded(std::int64_t returnCode) {
    // Set by key before any branch, so every way out of the sheet leaves the clear-password flag
    // true.
    setValueForKey(Value(Number::boolean(true)), u"showClearPasswordInInsertPasswordSheet");
    if (returnCode != mandatorySheetConfirmTag) {
        if (holdsContent())
            askToCloseWithoutPassword();
        else
            postToMainQueue([](LWCryptoDoc& document) { document.close(); });
        return;
    }
    // Matching is checked before length; each failure's alert brings the mandatory sheet back when
    // dismissed.
    if (!sameEntries(plainPasswordInserted(), plainPasswordInsertedRetype())) {
        mandatoryPasswordNonEqual();
        return;
    }
    if (!longEnough(plainPasswordInserted())) {
        mandatoryPasswordMustBe6CharLong();
        return;
    }
    acceptNewPassword();
    updateChangeCount(platform::ChangeDone);
    PasswordAlert::mandatoryPasswordAccepted()->beginSheetModalForWindow(myWindow_, {});
    updateChangeCount(platform::ChangeDone);
}

void LWCryptoDoc::askToCloseWithoutPassword() {
    PasswordAlert::closeWithoutPassword()->beginSheetModalForWindow(
        myWindow_, sheetHandler([](LWCryptoDoc& document, std::int64_t code) {
            // The second button closes the document later on the main queue; any other answer
            // brings the mandatory sheet back.
            if (code == platform::AlertSecondButtonReturn)
                document.postToMainQueue([](LWCryptoDoc& later) { later.close(); });
            else
                document.askMandatoryPasswordToProtectDocument();
        }));
}

void LWCryptoDoc::acceptNewPassword() {
    // Every caller checks longEnough first, which proves the inserted value is present here.
    setPlainPassword(*plainPasswordInserted());
    setPlainPasswordInserted(u"");
    setPlainPasswordInsertedRetype(u"");
}

void LWCryptoDoc::mandatoryPasswordNonEqual() {
    PasswordAlert::mandatoryPasswordNonEqual()->beginSheetModalForWindow(
        windowForSheet(), sheetHandler([](LWCryptoDoc& document, std::int64_t) {
            document.askMandatoryPasswordToProtectDocument();
        }));
}

void LWCryptoDoc::mandatoryPasswordMustBe6CharLong() {
    PasswordAlert::mandatoryPasswordTooShort()->beginSheetModalForWindow(
        windowForSheet(), sheetHandler([](LWCryptoDoc& document, std::int64_t) {
            document.askMandatoryPasswordToProtectDocument();
        }));
}

// The change of the password -------------------------------------------------------------

void LWCryptoDoc::documentPassword(const Sender&) {
    // A document with no password yet gets the mandatory sheet instead, as there is no old
    // password to confirm.
    if (plainPassword().empty()) {
        askMandatoryPasswordToProtectDocument();
        return;
    }
    // Each time the change sheet opens, its fields start empty and the password is hidden.
    setShowClearPasswordInInsertPasswordSheet(Number::boolean(false));
    setPlainPasswordPrevious(u"");
    setPlainPasswordInserted(u"");
    setPlainPasswordInsertedRetype(u"");
    showChangePasswordSheet(windowForSheet());
}

void LWCryptoDoc::showChangePasswordSheet(const std::shared_ptr<Window>& window) {
    if (!window || !changePasswordSheet_)
        return;
    // However the sheet ends, the clear-password flag goes back to false.
    window->beginSheet(changePasswordSheet_, sheetHandler([](LWCryptoDoc& document, std::int64_t) {
                           document.setShowClearPasswordInInsertPasswordSheet(
                               Number::boolean(false));
                       }));
}

void LWCryptoDoc::cancelChangePasswordSheet(const Sender&) {
    if (const auto window = windowForSheet())
        window->endSheet(changePasswordSheet_);
}

void LWCryptoDoc::confirmChangePasswordSheet(const Sender&) {
    const auto window = windowForSheet();
    // The sheet is ended before validation, so an alert from a failed check appears on the bare
    // window.
    if (window)
        window->endSheet(changePasswordSheet_);
    // The old password must be retyped exactly; an empty or absent field never matches.
    if (!sameEntries(plainPasswordPrevious(), plainPassword())) {
        passwordMustMatch(window);
        return;
    }
    if (!sameEntries(plainPasswordInserted(), plainPasswordInsertedRetype())) {
        passwordNotEqualSheet(window, nullptr);
        return;
    }
    if (!longEnough(plainPasswordInserted())) {
        passwordMustBe6CharLong(window, nullptr);
        return;
    }
    acceptNewPassword();
    // Unlike the mandatory and insert paths, this one also empties the old-password field.
    setPlainPasswordPrevious(u"");
    updateChangeCount(platform::ChangeDone);
    PasswordAlert::passwordChanged()->beginSheetModalForWindow(window, {});
    updateChangeCount(platform::ChangeDone);
}

// Retry brings the change sheet back with what was typed, once the alert has gone.
void LWCryptoDoc::beginChangeRoadAlert(const std::shared_ptr<platform::Alert>& alert,
                                       const std::shared_ptr<Window>& window) {
    // Held weakly so the retry does not keep a closed window; if the window has gone,
    // showChangePasswordSheet gets null and returns.
    const std::weak_ptr<Window> weakWindow = window;
    alert->beginSheetModalForWindow(
        window, sheetHandler([weakWindow](LWCryptoDoc& document, std::int64_t code) {
            // Only the first button retries; any other answer ends the change.
            if (code != platform::AlertFirstButtonReturn)
                return;
            // Deferred so the alert has fully ended before the sheet begins.
            document.postToMainQueue([weakWindow](LWCryptoDoc& later) {
                later.showChangePasswordSheet(weakWindow.lock());
            });
        }));
}

void LWCryptoDoc::passwordMustMatch(const std::shared_ptr<Window>& window) {
    beginChangeRoadAlert(PasswordAlert::oldPasswordMismatch(), window);
}

// The context argument is not used, so every change alert behaves the same.
void LWCryptoDoc::passwordNotEqualSheet(const std::shared_ptr<Window>& window, const void*) {
    beginChangeRoadAlert(PasswordAlert::newPasswordsNonEqual(), window);
}

void LWCryptoDoc::passwordMustBe6CharLong(const std::shared_ptr<Window>& window, const void*) {
    beginChangeRoadAlert(PasswordAlert::newPasswordTooShort(), window);
}

// The insert-password sheet --------------------------------------------------------------

void LWCryptoDoc::showInsertPasswordSheet(const std::shared_ptr<Window>& window,
                                          const void* contextInfo) {
    if (!window || !insertPasswordSheet_)
        return;
    // Stored in a member because the sheet handler receives only a return code and reads the
    // context back from here.
    insertContextInfo_ = contextInfo;
    window->beginSheet(insertPasswordSheet_, sheetHandler([](LWCryptoDoc& document, std::int64_t) {
                           document.insertPasswordSheetEnded(document.insertContextInfo_);
                       }));
}

void LWCryptoDoc::confirmInsertPasswordSheet(const Sender&) {
    // Read by insertPasswordSheetEnded, because the application's endSheet passes no return code.
    sheetWasConfirmed_ = true;
    platform::Application::sharedApplication()->endSheet(insertPasswordSheet_);
}

void LWCryptoDoc::cancelInsertPasswordSheet(const Sender&) {
    sheetWasConfirmed_ = false;
    platform::Application::sharedApplication()->endSheet(insertPasswordSheet_);
}

void LWCryptoDoc::insertPasswordSheetEnded(const void* contextInfo) {
    setShowClearPasswordInInsertPasswordSheet(Number::boolean(true));
    // Cancelling leaves the typed fields and the password as they were.
    if (!sheetWasConfirmed_)
        return;
    if (!sameEntries(plainPasswordInserted(), plainPasswordInsertedRetype())) {
        passwordNotEqualSheet(windowForSheet(), contextInfo);
        return;
    }
    if (!longEnough(plainPasswordInserted())) {
        passwordMustBe6CharLong(windowForSheet(), contextInfo);
        return;
    }
    acceptNewPassword();
    // Marks the document changed so that the new password gets saved.
    updateChangeCount(platform::ChangeDone);
    PasswordAlert::insertedPasswordAccepted()->beginSheetModalForWindow(windowForSheet(), {});
}
