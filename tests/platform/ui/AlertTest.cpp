/*
 * Tests Alert on top of the UiTest fixture, which provides shown windows and the scripted `modal`
 * runner. It covers sheets shown on a window, alerts that wait behind a sheet already attached,
 * sheets ended by code, the choice of the button Escape presses, and runModal answered by scripted
 * titles or callbacks. Every alert comes from makeAlert: a warning with fixed informative text and
 * the given buttons, in order. A pressed button at index i answers 1000 + i.
 */
#include "platform/ui/Alert.h"

#include "UiTest.h"
#include "platform/ui/AlertPanel.h"
#include "platform/ui/Panel.h"

using namespace platform;

namespace {

// Adds buttons in the given order, so a button's index equals its position in `buttons`.
std::shared_ptr<Alert> makeAlert(const String& message, std::vector<String> buttons) {
    auto alert = std::make_shared<Alert>();
    alert->setMessageText(message);
    alert->setInformativeText(u"No changes were applied");
    alert->setAlertStyle(AlertStyle::Warning);
    for (const auto& title : buttons)
        alert->addButtonWithTitle(title);
    return alert;
}

using AlertTest = uitest::UiTest;

TEST_F(AlertTest, SheetAlertAnswersByButtonOrder) {
    auto window = shownWindow();
    const std::vector<String> buttons = {u"Retry", u"Cancel", u"Later"};
    // A fresh alert for each button. For example, pressing "Later" at index 2 must answer 1002.
    for (std::size_t index = 0; index < buttons.size(); ++index) {
        std::optional<ModalResponse> answer;
        makeAlert(u"Password Too Short", buttons)
            ->beginSheetModalForWindow(window, [&](ModalResponse code) { answer = code; });
        EXPECT_FALSE(answer) << "beginning the sheet returns at once";
        // alertOf finds the Alert behind the panel attached as the window's sheet.
        const auto shown = AlertPanel::alertOf(window->attachedSheet());
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->messageText(), u"Password Too Short");
        EXPECT_EQ(shown->informativeText(), u"No changes were applied");
        EXPECT_TRUE(shown->userPressButton(index));
        EXPECT_EQ(answer, 1000 + static_cast<ModalResponse>(index));
        // Answering detaches the sheet; a second press on the same alert is refused.
        EXPECT_EQ(window->attachedSheet(), nullptr);
        EXPECT_FALSE(shown->userPressButton(index)) << "an answered alert takes no answer";
    }
}

TEST_F(AlertTest, SheetAlertWaitsBehindAnAttachedSheet) {
    auto window = shownWindow();
    auto sheet = std::make_shared<Panel>();
    std::optional<ModalResponse> answer;
    // A plain panel takes the window's sheet slot first, with an empty handler.
    window->beginSheet(sheet, {});
    auto alert = makeAlert(u"Password accepted", {u"OK"});
    alert->beginSheetModalForWindow(window, [&](ModalResponse code) { answer = code; });
    EXPECT_FALSE(alert->isShown());
    EXPECT_FALSE(alert->userPressButton(u"OK")) << "a waiting alert cannot be answered yet";

    // Ending the blocking sheet lets the queued alert take its place, and only then can it be
    // answered.
    window->endSheet(sheet);
    EXPECT_TRUE(alert->isShown());
    EXPECT_TRUE(alert->userPressButton(u"OK"));
    EXPECT_EQ(answer, 1000);
}

TEST_F(AlertTest, SheetAlertEndedFromOutsideGivesTheStopAnswer) {
    auto window = shownWindow();
    std::optional<ModalResponse> answer;
    makeAlert(u"Lock Document back to the crypted state?", {u"OK", u"Cancel"})
        ->beginSheetModalForWindow(window, [&](ModalResponse code) { answer = code; });
    // The sheet is ended by code rather than by a button, so the handler gets ModalResponseStop
    // instead of a 1000-based index.
    window->endSheet(window->attachedSheet());
    EXPECT_EQ(answer, ModalResponseStop);
}

TEST_F(AlertTest, AnAlertOutlivesItsMakerWhileShown) {
    auto window = shownWindow();
    std::optional<ModalResponse> answer;
    // The shared_ptr returned by makeAlert is a temporary. The window's sheet still reaches the
    // alert, and it still answers.
    makeAlert(u"Wrong Password", {u"OK"})
        ->beginSheetModalForWindow(window, [&](ModalResponse code) { answer = code; });
    const auto shown = AlertPanel::alertOf(window->attachedSheet());
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->userPressButton(u"OK"));
    EXPECT_EQ(answer, 1000);
}

TEST_F(AlertTest, AlertWithoutButtonsGetsOK) {
    auto window = shownWindow();
    auto alert = makeAlert(u"Done", {});
    // With no buttons, beginning the sheet adds "OK". Index 1 does not exist; index 0 is that OK.
    alert->beginSheetModalForWindow(window, {});
    EXPECT_EQ(alert->buttonTitles(), std::vector<String>{u"OK"});
    EXPECT_FALSE(alert->userPressButton(1));
    EXPECT_TRUE(alert->userPressButton(0));
}

TEST_F(AlertTest, EscapePressesTheCancelLikeButtonOrTheOnlyOne) {
    // Each case gives the button titles and the index Escape should press. "Cancel" wins over
    // "Close" (case 5). "Later" or "Close" counts when there is no Cancel. A single button is
    // pressed alone. When no title matches, nothing is pressed.
    const struct {
        std::vector<String> buttons;
        std::optional<std::size_t> pressed;
    } cases[] = {
        {{u"Save", u"Cancel", u"Don't Save"}, 1},
        {{u"Close Without Saving", u"Cancel"}, 1},
        {{u"Download Update", u"Download Page", u"Later"}, 2},
        {{u"Go to Drovak Download Page", u"Close"}, 1},
        {{u"Close", u"Cancel"}, 1},
        {{u"Retry"}, 0},
        {{u"Save Anyway", u"Replace"}, std::nullopt},
    };
    // The first title is streamed to label a failing case.
    for (const auto& [buttons, pressed] : cases)
        EXPECT_EQ(makeAlert(u"Question", buttons)->cancelButtonIndex(), pressed)
            << platform::toUtf8Lossy(buttons.front());

    // The changed-file question's default is its Cancel, which Escape presses too.
    auto changed = makeAlert(u"Changed", {u"Save Anyway", u"Cancel"});
    changed->setDefaultButtonIndex(1);
    EXPECT_EQ(changed->cancelButtonIndex(), 1u);
    // The OK is added only when the sheet begins, so cancelButtonIndex is checked after
    // beginSheetModalForWindow.
    auto plain = makeAlert(u"Done", {});
    plain->beginSheetModalForWindow(shownWindow(), {});
    EXPECT_EQ(plain->cancelButtonIndex(), 0u) << "the OK it was given";
}

TEST_F(AlertTest, ModalAlertReturnsTheScriptedAnswer) {
    // A scripted title presses that button: "Cancel" is index 1, so runModal returns 1001.
    modal->answerNextWith(u"Cancel");
    auto alert =
        makeAlert(u"Preference was set to open at startup a document without specifying it",
                  {u"Open Preferences", u"Cancel"});
    EXPECT_EQ(alert->runModal(), 1001);
    EXPECT_FALSE(alert->isShown());

    String seen;
    // A callback answer receives the shown alert and presses a button itself; index 0 returns
    // 1000.
    modal->answerNextWith([&](Alert& shown) {
        seen = shown.messageText();
        EXPECT_TRUE(shown.userPressButton(std::size_t{0}));
    });
    EXPECT_EQ(alert->runModal(), 1000);
    EXPECT_EQ(seen, alert->messageText());
    // Each runModal is logged, hence the same alert twice. No pending answers means both scripted
    // answers were used.
    EXPECT_EQ(modal->alertsShown(), (std::vector<std::shared_ptr<Alert>>{alert, alert}));
    EXPECT_EQ(modal->pendingAnswers(), 0u);
}

TEST_F(AlertTest, SheetWithoutWindowRunsModally) {
    modal->answerNextWith(u"OK");
    std::optional<ModalResponse> answer;
    // Without a window the alert runs modally, so the scripted runner answers and the handler has
    // run before the call returns.
    makeAlert(u"Wrong Password", {u"OK"})->beginSheetModalForWindow(nullptr, [&](ModalResponse c) {
        answer = c;
    });
    EXPECT_EQ(answer, 1000);
}

TEST(ScriptedModalRunner, FailsClearlyWithoutAnAnswer) {
    // Builds its own environment, application and runner with a failure sink, outside the UiTest
    // fixture.
    Environment environment;
    auto application = std::make_shared<Application>();
    Application::setSharedApplication(application);
    std::vector<std::string> failures;
    auto runner = std::make_shared<ScriptedModalRunner>(
        [&](const std::string& failure) { failures.push_back(failure); });
    application->setModalRunner(runner);

    auto alert = makeAlert(u"The system is negating the access", {u"Open Preferences", u"Cancel"});
    // No scripted answer: runModal returns ModalResponseAbort and reports one failure naming the
    // alert's message.
    EXPECT_EQ(alert->runModal(), ModalResponseAbort);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("unexpected"), std::string::npos) << failures[0];
    EXPECT_NE(failures[0].find("The system is negating the access"), std::string::npos);

    // A title that matches no button also aborts; the failure quotes the title.
    runner->answerNextWith(u"Maybe");
    EXPECT_EQ(alert->runModal(), ModalResponseAbort);
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_NE(failures[1].find("\"Maybe\""), std::string::npos) << failures[1];

    // Clears the shared application so that later tests do not see this one.
    Application::setSharedApplication(nullptr);
}

} // namespace
