/*
 * Tests how DesktopRequestPerformer carries out requests from the desktop in a running program:
 * making a document from text, opening with no paths, and opening many paths that all fail. The
 * tests hook the modal runner's shown handler to act while a dialog is up and then click its first
 * button. They then wait on the completion callback, which receives nullopt on success or the
 * failure text. The callbacks and the document count show whether a request ran during a modal
 * alert, and how many alerts and replies a batch produces.
 */
#include "platform/ui/DesktopRequest.h"

#include "ProgramFixture.h"
#include "gui/DesktopRequestPerformer.h"
#include "gui/QtModalRunner.h"

#include <QCoreApplication>
#include <QFile>

namespace guitest {
namespace {

using Kind = platform::DesktopRequest::Kind;

class DesktopRequests : public ProgramFixture {};

// Qt's nested loop of the alert would run the request inside it; it waits instead.
TEST_F(DesktopRequests, WaitWhileAnApplicationModalAlertRuns) {
    gui::DesktopRequestPerformer performer(program.application());
    std::vector<std::optional<String>> answers;
    // It starts at a value no check accepts, so a handler that never ran makes the test fail.
    std::size_t documentsDuringAlert = 99;
    renderer->modalRunner().setShownHandler([&](QDialog& shown) {
        platform::DesktopRequest request;
        request.kind = Kind::newFromText;
        request.text = platform::dataFromBytes("abc");
        performer.perform(
            request, [&](const std::optional<String>& failure) { answers.push_back(failure); });
        // Events are pumped here so that a request that would run inside the alert's nested loop
        // gets the chance to do so.
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents();
        documentsDuringAlert = program.controller()->documents().size();
        auto* dialog = dynamic_cast<gui::AlertDialog*>(&shown);
        ASSERT_NE(dialog, nullptr);
        // Clicking the first button ends runModal, which lets the waiting request go ahead.
        QTest::mouseClick(dialog->buttons().front(), Qt::LeftButton);
    });
    const auto alert = std::make_shared<platform::Alert>();
    alert->setMessageText(u"Busy");
    (void)alert->runModal();
    renderer->modalRunner().setShownHandler({});
    // During the alert no document existed and no answer had been given; both arrive only after
    // the alert is dismissed.
    EXPECT_EQ(documentsDuringAlert, 0U);
    EXPECT_TRUE(answers.empty());
    ASSERT_TRUE(waitUntil([&] { return answers.size() == 1; }));
    EXPECT_EQ(answers.front(), std::nullopt);
    EXPECT_EQ(program.controller()->documents().size(), 1U);
}

// A start with no file, as from the launcher, shows a window rather than nothing.
TEST_F(DesktopRequests, AnOpenOfNoFileMakesANewDocument) {
    gui::DesktopRequestPerformer performer(program.application());
    std::vector<std::optional<String>> answers;
    performer.perform(platform::DesktopRequest{},
                      [&](const std::optional<String>& failure) { answers.push_back(failure); });
    ASSERT_EQ(answers.size(), 1U);
    EXPECT_EQ(answers.front(), std::nullopt);
    EXPECT_EQ(program.controller()->documents().size(), 1U);
}

// Another program may name any number of files: the user answers one alert, the program
// one reply. The bound of a document file holds here as everywhere.
TEST_F(DesktopRequests, AnOpenOfManyFilesThatCannotBeOpenedShowsOneAlertAndAnswersOnce) {
    // Files of this type are capped at 1024 bytes, so the 1025-byte file fails on size, while the
    // other thousand paths fail because the files do not exist.
    program.controller()->setMaximumFileSizeForType(MyDocument::documentTypeName, 1024);
    const QString large = folder.filePath("large.sealscribe");
    QFile file(large);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(1025, 'x'));
    file.close();
    platform::DesktopRequest request;
    request.paths.push_back(gui::fromQString(large));
    // One oversized file plus 1000 missing ones make the 1001 failures of the expected text.
    for (int i = 0; i < 1000; ++i)
        request.paths.push_back(
            gui::fromQString(folder.filePath(QString("missing%1.sealscribe").arg(i))));

    std::vector<QString> alerts;
    renderer->modalRunner().setShownHandler([&](QDialog& shown) {
        auto* dialog = dynamic_cast<gui::AlertDialog*>(&shown);
        ASSERT_NE(dialog, nullptr);
        alerts.push_back(gui::toQString(dialog->alert()->messageText() + u"\n" +
                                        dialog->alert()->informativeText()));
        QTest::mouseClick(dialog->buttons().front(), Qt::LeftButton);
    });
    gui::DesktopRequestPerformer performer(program.application());
    std::vector<std::optional<String>> answers;
    performer.perform(request,
                      [&](const std::optional<String>& failure) { answers.push_back(failure); });
    ASSERT_TRUE(waitUntil([&] { return !answers.empty(); }));
    renderer->modalRunner().setShownHandler({});
    ASSERT_EQ(alerts.size(), 1U);
    // The alert names the first five failures and counts the rest: 1001 minus 5 leaves 996.
    const QString expected = "1001 documents could not be opened.\n"
                             "\u201clarge.sealscribe\u201d: \u201clarge.sealscribe\u201d is larger "
                             "than 1 KiB.\n"
                             "\u201cmissing0.sealscribe\u201d: No such file or directory\n"
                             "\u201cmissing1.sealscribe\u201d: No such file or directory\n"
                             "\u201cmissing2.sealscribe\u201d: No such file or directory\n"
                             "\u201cmissing3.sealscribe\u201d: No such file or directory\n"
                             "\u2026and 996 more.";
    EXPECT_EQ(alerts.front(), expected);
    ASSERT_EQ(answers.size(), 1U);
    // The reply to the requesting program is the same text the alert showed, and no document is
    // left open.
    EXPECT_EQ(answers.front(), gui::fromQString(expected));
    EXPECT_TRUE(program.controller()->documents().empty());
}

} // namespace
} // namespace guitest
