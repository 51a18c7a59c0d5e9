#include "GuiTest.h"
#include "gui/ChunkPlan.h"
#include "gui/ParagraphLayout.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextStorage.h"
#include "platform/ui/TextView.h"

#include <QImage>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// The sanitizer's allocator, which replaces the C library's (GCC ships no header for it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

using namespace platform;

namespace {

// What the heap holds now.
double allocatedBytes() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return static_cast<double>(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
#endif
}

String repeated(std::u16string_view text, std::size_t times) {
    String result;
    result.reserve(text.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        result += text;
    return result;
}

// What a text costs once shown and laid out in full, and then for one key typed in its
// middle: the work in characters of lines laid out, the memory in bytes that the heap
// holds for the text view, its model and its widget.
struct Cost {
    long long opening = 0;
    long long keystroke = 0;
    double bytes = 0;
};

// Each text in a body text view of a window of its own.
class LargeTextTest : public guitest::GuiTest {
protected:
    Cost costOf(const String& text) {
        Cost cost;
        const double before = allocatedBytes();
        auto textView = std::make_shared<TextView>();
        textView->textStorage()->setAttributedString(AttributedString(text));
        textView->setSelectedRange({text.size() / 2, 0});
        auto scrollView = std::make_shared<ScrollView>();
        scrollView->setDocumentView(textView);
        const auto window = shownWindow(scrollView);
        auto* edit = controlOf<QTextEdit>(widgetOf(*window), textView);
        const auto* layout =
            edit ? dynamic_cast<const gui::ParagraphLayout*>(edit->document()->documentLayout())
                 : nullptr;
        if (!layout) {
            ADD_FAILURE() << "no paragraph layout";
            return cost;
        }
        EXPECT_TRUE(waitUntil([&] { return layout->isMeasuredInFull(); }));
        cost.opening = layout->charactersLaidOut();
        cost.bytes = allocatedBytes() - before;
        QTest::keyClick(edit->viewport(), Qt::Key_A);
        edit->viewport()->repaint();
        EXPECT_EQ(textView->textStorage()->length(), text.size() + 1);
        cost.keystroke = layout->charactersLaidOut() - cost.opening;
        // Open while the others are measured, so that nothing of it is freed meanwhile.
        windows.push_back(window);
        return cost;
    }

    std::vector<std::shared_ptr<Window>> windows;
};

// Laying out a text costs its length, and a keystroke what a block holds, whether the text
// is one line without a break point (which Qt's own breaking rescans for every line) or
// paragraphs.
TEST_F(LargeTextTest, TheLayoutsWorkGrowsAsTheText) {
    constexpr auto block = static_cast<long long>(gui::ChunkPlan::maxLength);
    for (const std::u16string_view unit :
         {u"abcdefghijklmnopqrstuvwxyz", u"Some words of prose. "}) {
        SCOPED_TRACE(testing::Message() << unit.size());
        const String text = repeated(unit, 10000);
        const Cost single = costOf(text);
        const Cost twice = costOf(text + text);
        // A word wider than a line is scanned once more to find where it ends.
        EXPECT_LE(single.opening, 3 * static_cast<long long>(text.size()));
        EXPECT_LE(twice.opening, 2 * single.opening + 4 * block);
        EXPECT_LE(single.keystroke, 3 * block);
        EXPECT_LE(twice.keystroke, 3 * block);
    }
}

// An empty paragraph costs a few bytes in all (model, document, layout), at most 200.
TEST_F(LargeTextTest, AParagraphsMemoryStaysSmall) {
    constexpr std::size_t few = 1000;
    constexpr std::size_t many = 100000;
    const double base = costOf(repeated(u"\n", few)).bytes;
    const double single = (costOf(repeated(u"\n", many)).bytes - base) / (many - few);
    const double twice = (costOf(repeated(u"\n", 2 * many)).bytes - base) / (2 * many - few);
    EXPECT_LE(single, 200);
    EXPECT_LE(twice, 200);
    EXPECT_NEAR(single, twice, 20);
}

// Read from the first page to the last, a text keeps the lines (and glyphs) of about as
// many blocks as a view shows, not of every block it showed.
TEST_F(LargeTextTest, ScrollingThroughKeepsTheLinesOfAFewBlocks) {
    ParagraphStyle spaced;
    spaced.spacingBefore = 60;
    TextAttributes attributes;
    attributes.paragraphStyle = std::make_shared<const ParagraphStyle>(spaced);
    AttributedString text;
    text.append(repeated(u"A paragraph of its own.\n", 3000),
                std::make_shared<const TextAttributes>(attributes));
    auto textView = std::make_shared<TextView>();
    textView->textStorage()->setAttributedString(text);
    auto scrollView = std::make_shared<ScrollView>();
    scrollView->setDocumentView(textView);
    const auto window = shownWindow(scrollView);
    auto* edit = controlOf<QTextEdit>(widgetOf(*window), textView);
    ASSERT_NE(edit, nullptr);
    ASSERT_GT(edit->document()->blockCount(), 2000);
    QScrollBar* bar = edit->verticalScrollBar();
    ASSERT_TRUE(waitUntil([&] { return bar->maximum() > 0; }));
    QImage page(edit->viewport()->size(), QImage::Format_ARGB32);
    for (int at = 0; at <= bar->maximum(); at += bar->pageStep()) {
        bar->setValue(at);
        edit->viewport()->render(&page);
    }
    int keeping = 0;
    for (QTextBlock block = edit->document()->begin(); block.isValid(); block = block.next())
        keeping += block.layout()->lineCount() > 0 ? 1 : 0;
    EXPECT_GT(keeping, 0);
    EXPECT_LE(keeping, 300);
}

} // namespace
