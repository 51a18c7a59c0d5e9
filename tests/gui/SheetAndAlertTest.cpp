/*
 * Tests how model sheets and alerts appear as Qt dialogs on a shown window. A Panel begun as a
 * sheet becomes a window-modal dialog held by the window widget's sheets(). An Alert's buttons
 * become push buttons with keyboard letters that answer by their order. runModal shows an
 * application-modal dialog through the renderer's modal runner. Each test records completion
 * responses in answers and reaches the dialog through widget->sheets() or the runner's shown
 * handler.
 */
#include "GuiTest.h"
#include "gui/AlertDialog.h"
#include "gui/QtModalRunner.h"
#include "gui/SheetBinding.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Button.h"
#include "platform/ui/Panel.h"
#include "platform/ui/TextField.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <tuple>

using namespace platform;

namespace {

class SheetAndAlertTest : public guitest::GuiTest {
protected:
    // Where the user's next key goes.
    static QWidget* focused(QWidget* dialog) {
        // Keys are sent to the focus widget so they travel the path a user's would; with no focus
        // widget, the dialog itself takes them.
        QWidget* focus = QApplication::focusWidget();
        return focus ? focus : dialog;
    }

    // Declared before widget, which is initialized from it; members are set in declaration order.
    std::shared_ptr<Window> window = shownWindow(std::make_shared<View>());
    gui::WindowWidget* widget = widgetOf(*window);
    // Filled by the completion handlers, one response per ended sheet or answered alert.
    std::vector<ModalResponse> answers;
};

TEST_F(SheetAndAlertTest, ASheetIsAWindowModalDialogUntilTheModelEndsIt) {
    auto panel = std::make_shared<Panel>(Rect(0, 0, 300, 122));
    auto field = std::make_shared<TextField>();
    field->setFrame({20, 40, 260, 24});
    auto sheetContent = std::make_shared<View>();
    sheetContent->addSubview(field);
    panel->setContentView(sheetContent);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));

    window->beginSheet(panel, [this](ModalResponse code) { answers.push_back(code); });
    // A QPointer, so the test can see the dialog deleted after the sheet ends.
    QPointer<QDialog> dialog = widget->sheets().dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->parentWidget(), widget);
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    // The panel's frame is 122 high but the dialog only 100: 22 of the frame are not the dialog's.
    EXPECT_EQ(dialog->size(), QSize(300, 100));
    EXPECT_EQ(dialog->geometry().center().x(), widget->geometry().center().x());

    // The field of the sheet is the model's; escape does not end the sheet.
    auto* edit = dialog->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    QTest::keyClicks(edit, "abc");
    EXPECT_EQ(field->stringValue(), u"abc");
    // Escape reaches the dialog but neither closes it nor calls the handler.
    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(answers.empty());

    // Ending the sheet calls the handler with the given response at once and clears sheets(). The
    // dialog itself is deleted later, hence the wait below.
    window->endSheet(panel, ModalResponseOK);
    EXPECT_EQ(answers, std::vector<ModalResponse>{ModalResponseOK});
    EXPECT_EQ(widget->sheets().dialog(), nullptr);
    ASSERT_TRUE(waitUntil([&] { return dialog.isNull(); }));
}

TEST_F(SheetAndAlertTest, AlertButtonsAnswerInTheOrderAdded) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));
    // A fresh alert on each pass, pressing the first, second and third button in turn.
    for (std::size_t pressed = 0; pressed < 3; ++pressed) {
        auto alert = std::make_shared<Alert>();
        alert->setMessageText(u"Do you want to save the changes?");
        alert->setInformativeText(u"Your changes will be lost if you don't save them.");
        alert->addButtonWithTitle(u"Save");
        alert->addButtonWithTitle(u"Cancel");
        alert->addButtonWithTitle(u"Don't Save");
        alert->beginSheetModalForWindow(window,
                                        [this](ModalResponse code) { answers.push_back(code); });
        auto* dialog = dynamic_cast<gui::AlertDialog*>(widget->sheets().dialog());
        ASSERT_NE(dialog, nullptr);
        const auto& buttons = dialog->buttons();
        ASSERT_EQ(buttons.size(), 3u);
        // The first button gets S as its letter and is the default.
        EXPECT_EQ(buttons[0]->text(), "&Save");
        EXPECT_TRUE(buttons[0]->isDefault());
        // The first at the right, the others to its left in order.
        EXPECT_GT(buttons[0]->x(), buttons[1]->x());
        EXPECT_GT(buttons[1]->x(), buttons[2]->x());

        QTest::mouseClick(buttons[pressed], Qt::LeftButton);
        ASSERT_EQ(answers.size(), pressed + 1);
        // The response counts from AlertFirstButtonReturn in the order the buttons were added:
        // pressing the third, pressed 2, answers AlertFirstButtonReturn + 2.
        EXPECT_EQ(answers.back(), AlertFirstButtonReturn + static_cast<ModalResponse>(pressed));
        // Answering ends the sheet, so the window has none attached.
        EXPECT_EQ(window->attachedSheet(), nullptr);
    }
}

// Alt with a button's underlined letter presses it; Escape presses the alert's cancel-like
// button and leaves an alert without one open.
TEST_F(SheetAndAlertTest, TheKeyboardAnswersAlertsByTheirLetters) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));
    // An empty shown list leaves the titles unchecked. An empty answer means the key answers
    // nothing, and the test then presses Replace through the model.
    const struct {
        std::vector<String> buttons;
        QStringList shown;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::optional<ModalResponse> answer;
    } cases[] = {
        {{u"Save", u"Cancel", u"Don't Save"},
         {"&Save", "&Cancel", "&Don't Save"},
         Qt::Key_D,
         Qt::AltModifier,
         AlertThirdButtonReturn},
        {{u"Save", u"Cancel", u"Don't Save"}, {}, Qt::Key_Escape, Qt::NoModifier, 1001},
        {{u"Close Without Saving", u"Cancel"},
         {"Close &Without Saving", "&Cancel"},
         Qt::Key_W,
         Qt::AltModifier,
         AlertFirstButtonReturn},
        {{u"Download Update", u"Download Page", u"Later"},
         {"&Download Update", "Download &Page", "&Later"},
         Qt::Key_Escape,
         Qt::NoModifier,
         AlertThirdButtonReturn},
        {{u"Go to Drovak Download Page", u"Close"}, {}, Qt::Key_Escape, Qt::NoModifier, 1001},
        {{u"Save Anyway", u"Replace"}, {}, Qt::Key_Escape, Qt::NoModifier, std::nullopt},
    };
    // Across the rows Cancel keeps its C, so Close Without Saving takes W. Download Page takes P,
    // since the first Download title holds D.
    for (const auto& [titles, shown, key, modifiers, answer] : cases) {
        SCOPED_TRACE(platform::toUtf8Lossy(titles.front()) + " " + std::to_string(key));
        answers.clear();
        auto alert = std::make_shared<Alert>();
        alert->setMessageText(u"Question");
        for (const auto& title : titles)
            alert->addButtonWithTitle(title);
        alert->beginSheetModalForWindow(window,
                                        [this](ModalResponse code) { answers.push_back(code); });
        auto* dialog = dynamic_cast<gui::AlertDialog*>(widget->sheets().dialog());
        ASSERT_NE(dialog, nullptr);
        // Keys would not reach the dialog before it is active, so the test waits for that.
        ASSERT_TRUE(waitUntil([&] { return dialog->isActiveWindow(); }));
        for (qsizetype index = 0; index < shown.size(); ++index)
            EXPECT_EQ(dialog->buttons()[static_cast<std::size_t>(index)]->text(), shown[index]);

        QTest::keyClick(focused(dialog), key, modifiers);
        // A button's letter clicks it as it shows its press, a moment later; Escape at once.
        if (answer) {
            EXPECT_TRUE(waitUntil([&] { return !answers.empty(); }));
        } else {
            EXPECT_TRUE(answers.empty());
            EXPECT_TRUE(alert->userPressButton(u"Replace"));
        }
        // A row with no answer expects the Replace press, the second button:
        // AlertSecondButtonReturn.
        EXPECT_EQ(answers, std::vector<ModalResponse>{answer.value_or(AlertSecondButtonReturn)});
        // Waits for the dialog to be gone, so that the next row finds its own alert's dialog in
        // sheets().
        ASSERT_TRUE(waitUntil([&] { return widget->sheets().dialog() == nullptr; }));
    }
}

// A sheet's push buttons take letters that do not clash, kept as a title changes.
TEST_F(SheetAndAlertTest, ASheetsButtonsHaveTheirLetters) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));
    // Receives the buttons' actions; calls lists them in the order sent.
    const auto target = std::make_shared<guitest::RecordingResponder>();
    target->answer(u"confirm:");
    target->answer(u"cancel:");
    auto content = std::make_shared<View>(Rect(0, 0, 300, 100));
    std::vector<std::shared_ptr<Button>> buttons;
    for (const auto& [title, action, x] :
         {std::tuple{u"Change", u"confirm:", 20.0}, std::tuple{u"Cancel", u"cancel:", 160.0}}) {
        auto button = std::make_shared<Button>();
        button->setFrame({x, 20, 120, 30});
        button->setTitle(title);
        button->setTarget(target);
        button->setAction(action);
        content->addSubview(button);
        buttons.push_back(button);
    }
    auto panel = std::make_shared<Panel>(Rect(0, 0, 300, 122));
    panel->setContentView(content);
    // An empty handler: no response is watched for this sheet.
    window->beginSheet(panel, {});
    QDialog* dialog = widget->sheets().dialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(waitUntil([&] { return dialog->isActiveWindow(); }));
    QStringList texts;
    for (auto* pushButton : dialog->findChildren<QPushButton*>())
        texts << pushButton->text();
    texts.sort();
    // Cancel gets C, so Change takes its second letter, h.
    EXPECT_EQ(texts, (QStringList{"&Cancel", "C&hange"}));

    // After the title changes to one with a literal ampersand, Alt+A reaches the first button and
    // Alt+C still reaches Cancel.
    buttons[0]->setTitle(u"Apply & Close");
    QTest::keyClick(focused(dialog), Qt::Key_A, Qt::AltModifier);
    ASSERT_TRUE(waitUntil([&] { return target->calls.size() == 1; }));
    EXPECT_EQ(target->calls[0].first, u"confirm:");
    QTest::keyClick(focused(dialog), Qt::Key_C, Qt::AltModifier);
    ASSERT_TRUE(waitUntil([&] { return target->calls.size() == 2; }));
    EXPECT_EQ(target->calls[1].first, u"cancel:");
    window->endSheet(panel);
}

TEST_F(SheetAndAlertTest, AnApplicationModalAlertRunsANestedLoopUntilAnswered) {
    auto alert = std::make_shared<Alert>();
    alert->setMessageText(u"Wrong Password");
    alert->addButtonWithTitle(u"OK");
    alert->addButtonWithTitle(u"Try Again");
    bool wasApplicationModal = false;
    // The user answers once the dialog is up, inside the nested loop.
    renderer->modalRunner().setShownHandler([&](QDialog& shown) {
        // Should the answer not come, the nested loop is ended and the alert answers -1001.
        const auto unanswered = qScopeGuard([&] {
            if (alert->isShown())
                QCoreApplication::exit(1);
        });
        auto* dialog = dynamic_cast<gui::AlertDialog*>(&shown);
        ASSERT_NE(dialog, nullptr);
        wasApplicationModal =
            dialog->isVisible() && dialog->windowModality() == Qt::ApplicationModal;
        // Clicking the second button, Try Again, makes runModal return AlertSecondButtonReturn.
        QTest::mouseClick(dialog->buttons()[1], Qt::LeftButton);
    });

    EXPECT_EQ(alert->runModal(), AlertSecondButtonReturn);
    EXPECT_TRUE(wasApplicationModal);
    // Once runModal returns, the runner holds no dialog and the alert is no longer shown.
    EXPECT_EQ(renderer->modalRunner().dialog(), nullptr);
    EXPECT_FALSE(alert->isShown());
}

} // namespace
