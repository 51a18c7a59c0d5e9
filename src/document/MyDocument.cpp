/*
 * Sets up the document's window and runs the writing, reading and unlocking of its file.
 * dataOfType picks one of three paths. A file that was read and never unlocked goes back through
 * fileFormat_ unchanged. Otherwise, when the document is unlocked and has a password,
 * makeCipherObjectIfNeeded or encryptUnderFreshKey fill the salt, IV, check and encrypted fields,
 * and fileContents gathers them for DocumentFileFormat::write. readFromData parses through
 * fileFormat_, refuses newer versions, stores the version in releaseToDecryptDoc and copies fields
 * with takeFields, leaving the document encrypted. Decript later picks AES or Blowfish by that
 * version, and decryptDone undoes the locked look that showLockedLook applied.
 */
#include "document/MyDocument.h"

#include "app/utilities/LWAppSupportUtility.h"
#include "crypto/LWMACAddress.h"
#include "document/DocumentFormatVersion.h"
#include "platform/base/KeyedArchiver.h"
#include "platform/base/KeyedUnarchiver.h"
#include "platform/base/UserDefaultsController.h"
#include "platform/ui/DocumentController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SecureTextField.h"
#include "platform/ui/SharedFontManager.h"
#include "platform/ui/SystemVersion.h"
#include "platform/ui/TextStorage.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowController.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

using platform::Data;
using platform::Number;
using platform::Rect;
using platform::String;
using platform::Value;

namespace {

// Key bytes handed to myCrypto_ at construction; decryptWithBlowfish uses that object.
constexpr std::array<std::uint8_t, 8> blowfishVector = {0x5e, 0x19, 0xa7, 0xc4,
                                                        0x0b, 0x3f, 0xf2, 0x86};
// Exact IV and salt sizes that decryptWithAES demands before it decrypts anything; any other size
// returns a missing-IV or missing-salt status.
constexpr std::size_t ivLength = 16;
constexpr std::size_t saltLength = 8;

const String damagedFile = u"The file is damaged, or it is not a Sealscribe document.";
const String noPassword =
    u"The document has no password yet. Give it one with the password command first.";
const String notEncrypted = u"The document could not be encrypted.";

// The date held by an unarchived value, or none when the value holds no date.
std::optional<platform::Date> dateOf(const Value& value) {
    return value.date() ? std::optional<platform::Date>(*value.date()) : std::nullopt;
}

// Toward zero, as a 32-bit integer would hold it.
double truncatedToInt32(double value) {
    // NaN compares false against both bounds, so clamp would pass it through; it is mapped to 0
    // first.
    if (std::isnan(value))
        return 0;
    const double lowest = std::numeric_limits<std::int32_t>::min();
    const double highest = std::numeric_limits<std::int32_t>::max();
    // For example, 123.7 gives 123, -5.9 gives -5, and 3e9 gives 2147483647.
    return std::trunc(std::clamp(value, lowest, highest));
}

// Reads the shared defaults controller's current value for the key.
Value settingValue(const char16_t* key) {
    return platform::UserDefaultsController::sharedUserDefaultsController()->values()->valueForKey(
        key);
}

} // namespace

// A new document starts with the current date and this machine's address; both are encrypted on
// save and replaced when an opened document is decrypted.
MyDocument::MyDocument()
    : myCrypto_(blowfishVector.data(), String()),
      myCrDate_(*this, u"myCrDate", platform::Date::now(), byKey),
      myCrMAC_(*this, u"myCrMAC", LWMACAddress::MACAddressData(), byKey) {
    exposeOutlets();
    exposeCommands();
    // New documents start editable; takeFields overrides this only when the file carries the flag.
    setValueForKey(Value(Number::boolean(true)), u"myIsEditable");
}

void MyDocument::registerDocumentType(platform::DocumentController& controller) {
    controller.registerDocumentClass<MyDocument>(documentTypeName, {fileExtension});
    controller.setDisplayNameForType(documentTypeName, u"Sealscribe documents");
}

void MyDocument::exposeOutlets() {
    exposeOutlet(u"myPublicTextSheet", myPublicTextSheet_);
    exposeOutlet(u"myPublicNoteView", myPublicNoteView_);
    exposeOutlet(u"myTextView", myTextView_);
    exposeOutlet(u"myScrollView", myScrollView_);
    exposeOutlet(u"modernToolbar", modernToolbar_);
    exposeOutlet(u"passwordToDecryptField", passwordToDecryptField_);
}

// The window ------------------------------------------------------------------------------

// Only a new document asks, and only at the first became-key event of its own window.
void MyDocument::windowDidBecomeKey(platform::Window& window) {
    // Key events of any other window, such as the public note sheet, are ignored.
    if (&window != myWindow_.get())
        return;
    // The question is posted rather than asked in place, so it runs after this event has been
    // handled.
    if (requiresMandatoryPassword_ && plainPassword().empty())
        postToMainQueue(
            [](LWCryptoDoc& document) { document.askMandatoryPasswordToProtectDocument(); });
    // Cleared whether or not it asked, so later key events never ask again; readFromData clears it
    // too, so opened files never ask.
    requiresMandatoryPassword_ = false;
}

void MyDocument::windowControllerDidLoadNib(platform::WindowController& controller) {
    // An encrypted body means the document opened locked; only an unlocked document shows its
    // toolbar here.
    if (myTextViewDataEncrypted())
        showLockedLook(controller);
    else if (myWindow_ && myWindow_->toolbar())
        myWindow_->toolbar()->setVisible(true);
    applyTextViewSettings();
    // The settings applied during setup do not count as edits.
    updateChangeCount(platform::ChangeCleared);
}

bool MyDocument::holdsContent() const {
    // No text view yet counts as no content.
    return myTextView_ && myTextView_->textStorage()->length() > 0;
}

void MyDocument::showLockedLook(platform::WindowController& controller) {
    if (modernToolbar_) {
        modernToolbar_->setAutosavesConfiguration(false);
        modernToolbar_->setVisible(false);
    }
    controller.setShouldCascadeWindows(false);
    // The font panel stays disabled while locked; decryptDone enables it again.
    platform::SharedFontManager::sharedFontManager()->setEnabled(false);
    const Rect locked = lockedFrameOfWindow();
    if (!myWindow_)
        return;
    // Setting the maximum size to the minimum stops resizing while locked; decryptDone lifts the
    // maximum.
    myWindow_->setMaxSize(myWindow_->minSize());
    myWindow_->setShowsResizeIndicator(false);
    // The frame change runs later on the main queue, and the window is fetched again there because
    // it may be gone by then.
    postToMainQueue([locked](LWCryptoDoc& document) {
        if (const auto& window = document.myWindow()) {
            window->setFrame(locked, true, false);
            window->center();
        }
    });
}

void MyDocument::applyTextViewSettings() {
    if (myTextView_) {
        // An unset family name becomes an empty string.
        const auto font = platform::SharedFontManager::sharedFontManager()->fontWithName(
            settingValue(u"StartupFontFamily").stringValue().value_or(u""),
            settingValue(u"StartupFontSize").floatValue());
        platform::TextAttributes typing;
        typing.font = font;
        myTextView_->setTypingAttributes(typing);
        myTextView_->setRulerVisible(settingValue(u"StartWithRuler").boolValue());
        myTextView_->setContinuousSpellCheckingEnabled(
            settingValue(u"StartWithSpelling").boolValue());
        // Adaptive dark-appearance colour mapping is set only on system 10.14 or later.
        if (platform::SystemVersion::isAtLeast(10, 14))
            myTextView_->setUsesAdaptiveColorMappingForDarkAppearance(true);
    }
    if (myPublicNoteView_) {
        myPublicNoteView_->setUsesFontPanel(false);
        myPublicNoteView_->setUsesRuler(false);
    }
}

Rect MyDocument::lockedFrame(const Rect& frame, const platform::Size& minSize) {
    // For example, a frame at y 100 with height 500 and a minimum height of 200 gives a drop of
    // 300, so the result is at y 400 with height 200 and minY plus height stays at 600. A
    // fractional drop such as 300.5 is cut to 300.
    const double drop = truncatedToInt32(frame.height() - minSize.height);
    return Rect(frame.minX(), frame.minY() + drop, minSize.width, minSize.height);
}

Rect MyDocument::lockedFrameOfWindow() const {
    if (!myWindow_)
        return lockedFrame(Rect(), platform::Size());
    return lockedFrame(myWindow_->frame(), myWindow_->minSize());
}

// Writing ----------------------------------------------------------------------------------

String MyDocument::generateRandom256AsciiString() {
    return LWCommonCrypto::generateRandom256AsciiString();
}

// The check is a random string whose SHA-1 is stored plain and whose bytes are stored encrypted;
// decryptWithAES decrypts it and compares digests. If the UTF-8 conversion fails, empty bytes are
// hashed and the result is false.
bool MyDocument::makeCheck() {
    const auto check = platform::toUtf8(LWCommonCrypto::generateRandom256AsciiString());
    const Data bytes = platform::dataFromBytes(check.value_or(""));
    std::int32_t status = 0;
    setMySha1_RcData(LWCommonCrypto::dataSHA1(bytes));
    setMyRCDataEncrypted(myCommonCrypto_->encrypt(bytes, status));
    return check && mySha1_RcData() && myRCDataEncrypted();
}

// A new cipher object, salt, IV and check whenever the password is not the object's.
bool MyDocument::makeCipherObjectIfNeeded() {
    // Reusing the object when the password matches keeps the stored salt, IV and check.
    if (myCommonCrypto_ && myCommonCrypto_->password() == plainPassword())
        return true;
    setMyCommonCrypto(std::make_shared<LWCommonCrypto>(plainPassword()));
    // The new object's salt and IV are copied into the fields so the file stores them, and the
    // check is remade under the new key.
    setMySalt(myCommonCrypto_->salt());
    setMyIV(myCommonCrypto_->IV());
    return makeCheck();
}

bool MyDocument::encryptData() {
    bool encrypted = makeCipherObjectIfNeeded();
    // The status codes are not read; success is judged by whether each encrypted field came back
    // present.
    std::int32_t status = 0;
    setMyTextViewDataEncrypted(myCommonCrypto_->encrypt(myTextViewData(), status));
    const auto date = platform::KeyedArchiver::archivedDataWithRootObject(Value(myCrDate()));
    // A date that fails to archive leaves its encrypted field empty, so the result is false.
    setMyCrDateEncrypted(date ? myCommonCrypto_->encrypt(date, status) : std::nullopt);
    setMyCrMACEncrypted(myCommonCrypto_->encrypt(myCrMAC(), status));
    // The fields now use the current format, so the version recorded is the current one.
    setReleaseToDecryptDoc(static_cast<std::int64_t>(DocumentFormatVersion::current));
    // From now on, writes use these fields instead of the bytes as read.
    fileFormat_.forgetFileAsRead();
    return encrypted && myTextViewDataEncrypted() && myCrDateEncrypted() && myCrMACEncrypted();
}

// A fresh salt, IV and check, so that no two encryptions of a body share a key and IV.
bool MyDocument::encryptUnderFreshKey() {
    bool encrypted = makeCipherObjectIfNeeded();
    // Recalculating before encryptData means its own makeCipherObjectIfNeeded finds a matching
    // password and keeps the new key; the salt and IV are copied afterwards and the check is
    // remade under that key.
    myCommonCrypto_->recalcIV_Salt_AESKey();
    encrypted = encryptData() && encrypted;
    setMySalt(myCommonCrypto_->salt());
    setMyIV(myCommonCrypto_->IV());
    return makeCheck() && encrypted;
}

// A locked document that was never unlocked holds no key for what it read: it is written
// back exactly as read, in its own version. Every other write fails rather than store a
// file that its password would not open (no password yet, or a failed encryption).
std::optional<Data> MyDocument::dataOfType(const String&, std::optional<String>& error) {
    if (!isDecrypted() && fileFormat_.holdsFileAsRead())
        return fileFormat_.writeFileAsRead(error);
    if (isDecrypted() && plainPassword().empty()) {
        error = noPassword;
        return std::nullopt;
    }
    // Unlocked, the body is re-encrypted under a fresh key. Locked without a file as read, only
    // the cipher object is ensured, and the stored encrypted fields are written as they are.
    const bool encrypted = isDecrypted() ? encryptUnderFreshKey() : makeCipherObjectIfNeeded();
    if (!encrypted) {
        error = notEncrypted;
        return std::nullopt;
    }
    return DocumentFileFormat::write(fileContents(), error);
}

// Unlocked, the window as it is now; locked, as it was at the lock or in the file.
DocumentFileFormat::Contents MyDocument::fileContents() const {
    // The body and cipher fields are always the stored encrypted ones; only the frame and toolbar
    // state depend on the lock.
    DocumentFileFormat::Contents contents{myPublicTextData(),
                                          myIsEditable(),
                                          myTextViewDataEncrypted(),
                                          {myCrDateEncrypted(), myCrMACEncrypted(), mySalt(),
                                           myIV(), myRCDataEncrypted(), mySha1_RcData()},
                                          std::nullopt,
                                          makeToolbarVisibleAtDecrypt_};
    if (isDecrypted()) {
        contents.frame = myWindow_ ? myWindow_->frame() : Rect();
        contents.toolbarVisible = modernToolbar_ && modernToolbar_->isVisible();
    } else if (useMyWinRect_) {
        contents.frame = myWinRectToUse_;
    }
    return contents;
}

// Reading ----------------------------------------------------------------------------------

bool MyDocument::readFromData(const Data& data, const String&, std::optional<String>& error) {
    // Documents read from a file never ask for a mandatory password.
    requiresMandatoryPassword_ = false;
    const auto file = fileFormat_.read(data);
    if (!file) {
        error = damagedFile;
        return false;
    }
    // The toolbar shows at unlock unless the file says otherwise.
    makeToolbarVisibleAtDecrypt_ = true;
    if (file->version.isNewerThanCurrent()) {
        static_cast<void>(LWAppSupportUtility::sayFilecreatedWithANewerVersion(shared_from_this()));
        // The alert has already been shown, so the error is marked as reported while its text is
        // still set.
        setErrorAlreadyReported();
        error = u"The document was created with a more recent version of this application.";
        return false;
    }
    setReleaseToDecryptDoc(static_cast<std::int64_t>(file->version.value()));
    // Every document read from a file starts locked.
    setIsEncrypted(Number::boolean(true));
    takeFields(*file);
    // Documents in an older format are marked changed.
    if (file->version.isOlderFormat())
        updateChangeCount(platform::ChangeDone);
    return true;
}

bool MyDocument::revertToContentsOfURL(const platform::URL& url, const String& typeName,
                                       std::optional<String>& error) {
    if (!LWCryptoDoc::revertToContentsOfURL(url, typeName, error))
        return false;
    // There is nothing to re-lock when the document is unlocked, has no encrypted body or has no
    // window controller.
    if (isDecrypted() || !myTextViewDataEncrypted() || windowControllers().empty())
        return true;
    showLockedLook(*windowControllers().front());
    // The history holds the plain body, which the window no longer shows.
    if (myTextView_)
        myTextView_->removeAllUndoActions();
    if (myWindow_ && passwordToDecryptField_)
        static_cast<void>(myWindow_->makeFirstResponder(passwordToDecryptField_));
    return true;
}

void MyDocument::takeFields(const DocumentFileFormat::Read& file) {
    // Optional parts overwrite a field only when present. A file without the cipher group, such as
    // a Blowfish file, leaves those fields as they were.
    if (file.isEditable)
        setMyIsEditable(*file.isEditable);
    setMyPublicTextData(file.publicTextData);
    setMyTextViewDataEncrypted(file.textData);
    if (const auto& cipher = file.cipher) {
        setMyCrDateEncrypted(cipher->crDate);
        setMyCrMACEncrypted(cipher->crMAC);
        setMySalt(cipher->salt);
        setMyIV(cipher->IV);
        setMyRCDataEncrypted(cipher->rc);
        setMySha1_RcData(cipher->sha1Rc);
    }
    if (file.frame) {
        myWinRectToUse_ = *file.frame;
        useMyWinRect_ = true;
    }
    if (file.toolbarVisible)
        makeToolbarVisibleAtDecrypt_ = *file.toolbarVisible;
}

// Unlocking --------------------------------------------------------------------------------

std::int32_t MyDocument::Decript() {
    // The version read from the file, or the current one after encryptData, decides the cipher.
    if (DocumentFormatVersion(static_cast<std::uint64_t>(releaseToDecryptDoc())).usesAES())
        return decryptWithAES();
    return decryptWithBlowfish();
}

// The check string's digest proves the password before any plain field changes.
std::int32_t MyDocument::decryptWithAES() {
    // The new object is installed before the IV and salt are checked, so a failure still leaves it
    // in myCommonCrypto_.
    auto crypto = std::make_shared<LWCommonCrypto>(plainPassword());
    crypto->setPasswordToDecrypt(plainPassword(), myIV(), mySalt());
    setMyCommonCrypto(crypto);
    // A damaged file may lack them; the cipher would take a salt of any length.
    if (!myIV() || myIV()->size() != ivLength)
        return LWCommonCrypto::statusMissingIV;
    if (!mySalt() || mySalt()->size() != saltLength)
        return LWCommonCrypto::statusMissingSalt;
    std::int32_t status = 0;
    const auto check = crypto->decrypt(myRCDataEncrypted(), status);
    if (status != 0)
        return status;
    const auto digest = LWCommonCrypto::dataSHA1(check);
    // A digest mismatch returns 1 before the address, date or body changes.
    if (!digest || digest != mySha1_RcData())
        return 1;
    // The address, date and body are decrypted in that order; a failure partway leaves the earlier
    // ones already set.
    auto address = crypto->decrypt(myCrMACEncrypted(), status);
    if (status != 0)
        return status;
    setMyCrMAC(std::move(address));
    const auto date = crypto->decrypt(myCrDateEncrypted(), status);
    if (status != 0)
        return status;
    setMyCrDate(dateOf(platform::KeyedUnarchiver::unarchiveObjectWithData(*date)));
    auto body = crypto->decrypt(myTextViewDataEncrypted(), status);
    if (status != 0)
        return status;
    setMyTextViewData(std::move(body));
    // Clears the entered password's key after a successful unlock.
    setValueForKey(Value(u""), u"plainPasswordInserted");
    return 0;
}

// The oldest files carry no check, no creation date and no address.
std::int32_t MyDocument::decryptWithBlowfish() {
    myCrypto_.setPassword(plainPassword());
    std::int32_t status = 0;
    auto body = myCrypto_.decryptToData(myTextViewDataEncrypted(), status);
    // Blowfish files carry no date or address, so these are set to now and this machine, even when
    // decryption then fails.
    setMyCrDate(platform::Date::now());
    setMyCrMAC(LWMACAddress::MACAddressData());
    if (status != 0)
        return status;
    setMyTextViewData(std::move(body));
    setValueForKey(Value(u""), u"plainPasswordInserted");
    return 0;
}

std::int32_t MyDocument::decryptDone() {
    if (passwordToDecryptField_)
        passwordToDecryptField_->setStringValue(u"");
    // Marks the document unlocked for observers of the key.
    setValueForKey(Value(Number::boolean(false)), u"isEncrypted");
    if (const auto window = windowForSheet(); window && myTextView_)
        static_cast<void>(window->makeFirstResponder(myTextView_));
    if (myWindow_) {
        // The largest float serves as an unbounded maximum size.
        const double unbounded = std::numeric_limits<float>::max();
        myWindow_->setMaxSize({unbounded, unbounded});
        myWindow_->setShowsResizeIndicator(true);
    }
    platform::SharedFontManager::sharedFontManager()->setEnabled(true);
    if (modernToolbar_) {
        modernToolbar_->setVisible(makeToolbarVisibleAtDecrypt_);
        modernToolbar_->setAutosavesConfiguration(true);
    }
    // Restores the frame saved in the file or at the lock, in place of the shrunken locked frame.
    if (useMyWinRect_ && myWindow_)
        myWindow_->setFrame(myWinRectToUse_, true, true);
    if (myTextView_ && platform::SystemVersion::isAtLeast(10, 14))
        myTextView_->setUsesAdaptiveColorMappingForDarkAppearance(true);
    return 1;
}
