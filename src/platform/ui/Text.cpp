/*
 * Implements Text by putting its storage, selection, typing attributes and undo history behind
 * user and program entry points. Every storage edit reaches storageEdited, which keeps the
 * selection on the same characters and clears the undo history unless userEditing_ marks the edit
 * as the user's. User entry points check editable and takeFocus, then run the change inside
 * userEdit. userEdit records the replaced characters with TextUndo and sets a pending undo effect,
 * and didChangeText then publishes that effect and tells the delegate before the window. Undoing
 * calls revert, which is itself a user edit, so the reverse step is recorded too.
 */
#include "platform/ui/Text.h"

#include "platform/base/FileReader.h"
#include "platform/base/PosixPath.h"
#include "platform/text/RTFDPackage.h"
#include "platform/text/RTFReader.h"
#include "platform/text/RTFWriter.h"
#include "platform/ui/KeyViewLoop.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/TextDelegate.h"
#include "platform/ui/TextStorage.h"
#include "platform/ui/UserInterfaceItem.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <utility>

namespace platform {
namespace {

// These are the UTF-16 surrogate ranges; deleting beside a pair removes both halves together.
bool isHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

bool isLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// Without POSIX path bytes there is no location to read or write, and the callers then fail with
// unusablePathReason.
std::optional<std::filesystem::path> fileSystemPath(const String& path) {
    const auto bytes = posixPath(path);
    if (!bytes)
        return std::nullopt;
    return std::filesystem::path(*bytes);
}

Result<AttributedString> readRTFFile(const String& path, const std::filesystem::path& location) {
    // The read is bounded by importLimit, and its failure reason passes through unchanged.
    auto bytes = FileReader::readData(path, FileReader::importLimit);
    if (!bytes)
        return failure(std::move(bytes.error()));
    auto text = RTFReader::read(bytesOf(*bytes));
    if (!text)
        return failure(FileReader::quotedName(location) + u" is not RTF.");
    return std::move(*text);
}

Result<AttributedString> readRTFDFolder(const std::filesystem::path& location) {
    auto package = RTFDPackage::readFromFolder(location);
    if (!package)
        return failure(std::move(package.error()));
    auto text = package->attributedString();
    if (!text)
        return failure(FileReader::quotedName(location) + u" is not RTF.");
    return std::move(*text);
}

// Each reader refuses, on its own descriptor, what it cannot read; a folder that turns
// into a file meanwhile is so refused too.
Result<AttributedString> readRTFDOrRTF(const String& path) {
    // A string that cannot become a path fails here, before the file system is touched.
    const auto location = fileSystemPath(path);
    if (!location)
        return failure(unusablePathReason);
    std::error_code error;
    // The error_code overload does not throw; on an error it returns false, so the path is then
    // tried as an RTF file and that reader reports the failure.
    if (std::filesystem::is_directory(*location, error))
        return readRTFDFolder(*location);
    return readRTFFile(path, *location);
}

} // namespace

Text::Text() : Text(Rect()) {}

// The history belongs to the text: its steps may hold the text itself.
Text::Text(const Rect& frame)
    : View(frame), storage_(std::make_shared<TextStorage>()),
      undo_([this](const TextUndo::Step& step) { revert(step); }) {
    // Every storage change goes through storageEdited, the program's changes included.
    storageEdits_ =
        storage_->observeEdits([this](const TextChange& change) { storageEdited(change); });
    exposeEditActions();
}

Text::~Text() = default;

void Text::exposeEditActions() {
    exposeAction(u"selectAll:", [this](const Sender& sender) { selectAll(sender); });
    exposeAction(u"undo:", [this](const Sender& sender) { undo(sender); });
    exposeAction(u"redo:", [this](const Sender& sender) { redo(sender); });
    exposeAction(u"cut:", [this](const Sender& sender) { cut(sender); });
    exposeAction(u"copy:", [this](const Sender& sender) { copy(sender); });
    exposeAction(u"paste:", [this](const Sender& sender) { paste(sender); });
    exposeAction(u"delete:", [this](const Sender& sender) { deleteSelection(sender); });
    const std::pair<const char16_t*, TextAlignment> alignments[] = {
        {u"alignLeft:", TextAlignment::Left},
        {u"alignCenter:", TextAlignment::Center},
        {u"alignRight:", TextAlignment::Right},
        {u"alignJustified:", TextAlignment::Justified},
    };
    // Each action's lambda captures its own alignment by value, so all four share one body.
    for (const auto& alignment : alignments)
        exposeAction(alignment.first,
                     [this, to = alignment.second](const Sender&) { userSetAlignment(to); });
}

// This needs the Text to be owned by a shared_ptr, hence std::make_shared; the cast goes from the
// base's pointer to this type.
std::shared_ptr<Text> Text::self() {
    return std::static_pointer_cast<Text>(shared_from_this());
}

String Text::string() const {
    return storage_->string();
}

Range Text::clip(Range range) const {
    // For example, with length 5, {7,3} becomes {5,0} and {3,10} becomes {3,2}. Because location
    // never exceeds length, length - location cannot wrap.
    const std::size_t length = storage_->length();
    const std::size_t location = std::min(range.location, length);
    return {location, std::min(range.length, length - location)};
}

void Text::setSelectedRange(Range range) {
    // Typing after the selection moves starts a new undo step.
    undo_.breakCoalescing();
    moveSelection(clip(range));
    // attributesAtSelection reads index length - 1, so it needs at least one character.
    if (storage_->length() > 0)
        setTypingAttributes(attributesAtSelection());
}

void Text::selectAll(const Sender&) {
    setSelectedRange({0, storage_->length()});
}

// As the platform takes them: the first selected character, or the one before the
// insertion point, but at a paragraph's start that paragraph's style. An attachment is
// never typed.
TextAttributes Text::attributesAtSelection() const {
    const auto& text = storage_->attributedString();
    const std::size_t length = text.length();
    const std::size_t at = selectedRange().location;
    std::size_t index = at;
    // For example, with an insertion point at 4 in "ab\ncd", the character attributes come from
    // index 3 ('c'). A selection starting at 4 uses index 4 itself.
    if (selectedRange().length == 0 && index > 0)
        --index;
    // The clamp takes an insertion point at the end of the text back to the last character. At
    // that end, at == length, so the paragraph-style override below is skipped.
    TextAttributes attributes = text.attributesAt(std::min(index, length - 1));
    if (at < length && TextFormatting::isParagraphStart(text, at))
        attributes.paragraphStyle = text.attributesAt(at).paragraphStyle;
    attributes.attachment = nullptr;
    return attributes;
}

// An editable text is selectable, as on the platform.
void Text::setEditable(bool editable) {
    // selectable changes before editable, so observers of "editable" never see an editable text
    // that is not selectable.
    if (editable)
        selectable_.change(true);
    editable_.change(editable);
}

void Text::setSelectable(bool selectable) {
    // editable drops first, for the same reason in reverse.
    if (!selectable)
        editable_.change(false);
    selectable_.change(selectable);
}

void Text::moveSelection(Range range) {
    selectedRange_.change(range);
}

// Keeps the selection on the same characters: it moves with an edit before it, and one
// that replaces selected characters leaves the insertion point after the new ones.
void Text::storageEdited(const TextChange& change) {
    // userEdit sets userEditing_ around its edit, so only changes made by the program clear the
    // history here.
    if (!userEditing_)
        undo_.clear();
    // An attribute-only change leaves every character where it was.
    if (change.attributesOnly)
        return;
    Range selection = selectedRange();
    // For example, take a selection {10,2} and an edit replacing {3,2} with 5 characters: 10 >= 5,
    // so the location becomes 10-2+5 = 13. A selection {4,3} overlaps the same edit (7 > 3) and
    // becomes {8,0}. A selection ending exactly at the edit's start stays.
    if (selection.location >= change.range.end())
        selection.location = selection.location - change.range.length + change.replacementLength;
    else if (selection.end() > change.range.location)
        selection = {change.range.location + change.replacementLength, 0};
    moveSelection(clip(selection));
}

void Text::replaceCharactersInRange(Range range, const String& string) {
    const auto& text = storage_->attributedString();
    range = clip(range);
    // An empty text has no character to lend attributes, so the typing attributes are used.
    if (text.length() == 0)
        storage_->replaceCharactersInRange(range, AttributedString(string, typingAttributes()));
    else if (isRichText() && joinsParagraph(range))
        storage_->replaceCharactersInRange(
            range, TextFormatting::joiningParagraph(
                       text, range.location,
                       AttributedString(string, text.attributesAt(
                                                    range.location > 0 ? range.location - 1 : 0))));
    else
        storage_->replaceCharactersInRange(range, string);
}

// An insertion point at the start of a paragraph that holds something.
bool Text::joinsParagraph(Range range) const {
    const auto& text = storage_->attributedString();
    return range.length == 0 && range.location < text.length() &&
           TextFormatting::isParagraphStart(text, range.location);
}

void Text::replaceWith(Range range, const AttributedString& text) {
    // A plain text keeps only the characters and goes through the ordinary replacement, with its
    // paragraph handling.
    if (!isRichText())
        replaceCharactersInRange(range, text.string());
    else if (joinsParagraph(range))
        storage_->replaceCharactersInRange(
            range,
            TextFormatting::joiningParagraph(storage_->attributedString(), range.location, text));
    else
        storage_->replaceCharactersInRange(range, text);
}

bool Text::replaceCharactersInRangeWithRTF(Range range, const Data& rtf) {
    const auto text = RTFReader::read(bytesOf(rtf));
    // Unparsable data returns before anything is changed.
    if (!text)
        return false;
    replaceWith(range, *text);
    return true;
}

bool Text::replaceCharactersInRangeWithRTFD(Range range, const Data& rtfd) {
    const auto package = RTFDPackage::fromSerializedData(bytesOf(rtfd));
    // A package that fails to deserialize, and one without an attributed string, both give false.
    const auto text = package ? package->attributedString() : std::nullopt;
    if (!text)
        return false;
    replaceWith(range, *text);
    return true;
}

Data Text::RTFFromRange(Range range) const {
    return RTFWriter::write(storage_->attributedString(), range);
}

Data Text::RTFDFromRange(Range range) const {
    return RTFDPackage::fromAttributedString(storage_->attributedString(), range).serializedData();
}

Result<> Text::readRTFDFromFile(const String& path) {
    auto text = readRTFDOrRTF(path);
    if (!text)
        return failure(std::move(text.error()));
    // This is a program change, so storageEdited clears the undo history. The selection is then
    // reset and, in a non-empty text, takes its typing attributes from the first character.
    storage_->setAttributedString(std::move(*text));
    setSelectedRange({0, 0});
    return {};
}

Result<> Text::writeRTFDToFile(const String& path, bool) const {
    const auto location = fileSystemPath(path);
    if (!location)
        return failure(unusablePathReason);
    return RTFDPackage::fromAttributedString(storage_->attributedString()).writeToFolder(*location);
}

void Text::didChangeText() {
    // editingBegan_ lets resignFirstResponder tell textDidEndEditing only after a change. The
    // exchange resets the pending effect, so a later program call reports None.
    editingBegan_ = true;
    lastUndoEffect_ = std::exchange(pendingUndoEffect_, UndoEffect::None);
    if (const auto told = delegate())
        told->textDidChange(*this);
    if (const auto owner = window())
        owner->textDidChange(*this);
}

bool Text::becomeFirstResponder() {
    return isSelectable();
}

bool Text::resignFirstResponder() {
    // Coalescing breaks first, then the end-of-editing listeners run, and only then is the
    // delegate told.
    breakUndoCoalescing();
    endOfEditing_.tell();
    // The exchange resets the flag, so the delegate hears of the end once for each run of changes.
    // Resigning is never refused.
    if (std::exchange(editingBegan_, false))
        if (const auto told = delegate())
            told->textDidEndEditing(*this);
    return true;
}

// A hidden text takes no input, whatever still holds the focus.
bool Text::takeFocus() {
    if (KeyViewLoop::isHiddenInTree(*this))
        return false;
    const auto owner = window();
    // A text without a window takes input at once; otherwise the window decides.
    return !owner || owner->makeFirstResponder(self());
}

void Text::userEdit(Range range, TextUndo::Edit kind, const std::function<void()>& edit) {
    range = clip(range);
    // The replaced characters are copied before the edit changes them.
    AttributedString replaced = storage_->attributedString().attributedSubstring(range);
    const std::size_t lengthBefore = storage_->length();
    // The flag is restored rather than cleared, so an enclosing user edit stays marked.
    const bool wasEditing = std::exchange(userEditing_, true);
    edit();
    userEditing_ = wasEditing;
    // The third argument is the inserted length. For example, replacing {2,3} in a 10-character
    // text with 5 characters leaves 12, and 12+3-10 = 5.
    const bool newStep = undo_.record(range, std::move(replaced),
                                      storage_->length() + range.length - lengthBefore, kind);
    const auto& history = undo_.manager();
    // An edit run inside undo or redo is reported as such; any other edit reports whether record
    // began a step or extended the last one.
    if (history.isUndoing())
        pendingUndoEffect_ = UndoEffect::Undone;
    else if (history.isRedoing())
        pendingUndoEffect_ = UndoEffect::Redone;
    else
        pendingUndoEffect_ = newStep ? UndoEffect::NewStep : UndoEffect::StepGrown;
}

// Puts the characters of a step back, selects them and records the way back again.
void Text::revert(const TextUndo::Step& step) {
    const Range restored{step.range.location, step.replaced.length()};
    userEdit(step.range, TextUndo::Edit::Other,
             [&] { storage_->replaceCharactersInRange(step.range, step.replaced); });
    // storageEdited left an insertion point after the restored characters; this selects them
    // instead and also breaks coalescing.
    setSelectedRange(restored);
    didChangeText();
}

void Text::userInsert(const AttributedString& text, TextUndo::Edit kind) {
    // The editable check comes first, so a read-only text never takes the focus.
    if (!isEditable() || !takeFocus())
        return;
    userEdit(selectedRange(), kind, [&] { replaceWith(selectedRange(), text); });
    didChangeText();
}

void Text::userTypeText(const String& text) {
    // Empty input makes no edit and no empty undo step.
    if (!text.empty())
        userInsert(AttributedString(text, typingAttributes()), TextUndo::Edit::Typing);
}

void Text::userReplaceText(Range range, const String& text) {
    range = clip(range);
    // The range is clipped before the no-op test, so a range wholly past the end with empty text
    // does nothing.
    if (!isEditable() || (range.length == 0 && text.empty()) || !takeFocus())
        return;
    userEdit(range, TextUndo::Edit::Typing,
             [&] { replaceWith(range, AttributedString(text, typingAttributes())); });
    didChangeText();
}

void Text::userPaste(const String& text) {
    if (!text.empty())
        userInsert(AttributedString(text, typingAttributes()), TextUndo::Edit::Other);
}

void Text::userPasteRTF(const Data& rtf) {
    // RTF that does not parse pastes nothing.
    if (const auto text = RTFReader::read(bytesOf(rtf)))
        userInsert(*text, TextUndo::Edit::Other);
}

void Text::userDeleteBackward() {
    if (!isEditable() || !takeFocus())
        return;
    Range deleted = selectedRange();
    if (deleted.length == 0) {
        const std::size_t at = deleted.location;
        if (at == 0)
            return;
        const auto& text = storage_->attributedString();
        // For example, in "a" followed by a surrogate pair, an insertion point at 3 sees a low
        // surrogate at 2 and a high one at 1, so {1,2} is deleted.
        const bool pair = at >= 2 && isLowSurrogate(text.characterAt(at - 1)) &&
                          isHighSurrogate(text.characterAt(at - 2));
        deleted = pair ? Range{at - 2, 2} : Range{at - 1, 1};
    }
    // Only an insertion point's deletion is DeletingBackward, which can extend the last step;
    // deleting a selection is a step of its own.
    const auto kind =
        selectedRange().length == 0 ? TextUndo::Edit::DeletingBackward : TextUndo::Edit::Other;
    userEdit(deleted, kind, [&] { storage_->replaceCharactersInRange(deleted, String()); });
    didChangeText();
}

void Text::userDeleteForward() {
    if (!isEditable() || !takeFocus())
        return;
    Range deleted = selectedRange();
    if (deleted.length == 0) {
        const std::size_t at = deleted.location;
        const auto& text = storage_->attributedString();
        if (at >= text.length())
            return;
        // at + 1 < length makes sure the second half of the pair exists before it is read.
        const bool pair = at + 1 < text.length() && isHighSurrogate(text.characterAt(at)) &&
                          isLowSurrogate(text.characterAt(at + 1));
        deleted = {at, pair ? std::size_t{2} : std::size_t{1}};
    }
    userEdit(deleted, TextUndo::Edit::Other,
             [&] { storage_->replaceCharactersInRange(deleted, String()); });
    didChangeText();
}

void Text::undo(const Sender&) {
    if (isEditable() && takeFocus())
        undo_.manager().undo();
}

void Text::redo(const Sender&) {
    if (isEditable() && takeFocus())
        undo_.manager().redo();
}

void Text::copy(const Sender&) {
    // Copying does not need an editable text, so a read-only selection can still be copied.
    if (selectedRange().length == 0 || KeyViewLoop::isHiddenInTree(*this))
        return;
    const auto pasteboard = Pasteboard::generalPasteboard();
    // Clearing first leaves only this selection's string and RTF on the pasteboard.
    pasteboard->clearContents();
    (void)pasteboard->setString(storage_->attributedString().substring(selectedRange()),
                                Pasteboard::stringType);
    if (isRichText())
        pasteboard->setData(RTFFromRange(selectedRange()), Pasteboard::rtfType);
}

void Text::cut(const Sender& sender) {
    // Editability is checked before copying, so cut on a read-only text copies nothing either.
    if (!isEditable() || selectedRange().length == 0)
        return;
    copy(sender);
    deleteSelection(sender);
}

void Text::paste(const Sender&) {
    const auto pasteboard = Pasteboard::generalPasteboard();
    if (isRichText())
        if (const auto rtf = pasteboard->dataForType(Pasteboard::rtfType)) {
            userPasteRTF(*rtf);
            return;
        }
    if (const auto string = pasteboard->stringForType(Pasteboard::stringType))
        userPaste(*string);
}

void Text::deleteSelection(const Sender&) {
    // With a selection, userDeleteBackward removes exactly that selection as a step of kind Other.
    if (selectedRange().length > 0)
        userDeleteBackward();
}

std::optional<bool> Text::validateUserInterfaceItem(const UserInterfaceItem& item) {
    const String action = item.action();
    // Each answer repeats the checks of its action; nullopt for any other action leaves it to
    // other responders.
    const bool selected = selectedRange().length > 0;
    if (action == u"undo:")
        return isEditable() && undo_.manager().canUndo();
    if (action == u"redo:")
        return isEditable() && undo_.manager().canRedo();
    if (action == u"copy:")
        return selected;
    if (action == u"cut:" || action == u"delete:")
        return isEditable() && selected;
    if (action == u"paste:") {
        const auto types = Pasteboard::generalPasteboard()->types();
        const auto holds = [&](const char16_t* type) {
            return std::find(types.begin(), types.end(), type) != types.end();
        };
        return isEditable() &&
               (holds(Pasteboard::stringType) || (isRichText() && holds(Pasteboard::rtfType)));
    }
    if (action == u"selectAll:")
        return isSelectable() && storage_->length() > 0;
    if (action == u"alignLeft:" || action == u"alignCenter:" || action == u"alignRight:" ||
        action == u"alignJustified:")
        return canFormat(false);
    return std::nullopt;
}

void Text::userSelect(Range range) {
    if (isSelectable() && takeFocus())
        setSelectedRange(range);
}

bool Text::canFormat(bool fromFontPanel) const {
    // For example, with usesFontPanel false, a bold toggle (fromFontPanel true) is refused, while
    // an alignment change (false) is allowed.
    return isEditable() && isRichText() && (usesFontPanel() || !fromFontPanel);
}

const TextAttributes& Text::formattingAttributes() const {
    if (selectedRange().length == 0)
        return typingAttributes();
    return storage_->attributedString().attributesAt(selectedRange().location);
}

void Text::format(const TextFormatting::Change& change, bool wholeParagraphs, bool fromFontPanel,
                  TextUndo::Edit kind) {
    // canFormat is checked before takeFocus, so a text that cannot format does not take the focus.
    if (!canFormat(fromFontPanel) || !takeFocus())
        return;
    const Range target =
        wholeParagraphs
            ? TextFormatting::paragraphRange(storage_->attributedString(), selectedRange())
            : selectedRange();
    // The typing attributes change even on a selection, and an empty target stops here, so an
    // insertion point only changes what is typed next.
    setTypingAttributes(change(typingAttributes()));
    if (target.length == 0)
        return;
    userEdit(target, kind, [&] { TextFormatting::apply(*storage_, target, change); });
    didChangeText();
}

void Text::toggle(bool (Font::*trait)() const, TextFormatting::Change (*change)(bool on)) {
    // For example, if the first selected character is bold, on is false and bold is cleared across
    // the whole target.
    const bool on = !(TextFormatting::fontOf(formattingAttributes()).*trait)();
    format(change(on), false, true);
}

void Text::userToggleBold() {
    toggle(&Font::isBold, &TextFormatting::bold);
}

void Text::userToggleItalic() {
    toggle(&Font::isItalic, &TextFormatting::italic);
}

void Text::userToggleUnderline() {
    // Underline is not a font-panel change, so it works without usesFontPanel.
    format(TextFormatting::underline(!formattingAttributes().underline), false, false);
}

void Text::userSetFontFamily(const String& family) {
    format(TextFormatting::fontFamily(family), false, true);
}

void Text::userSetFontSize(double pointSize) {
    format(TextFormatting::fontSize(pointSize), false, true);
}

void Text::userConvertFont(const Font& shown, const Font& picked) {
    format(TextFormatting::fontConversion(shown, picked), false, true);
}

void Text::userChangeFontSizeBy(double points) {
    format(TextFormatting::fontSizeBy(points), false, true);
}

void Text::userSetTextColor(Color color) {
    // Recoloring lets the same colour given again extend the last step.
    format(TextFormatting::foregroundColor(color), false, true, TextUndo::Edit::Recoloring);
}

void Text::userReplaceAttributes(Range range, const TextAttributes& attributes) {
    range = clip(range);
    // This goes through neither canFormat nor takeFocus, so it also works on a plain text that
    // does not have the focus.
    if (!isEditable() || range.length == 0)
        return;
    userEdit(range, TextUndo::Edit::Other, [&] { storage_->setAttributes(attributes, range); });
    didChangeText();
}

void Text::userSetAlignment(TextAlignment alignment) {
    format(TextFormatting::alignment(alignment), true, false);
}

void Text::userSetFirstLineIndent(std::int32_t indent) {
    format(TextFormatting::firstLineIndent(indent), true, false);
}

void Text::userSetLeftIndent(std::int32_t indent) {
    format(TextFormatting::leftIndent(indent), true, false);
}

void Text::userSetRightIndent(std::int32_t indent) {
    format(TextFormatting::rightIndent(indent), true, false);
}

void Text::userSetTabStops(std::vector<std::int32_t> positions) {
    format(TextFormatting::tabStops(std::move(positions)), true, false);
}

// A paragraph is shown in the style of its first character.
ParagraphStyle Text::paragraphStyleAtSelection() const {
    const auto& text = storage_->attributedString();
    // The paragraph is found from the selection's start alone; its length is ignored.
    const Range paragraph = TextFormatting::paragraphRange(text, {selectedRange().location, 0});
    const auto& style = paragraph.length > 0 ? text.attributesAt(paragraph.location).paragraphStyle
                                             : typingAttributes().paragraphStyle;
    return style ? *style : ParagraphStyle();
}

} // namespace platform
