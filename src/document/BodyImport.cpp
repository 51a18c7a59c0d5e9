/*
 * Reads a file of one kind and puts its content in place of a text's selection, then signals the
 * change. insert dispatches by kind and turns running out of memory during reading or conversion
 * into a failure result. It calls didChangeText only on success, so a failed import sends no
 * change notice. Text and RTF files are read with sizeLimit as the limit; an RTFD package is
 * loaded into a scratch text and serialized again before insertion.
 */
#include "document/BodyImport.h"

#include "platform/base/FileReader.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextStorage.h"

#include <new>

using platform::Result;
using platform::String;

platform::Result<> BodyImport::insert(BodyFileKind kind, const String& path, platform::Text& text) {
    Result<> inserted;
    // A file at the limit is converted several times over; without the memory for it the
    // import fails, not the program with every window.
    try {
        switch (kind) {
        case BodyFileKind::Text:
            inserted = insertText(path, text);
            break;
        case BodyFileKind::RTF:
            inserted = insertRTF(path, text);
            break;
        case BodyFileKind::RTFD:
            inserted = insertRTFD(path, text);
            break;
        }
    } catch (const std::bad_alloc&) {
        return platform::failure(u"There is not enough memory to import the file.");
    }
    // Only a successful insertion is announced; every failure returns without the notice.
    if (inserted)
        text.didChangeText();
    return inserted;
}

Result<> BodyImport::insertText(const String& path, platform::Text& text) {
    const auto bytes = platform::FileReader::readData(path, sizeLimit);
    if (!bytes)
        return platform::failure(bytes.error());
    // The whole file must decode as UTF-8; a file that does not is refused and the text stays
    // unchanged.
    const auto string = platform::fromUtf8(platform::bytesOf(*bytes));
    if (!string)
        return platform::failure(u"The file is not UTF-8 text.");
    // Replaces the selection; an empty selection makes this an insertion at the cursor.
    text.replaceCharactersInRange(text.selectedRange(), *string);
    return {};
}

Result<> BodyImport::insertRTF(const String& path, platform::Text& text) {
    const auto bytes = platform::FileReader::readData(path, sizeLimit);
    if (!bytes)
        return platform::failure(bytes.error());
    // The text's own RTF reading decides whether the bytes are RTF; on refusal the selection stays
    // as it was.
    if (!text.replaceCharactersInRangeWithRTF(text.selectedRange(), *bytes))
        return platform::failure(u"The file is not in RTF format.");
    return {};
}

// Through a scratch text, as the package's attachments need resolving first.
Result<> BodyImport::insertRTFD(const String& path, platform::Text& text) {
    platform::Text scratch;
    // A read error of the scratch text is returned as it stands, before the target text is
    // touched.
    if (auto read = scratch.readRTFDFromFile(path); !read)
        return read;
    // Serializes the scratch text's whole storage into one package for the target text's RTFD
    // insertion.
    const auto package = scratch.RTFDFromRange({0, scratch.textStorage()->length()});
    // The target's selection is replaced only if it accepts the package; otherwise it stays as it
    // was.
    if (!text.replaceCharactersInRangeWithRTFD(text.selectedRange(), package))
        return platform::failure(u"The file is not an RTFD package.");
    return {};
}
