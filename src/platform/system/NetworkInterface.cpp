/*
 * Reads an interface's hardware address from sysfs-style files under a root folder: the "address"
 * attribute is read as one line, split at colons into bytes, and checked against "addr_len" when
 * that file is present. Every failure, from a bad name to a malformed digit, gives no address
 * rather than an error.
 */
#include "platform/system/NetworkInterface.h"

#include "platform/base/FileReader.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace platform {
namespace {

// Names the kernel never gives an interface; refusing them keeps the path inside the root.
bool isInterfaceName(std::string_view name) {
    // The NUL is searched too because the view is built with an explicit length of 2.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

std::optional<std::string> readLine(const std::filesystem::path& path) {
    // FileReader takes a String, so a path that is not valid UTF-8 gives no line.
    const auto name = fromUtf8(path.string());
    if (!name)
        return std::nullopt;
    // sysfs gives every attribute as one page.
    constexpr std::size_t limit = 4096;
    const auto bytes = FileReader::readData(*name, limit);
    if (!bytes)
        return std::nullopt;
    std::string text(bytesOf(*bytes));
    // Only one trailing newline is removed; other whitespace makes the parse fail later.
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

std::optional<std::uint8_t> parseHexByte(std::string_view digits) {
    // Exactly two digits are required, so "a" or "0ab" is refused even though from_chars could
    // read them.
    if (digits.size() != 2)
        return std::nullopt;
    std::uint8_t byte = 0;
    const char* last = digits.data() + digits.size();
    const auto [end, error] = std::from_chars(digits.data(), last, byte, 16);
    // end must reach the last digit, so "0g" is refused after reading only "0".
    if (error != std::errc() || end != last)
        return std::nullopt;
    return byte;
}

// sysfs writes the address as two hex digits per byte joined by ':'.
std::optional<Data> parseAddress(std::string_view text) {
    Data address;
    // An empty attribute gives an empty address, not a failure.
    if (text.empty())
        return address;
    for (std::size_t start = 0;;) {
        // find gives npos for the last piece; min turns it into the text's end. For "0a:1b" the
        // pieces are "0a" and "1b", giving bytes 0x0a and 0x1b; "0a:" fails on its empty last
        // piece.
        const std::size_t colon = std::min(text.find(':', start), text.size());
        const auto byte = parseHexByte(text.substr(start, colon - start));
        if (!byte)
            return std::nullopt;
        address.push_back(*byte);
        if (colon == text.size())
            return address;
        start = colon + 1;
    }
}

bool lengthAgrees(const std::filesystem::path& folder, std::size_t size) {
    const auto text = readLine(folder / "addr_len");
    // Without a readable addr_len file the parsed address is accepted as it is.
    if (!text)
        return true;
    std::size_t length = 0;
    const char* last = text->data() + text->size();
    const auto [end, error] = std::from_chars(text->data(), last, length);
    // The whole text must be a number equal to the byte count: "6" agrees with six bytes, while
    // "6x" or "8" does not.
    return error == std::errc() && end == last && length == size;
}

} // namespace

std::optional<Data> NetworkInterface::hardwareAddress(std::string_view name,
                                                      const std::filesystem::path& root) {
    // A name such as ".." would otherwise lead outside the root.
    if (!isInterfaceName(name))
        return std::nullopt;
    const auto folder = root / name;
    const auto text = readLine(folder / "address");
    if (!text)
        return std::nullopt;
    auto address = parseAddress(*text);
    if (!address || !lengthAgrees(folder, address->size()))
        return std::nullopt;
    return address;
}

} // namespace platform
