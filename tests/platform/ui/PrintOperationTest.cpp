/*
 * Tests PrintOperation with a presenter hook that records each operation instead of showing a
 * panel. Running hands the operation to the presenter and returns while it is still pending. The
 * first complete or cancel fixes its state and the single answer to the callback. The job title
 * and the proposed PDF path follow the view's window, and with no presenter a run answers not
 * printed.
 */
#include "platform/ui/PrintOperation.h"

#include "platform/ui/Environment.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "support/ScratchFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

using platform::PrintOperation;
using platform::View;

namespace {

class PrintPanel : public testing::Test {
protected:
    // The presenter is static, so TearDown must clear it; PrintWithoutPanel depends on no
    // presenter being left behind.
    void SetUp() override {
        PrintOperation::setPresenter(
            [this](const auto& operation) { shown_.push_back(operation); });
    }
    void TearDown() override { PrintOperation::setPresenter({}); }

    platform::Environment environment_;
    // Holds the operations alive so the test can finish them after runOperation has returned.
    std::vector<std::shared_ptr<PrintOperation>> shown_;
};

TEST_F(PrintPanel, RunningShowsThePanelForTheViewAndReturnsAtOnce) {
    const auto body = std::make_shared<View>();
    std::vector<bool> answers;
    PrintOperation::printOperationWithView(body)->runOperation(
        [&](bool printed) { answers.push_back(printed); });

    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0]->view(), body);
    EXPECT_EQ(shown_[0]->state(), PrintOperation::State::Pending);
    EXPECT_TRUE(answers.empty());

    shown_[0]->complete();
    // Cancel after complete changes nothing: the state stays Printed and the callback was called
    // only once, with true.
    shown_[0]->cancel();
    EXPECT_EQ(shown_[0]->state(), PrintOperation::State::Printed);
    EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST_F(PrintPanel, CancelIsObservable) {
    const auto operation = PrintOperation::printOperationWithView(std::make_shared<View>());
    int changes = 0;
    // Exactly one state notification is expected across running and cancelling.
    const auto observation = operation->addObserver(u"state", [&](const auto&) { ++changes; });
    operation->runOperation();
    shown_.at(0)->cancel();
    EXPECT_EQ(operation->state(), PrintOperation::State::Cancelled);
    EXPECT_EQ(changes, 1);
}

// Print to a file proposes a PDF of the document's name beside the document, never in the
// process's working folder.
TEST_F(PrintPanel, TheJobIsNamedAfterItsWindowAndItsPdfLiesBesideItsFile) {
    const testsupport::ScratchFolder folder;
    std::filesystem::create_directory(folder / "Documents");
    environment_.panelFolders.setDocumentsFolder(folder / "Documents");
    const auto url = [&](const std::string& name) {
        // value() assumes the scratch path converts from UTF-8.
        return platform::URL::fileURLWithPath(platform::fromUtf8((folder / name).string()).value());
    };
    const auto window = std::make_shared<platform::Window>();
    const auto body = std::make_shared<View>();
    window->setContentView(body);

    const struct {
        platform::String title;
        std::optional<platform::URL> file;
        std::string pdf;
    } cases[] = {
        {u"", std::nullopt, "Documents/Untitled.pdf"},
        {u"Untitled 2", std::nullopt, "Documents/Untitled 2.pdf"},
        {u"notes.v2.sealscribe", url("notes.v2.sealscribe"), "notes.v2.pdf"},
        {u"gone.sealscribe", url("gone/gone.sealscribe"), "Documents/gone.pdf"},
    };
    // The empty title is named Untitled. Only the last extension is replaced, so
    // notes.v2.sealscribe becomes notes.v2.pdf. The folder gone is never created, so its PDF falls
    // back to the Documents folder.
    for (const auto& [title, file, pdf] : cases) {
        window->setTitle(title);
        window->setRepresentedURL(file);
        const auto operation = PrintOperation::printOperationWithView(body);
        EXPECT_EQ(operation->jobTitle(), title.empty() ? u"Untitled" : title) << pdf;
        EXPECT_EQ(operation->pdfFileURL(), url(pdf));
    }
}

// No fixture, so no presenter is set and the operation is cancelled at once.
TEST(PrintWithoutPanel, IsCancelled) {
    platform::Environment environment;
    bool printed = true;
    PrintOperation::printOperationWithView(std::make_shared<View>())
        ->runOperation([&](bool answer) { printed = answer; });
    EXPECT_FALSE(printed);
}

} // namespace
