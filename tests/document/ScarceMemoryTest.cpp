#include "CommandTest.h"
#include "platform/text/RTFReader.h"
#include "support/LargestAllocation.h"

#include <cstddef>
#include <string>

using documenttest::CommandTest;
using documenttest::readFile;
using documenttest::writeFile;
using platform::String;

namespace {

// Blocks larger than this are refused while a test asks; the bodies here are larger.
constexpr std::size_t ceiling = std::size_t{1} << 20;

// Words enough for a body of about 1.5 MiB.
std::string manyWords() {
    std::string words;
    while (words.size() < ceiling * 3 / 2)
        words += "lorem ipsum dolor ";
    return words;
}

// Without the memory for a body, each road that reads, decrypts or converts one fails in
// order: the program goes on, and so do the unsaved edits of the other windows.
class ScarceMemory : public CommandTest {
protected:
    std::shared_ptr<MyDocument> other = newDocumentWithPassword(password);

    ScarceMemory() { other->setContentAsText(u"typed in another window, unsaved"); }
    ~ScarceMemory() override {
        EXPECT_EQ(other->myTextView()->string(), u"typed in another window, unsaved");
        EXPECT_TRUE(other->isDocumentEdited());
    }
};

TEST_F(ScarceMemory, AnUnlockLeavesTheDocumentLockedUntilThereIsMemory) {
    const auto saved = savedDocument(documenttest::rtf(manyWords()));
    save(saved);
    saved->close();
    const auto document = open("notes.sealscribe");
    ASSERT_TRUE(document);
    {
        const testsupport::LargestAllocation refused(ceiling);
        unlock(document, password);
    }
    answerAlert(document->myWindow(), u"Not enough memory", u"OK");
    EXPECT_FALSE(document->isDecrypted());
    EXPECT_FALSE(document->isDocumentEdited());

    unlock(document, password);
    EXPECT_TRUE(document->isDecrypted());
    EXPECT_EQ(document->myTextView()->string(), platform::fromUtf8(manyWords()).value());
}

TEST_F(ScarceMemory, ASaveFailsAndLeavesTheFileAsItWas) {
    const auto document = savedDocument();
    const auto before = readFile(folder / "notes.sealscribe");
    document->setContentAsText(platform::fromUtf8(manyWords()).value());
    {
        const testsupport::LargestAllocation refused(ceiling);
        save(document);
    }
    const auto alert = alertOn(document->myWindow());
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->informativeText(), u"There is not enough memory to write it.");
    answerAlert(document->myWindow(),
                u"The document \u201cnotes.sealscribe\u201d could not be saved.", u"OK");
    EXPECT_EQ(readFile(folder / "notes.sealscribe"), before);
    EXPECT_TRUE(document->isDocumentEdited());

    // The edit was not taken for handed over: the next save writes it.
    save(document);
    EXPECT_FALSE(document->isDocumentEdited());
    const auto written = platform::RTFReader::read(platform::bytesOf(*document->myTextViewData()));
    ASSERT_TRUE(written);
    EXPECT_EQ(written->string(), platform::fromUtf8(manyWords()).value());
}

// The file itself fits; its text, in UTF-16, does not.
TEST_F(ScarceMemory, AnImportFailsAndChangesNothing) {
    const auto document = savedDocument();
    writeFile(folder / "words.txt",
              platform::dataFromBytes(manyWords().substr(0, ceiling * 3 / 4)));
    const auto before = stateOf(*document);
    document->importFromTEXT(nullptr);
    {
        const testsupport::LargestAllocation refused(ceiling);
        chooseInPanel(document->myWindow(), pathOf("words.txt"));
    }
    const auto alert = alertOn(document->myWindow());
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->informativeText(), u"There is not enough memory to import the file.");
    answerAlert(document->myWindow(), u"The file \u201cwords.txt\u201d could not be imported.",
                u"OK");
    EXPECT_EQ(stateOf(*document), before);
}

} // namespace
