/*
 * Sends the program's create-document-with-text service requests through the ServicesRegistry and
 * checks the outcome and the documents that result. SetUp launches with a start-up font of DejaVu
 * Serif at 17 points and closes whatever the launch opened. request() performs the service for the
 * program's provider and message on the given pasteboard, runs the loop to idle and returns the
 * outcome. The tests cover string text, pasteboards without a usable plain string, requests before
 * the start-up action, and a document controller that cannot make documents.
 */
#include "ProgramModelTest.h"
#include "platform/base/Data.h"
#include "platform/text/AttributedString.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/ServicesRegistry.h"
#include "platform/ui/SharedFontManager.h"
#include "platform/ui/TextStorage.h"
#include "platform/ui/TextView.h"

namespace interfacetest {
namespace {

using platform::Pasteboard;

// The exact error the service reports when it cannot read a plain string.
const String failureText = u"Error: Pasteboard doesn't contain a string.";

// Requests of the desktop's Services, as they reach the program through its registry.
class ServicesTest : public ProgramModelTest {
protected:
    void SetUp() override {
        launch([](platform::UserDefaults& defaults) {
            defaults.setObject(Value(u"DejaVu Serif"), u"StartupFontFamily");
            defaults.setFloat(17.0f, u"StartupFontSize");
        });
        // The start-up action's document, if any, is not the one asked for.
        for (const auto& document : std::vector(documents()))
            document->close();
        loop().runUntilIdle();
    }

    platform::ServicesRegistry::Outcome request(Pasteboard& pboard) {
        auto outcome = platform::ServicesRegistry::shared().performService(
            MyAppDelegate::servicesProviderName, MyAppDelegate::createDocWithTextMessage, pboard);
        loop().runUntilIdle();
        return outcome;
    }

    // Returns a reference to the controller's live list, so its size follows documents as they
    // open and close.
    [[nodiscard]] const std::vector<std::shared_ptr<platform::Document>>& documents() const {
        return run_->program.controller()->documents();
    }
};

TEST_F(ServicesTest, TextBecomesTheBodyOfANewDocumentThatAsksForItsPassword) {
    // A non-empty and an empty string each make a document.
    for (const String& text : {String(u"abc"), String()}) {
        SCOPED_TRACE(platform::toUtf8Lossy(text));
        Pasteboard pboard;
        ASSERT_TRUE(pboard.setString(text, Pasteboard::stringType));
        const auto outcome = request(pboard);
        EXPECT_TRUE(outcome.delivered);
        EXPECT_EQ(outcome.error, std::nullopt);
        EXPECT_TRUE(delegate()->usingAServices());
        ASSERT_EQ(documents().size(), 1u);
        const auto document = std::dynamic_pointer_cast<MyDocument>(documents().front());
        ASSERT_TRUE(document);
        // The new document shows its mandatory password sheet at once.
        EXPECT_EQ(document->myWindow()->attachedSheet(), document->mandatoryPasswordSheet());
        const auto& body = document->myTextView()->textStorage()->attributedString();
        EXPECT_EQ(body.string(), text);
        // Every run of the body, and the typing attributes, carry only the start-up font set in
        // SetUp.
        platform::TextAttributes expected;
        expected.font =
            platform::SharedFontManager::sharedFontManager()->fontWithName(u"DejaVu Serif", 17);
        ASSERT_TRUE(expected.font);
        for (std::size_t run = 0; run < body.runCount(); ++run)
            EXPECT_EQ(*body.runAttributes(run), expected);
        EXPECT_EQ(document->myTextView()->typingAttributes(), expected);
        // Text brought in by the service leaves the document edited.
        EXPECT_TRUE(document->isDocumentEdited());
        // Closing the document lets the next iteration start with none open.
        document->close();
        loop().runUntilIdle();
    }
}

TEST_F(ServicesTest, NoPlainStringGivesTheFailureTextAndNoDocument) {
    // Each row fills a fresh pasteboard. None of them holds a readable plain string of the string
    // type.
    const struct {
        const char* name;
        std::function<void(Pasteboard&)> fill;
    } cases[] = {
        {"nothing", [](Pasteboard&) {}},
        {"an image only",
         [](Pasteboard& pboard) {
             pboard.setData(platform::dataFromBytes("\x89PNG\r\n\x1a\n"), u"public.png");
         }},
        {"text of another type only",
         [](Pasteboard& pboard) { pboard.setString(u"{\\rtf1 abc}", Pasteboard::rtfType); }},
        {"bytes that are no UTF-8",
         [](Pasteboard& pboard) {
             pboard.setData(platform::dataFromBytes("ab\xff\xfe"), Pasteboard::stringType);
         }},
        {"an encoded surrogate",
         [](Pasteboard& pboard) {
             pboard.setData(platform::dataFromBytes("\xed\xa0\x80"), Pasteboard::stringType);
         }},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        Pasteboard pboard;
        row.fill(pboard);
        const auto outcome = request(pboard);
        // The request still counts as delivered, and the failure shows only in the error text.
        EXPECT_TRUE(outcome.delivered);
        EXPECT_EQ(outcome.error, failureText);
        EXPECT_TRUE(documents().empty());
        // Even a failed request records that a service was used.
        EXPECT_TRUE(delegate()->usingAServices());
    }
}

// As when the program is launched to serve the request: the start-up document, which is not
// even chosen, is neither opened nor missed.
TEST_F(ServicesTest, ARequestBeforeTheStartupActionKeepsTheStartupDocumentShut) {
    // Launches again over SetUp's launch, now with start-up action 3, then closes what that launch
    // opened.
    launch([](platform::UserDefaults& defaults) { defaults.setInteger(3, u"StartupActionTag"); });
    for (const auto& document : std::vector(documents()))
        document->close();
    Pasteboard pboard;
    ASSERT_TRUE(pboard.setString(u"abc", Pasteboard::stringType));
    EXPECT_EQ(request(pboard).error, std::nullopt);
    // Three seconds take the clock past the start-up action. The one document is still the
    // service's, and no alert reports a start-up document.
    loop().advance(3);
    EXPECT_EQ(documents().size(), 1u);
    EXPECT_TRUE(run_->modal->alertsShown().empty());
}

// A request that made nothing leaves nothing to see: the launch then ends as a start from
// the desktop's launcher does.
TEST_F(ServicesTest, AFailedRequestBeforeTheStartupActionStillEndsWithAWindow) {
    launch([](platform::UserDefaults& defaults) { defaults.setInteger(3, u"StartupActionTag"); });
    Pasteboard nothing;
    // An empty pasteboard fails the request and makes no document.
    EXPECT_EQ(request(nothing).error, failureText);
    EXPECT_TRUE(documents().empty());
    loop().advance(3);
    EXPECT_EQ(documents().size(), 1u);
    EXPECT_TRUE(run_->modal->alertsShown().empty()) << "no start-up document is missed";
}

TEST_F(ServicesTest, ADocumentThatCannotBeMadeIsReported) {
    const auto programs = run_->program.controller();
    // A controller that knows no document type makes none.
    const auto empty = std::make_shared<platform::DocumentController>();
    // The empty controller serves only the request. The program's own controller is put back
    // before any assertion, so a failed ASSERT cannot leave the empty one in place.
    platform::DocumentController::setSharedDocumentController(empty);
    Pasteboard pboard;
    ASSERT_TRUE(pboard.setString(u"abc", Pasteboard::stringType));
    const auto outcome = request(pboard);
    platform::DocumentController::setSharedDocumentController(programs);
    ASSERT_TRUE(outcome.error);
    // The error differs from the no-string text, because the string was read and it was making the
    // document that failed.
    EXPECT_NE(*outcome.error, failureText);
    EXPECT_FALSE(outcome.error->empty());
    EXPECT_TRUE(empty->documents().empty());
    EXPECT_TRUE(documents().empty());
}

} // namespace
} // namespace interfacetest
