/*
 * Runs the program's scripted decrypt command against a saved document and checks its replies and
 * the state of the window. SetUp launches, saves notes.sealscribe with a password and body text,
 * records the window frame and closes every document, so each test starts with none open.
 * decrypt() builds the arguments, runs the command, runs the loop to idle and returns the single
 * reply, if any. onlyDocument() yields the open document only when exactly one is open. The tests
 * cover success, refused passwords, toolbar state, a partly typed password, an already unlocked
 * document, files that fail to open and paths that are not strings.
 */
#include "platform/ui/ScriptCommand.h"

#include "ProgramModelTest.h"
#include "document/MyScriptDecryptDoc.h"
#include "platform/base/KeyedArchiver.h"
#include "platform/base/KeyedUnarchiver.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Toolbar.h"
#include "support/Files.h"

namespace interfacetest {
namespace {

using platform::ScriptCommand;

// The fixture's password. The refused cases use orchid-8, which differs by one character.
const String password = u"orchid-7";

// The program's unlock command, run as a script runs it; the reply once the loop is idle.
class ScriptCommandTest : public ProgramModelTest {
protected:
    void SetUp() override {
        launch();
        const auto saved = savedDocument(password, "notes.sealscribe");
        saved->myTextView()->userTypeText(u"Secret body");
        saved->saveDocument(nullptr);
        loop().runUntilIdle();
        // Kept so that a scripted unlock can be checked to restore the frame the window had at
        // save.
        frameAtSave = saved->myWindow()->frame();
        // With the launch's untitled document.
        for (const auto& document : std::vector(run_->program.controller()->documents()))
            document->close();
        loop().runUntilIdle();
    }

    // With given absent, the dictionary has no password key at all, which differs from an empty
    // string value. The command must be accepted, and any reply may come later, so the loop runs
    // to idle before the replies are counted.
    std::optional<ScriptCommand::Reply> decrypt(const Value& path,
                                                const std::optional<Value>& given) {
        platform::Dictionary commandArguments;
        if (given)
            commandArguments[u"password"] = *given;
        replies.clear();
        EXPECT_TRUE(ScriptCommand::executeCommandNamed(
            MyScriptDecryptDoc::commandName, path, commandArguments,
            [this](const ScriptCommand::Reply& reply) { replies.push_back(reply); }));
        loop().runUntilIdle();
        // More than one reply fails the test. Otherwise the first reply, if any, is returned.
        EXPECT_LE(replies.size(), 1u);
        if (replies.empty())
            return std::nullopt;
        return replies.front();
    }

    // Returns null when zero or several documents are open, so asserting on the result also checks
    // the count.
    [[nodiscard]] std::shared_ptr<MyDocument> onlyDocument() const {
        const auto& documents = run_->program.controller()->documents();
        return documents.size() == 1 ? std::dynamic_pointer_cast<MyDocument>(documents.front())
                                     : nullptr;
    }

    // Fails if the error text contains orchid, which is part of both the fixture password and the
    // wrong one. A missing error string counts as empty and passes.
    static void expectNoPassword(const ScriptCommand::Reply& reply) {
        EXPECT_EQ(platform::toUtf8Lossy(reply.errorString.value_or(u"")).find("orchid"),
                  std::string::npos);
    }

    platform::Rect frameAtSave;
    // Filled by the command's callback. decrypt() clears it before each call.
    std::vector<ScriptCommand::Reply> replies;
};

TEST_F(ScriptCommandTest, AnswersOnlyOnceTheOpenHasFinished) {
    ASSERT_TRUE(ScriptCommand::executeCommandNamed(
        MyScriptDecryptDoc::commandName, pathOf("notes.sealscribe"), {{u"password", password}},
        [this](const ScriptCommand::Reply& reply) { replies.push_back(reply); }));
    // Right after execution there is no reply yet, because the answer comes only once the loop has
    // run the open.
    EXPECT_TRUE(replies.empty());
    loop().runUntilIdle();
    ASSERT_EQ(replies.size(), 1u);
    // Success is error number 0 with no error string.
    EXPECT_EQ(replies.front().errorNumber, 0);
    EXPECT_EQ(replies.front().errorString, std::nullopt);
}

TEST_F(ScriptCommandTest, RightPasswordUnlocksTheWindowAsTypingItWould) {
    const auto reply = decrypt(pathOf("notes.sealscribe"), Value(password));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->errorNumber, 0);
    const auto document = onlyDocument();
    ASSERT_TRUE(document);
    EXPECT_TRUE(document->isDecrypted());
    // A scripted unlock does not mark the document edited.
    EXPECT_FALSE(document->isDocumentEdited());
    EXPECT_TRUE(document->modernToolbar()->isVisible());
    EXPECT_EQ(document->myWindow()->frame(), frameAtSave);
    EXPECT_EQ(document->myTextView()->string(), u"Secret body");
    EXPECT_FALSE(document->myWindow()->attachedSheet());
}

TEST_F(ScriptCommandTest, RefusedPasswordsLeaveTheDocumentLockedAndSaySo) {
    // Each row gives a password argument, the expected error number and the message of the sheet,
    // if any.
    const struct {
        const char* name;
        std::optional<Value> password;
        std::int32_t error;
        std::optional<String> sheet;
    } cases[] = {
        {"wrong", Value(u"orchid-8"), MyScriptDecryptDoc::wrongPasswordError, u"Wrong Password"},
        {"absent", std::nullopt, MyScriptDecryptDoc::missingPasswordError, std::nullopt},
        {"empty", Value(u""), MyScriptDecryptDoc::missingPasswordError, std::nullopt},
        {"no string", Value(platform::Number::int32(7)), MyScriptDecryptDoc::missingPasswordError,
         std::nullopt},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const auto reply = decrypt(pathOf("notes.sealscribe"), row.password);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->errorNumber, row.error);
        ASSERT_TRUE(reply->errorString);
        EXPECT_FALSE(reply->errorString->empty());
        expectNoPassword(*reply);
        const auto document = onlyDocument();
        ASSERT_TRUE(document);
        EXPECT_FALSE(document->isDecrypted());
        EXPECT_FALSE(document->isDocumentEdited());
        // alertOf yields null when there is no sheet or the sheet is not an alert, and the
        // comparison then expects no message.
        const auto alert = platform::AlertPanel::alertOf(document->myWindow()->attachedSheet());
        EXPECT_EQ(alert ? std::optional(alert->messageText()) : std::nullopt, row.sheet);
        if (alert) {
            EXPECT_TRUE(alert->userPressButton(u"OK"));
        }
        // Closing the document lets the next row start with none open.
        document->close();
        loop().runUntilIdle();
    }
}

// The toolbar shows the document's state as it changes, whatever window is in front, and
// not only once the user has typed.
TEST_F(ScriptCommandTest, TheToolbarFollowsTheUnlockTheLockAndTheWindowInFront) {
    // Passing no password opens the document locked, so no toolbar item is enabled yet.
    ASSERT_TRUE(decrypt(pathOf("notes.sealscribe"), std::nullopt));
    const auto document = onlyDocument();
    ASSERT_TRUE(document && document->modernToolbar());
    // Collects the labels of the enabled toolbar items, in toolbar order.
    const auto enabled = [&] {
        std::vector<String> labels;
        for (const auto& item : document->modernToolbar()->items())
            if (item->isEnabled())
                labels.push_back(item->label());
        return labels;
    };
    const std::vector<String> all = {u"Lock", u"Password", u"Note", u"Print", u"Export"};
    EXPECT_EQ(enabled(), std::vector<String>{}) << "locked";

    ASSERT_EQ(decrypt(pathOf("notes.sealscribe"), Value(password))->errorNumber, 0);
    EXPECT_EQ(enabled(), all) << "unlocked";
    // The preferences window becomes the key window, yet the document's toolbar still shows it
    // unlocked.
    delegate()->openPreferences(nullptr);
    loop().runUntilIdle();
    ASSERT_EQ(application()->keyWindow(), delegate()->prefWindow());
    EXPECT_EQ(enabled(), all) << "behind the preferences window";

    // Locking automatically disables every item again.
    document->lockAutomatically();
    loop().runUntilIdle();
    EXPECT_EQ(enabled(), std::vector<String>{}) << "locked again";
}

// Lock needs a file: the save that gives one enables it.
TEST_F(ScriptCommandTest, SavingANewDocumentEnablesItsLock) {
    std::optional<String> error;
    const auto document = std::dynamic_pointer_cast<MyDocument>(
        run_->program.controller()->openUntitledDocumentAndDisplay(true, error));
    ASSERT_TRUE(document);
    loop().runUntilIdle();
    // The first toolbar item is Lock. With no file yet it is disabled.
    const auto lock = document->modernToolbar()->items().front();
    ASSERT_EQ(lock->label(), u"Lock");
    EXPECT_FALSE(lock->isEnabled());
    // A password and a file URL, set as a save would set them, enable Lock once the loop runs.
    document->setPlainPassword(password);
    document->setFileURL(platform::URL::fileURLWithPath(pathOf("new.sealscribe")));
    loop().runUntilIdle();
    EXPECT_TRUE(lock->isEnabled());
}

// The password field and the sheets show plainPasswordInserted: a script's password must
// not appear there, nor replace what the user typed.
TEST_F(ScriptCommandTest, WhatTheUserTypedStaysWhatItWas) {
    ASSERT_TRUE(decrypt(pathOf("notes.sealscribe"), std::nullopt));
    const auto document = onlyDocument();
    ASSERT_TRUE(document);
    // Types part of an entry without pressing Enter.
    document->passwordToDecryptField()->userType(u"half-typ");
    const auto reply = decrypt(pathOf("notes.sealscribe"), Value(u"wrong one"));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->errorNumber, MyScriptDecryptDoc::wrongPasswordError);
    // The wrong scripted password appears neither in plainPasswordInserted nor in the field.
    EXPECT_EQ(document->plainPasswordInserted(), String(u"half-typ"));
    EXPECT_EQ(document->passwordToDecryptField()->stringValue(), u"half-typ");
}

TEST_F(ScriptCommandTest, AnUnlockedDocumentIsLeftAloneAndChecksItsOwnPassword) {
    ASSERT_EQ(decrypt(pathOf("notes.sealscribe"), Value(password))->errorNumber, 0);
    const auto document = onlyDocument();
    ASSERT_TRUE(document);
    // The edit marks the document edited. The right password later must keep it, which shows the
    // open document is used as it is.
    document->myTextView()->userTypeText(u" edited");
    ASSERT_TRUE(document->isDocumentEdited());

    // A wrong password, checked against the open document's own password, gives the wrong-password
    // error. It shows no sheet and does not touch the stored password.
    const auto wrong = decrypt(pathOf("notes.sealscribe"), Value(u"orchid-8"));
    ASSERT_TRUE(wrong);
    EXPECT_EQ(wrong->errorNumber, MyScriptDecryptDoc::wrongPasswordError);
    expectNoPassword(*wrong);
    EXPECT_FALSE(document->myWindow()->attachedSheet());
    EXPECT_EQ(document->plainPassword(), password);

    const auto right = decrypt(pathOf("notes.sealscribe"), Value(password));
    ASSERT_TRUE(right);
    EXPECT_EQ(right->errorNumber, 0);
    EXPECT_TRUE(document->isDocumentEdited());
    // The same document object remains the only one open.
    EXPECT_EQ(onlyDocument(), document);
}

TEST_F(ScriptCommandTest, FilesThatDoNotOpenAnswerTheOpensError) {
    // Builds two broken copies of the saved file: one whose archive has appversion set to 30000,
    // and one cut to its first 40 bytes.
    const auto saved = testsupport::readFile(files.path() / "notes.sealscribe");
    const auto root =
        platform::KeyedUnarchiver::unarchiveObjectWithData(platform::dataFromBytes(saved));
    ASSERT_TRUE(root.dictionary());
    auto contents = *root.dictionary();
    contents[u"appversion"] = Value(platform::Number::uint64(30000));
    const auto newer = platform::KeyedArchiver::archivedDataWithRootObject(Value(contents));
    ASSERT_TRUE(newer);
    testsupport::writeFile(files.path() / "newer.sealscribe",
                           std::string(platform::bytesOf(*newer)));
    testsupport::writeFile(files.path() / "damaged.sealscribe", saved.substr(0, 40));
    // Each row names a file and the button that answers its alert. The newer file's alert is
    // answered with Cancel.
    const struct {
        const char* name;
        std::string file;
        String button;
    } cases[] = {
        {"missing", "absent.sealscribe", u"OK"},
        {"damaged", "damaged.sealscribe", u"OK"},
        {"newer", "newer.sealscribe", u"Cancel"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const auto alertsBefore = run_->modal->alertsShown().size();
        // The answer is queued before decrypt(), since the failed open shows its alert while the
        // loop runs.
        run_->modal->answerNextWith(row.button);
        const auto reply = decrypt(pathOf(row.file), Value(password));
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->errorNumber, MyScriptDecryptDoc::openFailedError);
        ASSERT_TRUE(reply->errorString);
        // The error string names the file.
        EXPECT_NE(reply->errorString->find(platform::fromUtf8(row.file).value()), String::npos);
        expectNoPassword(*reply);
        // Each failed open shows exactly one alert and leaves no document open.
        EXPECT_EQ(run_->modal->alertsShown().size(), alertsBefore + 1);
        EXPECT_TRUE(run_->program.controller()->documents().empty());
    }
}

TEST_F(ScriptCommandTest, APathThatIsNoStringAnswersAtOnce) {
    // A none value, an empty string and a number are all refused as paths.
    for (const auto& path : {Value(), Value(u""), Value(platform::Number::int32(3))}) {
        ASSERT_TRUE(ScriptCommand::executeCommandNamed(
            MyScriptDecryptDoc::commandName, path, {{u"password", password}},
            [this](const ScriptCommand::Reply& reply) { replies.push_back(reply); }));
        // The reply arrives synchronously, before the loop has run at all.
        ASSERT_EQ(replies.size(), 1u);
        EXPECT_EQ(replies.front().errorNumber, MyScriptDecryptDoc::missingPathError);
        replies.clear();
    }
    // Running the loop afterwards confirms that nothing was opened later.
    loop().runUntilIdle();
    EXPECT_TRUE(run_->program.controller()->documents().empty());
}

} // namespace
} // namespace interfacetest
