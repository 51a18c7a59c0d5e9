/*
 * Checks how the program opens the document chosen for start-up, which is stored in the defaults
 * as a bookmark next to action 3. chooseASavedDocument() runs one launch that saves
 * Diary.sealscribe, stores its bookmark and the action, then quits.
 * launchAndWaitForTheStartupAction() launches again and installs the recording file access unless
 * told not to. It then advances one second so the start-up action runs. The tests cover a normal
 * open, renamed and resaved files, a read-only file, the alerts when nothing can be opened,
 * refused access, a size bound, and the preferences' controls.
 */
#include "ProgramModelTest.h"
#include "app/utilities/LWBookmark.h"
#include "platform/system/RecordingFileAccess.h"
#include "platform/ui/Alert.h"
#include "platform/ui/AlertPanel.h"
#include "platform/ui/Document.h"
#include "platform/ui/OpenPanel.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"

#include <filesystem>
#include <sys/stat.h>

namespace interfacetest {
namespace {

using platform::Data;

constexpr const char16_t* bookmarkKey = u"StartupSelectedDocBookmark";
// The alert message when action 3 is set but the stored bookmark is empty or missing.
constexpr const char* missingMessage =
    "Preference was set to open at startup a document without specifying it";

class StartupDocumentTest : public ProgramModelTest {
protected:
    // A run that saved a document and chose it as the start-up document.
    void chooseASavedDocument() {
        launch();
        (void)savedDocument(u"orchid7", "Diary.sealscribe");
        // The bookmark is stored in the defaults so that the next launch reads it.
        store()->setObject(Value(*LWBookmark::bookmarkForURL_RW(urlOf("Diary.sealscribe"))),
                           bookmarkKey);
        store()->setInteger(3, u"StartupActionTag");
        // Quitting ends the run, so the next launch starts from the stored defaults.
        quit();
    }

    // The next launch, with its file access recorded (else the file system's); the start-up
    // timer has fired.
    void launchAndWaitForTheStartupAction(bool recorded = true) {
        // The access is installed during the launch, through the defaults callback, so the
        // start-up action already uses it.
        launch([this, recorded](platform::UserDefaults&) {
            if (recorded)
                platform::FileAccess::setSharedFileAccess(access);
        });
        // The start-up action fires at one second, and running to idle then lets the open finish.
        loop().advance(1.0);
        loop().runUntilIdle();
    }

    [[nodiscard]] platform::URL urlOf(const std::string& fileName) const {
        return *platform::URL::fileURLWithPath(pathOf(fileName));
    }
    // Returns the paths of the open documents in the controller's order. A document without a file
    // gives none.
    [[nodiscard]] std::vector<std::optional<String>> openDocumentPaths() const {
        std::vector<std::optional<String>> paths;
        for (const auto& document : run_->program.controller()->documents())
            paths.push_back(document->fileURL() ? document->fileURL()->path() : std::nullopt);
        return paths;
    }

    // Records each start and stop of file access, so tests can match stops to starts.
    std::shared_ptr<platform::RecordingFileAccess> access =
        std::make_shared<platform::RecordingFileAccess>();
};

TEST_F(StartupDocumentTest, TheChosenDocumentOpensLockedASecondAfterLaunch) {
    chooseASavedDocument();
    launchAndWaitForTheStartupAction();
    EXPECT_EQ(openDocumentPaths(),
              (std::vector<std::optional<String>>{pathOf("Diary.sealscribe")}));
    const auto document =
        std::dynamic_pointer_cast<MyDocument>(run_->program.controller()->documents().front());
    EXPECT_FALSE(document->isDecrypted());
    // One access is started around the open and stopped after it.
    EXPECT_EQ(access->starts().size(), 1u);
    EXPECT_EQ(access->stops().size(), 1u);
    // An empty path message means there is nothing to report.
    EXPECT_EQ(delegate()->StartupDocPathMessageString(), u"");
}

TEST_F(StartupDocumentTest, ADocumentRenamedInItsFolderIsFoundRenewedAndOpened) {
    chooseASavedDocument();
    // The modification time is put back after the rename, so only the name differs.
    const auto before = std::filesystem::last_write_time(files / "Diary.sealscribe");
    std::filesystem::rename(files / "Diary.sealscribe", files / "Journal.sealscribe");
    std::filesystem::last_write_time(files / "Journal.sealscribe", before);
    launchAndWaitForTheStartupAction();
    EXPECT_EQ(openDocumentPaths(),
              (std::vector<std::optional<String>>{pathOf("Journal.sealscribe")}));
    EXPECT_EQ(delegate()->StartupDocPathMessageString(), u"Bookmark renewed");
    // isStale starts true so that the call has to clear it. The renewed bookmark resolves to the
    // new name and is not stale.
    bool isStale = true;
    EXPECT_EQ(LWBookmark::urlForBookmark(store()->dataForKey(bookmarkKey), isStale),
              urlOf("Journal.sealscribe"));
    EXPECT_FALSE(isStale);
    // Around the renewal and around the opening.
    EXPECT_EQ(access->starts().size(), 2u);
    EXPECT_EQ(access->stops().size(), 2u);
}

// A save gives the file a new inode; the bookmark learns it, so that a rename is followed.
TEST_F(StartupDocumentTest, ADocumentSavedAgainAndThenRenamedIsFoundWithTheRealFileAccess) {
    launch();
    const auto document = savedDocument(u"orchid7", "Diary.sealscribe");
    store()->setObject(Value(*LWBookmark::bookmarkForURL_RW(urlOf("Diary.sealscribe"))),
                       bookmarkKey);
    store()->setInteger(3, u"StartupActionTag");
    // Kept to show that the save replaces the stored bookmark.
    const auto chosen = store()->objectForKey(bookmarkKey);
    document->myTextView()->userTypeText(u"A second entry.");
    document->saveDocument(nullptr);
    loop().runUntilIdle();
    ASSERT_FALSE(document->isDocumentEdited());
    EXPECT_NE(store()->objectForKey(bookmarkKey), chosen);
    quit();
    std::filesystem::rename(files / "Diary.sealscribe", files / "Journal.sealscribe");

    // The real file access here checks that the renewed bookmark follows the rename on the file
    // system itself.
    launchAndWaitForTheStartupAction(false);
    EXPECT_EQ(openDocumentPaths(),
              (std::vector<std::optional<String>>{pathOf("Journal.sealscribe")}));
    EXPECT_TRUE(run_->modal->alertsShown().empty());
    EXPECT_EQ(delegate()->StartupDocPathMessageString(), u"Bookmark renewed");
}

// Writing is the save's business, which fails then with its own reason.
TEST_F(StartupDocumentTest, ADocumentThatMayOnlyBeReadOpensWithTheRealFileAccess) {
    chooseASavedDocument();
    // Read-only for everyone: opening must not need write access.
    std::filesystem::permissions(files / "Diary.sealscribe",
                                 std::filesystem::perms::owner_read |
                                     std::filesystem::perms::group_read |
                                     std::filesystem::perms::others_read);
    launchAndWaitForTheStartupAction(false);
    EXPECT_EQ(openDocumentPaths(),
              (std::vector<std::optional<String>>{pathOf("Diary.sealscribe")}));
    EXPECT_TRUE(run_->modal->alertsShown().empty());
}

TEST_F(StartupDocumentTest, WithNoDocumentToOpenTheAlertSaysWhyAndOffersThePreferences) {
    const std::string cannotBeOpened =
        "The document selected to be opened at startup cannot be opened";
    // Each row either changes the chosen file or replaces the stored value. It then gives the
    // alert's message and the start of its informative text.
    const struct {
        const char* what;
        std::function<void(const std::filesystem::path& file)> change;
        std::optional<Value> stored; // none: the bookmark of the chosen file
        std::string message;
        std::string information; // its beginning
    } cases[] = {
        {"deleted", [](const auto& file) { std::filesystem::remove(file); }, std::nullopt,
         cannotBeOpened, "\u201CDiary.sealscribe\u201D is no longer in the folder \u201C"},
        {"moved elsewhere",
         [](const auto& file) {
             std::filesystem::create_directory(file.parent_path() / "elsewhere");
             std::filesystem::rename(file, file.parent_path() / "elsewhere" / file.filename());
         },
         std::nullopt, cannotBeOpened,
         "\u201CDiary.sealscribe\u201D is no longer in the folder \u201C"},
        {"a FIFO in its place",
         [](const auto& file) {
             std::filesystem::remove(file);
             // An ASSERT in the lambda returns only from the lambda.
             ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
         },
         std::nullopt, cannotBeOpened,
         "\u201CDiary.sealscribe\u201D is a named pipe (FIFO), not a regular file. You can fix "
         "the problem in the preferences."},
        {"a device in its place",
         [](const auto& file) {
             std::filesystem::remove(file);
             // A link to /dev/zero stands where the file was.
             std::filesystem::create_symlink("/dev/zero", file);
         },
         std::nullopt, cannotBeOpened,
         "\u201CDiary.sealscribe\u201D is a device, not a regular file."},
        {"a link loop in its place",
         [](const auto& file) {
             std::filesystem::remove(file);
             // A link that points to its own name makes a loop.
             std::filesystem::create_symlink(file.filename(), file);
         },
         std::nullopt, cannotBeOpened, "\u201CDiary.sealscribe\u201D is a loop of symbolic links."},
        {"garbage", [](const auto&) {}, Value(platform::dataFromBytes("not a bookmark")),
         cannotBeOpened, "The data is not a Sealscribe bookmark."},
        {"forgotten", [](const auto&) {}, Value(Data{}), missingMessage,
         "You can fix the problem in the preferences"},
        {"never chosen", [](const auto&) {}, Value(), missingMessage,
         "You can fix the problem in the preferences"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears any folder left by an earlier row, so create_directory and the rename start
        // fresh.
        std::filesystem::remove_all(files.path() / "elsewhere");
        chooseASavedDocument();
        c.change(files / "Diary.sealscribe");
        launch([&](platform::UserDefaults& earlier) {
            platform::FileAccess::setSharedFileAccess(access);
            // A none value removes the key and any other value overwrites the bookmark. With no
            // value, the chosen file's bookmark stays.
            if (c.stored && c.stored->isNone())
                earlier.removeObjectForKey(bookmarkKey);
            else if (c.stored)
                earlier.setObject(*c.stored, bookmarkKey);
        });
        // Read after the launch, to check that the failed start-up action does not rewrite it.
        const auto stored = store()->objectForKey(bookmarkKey);
        // Answering Open Preferences is what shows the preferences window.
        run_->modal->answerNextWith(u"Open Preferences");
        loop().advance(1.0);
        loop().runUntilIdle();
        ASSERT_EQ(run_->modal->alertsShown().size(), 1u);
        const auto& alert = *run_->modal->alertsShown().front();
        EXPECT_EQ(platform::toUtf8Lossy(alert.messageText()), c.message);
        EXPECT_TRUE(platform::toUtf8Lossy(alert.informativeText()).starts_with(c.information))
            << platform::toUtf8Lossy(alert.informativeText());
        EXPECT_EQ(delegate()->StartupDocPathMessageString(),
                  u"Please select a file or change startup option");
        // The choice counts as not specified in every row, even when the bookmark is still stored.
        EXPECT_FALSE(delegate()->StartupDocSpecified());
        EXPECT_TRUE(delegate()->prefWindow()->isVisible());
        EXPECT_TRUE(run_->program.controller()->documents().empty());
        // It opens again once the file is back.
        EXPECT_EQ(store()->objectForKey(bookmarkKey), stored);
        quit();
        // Removes whatever now stands at the path (file, FIFO or link), so the next row saves it
        // afresh.
        std::filesystem::remove_all(files.path() / "Diary.sealscribe");
    }
}

TEST_F(StartupDocumentTest, RefusedAccessGetsItsOwnAlertAndKeepsTheChoice) {
    chooseASavedDocument();
    // The recording access refuses, so the start-up open cannot begin.
    access->setRefusing(true);
    launch([this](platform::UserDefaults&) { platform::FileAccess::setSharedFileAccess(access); });
    const auto stored = store()->objectForKey(bookmarkKey);
    run_->modal->answerNextWith(u"Cancel");
    loop().advance(1.0);
    ASSERT_EQ(run_->modal->alertsShown().size(), 1u);
    EXPECT_EQ(run_->modal->alertsShown().front()->messageText(),
              u"The system is negating the access to the document selected to be opened at "
              u"startup");
    EXPECT_EQ(delegate()->StartupDocPathMessageString(),
              u"Not valid Startup Document selected. Please re-select");
    // Unlike the missing cases, the choice still counts as specified, and after Cancel the
    // preferences stay hidden.
    EXPECT_TRUE(delegate()->StartupDocSpecified());
    EXPECT_FALSE(delegate()->prefWindow()->isVisible());
    EXPECT_TRUE(run_->program.controller()->documents().empty());
    EXPECT_EQ(store()->objectForKey(bookmarkKey), stored);
    // No access began, so none is stopped.
    EXPECT_TRUE(access->stops().empty());
}

// The bound of every document file holds for the start-up document too; its access ends.
TEST_F(StartupDocumentTest, ADocumentOverTheBoundIsRefusedWithItsNameAndWhy) {
    chooseASavedDocument();
    launch([this](platform::UserDefaults&) { platform::FileAccess::setSharedFileAccess(access); });
    // Sets a bound of 1024 bytes for the document type after launch but before the one-second
    // action. The saved diary is larger than that.
    run_->program.controller()->setMaximumFileSizeForType(MyDocument::documentTypeName, 1024);
    run_->modal->answerNextWith(u"OK");
    loop().advance(1.0);
    loop().runUntilIdle();
    ASSERT_EQ(run_->modal->alertsShown().size(), 1u);
    const auto& alert = *run_->modal->alertsShown().front();
    EXPECT_EQ(alert.messageText(),
              u"The document \u201cDiary.sealscribe\u201d could not be opened.");
    // The bound of 1024 bytes is shown as 1 KiB.
    EXPECT_EQ(alert.informativeText(), u"\u201cDiary.sealscribe\u201d is larger than 1 KiB.");
    EXPECT_TRUE(run_->program.controller()->documents().empty());
    // The access started for the open is stopped after the refusal.
    EXPECT_EQ(access->starts().size(), 1u);
    EXPECT_EQ(access->stops().size(), 1u);
}

TEST_F(StartupDocumentTest, ThePreferencesChooseForgetRevealAndOpenTheDocument) {
    launch();
    (void)savedDocument(u"orchid7", "Diary.sealscribe");
    for (const auto& document : std::vector(run_->program.controller()->documents()))
        document->close();
    delegate()->openPreferences(nullptr);
    const auto window = delegate()->prefWindow();

    // Cancelling changes nothing.
    delegate()->selectStartupDoc(nullptr);
    // The open panel is a sheet on the preferences window and offers only sealscribe files.
    auto panel = std::dynamic_pointer_cast<platform::OpenPanel>(window->attachedSheet());
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->allowedFileTypes(), (std::vector<String>{u"sealscribe"}));
    EXPECT_EQ(panel->prompt(), u"Select");
    (void)panel->userCancel();
    loop().runUntilIdle();
    // Cancelling leaves the key absent.
    EXPECT_TRUE(store()->objectForKey(bookmarkKey).isNone());

    delegate()->selectStartupDoc(nullptr);
    panel = std::dynamic_pointer_cast<platform::OpenPanel>(window->attachedSheet());
    // Choosing the file stores a bookmark that resolves to it and clears the path message.
    ASSERT_TRUE(panel && panel->userChoose(pathOf("Diary.sealscribe")));
    loop().runUntilIdle();
    bool isStale = true;
    EXPECT_EQ(LWBookmark::urlForBookmark(store()->dataForKey(bookmarkKey), isStale),
              urlOf("Diary.sealscribe"));
    EXPECT_EQ(delegate()->StartupDocPathMessageString(), u"");
    EXPECT_TRUE(delegate()->StartupDocSpecified());

    delegate()->showInFinderStartupDoc(nullptr);
    // Show in Finder sends one request to the launcher.
    ASSERT_EQ(run_->launcher->requests().size(), 1u);

    // Opens the chosen file at once, without a relaunch.
    delegate()->testOpenStartupDoc(nullptr);
    loop().runUntilIdle();
    EXPECT_EQ(openDocumentPaths(),
              (std::vector<std::optional<String>>{pathOf("Diary.sealscribe")}));

    // Clearing stores empty data rather than removing the key.
    delegate()->clearStartupSelectedDoc(nullptr);
    EXPECT_EQ(store()->objectForKey(bookmarkKey), Value(Data{}));
    EXPECT_EQ(delegate()->StartupDocPathMessageString(),
              u"Please select a file or change startup option");
    EXPECT_FALSE(delegate()->StartupDocSpecified());
    // With nothing chosen these do nothing.
    delegate()->showInFinderStartupDoc(nullptr);
    delegate()->testOpenStartupDoc(nullptr);
    // The counts are unchanged: still one launcher request and one document.
    EXPECT_EQ(run_->launcher->requests().size(), 1u);
    EXPECT_EQ(run_->program.controller()->documents().size(), 1u);
}

// A choice that cannot be remembered keeps the one before and says so on the window.
TEST_F(StartupDocumentTest, AChoiceThatCannotBeRememberedKeepsTheOldOne) {
    launch();
    (void)savedDocument(u"orchid7", "Diary.sealscribe");
    const auto old = *LWBookmark::bookmarkForURL_RW(urlOf("Diary.sealscribe"));
    store()->setObject(Value(old), bookmarkKey);
    // A FIFO with a document's extension, which cannot be remembered.
    ASSERT_EQ(mkfifo((files / "Pipe.sealscribe").c_str(), 0600), 0);
    delegate()->openPreferences(nullptr);
    const auto window = delegate()->prefWindow();
    delegate()->selectStartupDoc(nullptr);
    auto panel = std::dynamic_pointer_cast<platform::OpenPanel>(window->attachedSheet());
    ASSERT_TRUE(panel && panel->userChoose(pathOf("Pipe.sealscribe")));
    loop().runUntilIdle();
    EXPECT_EQ(store()->objectForKey(bookmarkKey), Value(old));
    // The refusal appears as an alert sheet on the preferences window.
    const auto alert = platform::AlertPanel::alertOf(window->attachedSheet());
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->messageText(), u"The chosen document could not be remembered");
    EXPECT_EQ(alert->informativeText(),
              u"\u201CPipe.sealscribe\u201D is a named pipe (FIFO), not a regular file.");
}

} // namespace
} // namespace interfacetest
