/*
 * Tests the ruler commands of TextView: first-line, left and right indents and tab stops set by
 * the user. Each command applies to every whole paragraph the selection touches, notifies the
 * delegate once, and is refused on non-editable or plain text. The tests also cover how the style
 * at the selection is reported, how inserted text takes the style of the paragraph it starts in,
 * and that the lengths survive an RTF round trip.
 */
#include "CountingTextDelegate.h"
#include "UiTest.h"
#include "platform/text/RTFReader.h"
#include "platform/ui/TextStorage.h"
#include "platform/ui/TextView.h"

#include <functional>
#include <memory>
#include <vector>

using namespace platform;

namespace {

// Three paragraphs; the first two are centred, the last has no style.
class RulerFormattingTest : public uitest::UiTest {
protected:
    // The text is "one\n" at 0 to 3, "two\n" at 4 to 7 and "three" at 8 to 12, thirteen characters
    // in all. The centred style has one tab stop at 720.
    RulerFormattingTest() {
        TextAttributes centred;
        auto style = std::make_shared<ParagraphStyle>();
        style->alignment = TextAlignment::Center;
        style->tabStops = {720};
        centred.paragraphStyle = style;
        AttributedString body(u"one\ntwo\n", centred);
        body.append(u"three", std::make_shared<const TextAttributes>());
        view->textStorage()->setAttributedString(body);
        window->setContentView(view);
        view->setDelegate(delegate);
    }

    // A missing paragraph style reads as a default ParagraphStyle, so unstyled text compares equal
    // to ParagraphStyle().
    [[nodiscard]] ParagraphStyle styleAt(std::size_t index) const {
        const auto& style =
            view->textStorage()->attributedString().attributesAt(index).paragraphStyle;
        return style ? *style : ParagraphStyle();
    }

    // Members are initialised before the constructor body runs, so the body can use the window,
    // view and delegate.
    std::shared_ptr<Window> window = shownWindow();
    std::shared_ptr<TextView> view = std::make_shared<TextView>();
    std::shared_ptr<uitest::CountingTextDelegate> delegate =
        std::make_shared<uitest::CountingTextDelegate>();
};

// Pairs a user command with the change it should make to an expected style, so the tests can use
// the same list.
struct RulerChange {
    const char* name;
    std::function<void(Text&)> apply;
    std::function<void(ParagraphStyle&)> expect;
};

// The first-line indent is negative, and 567 is not a multiple of the other lengths.
const std::vector<RulerChange> rulerChanges = {
    {"first line", [](Text& text) { text.userSetFirstLineIndent(-360); },
     [](ParagraphStyle& style) { style.firstLineIndent = -360; }},
    {"left", [](Text& text) { text.userSetLeftIndent(1440); },
     [](ParagraphStyle& style) { style.leftIndent = 1440; }},
    {"right", [](Text& text) { text.userSetRightIndent(567); },
     [](ParagraphStyle& style) { style.rightIndent = 567; }},
    {"tab stops",
     [](Text& text) {
         text.userSetTabStops({200, 2880});
     },
     [](ParagraphStyle& style) {
         style.tabStops = {200, 2880};
     }},
};

TEST_F(RulerFormattingTest, EachChangeTakesTheWholeParagraphsOfTheSelectionAndKeepsTheRest) {
    for (const auto& change : rulerChanges) {
        SCOPED_TRACE(change.name);
        const ParagraphStyle before = styleAt(0);
        const ParagraphStyle untouched = styleAt(8);
        const int told = delegate->changes;

        // Selection 2 to 4 touches "one" and "two", so both whole paragraphs, 0 to 7, must change
        // and "three" at 8 must not.
        view->userSelect({2, 3}); // from inside "one" into "two"
        change.apply(*view);

        ParagraphStyle expected = before;
        change.expect(expected);
        for (std::size_t index = 0; index < 8; ++index)
            EXPECT_EQ(styleAt(index), expected) << index;
        EXPECT_EQ(styleAt(8), untouched);
        EXPECT_EQ(view->paragraphStyleAtSelection(), expected);
        // told is read at the start of each pass because the resets below also notify the
        // delegate.
        EXPECT_EQ(delegate->changes, told + 1);

        // Back to the centred style with one tab, for the next change.
        view->userSelect({0, 8});
        view->userSetFirstLineIndent(0);
        view->userSetLeftIndent(0);
        view->userSetRightIndent(0);
        view->userSetTabStops({720});
    }
}

TEST_F(RulerFormattingTest, ATextTheUserMayNotFormatRefusesTheRuler) {
    const AttributedString before = view->textStorage()->attributedString();
    // Uses setSelectedRange, not userSelect, then checks that every ruler change leaves the
    // storage unchanged and tells the delegate nothing.
    const auto refuse = [&] {
        view->setSelectedRange({0, 3});
        for (const auto& change : rulerChanges)
            change.apply(*view);
        EXPECT_EQ(view->textStorage()->attributedString(), before);
        EXPECT_EQ(delegate->changes, 0);
    };
    view->setEditable(false);
    refuse();
    view->setEditable(true);
    // Plain text refuses the ruler even while it is editable.
    view->setRichText(false);
    refuse();
}

TEST_F(RulerFormattingTest, TheStyleAtTheSelectionIsThatOfItsParagraphOrOfWhatIsTypedNext) {
    view->setSelectedRange({6, 0}); // in "two"
    EXPECT_EQ(view->paragraphStyleAtSelection(), styleAt(0));
    view->setSelectedRange({8, 2}); // "three", without a style
    EXPECT_EQ(view->paragraphStyleAtSelection(), ParagraphStyle());

    // An empty last paragraph has no character to change: what is typed there takes it.
    view->textStorage()->replaceCharactersInRange({13, 0}, String(u"\n"));
    view->userSelect({14, 0});
    view->userSetLeftIndent(720);
    // With no characters to change, the delegate is not told; the indent goes into what is typed
    // next, which the selection query reports.
    EXPECT_EQ(delegate->changes, 0);
    EXPECT_EQ(view->paragraphStyleAtSelection().leftIndent, 720);
    view->userTypeText(u"four");
    EXPECT_EQ(styleAt(14).leftIndent, 720);
    // "four" at 14 to 17 takes the indent, while 13, the newline ending "three", keeps none.
    EXPECT_EQ(styleAt(13).leftIndent, 0);

    const auto empty = std::make_shared<Text>();
    // A new Text with nothing in it reports the default style.
    EXPECT_EQ(empty->paragraphStyleAtSelection(), ParagraphStyle());
}

// Typing, pasting or importing at the start of "three" leaves it without a style, however
// the centred paragraph before it ends; a pasted paragraph of its own keeps its style.
TEST_F(RulerFormattingTest, WhatGoesInAtAParagraphsStartTakesThatParagraphsStyle) {
    const auto rtf = [](const char* body) {
        // Wraps the body in a minimal RTF document. \qr is RTF's right alignment.
        return dataFromBytes(std::string("{\\rtf1\\ansi ") + body + "}");
    };
    struct Insertion {
        const char* name;
        std::function<void(TextView&)> insert;
        // insertedLength is 5 for "right", so the check below looks at the first character of the
        // original "three".
        std::size_t insertedLength;
    };
    const std::vector<Insertion> insertions = {
        {"typed", [](TextView& text) { text.userTypeText(u"x"); }, 1},
        {"pasted text", [](TextView& text) { text.userPaste(u"ab"); }, 2},
        {"pasted RTF", [&](TextView& text) { text.userPasteRTF(rtf("\\qr right")); }, 5},
        {"imported text",
         [](TextView& text) {
             text.replaceCharactersInRange({8, 0}, String(u"abc"));
         },
         3},
        {"imported RTF",
         [&](TextView& text) {
             ASSERT_TRUE(text.replaceCharactersInRangeWithRTF({8, 0}, rtf("\\qr right")));
         },
         5},
    };
    const auto original = view->textStorage()->attributedString();
    for (const auto& [name, insert, insertedLength] : insertions) {
        SCOPED_TRACE(name);
        // Each insertion starts from the same three paragraphs.
        view->textStorage()->setAttributedString(original);
        view->userSelect({8, 0});
        // At the start of "three" the typing attributes carry no paragraph style, even though the
        // paragraph before is centred.
        EXPECT_EQ(view->typingAttributes().paragraphStyle, nullptr);
        insert(*view);
        EXPECT_EQ(styleAt(8), ParagraphStyle());
        // Both the first inserted character and the shifted "three" stay unstyled. A \qr without a
        // paragraph break does not restyle the paragraph it lands in.
        EXPECT_EQ(styleAt(8 + insertedLength), ParagraphStyle());
        // Index 4, in "two", stays centred.
        EXPECT_EQ(styleAt(4).alignment, TextAlignment::Center);
    }

    view->textStorage()->setAttributedString(original);
    view->userSelect({8, 0});
    // "own\n" becomes a right-aligned paragraph at 8 to 11, while "joins" carries no paragraph end
    // and merges into "three" from 12, unstyled.
    view->userPasteRTF(rtf("\\qr own\\par joins"));
    EXPECT_EQ(view->string(), u"one\ntwo\nown\njoinsthree");
    EXPECT_EQ(styleAt(8).alignment, TextAlignment::Right);
    EXPECT_EQ(styleAt(12), ParagraphStyle());
}

TEST_F(RulerFormattingTest, TheRulersLengthsTravelThroughRTF) {
    // The first paragraph gets all four settings, and position 10 in "three" gets one tab stop of
    // 100.
    view->userSelect({0, 0});
    view->userSetFirstLineIndent(-360);
    view->userSetLeftIndent(1080);
    view->userSetRightIndent(567);
    view->userSetTabStops({1080, 2160, 4321});
    view->userSelect({10, 0});
    view->userSetTabStops({100});

    const Data rtf = view->RTFFromRange({0, view->textStorage()->length()});
    const auto read = RTFReader::read(bytesOf(rtf));
    ASSERT_TRUE(read);
    // The text read back must equal the storage, including the lengths; the two checks after it
    // spell out two of them.
    EXPECT_EQ(*read, view->textStorage()->attributedString());
    const auto& first = read->attributesAt(0).paragraphStyle;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->firstLineIndent, -360);
    EXPECT_EQ(first->tabStops, (std::vector<std::int32_t>{1080, 2160, 4321}));
}

} // namespace
