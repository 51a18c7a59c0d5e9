#include "gui/ChunkPlan.h"

#include "platform/text/ParagraphStyle.h"

#include <QChar>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using gui::ChunkPlan;
using platform::AttributedString;
using platform::ParagraphStyle;
using platform::Range;
using platform::String;
using platform::TextAttributes;
using Cut = ChunkPlan::Cut;

namespace {

constexpr std::size_t maxLength = ChunkPlan::maxLength;

std::shared_ptr<const TextAttributes> styled(const ParagraphStyle& style) {
    TextAttributes attributes;
    attributes.paragraphStyle = std::make_shared<const ParagraphStyle>(style);
    return std::make_shared<const TextAttributes>(attributes);
}

String repeated(std::u16string_view text, std::size_t times) {
    String result;
    for (std::size_t i = 0; i < times; ++i)
        result += text;
    return result;
}

// The lengths of the blocks that the cuts make of the whole text.
std::vector<std::size_t> blockLengths(const AttributedString& text, const std::vector<Cut>& cuts) {
    std::vector<std::size_t> lengths;
    std::size_t start = 0;
    for (const Cut& cut : cuts) {
        lengths.push_back(cut.at - start);
        start = cut.inParagraph ? cut.at : cut.at + 1;
    }
    lengths.push_back(text.length() - start);
    return lengths;
}

void expectBlocksFit(const AttributedString& text, const std::vector<Cut>& cuts) {
    for (const std::size_t length : blockLengths(text, cuts))
        EXPECT_LE(length, maxLength);
}

TEST(ChunkPlanTest, ParagraphsThatLookAlikeFillBlocks) {
    const AttributedString text(repeated(u"Some words.\n", 1000) + repeated(u"\n", 5000));
    const auto cuts = ChunkPlan::forText(text, {0, text.length()});
    expectBlocksFit(text, cuts);
    ASSERT_FALSE(cuts.empty());
    for (const Cut& cut : cuts) {
        EXPECT_FALSE(cut.inParagraph);
        EXPECT_EQ(text.characterAt(cut.at), u'\n');
    }
    // Each block but the last is as full as whole paragraphs make it.
    const auto lengths = blockLengths(text, cuts);
    for (std::size_t index = 0; index + 1 < lengths.size(); ++index)
        EXPECT_GT(lengths[index] + 12, maxLength) << "block " << index;
}

// A paragraph end stays one where a line separator would not look the same: another style,
// spacing around the paragraphs or their own first line indent, right-to-left text, a
// frame's character.
TEST(ChunkPlanTest, ParagraphsThatLookDifferentEndBlocks) {
    ParagraphStyle centred;
    centred.alignment = platform::TextAlignment::Center;
    ParagraphStyle spaced;
    spaced.spacingAfter = 120;
    ParagraphStyle indented;
    indented.firstLineIndent = 360;
    const std::vector<std::pair<const char*, AttributedString>> texts = [&] {
        std::vector<std::pair<const char*, AttributedString>> made;
        AttributedString styles(u"plain\n");
        styles.append(u"centred\n", styled(centred));
        styles.append(u"plain", nullptr);
        made.emplace_back("another style", styles);
        AttributedString spacing;
        spacing.append(u"spaced\nspaced\n", styled(spaced));
        made.emplace_back("spacing", spacing);
        AttributedString indent;
        indent.append(u"indented\nindented\n", styled(indented));
        made.emplace_back("first line indent", indent);
        made.emplace_back("right to left",
                          AttributedString(u"left\n\u05E9\u05DC\u05D5\u05DD\nleft"));
        made.emplace_back("an isolate", AttributedString(u"left\n\u2067x\nleft"));
        made.emplace_back("a frame", AttributedString(u"left\uFDD0left"));
        return made;
    }();
    for (const auto& [name, text] : texts) {
        SCOPED_TRACE(name);
        const auto cuts = ChunkPlan::forText(text, {0, text.length()});
        ASSERT_FALSE(cuts.empty());
        for (const Cut& cut : cuts)
            EXPECT_TRUE(ChunkPlan::isParagraphSeparator(text.characterAt(cut.at)));
    }
}

// Without a break point it is cut where it must be, never between a surrogate pair or
// before a combining mark; with spaces, after one.
TEST(ChunkPlanTest, AParagraphLongerThanABlockIsCutInside) {
    const String letters = repeated(u"abcdefghij", 2 * maxLength);
    const String surrogates = repeated(u"\U0001F600", maxLength + 7);
    const String marks = repeated(u"e\u0301", maxLength);
    const String words = repeated(u"word ", maxLength);
    for (const String& characters : {letters, surrogates, marks, words}) {
        const AttributedString text(characters);
        const auto cuts = ChunkPlan::forText(text, {0, text.length()});
        expectBlocksFit(text, cuts);
        ASSERT_FALSE(cuts.empty());
        for (const Cut& cut : cuts) {
            EXPECT_TRUE(cut.inParagraph);
            const char16_t at = text.characterAt(cut.at);
            EXPECT_FALSE(QChar::isLowSurrogate(at) || QChar::isMark(at));
            if (&characters == &words) {
                EXPECT_EQ(text.characterAt(cut.at - 1), u' ');
            }
        }
    }
}

// Edits leave blocks too long, too short or joined where they may not be: the blocks
// around them are cut anew, keeping what may stay.
TEST(ChunkPlanTest, RepairedCutsKeepWhatMayStay) {
    const AttributedString lines(repeated(u"line\n", 3 * maxLength / 10));
    const Range whole{0, lines.length()};
    // Too long: cut near its middle, so that typing on takes long to fill either half.
    const auto split = ChunkPlan::repaired(lines, whole, {});
    expectBlocksFit(lines, split);
    ASSERT_EQ(split.size(), 1u);
    EXPECT_NEAR(static_cast<double>(split.front().at), static_cast<double>(lines.length()) / 2, 5);
    // Small neighbours are joined while they fill half a block; the cuts that may stay stay.
    const Cut middle = split.front();
    EXPECT_EQ(ChunkPlan::repaired(lines, whole, {{4, false}, {9, false}, {14, false}, middle}),
              (std::vector<Cut>{{14, false}, middle}));
    // A break inside a paragraph at its end, or twice, goes.
    const AttributedString line(repeated(u"x", 100) + u"\nend");
    const auto kept =
        ChunkPlan::repaired(line, {0, line.length()}, {{50, true}, {50, true}, {100, true}});
    EXPECT_EQ(kept, (std::vector<Cut>{}));
    // Right-to-left text ends its block.
    const AttributedString mixed(u"left\n\u05D0\nleft");
    EXPECT_EQ(ChunkPlan::repaired(mixed, {0, mixed.length()}, {}),
              (std::vector<Cut>{{4, false}, {6, false}}));
}

} // namespace
