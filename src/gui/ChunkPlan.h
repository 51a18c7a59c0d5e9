#pragma once

#include "platform/text/AttributedString.h"
#include "platform/text/Range.h"

#include <cstddef>
#include <vector>

namespace gui {

// Where the model's text is cut into the blocks of a text edit's document (see TextChunks),
// so that no block holds more than maxLength characters. A paragraph's end cuts a block
// unless the paragraphs on both sides look alike, so that a line separator in their place
// lays them out as their own blocks would be: the same paragraph style without spacing
// around it or a first line indent of its own, and no right-to-left text, whose direction
// Qt takes from the whole block. A paragraph longer than a block is cut inside, after a
// space where there is one. Cuts are positions of the model's text.
class ChunkPlan {
public:
    static constexpr std::size_t maxLength = 4096;

    struct Cut {
        std::size_t at = 0;
        // A break of the document's own before the character at `at`; otherwise the
        // paragraph separator at `at` ends a block.
        bool inParagraph = false;

        bool operator==(const Cut&) const = default;
        auto operator<=>(const Cut&) const = default;
    };

    // The cuts of the characters `range` laid into blocks from the start of one, each as
    // full as it may be.
    [[nodiscard]] static std::vector<Cut> forText(const platform::AttributedString& text,
                                                  platform::Range range);

    // The cuts of the blocks that hold the characters `range` (ending where blocks end)
    // once they were edited: the `existing` cuts inside it where they may stay, more where
    // a block became too long or a paragraph end may no longer be a line separator, fewer
    // where neighbours became small together.
    [[nodiscard]] static std::vector<Cut> repaired(const platform::AttributedString& text,
                                                   platform::Range range,
                                                   std::vector<Cut> existing);

    // The characters that end a paragraph, in the model as in Qt's document.
    [[nodiscard]] static bool isParagraphSeparator(char16_t character);
};

} // namespace gui
