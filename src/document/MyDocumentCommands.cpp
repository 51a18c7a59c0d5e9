// The document's menu commands: locking, validation, printing, import and export, the
// plain-text conversion, the read-only switch and the public note.
#include "document/BodyExport.h"
#include "document/BodyImport.h"
#include "document/BodyRestyling.h"
#include "document/CommandAlert.h"
#include "document/MyDocument.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/OpenPanel.h"
#include "platform/ui/PageLayout.h"
#include "platform/ui/PrintOperation.h"
#include "platform/ui/SecureTextField.h"
#include "platform/ui/TextStorage.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/UserInterfaceItem.h"
#include "platform/ui/Window.h"

#include <array>
#include <new>

using platform::Number;
using platform::String;
using platform::Value;

namespace {

// Used only on the LWCryptoDoc handed to callbacks that a MyDocument posted through
// postToMainQueue, and the static cast does no check of the type.
MyDocument& asMyDocument(LWCryptoDoc& document) {
    return static_cast<MyDocument&>(document);
}

// Falls back to the full path when the URL has no last component, and to an empty string when it
// has no path either; the result names the file in the import and export failure alerts.
String fileNameOf(const platform::URL& url) {
    return url.lastPathComponent().value_or(url.path().value_or(u""));
}

} // namespace

// Registers each menu action name with the member that handles it; the inner lambda binds this to
// the member pointer, so each action reaches this document's handler with the sender it was
// invoked with.
void MyDocument::exposeCommands() {
    const auto expose = [this](const char16_t* action, void (MyDocument::*command)(const Sender&)) {
        exposeAction(action, [this, command](const Sender& sender) { (this->*command)(sender); });
    };
    expose(u"lockDocument:", &MyDocument::lockDocument);
    expose(u"importFromTEXT:", &MyDocument::importFromTEXT);
    expose(u"importFromRTF:", &MyDocument::importFromRTF);
    expose(u"importFromRTFD:", &MyDocument::importFromRTFD);
    expose(u"exportToTEXT:", &MyDocument::exportToTEXT);
    expose(u"exportToRTF:", &MyDocument::exportToRTF);
    expose(u"exportToRTFD:", &MyDocument::exportToRTFD);
    expose(u"makePlainText:", &MyDocument::makePlainText);
    expose(u"switchReadAndWrite:", &MyDocument::switchReadAndWrite);
    expose(u"setReadOnly:", &MyDocument::setReadOnly);
    expose(u"setReadAndWrite:", &MyDocument::setReadAndWrite);
    expose(u"editPublicNote:", &MyDocument::editPublicNote);
    expose(u"closePublicNoteSheet:", &MyDocument::closePublicNoteSheet);
}

// Sheet callbacks capture this weak pointer instead of this, so a document that closed while its
// sheet was up makes the callback return at its lock() check.
std::weak_ptr<MyDocument> MyDocument::weakDocument() {
    return std::static_pointer_cast<MyDocument>(selfDocument());
}

// An unset myIsEditable counts as not editable.
bool MyDocument::isEditableFlag() const {
    return myIsEditable() && myIsEditable()->boolValue();
}

// Locking ----------------------------------------------------------------------------------

bool MyDocument::isLockable() const {
    // Locking needs the body shown, a password to encrypt under and a file on disk, so an untitled
    // document or one without a password cannot be locked.
    return isDecrypted() && !plainPassword().empty() && fileURL().has_value();
}

// The alert is told whether there are unsaved edits. Only the first button locks, and the lock is
// posted to the main queue, so it runs after this handler returns instead of inside it; lock()
// itself ends the window's sheets.
void MyDocument::lockDocument(const Sender&) {
    if (!isLockable())
        return;
    const auto weak = weakDocument();
    CommandAlert::lockConfirmation(isDocumentEdited())
        ->beginSheetModalForWindow(windowForSheet(), [weak](platform::ModalResponse answer) {
            const auto document = weak.lock();
            if (!document || answer != platform::AlertFirstButtonReturn)
                return;
            document->postToMainQueue(
                [](LWCryptoDoc& later) { asMyDocument(later).doLockDocument(); });
        });
}

void MyDocument::doLockDocument() {
    static_cast<void>(lock());
}

void MyDocument::lockAutomatically() {
    if (!isLockable())
        return;
    // Dialogs are dismissed at once, before the posted lock runs.
    endWindowDialogs();
    postToMainQueue([](LWCryptoDoc& later) {
        auto& document = asMyDocument(later);
        // Unsaved edits are autosaved in place only after a lock that succeeded, so they are
        // written encrypted; a failed lock saves nothing.
        if (document.lock() && document.isDocumentEdited())
            document.saveRelockedEdits(platform::SaveOperationType::AutosaveInPlace);
    });
}

// A second lock would store the locked frame and the hidden toolbar for the unlock. A
// failed encryption leaves the document unlocked, with its fields as a save makes them.
bool MyDocument::lock() {
    if (!isLockable())
        return false;
    endWindowDialogs();
    // A password sheet ended here leaves what was typed in it; the locked window's field
    // would show it.
    forgetTypedPasswords();
    // Remembered so the unlock can show the toolbar again as it was.
    makeToolbarVisibleAtDecrypt_ = modernToolbar_ && modernToolbar_->isVisible();
    if (myWindow_) {
        // The unlocked frame is stored before the window is moved to its locked frame below.
        myWinRectToUse_ = myWindow_->frame();
        useMyWinRect_ = true;
    }
    bool encrypted = false;
    // Running out of memory while encrypting counts as a failed lock; the alert below reports it.
    try {
        encrypted = encryptUnderFreshKey();
    } catch (const std::bad_alloc&) {
    }
    if (!encrypted) {
        CommandAlert::lockFailed()->beginSheetModalForWindow(windowForSheet(), {});
        return false;
    }
    setValueForKey(Value(Number::boolean(true)), u"isEncrypted");
    didRelock();
    // The history holds plain text, deleted text included, of a body the unlock replaces.
    if (myTextView_)
        myTextView_->removeAllUndoActions();
    if (modernToolbar_)
        modernToolbar_->setVisible(false);
    if (!myWindow_)
        return true;
    // The locked frame is applied, and then the maximum size is set equal to the minimum and the
    // resize indicator is hidden, so the locked window cannot be resized.
    myWindow_->setFrame(lockedFrameOfWindow(), true, true);
    myWindow_->setMaxSize(myWindow_->minSize());
    myWindow_->setShowsResizeIndicator(false);
    myWindow_->center();
    // Focus goes to the password field so typing starts the unlock at once.
    if (passwordToDecryptField_)
        static_cast<void>(myWindow_->makeFirstResponder(passwordToDecryptField_));
    return true;
}

// Whatever they would show or write of the body goes with them; their handlers get the
// stop answer, on which none acts.
void MyDocument::endWindowDialogs() {
    if (!myWindow_)
        return;
    myWindow_->endAllSheets();
    platform::PrintOperation::cancelOperationsOfWindow(*myWindow_);
    platform::PageLayout::cancelLayoutsOfWindow(*myWindow_);
}

// Validation -------------------------------------------------------------------------------

std::optional<bool> MyDocument::commandAnswer(const String& action) const {
    // These actions work on the shown body, so they are enabled just while it is decrypted.
    static const std::array<const char16_t*, 8> needUnlocked = {
        u"editPublicNote:", u"importFromTEXT:", u"importFromRTF:", u"importFromRTFD:",
        u"exportToTEXT:",   u"exportToRTF:",    u"exportToRTFD:",  u"switchReadAndWrite:"};
    for (const auto* command : needUnlocked)
        if (action == command)
            return isDecrypted();
    // The plain-text conversion also needs the document to be editable.
    if (action == u"makePlainText:")
        return isEditableFlag() && isDecrypted();
    if (action == u"lockDocument:")
        return isLockable();
    // No answer here: the caller falls back to the base class's validation.
    return std::nullopt;
}

std::optional<bool> MyDocument::validateMenuItem(platform::MenuItem& item) {
    const String action = item.action();
    const bool editable = isEditableFlag();
    // Titles and check marks follow the editable flag each time the menu is validated. With the
    // flag true, the switch reads Prevent Editing, setReadOnly: is off and setReadAndWrite: is on.
    // Whether the item is enabled is left to the base class.
    if (action == u"switchReadAndWrite:")
        item.setTitle(editable ? u"Prevent Editing" : u"Allow Editing");
    else if (action == u"setReadOnly:")
        item.setState(editable ? platform::ControlStateOff : platform::ControlStateOn);
    else if (action == u"setReadAndWrite:")
        item.setState(editable ? platform::ControlStateOn : platform::ControlStateOff);
    return LWCryptoDoc::validateMenuItem(item);
}

std::optional<bool> MyDocument::validateUserInterfaceItem(const platform::UserInterfaceItem& item) {
    if (const auto answer = commandAnswer(item.action()))
        return answer;
    return LWCryptoDoc::validateUserInterfaceItem(item);
}

// Printing and saving ----------------------------------------------------------------------

void MyDocument::printDocument(const Sender& sender) {
    // A locked document prints nothing.
    if (isDecrypted() && myTextView_)
        myTextView_->print(sender);
}

void MyDocument::saveDocument(const Sender& sender) {
    // Without the memory to convert the body the save fails, and says so.
    try {
        // The result is discarded, and only an allocation failure matters: catching it lets the
        // base class save still run.
        static_cast<void>(myTextViewData());
    } catch (const std::bad_alloc&) {
    }
    LWCryptoDoc::saveDocument(sender);
}

// Import and export ------------------------------------------------------------------------

void MyDocument::beginImport(BodyFileKind kind) {
    if (!isDecrypted())
        return;
    const auto panel = platform::OpenPanel::openPanel();
    panel->setAllowedFileTypes({});
    const auto weak = weakDocument();
    panel->beginSheetModalForWindow(
        windowForSheet(), [weak, panel, kind](platform::ModalResponse answer) {
            const auto document = weak.lock();
            // Cancel, an empty selection or a closed document ends the import; only the first
            // chosen URL is used.
            if (!document || answer != platform::ModalResponseOK || panel->URLs().empty())
                return;
            // Posted, so the insertion runs after this panel handler has returned.
            document->postToMainQueue([kind, url = panel->URLs().front()](LWCryptoDoc& later) {
                asMyDocument(later).finishImport(kind, url);
            });
        });
}

void MyDocument::finishImport(BodyFileKind kind, const platform::URL& url) {
    const auto path = url.path();
    // Checked again, since the document may have been locked before this posted call ran.
    if (!isDecrypted() || !myTextView_ || !path)
        return;
    if (const auto inserted = BodyImport::insert(kind, *path, *myTextView_); !inserted)
        CommandAlert::importFailed(fileNameOf(url), inserted.error().message)
            ->beginSheetModalForWindow(windowForSheet(), {});
}

void MyDocument::beginExport(BodyFileKind kind) {
    if (!isDecrypted())
        return;
    const auto weak = weakDocument();
    // The warning comes first, and only its second button goes on to the save panel.
    CommandAlert::exportWarning(kind)->beginSheetModalForWindow(
        myWindow_, [weak, kind](platform::ModalResponse answer) {
            const auto document = weak.lock();
            if (!document || answer != platform::AlertSecondButtonReturn)
                return;
            document->postToMainQueue(
                [kind](LWCryptoDoc& later) { asMyDocument(later).runExportPanel(kind); });
        });
}

void MyDocument::runExportPanel(BodyFileKind kind) {
    if (!isDecrypted())
        return;
    const auto panel = platform::SavePanel::savePanel();
    // The save panel is limited to the single file type of the chosen format.
    panel->setAllowedFileTypes({BodyExport::describe(kind).fileType});
    const auto weak = weakDocument();
    panel->beginSheetModalForWindow(
        windowForSheet(), [weak, panel, kind](platform::ModalResponse answer) {
            const auto document = weak.lock();
            // Unlike the import, the write runs directly in the panel's handler and is not posted.
            if (document && answer == platform::ModalResponseOK && panel->URL())
                document->finishExport(kind, *panel->URL());
        });
}

void MyDocument::finishExport(BodyFileKind kind, const platform::URL& url) {
    const auto path = url.path();
    // Checked again, because the state may have changed while the panel was up.
    if (!isDecrypted() || !myTextView_ || !path)
        return;
    if (const auto written = BodyExport::write(kind, *myTextView_, *path); !written)
        CommandAlert::exportFailed(fileNameOf(url), written.error().message)
            ->beginSheetModalForWindow(windowForSheet(), {});
}

// Plain text and read-only -----------------------------------------------------------------

void MyDocument::makePlainText(const Sender&) {
    // The conversion is offered only on an editable, unlocked document; the confirmation's first
    // button runs it directly in the handler.
    if (!isDecrypted() || !isEditableFlag())
        return;
    const auto weak = weakDocument();
    CommandAlert::plainTextConfirmation()->beginSheetModalForWindow(
        myWindow_, [weak](platform::ModalResponse answer) {
            const auto document = weak.lock();
            if (document && answer == platform::AlertFirstButtonReturn)
                document->doMakePlainText();
        });
}

// A change of the body like any other: it marks the document changed, and Undo takes it
// back.
void MyDocument::doMakePlainText() {
    // All four conditions are checked again in case the state changed while the confirmation was
    // up; a body that is already plain is left alone.
    if (!myTextView_ || !myTextView_->isRichText() || !isEditableFlag() || !isDecrypted())
        return;
    BodyRestyling::restyleAsUserChange(*myTextView_);
}

void MyDocument::switchReadAndWrite(const Sender&) {
    // Flips the flag by key. An unset flag reads as not editable, so the switch makes it editable.
    if (isDecrypted())
        setValueForKey(Value(Number::boolean(!isEditableFlag())), u"myIsEditable");
}

void MyDocument::setReadOnly(const Sender&) {
    // Unlike the switch, these two setters change the flag even while the document is locked.
    setMyIsEditable(Number::boolean(false));
}

void MyDocument::setReadAndWrite(const Sender&) {
    setMyIsEditable(Number::boolean(true));
}

// Replaces the whole body, from 0 to the storage's length, with the text and notifies the view. A
// rich-text view is then restyled and the document marked changed; a plain view returns before
// that.
void MyDocument::setContentAsText(const String& text) {
    if (!myTextView_)
        return;
    myTextView_->replaceCharactersInRange({0, myTextView_->textStorage()->length()}, text);
    myTextView_->didChangeText();
    if (!myTextView_->isRichText())
        return;
    BodyRestyling::restyle(*myTextView_);
    updateChangeCount(platform::ChangeDone);
}

// The public note --------------------------------------------------------------------------

void MyDocument::editPublicNote(const Sender&) {
    // The note sheet opens only while the document is unlocked and both the window and the sheet
    // exist.
    if (isDecrypted() && myWindow_ && myPublicTextSheet_)
        myWindow_->beginSheet(myPublicTextSheet_, {});
}

void MyDocument::closePublicNoteSheet(const Sender& sender) {
    if (!myPublicTextSheet_)
        return;
    // Without a window the sheet is still ordered out.
    if (myWindow_)
        myWindow_->endSheet(myPublicTextSheet_);
    myPublicTextSheet_->orderOut(sender);
}
