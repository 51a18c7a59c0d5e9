/*
 * Checks when, and what, the start-up action does for each StartupActionTag value, by launching
 * with the tag set in the defaults and advancing the loop's clock. documents() counts the open
 * documents, and panelsShown() counts the open panels the modal recorder saw. Each test launches
 * once per tag and then watches the counts on either side of a time point.
 */
#include "ProgramModelTest.h"
#include "platform/ui/Document.h"

namespace interfacetest {
namespace {

class StartupActionTest : public ProgramModelTest {
protected:
    void launchWithAction(std::int32_t tag) {
        launch(
            [tag](platform::UserDefaults& store) { store.setInteger(tag, u"StartupActionTag"); });
    }
    [[nodiscard]] std::size_t documents() const {
        return run_->program.controller()->documents().size();
    }
    [[nodiscard]] std::size_t panelsShown() const { return run_->modal->panelsShown().size(); }
};

TEST_F(StartupActionTest, TheUntitledDocumentOfTheLaunchCountsAsOpen) {
    launchWithAction(0);
    EXPECT_EQ(documents(), 1u);
    // The launch's own untitled document is enough, and none is added two seconds on.
    loop().advance(2.0);
    EXPECT_EQ(documents(), 1u);
}

TEST_F(StartupActionTest, ActionZeroMakesADocumentTwoSecondsOnWhenNoneIsOpen) {
    launchWithAction(0);
    run_->program.controller()->documents().front()->close();
    // The steps of 1.9 and then 0.2 seconds fall on either side of the two-second point.
    loop().advance(1.9);
    EXPECT_EQ(documents(), 0u);
    loop().advance(0.2);
    EXPECT_EQ(documents(), 1u);
    loop().advance(10);
    EXPECT_EQ(documents(), 1u);
}

TEST_F(StartupActionTest, ActionZeroWaitsWhileADocumentIsOpening) {
    launchWithAction(0);
    run_->program.controller()->documents().front()->close();
    // While a document is marked as opening, the action makes nothing, even well past its time.
    delegate()->setDocumentIsOpening(true);
    loop().advance(3);
    EXPECT_EQ(documents(), 0u);
}

TEST_F(StartupActionTest, ActionOneShowsTheOpenPanelOnceWhenNoDocumentIsOpen) {
    launchWithAction(1);
    EXPECT_EQ(documents(), 0u);
    // Queues a cancel for the panel to come.
    run_->modal->cancelNextPanel();
    loop().advance(1.9);
    EXPECT_EQ(panelsShown(), 0u);
    loop().advance(0.2);
    EXPECT_EQ(panelsShown(), 1u);
    loop().advance(10);
    EXPECT_EQ(panelsShown(), 1u);
}

TEST_F(StartupActionTest, ActionTwoShowsTheOpenPanelAfterOneSecondWhateverIsOpen) {
    launchWithAction(2);
    std::optional<String> error;
    (void)run_->program.controller()->openUntitledDocumentAndDisplay(true, error);
    run_->modal->cancelNextPanel();
    loop().advance(0.9);
    EXPECT_EQ(panelsShown(), 0u);
    loop().advance(0.2);
    EXPECT_EQ(panelsShown(), 1u);
}

// A program left without a window could not be seen or quit: an action the settings do
// not know ends the launch with an untitled document, unless something is shown.
TEST_F(StartupActionTest, OtherActionsEndWithAnUntitledDocumentWhenNothingIsShown) {
    // Both 4 and -1 are unknown tags.
    for (const std::int32_t tag : {4, -1}) {
        launchWithAction(tag);
        loop().advance(0.9);
        EXPECT_EQ(documents(), 0u) << tag;
        loop().advance(0.2);
        ASSERT_EQ(documents(), 1u) << tag;
        const auto window = run_->program.controller()->documents().front()->windowForSheet();
        EXPECT_TRUE(window && window->isVisible()) << tag;
        loop().advance(5);
        EXPECT_EQ(documents(), 1u) << tag;
        EXPECT_EQ(panelsShown(), 0u) << tag;
    }
    launchWithAction(4);
    // With the preferences window shown, no untitled document is made.
    delegate()->openPreferences(nullptr);
    loop().advance(5);
    EXPECT_EQ(documents(), 0u) << "the preferences window is there to see";
}

} // namespace
} // namespace interfacetest
