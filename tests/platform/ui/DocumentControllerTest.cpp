/*
 * Tests DocumentController on the DocumentTest fixture, which provides the controller, the app,
 * the scripted `modal` runner, the run `loop` and a scratch `folder`. Opening by URL finishes on
 * the main queue, so tests call loop.runUntilIdle before checking the completion. Covered are
 * failure alerts, per-type size bounds and memory limits, failures grouped into one alert per
 * request, the open panel, the untitled document at launch, the review of edited documents on
 * quit, and autosave timing driven by loop.advance.
 */
#include "DocumentTestSupport.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/OpenPanel.h"
#include "support/LargestAllocation.h"

#include <string>
#include <sys/stat.h>
#include <vector>

using namespace platform;
using namespace documenttest;

namespace {

// Holds what one completion delivered. `calls` lets tests check that it ran exactly once.
struct Opened {
    std::shared_ptr<Document> document;
    bool wasOpen = false;
    std::optional<String> error;
    int calls = 0;
};

// A document that, like a locked one, closes at once when asked whether it may close,
// without answering.
class SelfClosingDocument : public TextDocument {
public:
    // Never calls the handler; it only closes itself.
    void canCloseDocumentWithDelegate(ShouldCloseHandler) override { close(); }
};

class UntitledAnswer : public ApplicationDelegate {
public:
    explicit UntitledAnswer(bool answer) : answer_(answer) {}
    bool applicationShouldOpenUntitledFile(Application&) override { return answer_; }

private:
    bool answer_;
};

class DocumentControllerTest : public DocumentTest {
protected:
    void openURL(const URL& url, Opened& opened) {
        // Opens with display set to true. The completion writes into `opened` and counts up from
        // its previous `calls`.
        controller->openDocumentWithContentsOfURL(
            url, true,
            [&opened](const std::shared_ptr<Document>& document, bool wasOpen,
                      const std::optional<String>& error) {
                opened = {document, wasOpen, error, opened.calls + 1};
            });
    }

    void expectOpenFailure(const fs::path& path, const String& reason) {
        Opened opened;
        // The answer must be scripted before opening, because the error alert runs modally while
        // the loop drains. The alert's message names the file in curly quotes; its informative
        // text is the reason.
        modal->answerNextWith([&](Alert& alert) {
            EXPECT_EQ(alert.messageText(), u"The document \u201c" + pathString(path.filename()) +
                                               u"\u201d could not be opened.");
            EXPECT_EQ(alert.informativeText(), reason);
            EXPECT_TRUE(alert.userPressButton(u"OK"));
        });
        openURL(fileURL(path), opened);
        // After the queue drains, exactly one completion must report no document and an error
        // containing the reason, and nothing may be left open.
        loop.runUntilIdle();
        EXPECT_EQ(opened.calls, 1);
        EXPECT_EQ(opened.document, nullptr);
        ASSERT_TRUE(opened.error);
        EXPECT_NE(opened.error->find(reason), String::npos);
        EXPECT_EQ(modal->pendingAnswers(), 0u) << "the alert was shown";
        EXPECT_TRUE(controller->documents().empty());
        EXPECT_TRUE(app->windows().empty());
    }
};

TEST_F(DocumentControllerTest, OpeningAFileReadsItAndShowsItsWindowOnce) {
    writeFile(folder / "notes.sealscribe", "from the file");
    Opened first;
    openURL(fileURL(folder / "notes.sealscribe"), first);
    // The handler is deferred to the main queue, so nothing has run yet.
    EXPECT_EQ(first.calls, 0) << "the completion handler runs from the main queue";
    loop.runUntilIdle();
    ASSERT_EQ(first.calls, 1);
    const auto document = std::dynamic_pointer_cast<TextDocument>(first.document);
    ASSERT_TRUE(document);
    EXPECT_FALSE(first.wasOpen);
    EXPECT_EQ(first.error, std::nullopt);
    EXPECT_EQ(document->text(), u"from the file");
    EXPECT_EQ(document->textField->stringValue(), u"from the file");
    EXPECT_EQ(document->fileURL(), fileURL(folder / "notes.sealscribe"));
    EXPECT_TRUE(document->windowForSheet()->isKeyWindow());
    EXPECT_EQ(document->windowForSheet()->title(), u"notes.sealscribe");

    // The same file again, by another path, while another window is in front.
    auto other = newDocument();
    EXPECT_TRUE(other->windowForSheet()->isKeyWindow());
    fs::create_directory(folder / "sub");
    Opened second;
    // "sub/.." leads to the same file. It is found among the open documents rather than read
    // again, so reads stays 1 and wasOpen is true.
    openURL(fileURL(folder / "sub" / ".." / "notes.sealscribe"), second);
    loop.runUntilIdle();
    EXPECT_EQ(second.document, document);
    EXPECT_TRUE(second.wasOpen);
    EXPECT_EQ(document->reads, 1);
    EXPECT_TRUE(document->windowForSheet()->isKeyWindow()) << "brought to the front";
    // Two documents: the file's document and `other`, with no duplicate.
    EXPECT_EQ(controller->documents().size(), 2u);
}

TEST_F(DocumentControllerTest, AFileThatCannotBeOpenedIsReported) {
    // The cases give errno text for a missing path, "not a regular file" for a folder and for a
    // FIFO, the reader's own refusal of the content "refuse this one", and the type message for an
    // unregistered extension.
    expectOpenFailure(folder / "missing.sealscribe", u"No such file or directory");
    fs::create_directory(folder / "folder.sealscribe");
    expectOpenFailure(folder / "folder.sealscribe",
                      u"\u201Cfolder.sealscribe\u201D is not a regular file.");
    // A FIFO with no writer would block an open; the expected reason shows it is refused as not
    // regular.
    ASSERT_EQ(::mkfifo((folder / "pipe.sealscribe").c_str(), 0600), 0); // no writer
    expectOpenFailure(folder / "pipe.sealscribe",
                      u"\u201Cpipe.sealscribe\u201D is not a regular file.");
    writeFile(folder / "refused.sealscribe", "refuse this one");
    expectOpenFailure(folder / "refused.sealscribe", u"Refused by the reader.");
    writeFile(folder / "notes.txt", "a file of another type");
    expectOpenFailure(folder / "notes.txt",
                      u"The file is not of a type that this application opens.");
}

// A file of any size may be handed to the program: what is over the bound is refused
// before a byte of it is read, and a read without the memory for it fails in order.
TEST_F(DocumentControllerTest, AFileOverTheBoundOrBeyondTheMemoryIsRefusedInOrder) {
    // Sparse: it takes no room on the disk, but would take 512 MiB of memory to read.
    writeFile(folder / "huge.sealscribe", "");
    // One byte over the default bound, which the message gives as 512 MiB.
    fs::resize_file(folder / "huge.sealscribe", Document::defaultMaximumFileSize + 1);
    expectOpenFailure(folder / "huge.sealscribe",
                      u"\u201Chuge.sealscribe\u201D is larger than 512 MiB.");

    // A per-type bound of 1024 bytes: 1025 bytes is refused, and the size is printed as "1 KiB".
    controller->setMaximumFileSizeForType(u"sealscribe", 1024);
    writeFile(folder / "large.sealscribe", std::string(1025, 'x'));
    expectOpenFailure(folder / "large.sealscribe",
                      u"\u201Clarge.sealscribe\u201D is larger than 1 KiB.");

    // The file fits in 1 MiB, its text in UTF-16 does not; then the file itself does not.
    controller->setMaximumFileSizeForType(u"sealscribe", 4 << 20);
    // Bound 4 MiB, file 3 << 19 = 1.5 MiB; as UTF-16 text it needs 3 MiB.
    writeFile(folder / "long.sealscribe", std::string(std::size_t{3} << 19, 'x'));
    {
        // Largest allocation 2 MiB: the 1.5 MiB file can be read, but its 3 MiB text cannot be
        // held, so the read fails.
        const testsupport::LargestAllocation refused(std::size_t{2} << 20);
        expectOpenFailure(folder / "long.sealscribe", u"There is not enough memory to read it.");
    }
    {
        // Largest allocation 1 MiB: the 1.5 MiB file itself does not fit, so it is refused before
        // reading, with the other message.
        const testsupport::LargestAllocation refused(std::size_t{1} << 20);
        expectOpenFailure(folder / "long.sealscribe",
                          u"\u201Clong.sealscribe\u201D does not fit in the memory available.");
    }
    // Outside both scopes the limit is gone, and the file opens. The document takes the type's 4
    // MiB bound.
    const auto opened = open(folder / "long.sealscribe");
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->maximumFileSize(), std::size_t{4} << 20);
}

// A file the bound would refuse is not written: its document could never be opened again.
TEST_F(DocumentControllerTest, ASaveOverTheBoundIsRefusedAndLeavesTheFile) {
    // Bound 16 bytes. The 17 letters typed later are one byte over, so the save is refused, the
    // file keeps "short" and the document stays edited.
    controller->setMaximumFileSizeForType(u"sealscribe", 16);
    writeFile(folder / "notes.sealscribe", "short");
    const auto document = open(folder / "notes.sealscribe");
    ASSERT_TRUE(document);
    document->setText(u"seventeen letters");
    document->saveDocument(nullptr);
    const auto alert = sheetAlert(document->windowForSheet());
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->messageText(),
              u"The document \u201cnotes.sealscribe\u201d could not be saved.");
    EXPECT_EQ(alert->informativeText(),
              u"The document is larger than 16 bytes. A file so large could not be opened again.");
    EXPECT_EQ(readFile(folder / "notes.sealscribe"), "short");
    EXPECT_TRUE(document->isDocumentEdited());
}

// However many files a request names, the user answers one alert.
TEST_F(DocumentControllerTest, TheFilesOfOneRequestThatCannotBeOpenedShareOneAlert) {
    writeFile(folder / "good.sealscribe", "good");
    writeFile(folder / "newer.sealscribe", "reported by the reader");
    writeFile(folder / "refused.sealscribe", "refuse this one");
    std::vector<URL> urls{fileURL(folder / "good.sealscribe"),
                          fileURL(folder / "newer.sealscribe")};
    // Eight missing files. The alert lists five and "…and 3 more". newer.sealscribe's reader
    // reported for itself, so the alert counts 8, not 9.
    for (int i = 1; i <= 8; ++i)
        urls.push_back(fileURL(folder / ("missing" + std::to_string(i) + ".sealscribe")));
    const auto missing = [](int first, int last) {
        String lines;
        for (int i = first; i <= last; ++i)
            lines += u"\u201cmissing" + platform::fromUtf8(std::to_string(i)).value() +
                     u".sealscribe\u201d: No such file or directory\n";
        return lines;
    };
    modal->answerNextWith([&](Alert& alert) {
        EXPECT_EQ(alert.messageText(), u"8 documents could not be opened.");
        EXPECT_EQ(alert.informativeText(), missing(1, 5) + u"\u2026and 3 more.");
        EXPECT_TRUE(alert.userPressButton(u"OK"));
    });
    std::vector<std::optional<String>> answers;
    // One completion answers the whole request, whatever its number of failures.
    controller->openDocumentsWithContentsOfURLs(
        urls, true, [&](const std::optional<String>& error) { answers.push_back(error); });
    EXPECT_TRUE(answers.empty()) << "the completion runs from the main queue";
    loop.runUntilIdle();
    EXPECT_EQ(modal->alertsShown().size(), 1u);
    ASSERT_EQ(answers.size(), 1u);
    // The answer counts the file whose reader showed its own alert too.
    EXPECT_EQ(answers.front(), u"9 documents could not be opened.\n\u201cnewer.sealscribe\u201d: "
                               u"The file is not in a form that this application reads.\n" +
                                   missing(1, 4) + u"\u2026and 4 more.");
    // Only the good file opened.
    ASSERT_EQ(controller->documents().size(), 1u);
    EXPECT_EQ(std::dynamic_pointer_cast<TextDocument>(controller->documents()[0])->text(), u"good");

    // One file alone is told as one file always was; the open panel's choice is one request.
    modal->answerNextPanelWith([&](SavePanel& panel) {
        // The panel's choice is one request. With one failure, the single-file wording is used.
        EXPECT_TRUE(dynamic_cast<OpenPanel&>(panel).userChoose(std::vector<String>{
            pathString(folder / "good.sealscribe"), pathString(folder / "refused.sealscribe")}));
    });
    modal->answerNextWith([&](Alert& alert) {
        EXPECT_EQ(alert.messageText(),
                  u"The document \u201crefused.sealscribe\u201d could not be opened.");
        EXPECT_EQ(alert.informativeText(), u"Refused by the reader.");
        EXPECT_TRUE(alert.userPressButton(u"OK"));
    });
    EXPECT_TRUE(app->sendAction(u"openDocument:", nullptr, nullptr));
    loop.runUntilIdle();
    EXPECT_EQ(modal->alertsShown().size(), 2u);
    // good.sealscribe was already open, so the count stays 1.
    EXPECT_EQ(controller->documents().size(), 1u);
}

TEST_F(DocumentControllerTest, AReaderThatReportedItsOwnErrorGetsNoSecondAlert) {
    writeFile(folder / "newer.sealscribe", "reported by the reader");
    Opened opened;
    openURL(fileURL(folder / "newer.sealscribe"), opened);
    loop.runUntilIdle();
    // No alert from the controller; the completion still carries an error.
    EXPECT_TRUE(modal->alertsShown().empty());
    EXPECT_EQ(opened.document, nullptr);
    EXPECT_TRUE(opened.error);
    EXPECT_TRUE(controller->documents().empty());
}

TEST_F(DocumentControllerTest, OpenDocumentRunsAnOpenPanelForTheRegisteredTypes) {
    writeFile(folder / "a.sealscribe", "a");
    writeFile(folder / "b.sealscribe", "b");
    modal->answerNextPanelWith([&](SavePanel& panel) {
        auto& open = dynamic_cast<OpenPanel&>(panel);
        // The panel offers only the registered type and allows more than one file.
        EXPECT_EQ(open.allowedFileTypes(), std::vector<String>{u"sealscribe"});
        EXPECT_TRUE(open.allowsMultipleSelection());
        EXPECT_TRUE(open.userChoose(std::vector<String>{pathString(folder / "a.sealscribe"),
                                                        pathString(folder / "b.sealscribe")}));
    });
    EXPECT_TRUE(app->sendAction(u"openDocument:", nullptr, nullptr));
    // Both documents exist as soon as the action returns, with no loop turn; "b" is second.
    ASSERT_EQ(controller->documents().size(), 2u);
    EXPECT_EQ(std::dynamic_pointer_cast<TextDocument>(controller->documents()[1])->text(), u"b");

    // A cancelled panel opens nothing; newDocument: then adds one untitled document.
    modal->cancelNextPanel();
    EXPECT_TRUE(app->sendAction(u"openDocument:", nullptr, nullptr));
    EXPECT_EQ(controller->documents().size(), 2u);
    EXPECT_TRUE(app->sendAction(u"newDocument:", nullptr, nullptr));
    EXPECT_EQ(controller->documents().size(), 3u);
}

TEST_F(DocumentControllerTest, LaunchOpensAnUntitledDocumentWhenTheDelegateSaysSo) {
    for (const bool answer : {false, true}) {
        auto delegate = std::make_shared<UntitledAnswer>(answer);
        app->setDelegate(delegate);
        app->finishLaunching();
        // false opens none; true opens one.
        EXPECT_EQ(controller->documents().size(), answer ? 1u : 0u) << answer;
    }
    // The delegate still answers true, yet no second untitled document is made while one is open.
    app->finishLaunching();
    EXPECT_EQ(controller->documents().size(), 1u) << "not while a document is open";
}

// Every edited document is asked before any window closes, so that Cancel leaves them all.
TEST_F(DocumentControllerTest, QuitAsksAboutEachEditedDocumentBeforeItClosesAny) {
    auto clean = newDocument();
    auto first = newDocument();
    auto second = newDocument();
    first->setText(u"one");
    second->setText(u"two");
    app->finishLaunching();
    ASSERT_TRUE(app->isRunning());
    const auto windows = app->windows();

    // Quitting starts the review with the first edited document; `clean` is not closed ahead of
    // it.
    app->terminate(nullptr);
    auto alert = sheetAlert(first->windowForSheet());
    ASSERT_TRUE(alert);
    EXPECT_EQ(app->keyWindow()->sheetParent(), first->windowForSheet())
        << "the asking window comes to the front";
    EXPECT_EQ(sheetAlert(second->windowForSheet()), nullptr) << "one question at a time";
    EXPECT_FALSE(clean->isClosed()) << "an unchanged document waits for the quit too";
    // Cancel ends the review: the app keeps running and no later document is asked.
    EXPECT_TRUE(alert->userPressButton(u"Cancel"));
    EXPECT_TRUE(app->isRunning());
    EXPECT_EQ(sheetAlert(second->windowForSheet()), nullptr) << "Cancel stops the review";
    EXPECT_EQ(app->windows().size(), windows.size()) << "Cancel leaves every window";

    app->terminate(nullptr);
    // Don't Save does not close the document yet. Closing waits until every document has been
    // answered.
    EXPECT_TRUE(sheetAlert(first->windowForSheet())->userPressButton(u"Don't Save"));
    EXPECT_FALSE(first->isClosed());
    alert = sheetAlert(second->windowForSheet());
    ASSERT_TRUE(alert);
    // `clean` becomes edited while the second document asks, so the review asks it too, but does
    // not ask `first` again.
    clean->setText(u"typed while the second one asks");
    EXPECT_TRUE(alert->userPressButton(u"Don't Save"));
    EXPECT_TRUE(app->isRunning()) << "a document edited meanwhile is asked as well";
    EXPECT_EQ(sheetAlert(first->windowForSheet()), nullptr) << "an answer holds for the quit";
    EXPECT_TRUE(sheetAlert(clean->windowForSheet())->userPressButton(u"Don't Save"));
    // After the last answer the app stops running and every document and window is gone.
    EXPECT_FALSE(app->isRunning());
    EXPECT_TRUE(controller->documents().empty());
    EXPECT_TRUE(app->windows().empty());
}

TEST_F(DocumentControllerTest, ADocumentThatClosesItselfDoesNotStallTheReview) {
    // Documents of this type are now SelfClosingDocument, so newDocument builds them.
    controller->registerDocumentClass<SelfClosingDocument>(u"sealscribe", {u"sealscribe"});
    auto locked = newDocument();
    locked->setText(u"edited while locked");
    auto plain = newDocument();
    bool replied = false;
    bool closedAll = false;
    // The reply comes at once. The locked document closing itself counts as closed and does not
    // stall the others.
    controller->closeAllDocuments([&](bool didCloseAll) {
        replied = true;
        closedAll = didCloseAll;
    });
    EXPECT_TRUE(replied);
    EXPECT_TRUE(closedAll);
    EXPECT_TRUE(locked->isClosed());
    EXPECT_TRUE(plain->isClosed());

    // The review of unsaved documents closes nothing itself; one that closes counts.
    locked = newDocument();
    locked->setText(u"edited while locked");
    plain = newDocument();
    replied = false;
    // The review answers that documents may close. It closes only the document that closed itself
    // and leaves `plain` open.
    controller->reviewUnsavedDocuments([&](bool mayClose) { replied = mayClose; });
    EXPECT_TRUE(replied);
    EXPECT_TRUE(locked->isClosed());
    EXPECT_FALSE(plain->isClosed());
}

TEST_F(DocumentControllerTest, AnEditedDocumentWithAFileIsSavedInPlaceOnItsSchedule) {
    writeFile(folder / "auto.sealscribe", "v1");
    auto document = open(folder / "auto.sealscribe");
    document->autosaves = true;
    document->setText(u"v2");
    // The first change at t = 0 starts the timer; the change at delay − 1 does not restart it. At
    // delay − 0.5 nothing is written; at delay, v3 is written.
    loop.advance(Document::autosaveDelay - 1);
    document->setText(u"v3");
    loop.advance(0.5);
    EXPECT_EQ(readFile(folder / "auto.sealscribe"), "v1");
    loop.advance(0.5);
    EXPECT_EQ(readFile(folder / "auto.sealscribe"), "v3")
        << "written one delay after the first change, with every change since";
    EXPECT_FALSE(document->isDocumentEdited());
    EXPECT_EQ(document->fileURL(), fileURL(folder / "auto.sealscribe"));

    // Leaving the application writes at once.
    app->setActive(true);
    document->setText(u"v4");
    app->setActive(false);
    EXPECT_EQ(readFile(folder / "auto.sealscribe"), "v4");

    // Not while a sheet asks about the changes; the next turn writes them.
    document->setText(u"v5");
    // userClose raises the save question. While it is shown, a full delay passes with no write.
    document->windowForSheet()->userClose();
    loop.advance(Document::autosaveDelay);
    EXPECT_EQ(readFile(folder / "auto.sealscribe"), "v4");
    EXPECT_TRUE(sheetAlert(document->windowForSheet())->userPressButton(u"Cancel"));
    // After Cancel the sheet is gone, and the next delay writes v5.
    loop.advance(Document::autosaveDelay);
    EXPECT_EQ(readFile(folder / "auto.sealscribe"), "v5");
}

TEST_F(DocumentControllerTest, OnlyDocumentsThatAutosaveWithAFileAreAutosaved) {
    writeFile(folder / "manual.sealscribe", "v1");
    auto manual = open(folder / "manual.sealscribe");
    manual->setText(u"v2");
    auto untitled = newDocument();
    untitled->autosaves = true;
    untitled->setText(u"draft");
    // Two full delays and a deactivation. The manual document does not autosave, and the untitled
    // one has no file to write to.
    loop.advance(Document::autosaveDelay * 2);
    app->setActive(true);
    app->setActive(false);
    EXPECT_EQ(readFile(folder / "manual.sealscribe"), "v1");
    EXPECT_TRUE(manual->isDocumentEdited());
    EXPECT_TRUE(untitled->isDocumentEdited());
    // No file appeared for the untitled draft.
    EXPECT_EQ(filesIn(folder.path()), std::vector<std::string>{"manual.sealscribe"});
}

} // namespace
