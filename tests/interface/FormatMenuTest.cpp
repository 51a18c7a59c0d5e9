#include "ProgramModelTest.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/TextStorage.h"
#include "platform/ui/TextView.h"

using interfacetest::ProgramModelTest;
using platform::String;

namespace {

// The Format menu's Font and Text commands on the key window's body, as a user chooses them
// from the menu bar: validated first, then performed.
class FormatMenuTest : public ProgramModelTest {
protected:
    [[nodiscard]] std::shared_ptr<platform::MenuItem> item(const String& submenu,
                                                           const String& title) const {
        const auto format = application()->mainMenu()->itemWithTitle(u"Format")->submenu();
        const auto menu = format->itemWithTitle(submenu)->submenu();
        application()->validateMenu(*menu);
        for (const auto& candidate : menu->items())
            if (candidate->title() == title)
                return candidate;
        ADD_FAILURE() << "no item " << platform::toUtf8Lossy(title);
        return std::make_shared<platform::MenuItem>(title, u"", u"");
    }

    // Chooses the item once its validation has enabled it.
    void choose(const String& submenu, const String& title) {
        const auto chosen = item(submenu, title);
        ASSERT_TRUE(chosen->isEnabled()) << platform::toUtf8Lossy(title);
        chosen->userChoose();
        loop().runUntilIdle();
    }
};

TEST_F(FormatMenuTest, ShowRulerTogglesTheBodysRulerAndTheSettingStaysTheDefault) {
    launch();
    const auto document = savedDocument(u"orchid", "ruler.sealscribe");
    const auto body = document->myTextView();
    EXPECT_FALSE(body->isRulerVisible());
    choose(u"Text", u"Show Ruler");
    EXPECT_TRUE(body->isRulerVisible());
    EXPECT_EQ(item(u"Text", u"Hide Ruler")->title(), u"Hide Ruler");
    choose(u"Text", u"Hide Ruler");
    EXPECT_FALSE(body->isRulerVisible());
    EXPECT_FALSE(setting(u"StartWithRuler").boolValue());
}

TEST_F(FormatMenuTest, AlignmentAndSizeChangeTheSelectionAsOneUndoableChange) {
    launch();
    const auto document = savedDocument(u"orchid", "styles.sealscribe");
    const auto body = document->myTextView();
    body->userTypeText(u"Title\nBody");
    body->userSelect({0, 5});
    choose(u"Text", u"Center");
    choose(u"Font", u"Bigger");
    choose(u"Font", u"Bigger");
    const auto& text = body->textStorage()->attributedString();
    ASSERT_TRUE(text.attributesAt(0).paragraphStyle);
    EXPECT_EQ(text.attributesAt(0).paragraphStyle->alignment, platform::TextAlignment::Center);
    EXPECT_EQ(text.attributesAt(6).paragraphStyle, nullptr);
    const double size = text.attributesAt(0).font.value().pointSize();
    EXPECT_EQ(size, text.attributesAt(6).font.value().pointSize() + 2);
    choose(u"Font", u"Smaller");
    EXPECT_EQ(body->textStorage()->attributedString().attributesAt(0).font.value().pointSize(),
              size - 1);
    body->undo(nullptr);
    EXPECT_EQ(body->textStorage()->attributedString().attributesAt(0).font.value().pointSize(),
              size);
    EXPECT_TRUE(document->isDocumentEdited());
}

// A locked document's hidden body takes none of them.
TEST_F(FormatMenuTest, ALockedDocumentDisablesTheFontAndTextCommands) {
    launch();
    const auto document = savedDocument(u"orchid", "locked.sealscribe");
    document->doLockDocument();
    loop().runUntilIdle();
    for (const auto& [submenu, title] :
         std::vector<std::pair<String, String>>{{u"Font", u"Bold"},
                                                {u"Font", u"Bigger"},
                                                {u"Text", u"Center"},
                                                {u"Text", u"Show Ruler"}})
        EXPECT_FALSE(item(submenu, title)->isEnabled()) << platform::toUtf8Lossy(title);
}

} // namespace
