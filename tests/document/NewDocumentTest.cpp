/*
 * Checks the mandatory password sheet of a new document. It appears on the document's own window
 * the first time that window becomes key, and only once. Its OK answer needs a minimum length and
 * an exact match between the two fields. A refusal comes as a Retry alert that brings the sheet
 * back with the entries shown in clear. Cancel, or ending the sheet unanswered, closes the
 * document unsaved, after a question if it holds text.
 */
#include "DocumentTest.h"

using documenttest::DocumentTest;
using platform::String;

namespace {

class NewDocument : public DocumentTest {};

TEST_F(NewDocument, AsksForItsPasswordOnceWhenItsWindowFirstBecomesKey) {
    const auto document = newDocument();
    const auto window = document->myWindow();
    ASSERT_TRUE(window);
    // The sheet is up as soon as newDocument returns, while the document is open and its toolbar
    // shown.
    EXPECT_EQ(window->attachedSheet(), document->mandatoryPasswordSheet());
    EXPECT_TRUE(document->isDecrypted());
    EXPECT_TRUE(document->modernToolbar()->isVisible());

    answerSheet(window, {u"orchid", u"orchid"}, u"OK");
    answerAlert(window, u"Password accepted", u"OK");
    EXPECT_EQ(document->plainPassword(), u"orchid");

    // Another window taking key and giving it back does not bring the sheet again.
    const auto other = std::make_shared<platform::Window>(platform::Rect(0, 0, 100, 100));
    other->makeKeyAndOrderFront(nullptr);
    window->makeKeyAndOrderFront(nullptr);
    loop.runUntilIdle();
    EXPECT_FALSE(window->attachedSheet());
}

TEST_F(NewDocument, AnotherWindowBecomingKeyFirstLeavesTheQuestionForItsOwnWindow) {
    auto document = std::make_shared<MyDocument>();
    controller->addDocument(document);
    document->makeWindowControllers();
    const auto window = document->windowForSheet();
    // Key on some other window does not count; the question waits for the document's own window.
    document->windowDidBecomeKey(*std::make_shared<platform::Window>());
    loop.runUntilIdle();
    EXPECT_TRUE(document->requiresMandatoryPassword());

    // With a password already set, the own window becoming key asks nothing and lifts the
    // requirement.
    document->setPlainPassword(u"given already");
    document->windowDidBecomeKey(*window);
    loop.runUntilIdle();
    EXPECT_FALSE(window->attachedSheet());
    EXPECT_FALSE(document->requiresMandatoryPassword());
}

TEST_F(NewDocument, PasswordRules) {
    const String treble = u"\U0001D11E\U0001D11E\U0001D11E"; // six UTF-16 units
    // Length counts UTF-16 units: "orchi" (5) is refused and "orchid" (6) passes, and so does
    // treble, three characters but six units. The match is exact, so a case difference or a
    // trailing space refuses.
    const struct {
        String password;
        String retype;
        const char16_t* refusal; // none: accepted
    } cases[] = {
        {u"orchi", u"orchi", u"Password too short"},
        {u"orchid", u"orchid", nullptr},
        {treble, treble, nullptr},
        {u"", u"", u"Password too short"},
        {u"orchid", u"orchie", u"Password inserted in the two fields doesn't match"},
        {u"Orchid", u"orchid", u"Password inserted in the two fields doesn't match"},
        {u"orchid ", u"orchid", u"Password inserted in the two fields doesn't match"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(platform::toUtf8Lossy(c.password) + " / " + platform::toUtf8Lossy(c.retype));
        const auto document = newDocument();
        const auto window = document->myWindow();
        answerSheet(window, {c.password, c.retype}, u"OK");
        if (!c.refusal) {
            answerAlert(window, u"Password accepted", u"OK");
            EXPECT_EQ(document->plainPassword(), c.password);
            EXPECT_EQ(document->plainPasswordInserted(), String());
            EXPECT_EQ(document->plainPasswordInsertedRetype(), String());
            // Accepting a password marks the document edited.
            EXPECT_TRUE(document->isDocumentEdited());
        } else {
            // A refusal offers only Retry.
            EXPECT_EQ(alertOn(window)->buttonTitles(), std::vector<String>{u"Retry"});
            answerAlert(window, c.refusal, u"Retry");
            EXPECT_EQ(document->plainPassword(), u"");
            EXPECT_FALSE(document->isDocumentEdited());
            // Back with the entries typed, now shown in clear.
            EXPECT_EQ(window->attachedSheet(), document->mandatoryPasswordSheet());
            const auto fields =
                documenttest::viewsOf<platform::SecureTextField>(*window->attachedSheet());
            EXPECT_EQ(fields[0]->stringValue(), c.password);
            EXPECT_EQ(fields[1]->stringValue(), c.retype);
            EXPECT_TRUE(document->showClearPasswordInInsertPasswordSheet()->boolValue());
        }
        // Each case closes its document so the next one starts fresh.
        document->close();
    }
}

// Refused, an empty new document closes unsaved; one that holds text (made from another
// program's text, which may be gone there) asks first, and Return keeps it.
TEST_F(NewDocument, RefusingThePasswordClosesItUnsavedOnceTheTextItHoldsIsGivenUp) {
    const String question = u"Close the new document without saving its text?";
    const auto empty = newDocument();
    // The document is empty, so Cancel closes it at once with no question.
    answerSheet(empty->myWindow(), {u"", u""}, u"Cancel");
    EXPECT_TRUE(empty->isClosed());

    const auto document = newDocument();
    const auto window = document->myWindow();
    document->setContentAsText(u"typed elsewhere");
    answerSheet(window, {u"orchid", u"orchid"}, u"Cancel");
    const auto alert = alertOn(window);
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->buttonTitles(), (std::vector<String>{u"Cancel", u"Close Without Saving"}));
    // Index 0 is Cancel, so Return keeps the document.
    EXPECT_EQ(alert->defaultButtonIndex(), 0U);
    answerAlert(window, question, u"Cancel");
    // Keeping the document brings the password sheet back.
    EXPECT_EQ(window->attachedSheet(), document->mandatoryPasswordSheet());
    EXPECT_FALSE(document->isClosed());

    // Ending the sheet unanswered leads to the same question.
    window->endSheet(document->mandatoryPasswordSheet());
    loop.runUntilIdle();
    answerAlert(window, question, u"Close Without Saving");
    EXPECT_TRUE(document->isClosed());
    // The closed document is no longer held by the controller.
    EXPECT_TRUE(controller->documents().empty());
}

TEST_F(NewDocument, EndedWithoutAnAnswerClosesIt) {
    const auto document = newDocument();
    document->myWindow()->endSheet(document->mandatoryPasswordSheet());
    loop.runUntilIdle();
    EXPECT_TRUE(document->isClosed());
}

TEST_F(NewDocument, PasswordCommandWithoutAPasswordAsksForTheMandatoryOne) {
    std::optional<String> error;
    const auto document = std::dynamic_pointer_cast<MyDocument>(
        controller->openUntitledDocumentAndDisplay(false, error));
    ASSERT_TRUE(document);
    const auto window = document->windowForSheet();
    EXPECT_FALSE(window->attachedSheet());
    document->documentPassword(nullptr);
    EXPECT_EQ(window->attachedSheet(), document->mandatoryPasswordSheet());
    answerSheet(window, {u"orchid", u"orchid"}, u"Cancel");
    // Cancel on the mandatory sheet closes the empty document.
    EXPECT_TRUE(document->isClosed());
}

} // namespace
