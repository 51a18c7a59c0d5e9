#include "CountingTextDelegate.h"
#include "UiTest.h"
#include "platform/text/RTFReader.h"
#include "platform/ui/ColorPanel.h"
#include "platform/ui/FontPanel.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/SharedFontManager.h"
#include "platform/ui/TextFormatting.h"
#include "platform/ui/TextStorage.h"
#include "platform/ui/TextView.h"

#include <functional>
#include <memory>
#include <vector>

using namespace platform;

namespace {

TextAttributes inFont(const Font& font) {
    TextAttributes attributes;
    attributes.font = font;
    return attributes;
}

const Font serif(u"DejaVu Serif", 18, true, false);
const Color red{200, 16, 32};
const Color blue{16, 48, 192};

// A key window whose first responder is a text of two runs: "Title" in a bold serif and
// " body" without a font (shown in the default, Helvetica 12).
class TextPanelsTest : public uitest::UiTest {
protected:
    TextPanelsTest() {
        AttributedString body(u"Title", inFont(serif));
        body.append(u" body", std::make_shared<const TextAttributes>());
        text->textStorage()->setAttributedString(body);
        text->setDelegate(delegate);
        window->setContentView(text);
        EXPECT_TRUE(window->makeFirstResponder(text));
    }

    [[nodiscard]] const AttributedString& stored() const {
        return text->textStorage()->attributedString();
    }
    [[nodiscard]] Font fontAt(std::size_t index) const {
        return TextFormatting::fontOf(stored().attributesAt(index));
    }
    [[nodiscard]] static FontPanel& fonts() { return *FontPanel::sharedFontPanel(); }
    [[nodiscard]] static ColorPanel& colors() { return *ColorPanel::sharedColorPanel(); }

    // As the menu's items ask: the font manager's and the application's actions.
    void showFonts() {
        EXPECT_TRUE(
            SharedFontManager::sharedFontManager()->perform(u"orderFrontFontPanel:", nullptr));
    }
    void showColors() { EXPECT_TRUE(app->sendAction(u"orderFrontColorPanel:", nullptr, nullptr)); }

    std::shared_ptr<Window> window = shownWindow();
    std::shared_ptr<TextView> text = std::make_shared<TextView>();
    std::shared_ptr<uitest::CountingTextDelegate> delegate =
        std::make_shared<uitest::CountingTextDelegate>();
};

TEST_F(TextPanelsTest, TheFontPanelFollowsTheKeyWindowsSelectionOnlyWhileShown) {
    EXPECT_FALSE(fonts().isVisible());
    EXPECT_EQ(fonts().panelFont(), std::nullopt);
    text->userSelect({0, 5});
    showFonts();
    EXPECT_TRUE(fonts().isVisible());
    EXPECT_TRUE(fonts().isEnabled());
    EXPECT_EQ(fonts().panelFont(), serif);
    // An insertion point shows what is typed next: the font of the character before it.
    text->userSelect({10, 0});
    EXPECT_EQ(fonts().panelFont(), Font(u"Helvetica", 12));

    auto other = std::make_shared<TextView>();
    const Font italic(u"Nimbus Roman", 10, false, true);
    other->textStorage()->setAttributedString(AttributedString(u"Other", inFont(italic)));
    const auto second = shownWindow();
    second->setContentView(other);
    ASSERT_TRUE(second->makeFirstResponder(other));
    other->userSelect({0, 5});
    EXPECT_EQ(fonts().panelFont(), italic);
    window->makeKeyAndOrderFront(nullptr);
    EXPECT_EQ(fonts().panelFont(), Font(u"Helvetica", 12));

    // Closed, it reads no selection; shown again, it is up to date.
    fonts().userClose();
    text->userSelect({0, 1});
    EXPECT_EQ(fonts().panelFont(), Font(u"Helvetica", 12));
    showFonts();
    EXPECT_EQ(fonts().panelFont(), serif);
}

// What differs from the font shown is changed, each run keeping the rest of its own font.
TEST_F(TextPanelsTest, AFontPickIsOneUndoableChangeThatKeepsWhatWasNotPicked) {
    text->userSelect({0, 10});
    showFonts();
    fonts().userPickFont(Font(u"DejaVu Serif", 24, true, false));
    EXPECT_EQ(fontAt(0), Font(u"DejaVu Serif", 24, true, false));
    EXPECT_EQ(fontAt(5), Font(u"Helvetica", 24));
    EXPECT_EQ(fonts().panelFont(), Font(u"DejaVu Serif", 24, true, false));

    fonts().userPickFont(Font(u"Nimbus Sans", 24, false, true));
    EXPECT_EQ(fontAt(0), Font(u"Nimbus Sans", 24, false, true));
    EXPECT_EQ(fontAt(5), Font(u"Nimbus Sans", 24, false, true));
    EXPECT_EQ(delegate->changes, 2);
    EXPECT_EQ(text->lastChangeUndoEffect(), Text::UndoEffect::NewStep);

    const auto rtf = RTFReader::read(bytesOf(text->RTFFromRange({0, 10})));
    ASSERT_TRUE(rtf);
    EXPECT_EQ(rtf->attributesAt(0).font, fontAt(0));
    EXPECT_EQ(rtf->attributesAt(5).font, fontAt(5));

    text->undo(nullptr);
    EXPECT_EQ(fontAt(0), Font(u"DejaVu Serif", 24, true, false));
    EXPECT_EQ(fontAt(5), Font(u"Helvetica", 24));
    text->undo(nullptr);
    EXPECT_EQ(fontAt(0), serif);
    EXPECT_EQ(stored().attributesAt(5).font, std::nullopt);
    EXPECT_FALSE(text->undoManager().canUndo());
}

TEST_F(TextPanelsTest, AtAnInsertionPointThePicksChangeWhatIsTypedNext) {
    text->userSelect({10, 0});
    showFonts();
    showColors();
    fonts().userPickFont(Font(u"Helvetica", 30));
    colors().userPickColor(red);
    EXPECT_EQ(delegate->changes, 0);
    EXPECT_FALSE(text->undoManager().canUndo());
    EXPECT_EQ(stored().attributesAt(5).font, std::nullopt);
    text->userTypeText(u"!");
    EXPECT_EQ(fontAt(10), Font(u"Helvetica", 30));
    EXPECT_EQ(stored().attributesAt(10).foregroundColor, red);
}

// The colour panel tells every move of a drag: one selection's picks are one step.
TEST_F(TextPanelsTest, ColourPicksOfOneSelectionAreOneUndoStep) {
    text->userSelect({0, 5});
    showColors();
    EXPECT_TRUE(colors().isEnabled());
    EXPECT_EQ(colors().color(), Color{});
    colors().userPickColor(red);
    colors().userPickColor(blue);
    EXPECT_EQ(colors().color(), blue);
    EXPECT_EQ(stored().attributesAt(0).foregroundColor, blue);
    EXPECT_EQ(stored().attributesAt(5).foregroundColor, std::nullopt);
    EXPECT_EQ(delegate->changes, 2);

    text->userSelect({5, 5});
    colors().userPickColor(red);
    EXPECT_EQ(stored().attributesAt(5).foregroundColor, red);
    const auto rtf = RTFReader::read(bytesOf(text->RTFFromRange({0, 10})));
    ASSERT_TRUE(rtf);
    EXPECT_EQ(rtf->attributesAt(0).foregroundColor, blue);
    EXPECT_EQ(rtf->attributesAt(5).foregroundColor, red);

    text->undo(nullptr);
    EXPECT_EQ(stored().attributesAt(5).foregroundColor, std::nullopt);
    EXPECT_EQ(stored().attributesAt(0).foregroundColor, blue);
    text->undo(nullptr);
    EXPECT_EQ(stored().attributesAt(0).foregroundColor, std::nullopt);
    EXPECT_FALSE(text->undoManager().canUndo());
}

struct Refusal {
    const char* name;
    std::function<void(Window& window, Text& text)> make;
};

const std::vector<Refusal> refusals = {
    {"font manager disabled",
     [](Window&, Text&) { SharedFontManager::sharedFontManager()->setEnabled(false); }},
    {"text without the font panel (the note)",
     [](Window&, Text& text) { text.setUsesFontPanel(false); }},
    {"plain text", [](Window&, Text& text) { text.setRichText(false); }},
    {"read only", [](Window&, Text& text) { text.setEditable(false); }},
    {"no text in focus",
     [](Window& window, Text&) { EXPECT_TRUE(window.makeFirstResponder(nullptr)); }},
};

// Shown panels turn disabled as it happens, and change nothing.
TEST_F(TextPanelsTest, PanelsTakeNoPicksWithoutATextThatUsesThem) {
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        SharedFontManager::sharedFontManager()->setEnabled(true);
        auto view = std::make_shared<TextView>();
        view->textStorage()->setAttributedString(AttributedString(u"Words", inFont(serif)));
        window->setContentView(view);
        ASSERT_TRUE(window->makeFirstResponder(view));
        view->userSelect({0, 5});
        showFonts();
        showColors();
        ASSERT_TRUE(fonts().isEnabled());
        refusal.make(*window, *view);
        EXPECT_FALSE(fonts().isEnabled());
        EXPECT_FALSE(colors().isEnabled());
        EXPECT_EQ(fonts().panelFont(), std::nullopt);
        fonts().userPickFont(Font(u"Nimbus Sans", 9));
        colors().userPickColor(red);
        EXPECT_EQ(view->textStorage()->attributedString().attributesAt(0), inFont(serif));
    }
}

// The commands that show them are off with the font manager, as the Font menu's others.
TEST_F(TextPanelsTest, ShowingThePanelsIsOffWhileTheFontManagerIs) {
    auto menu = std::make_shared<Menu>(u"Font");
    auto showFontsItem = std::make_shared<MenuItem>(u"Show Fonts", u"orderFrontFontPanel:", u"t");
    showFontsItem->setTarget(SharedFontManager::sharedFontManager());
    auto showColorsItem =
        std::make_shared<MenuItem>(u"Show Colors", u"orderFrontColorPanel:", u"C");
    menu->addItem(showFontsItem);
    menu->addItem(showColorsItem);
    for (const bool enabled : {false, true}) {
        SharedFontManager::sharedFontManager()->setEnabled(enabled);
        app->validateMenu(*menu);
        EXPECT_EQ(showFontsItem->isEnabled(), enabled);
        EXPECT_EQ(showColorsItem->isEnabled(), enabled);
    }
}

} // namespace
