#pragma once

#include "platform/text/AttributedString.h"
#include "platform/text/Range.h"

#include <QString>
#include <cstddef>

namespace gui {

// What an input method is told of the text around the caret: the caret's paragraph of the
// model's text, but at most `reach` characters on either side of the caret, so that a
// paragraph of megabytes costs a query no more than a short one. It never cuts a character
// in two. Positions in it are offsets from its start.
class SurroundingText {
public:
    static constexpr std::size_t reach = 1024;

    SurroundingText(const platform::AttributedString& text, std::size_t caret);

    [[nodiscard]] platform::Range range() const { return range_; }
    [[nodiscard]] QString string(const platform::AttributedString& text) const;
    // A position of the text as an offset, kept within the surrounding text.
    [[nodiscard]] int offsetOf(std::size_t position) const;

    // Up to `count` characters of the text before or after the position, paragraphs
    // included, never more than `reach`.
    [[nodiscard]] static QString before(const platform::AttributedString& text,
                                        std::size_t position, std::size_t count);
    [[nodiscard]] static QString after(const platform::AttributedString& text, std::size_t position,
                                       std::size_t count);

private:
    platform::Range range_;
};

} // namespace gui
