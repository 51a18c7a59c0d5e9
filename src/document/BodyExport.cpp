/*
 * Turns a whole text into the bytes of one export kind, writes them to a path, and supplies the
 * warning texts and file extension shown before each kind of export. describe hands back one of
 * three descriptions built once; RTF and RTFD share the same message and warning. write wraps
 * writeWhole so that running out of memory during conversion becomes an ordinary failure result.
 * writeWhole picks the conversion by kind: plain text goes through UTF-8, RTF through the text's
 * RTF data, and RTFD is written by the text itself.
 */
#include "document/BodyExport.h"

#include "platform/base/FileWriter.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextStorage.h"

#include <new>

using platform::Result;
using platform::String;

namespace {

// Informative text of the warning shown before a plain-text export.
constexpr const char16_t* textWarning =
    u"WARNING.\nThis command export the content of this document on a external file.\nContent "
    u"will be saved in the external file in plain text format and will be not "
    u"encrypted.\nEveryone will be able to acces the created external file using a standard "
    u"text viewer.\nThis doesn't in any way affect the protection of the Seal Scribe "
    u"file.\nThe lack of protection is only in the exported file.";

// Informative text shared by the RTF and RTFD descriptions.
constexpr const char16_t* rtfWarning =
    u"WARNING.\nThis command export the content of this document on a external file.\nContent "
    u"will be saved in the external file in RTF format and will be not encrypted.\nEveryone "
    u"will be able to acces the created external file using a standard RTF viewer.\nThis "
    u"doesn't in any way affect the protection of the Seal Scribe file.\nThe lack of "
    u"protection is only in the exported file.";

// Message shared by the RTF and RTFD descriptions.
constexpr const char16_t* rtfMessage = u"Export as Unencripted RTF File";

// Hands the bytes to a FileWriter and passes its error on unchanged, so the text and RTF paths
// report failures the same way.
Result<> writeData(const platform::Data& data, const String& path) {
    platform::FileWriter writer;
    const auto written = writer.writeData(data, path);
    if (!written)
        return platform::failure(written.error());
    return {};
}

} // namespace

// The statics are built on the first call and live on, so the returned reference stays valid. RTFD
// breaks out of the switch so that every path returns, and a value outside the three cases also
// gets the RTFD description.
const BodyExport::Description& BodyExport::describe(BodyFileKind kind) {
    static const Description text{u"Export as Unencripted Text File", textWarning, u"txt"};
    static const Description rtf{rtfMessage, rtfWarning, u"rtf"};
    static const Description rtfd{rtfMessage, rtfWarning, u"rtfd"};
    switch (kind) {
    case BodyFileKind::Text:
        return text;
    case BodyFileKind::RTF:
        return rtf;
    case BodyFileKind::RTFD:
        break;
    }
    return rtfd;
}

Result<> BodyExport::write(BodyFileKind kind, const platform::Text& text, const String& path) {
    // A large body is converted whole: without the memory for it the export fails.
    try {
        return writeWhole(kind, text, path);
    } catch (const std::bad_alloc&) {
        return platform::failure(u"There is not enough memory to export the document.");
    }
}

Result<> BodyExport::writeWhole(BodyFileKind kind, const platform::Text& text, const String& path) {
    // Runs from 0 to the storage length; an empty text gives {0, 0}.
    const platform::Range whole{0, text.textStorage()->length()};
    switch (kind) {
    case BodyFileKind::Text: {
        // Only the string is taken, so attributes are dropped; a string with no UTF-8 form fails
        // before any file is touched.
        const auto utf8 = platform::toUtf8(text.string());
        if (!utf8)
            return platform::failure(u"The text holds characters that have no UTF-8 form.");
        return writeData(platform::dataFromBytes(*utf8), path);
    }
    case BodyFileKind::RTF:
        return writeData(text.RTFFromRange(whole), path);
    case BodyFileKind::RTFD:
        break;
    }
    // RTFD is written by the text itself rather than through writeData, with the true argument
    // passed through as it stands.
    return text.writeRTFDToFile(path, true);
}
