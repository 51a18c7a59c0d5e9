/*
 * Drives the document's three import commands (plain text, RTF and RTFD package) through the open
 * panel. It checks where the imported text lands in the body and that the document becomes edited.
 * A file the command cannot take must raise an alert and leave the document's state untouched.
 * Each test writes its input files into the shared folder and sets the body's selection. It then
 * runs a command with no sender and picks the file in the panel sheet that the command attached to
 * the window. The saved document's body starts as "Hello world", and the expected strings build on
 * that.
 */
#include "CommandTest.h"
#include "platform/ui/OpenPanel.h"

#include <sys/stat.h>

using documenttest::CommandTest;
using documenttest::rtf;
using documenttest::writeFile;
using platform::Range;
using platform::String;

namespace {

class Import : public CommandTest {
protected:
    std::shared_ptr<MyDocument> document = savedDocument();
    std::shared_ptr<platform::Window> window = document->myWindow();
    std::shared_ptr<platform::TextView> body = document->myTextView();

    // The command, the file chosen in its panel, and the insertion it queues.
    void import(void (MyDocument::*command)(const MyDocument::Sender&), const std::string& name) {
        (document.get()->*command)(nullptr);
        // The command only attaches the panel as a sheet; choosing the file there is what lets the
        // import go ahead.
        chooseInPanel(window, pathOf(name));
    }

    // A package is a folder holding a TXT.rtf file; a package without that file is refused by the
    // RTFD import, as the failure test shows.
    void makeRTFD(const std::string& name, const platform::Data& text) {
        std::filesystem::create_directory(folder / name);
        writeFile(folder / name / "TXT.rtf", text);
    }
};

TEST_F(Import, TextReplacesTheSelectionOrGoesInAtTheInsertionPoint) {
    // The expected body shows the file is read as UTF-8: the three bytes after the space come in
    // as the one character U+2014.
    writeFile(folder / "words.txt", platform::dataFromBytes("there \xe2\x80\x94"));
    // Range {6, 5} covers "world" in "Hello world", so the import replaces it.
    body->setSelectedRange({6, 5});
    import(&MyDocument::importFromTEXT, "words.txt");
    EXPECT_EQ(body->string(), u"Hello there \u2014");
    EXPECT_TRUE(document->isDocumentEdited());
    EXPECT_FALSE(window->attachedSheet());

    body->setSelectedRange({5, 0});
    import(&MyDocument::importFromTEXT, "words.txt");
    EXPECT_EQ(body->string(), u"Hellothere \u2014 there \u2014");
}

// Any file may be chosen, from the document's folder on.
TEST_F(Import, ThePanelOpensInTheDocumentsFolder) {
    writeFile(folder / "words.txt", platform::dataFromBytes("there"));
    document->importFromTEXT(nullptr);
    const auto panel = std::dynamic_pointer_cast<platform::OpenPanel>(window->attachedSheet());
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->directoryURL(),
              platform::URL::fileURLWithPath(platform::fromUtf8(folder.string()).value()));
    // No type filter is set, so any file may be picked.
    EXPECT_TRUE(panel->allowedFileTypes().empty());
    // A bare name is enough because the panel starts in the document's folder.
    chooseInPanel(window, u"words.txt");
    // With no selection set by the test, the text goes in at offset 0.
    EXPECT_EQ(body->string(), u"thereHello world");
}

TEST_F(Import, RTFKeepsItsStyling) {
    writeFile(folder / "styled.rtf",
              platform::dataFromBytes("{\\rtf1\\ansi{\\fonttbl{\\f0 Courier;}}"
                                      "{\\colortbl;\\red200\\green0\\blue0;}\\f0\\b\\cf1 red}"));
    body->setSelectedRange({6, 5});
    import(&MyDocument::importFromRTF, "styled.rtf");
    EXPECT_EQ(body->string(), u"Hello red");
    // Offset 6 is the first inserted character, right after "Hello ".
    const auto& inserted = body->textStorage()->attributedString().attributesAt(6);
    ASSERT_TRUE(inserted.font);
    EXPECT_EQ(inserted.font->family(), u"Courier");
    EXPECT_TRUE(inserted.font->isBold());
    // The colour table's first entry is empty, so \cf1 picks the 200, 0, 0 entry.
    EXPECT_EQ(inserted.foregroundColor, (platform::Color{200, 0, 0}));
    EXPECT_TRUE(document->isDocumentEdited());
}

TEST_F(Import, AnRTFDPackageGoesInAtTheSelection) {
    makeRTFD("package.rtfd", rtf("packed"));
    body->setSelectedRange({0, 5});
    import(&MyDocument::importFromRTFD, "package.rtfd");
    EXPECT_EQ(body->string(), u"packed world");
    EXPECT_TRUE(document->isDocumentEdited());
}

// Importing is the program's change of the body, not the user's typing.
TEST_F(Import, WorksInAReadOnlyDocument) {
    document->switchReadAndWrite(nullptr);
    // The body refuses typing here, yet the import still changes it and marks the document edited.
    ASSERT_FALSE(body->isEditable());
    writeFile(folder / "words.txt", platform::dataFromBytes("Goodbye"));
    body->setSelectedRange({0, 5});
    import(&MyDocument::importFromTEXT, "words.txt");
    EXPECT_EQ(body->string(), u"Goodbye world");
    EXPECT_TRUE(document->isDocumentEdited());
}

TEST_F(Import, AFileItCannotTakeIsShownAndChangesNothing) {
    writeFile(folder / "latin1.txt", platform::dataFromBytes("caf\xe9 \xff\xfe"));
    writeFile(folder / "plain.rtf", platform::dataFromBytes("Just words, no RTF."));
    // The package holds no TXT.rtf, and the FIFO below carries the .rtfd name without being a
    // folder.
    std::filesystem::create_directory(folder / "empty.rtfd");
    writeFile(folder / "empty.rtfd" / "picture.png", platform::dataFromBytes("png"));
    ASSERT_EQ(::mkfifo((folder / "pipe.rtfd").c_str(), 0600), 0);
    struct Case {
        void (MyDocument::*command)(const MyDocument::Sender&);
        std::string file;
    };
    const Case cases[] = {
        {&MyDocument::importFromTEXT, "latin1.txt"},
        {&MyDocument::importFromRTF, "plain.rtf"},
        {&MyDocument::importFromRTFD, "empty.rtfd"},
        {&MyDocument::importFromRTFD, "pipe.rtfd"},
    };
    body->setSelectedRange({2, 3});
    // The state is taken once, so every case must leave the document exactly as before, selection
    // {2, 3} included.
    const auto before = stateOf(*document);
    for (const auto& [command, file] : cases) {
        SCOPED_TRACE(file);
        import(command, file);
        const auto alert = alertOn(window);
        ASSERT_TRUE(alert);
        EXPECT_FALSE(alert->informativeText().empty());
        // The message must name the file in curly quotes; answering it also clears the way for the
        // next case.
        answerAlert(window,
                    u"The file \u201c" + platform::fromUtf8(file).value() +
                        u"\u201d could not be imported.",
                    u"OK");
        EXPECT_EQ(stateOf(*document), before);
    }
}

TEST_F(Import, AFIFOIsRefusedAsTextAndAsRTF) {
    // Reading a FIFO would block until a writer comes.
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
    const auto before = stateOf(*document);
    for (const auto command : {&MyDocument::importFromTEXT, &MyDocument::importFromRTF}) {
        import(command, "pipe");
        answerAlert(window, u"The file \u201cpipe\u201d could not be imported.", u"OK");
        EXPECT_EQ(stateOf(*document), before);
    }
}

} // namespace
