/*
 * Tests how save and open panels are shown through Qt file dialogs, either as window-modal sheets
 * on a shown window or as an application-modal run through the renderer's modal runner. The
 * fixture holds a temporary folder, a shown window with an empty view, and the responses that the
 * completion handlers record. Each test drives the dialog by typing into its name field and
 * pressing return, then checks the panel's URL, its answers and that the dialog goes away. Where a
 * listing of the folder could arrive late and change the name field, the tests first wait for Qt's
 * file system model to list the folder.
 */
#include "gui/PanelDialog.h"

#include "GuiTest.h"
#include "gui/AlertDialog.h"
#include "gui/QtModalRunner.h"
#include "gui/QtString.h"
#include "gui/SheetBinding.h"
#include "platform/ui/OpenPanel.h"
#include "platform/ui/SavePanel.h"

#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>

using namespace platform;

namespace {

class PanelDialogTest : public guitest::GuiTest {
protected:
    // Types the name into the dialog's name field and presses return.
    static void enterName(QFileDialog& dialog, const QString& name) {
        // Relies on the object name of Qt's widget-based file dialog's name field; the ASSERT
        // returns only from this helper, so the caller goes on after a failure.
        auto* nameField = dialog.findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(nameField, nullptr);
        nameField->setText(name);
        QTest::keyClick(nameField, Qt::Key_Return);
    }

    // QTemporaryDir removes the folder and its contents when the fixture is destroyed, so each
    // test starts from an empty folder.
    QTemporaryDir folder;
    // Sheets are looked up on this window's widget, so it is shown before any test body runs.
    std::shared_ptr<Window> window = shownWindow(std::make_shared<View>());
    // Each completion handler appends its response, so the order of entries is the order in which
    // the panels finished.
    std::vector<ModalResponse> answers;
};

TEST_F(PanelDialogTest, ASavePanelSheetTakesTheNameTheModelAccepts) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widgetOf(*window)));
    auto panel = SavePanel::savePanel();
    panel->setAllowedFileTypes({u"sealscribe"});
    panel->setDirectoryURL(URL::fileURLWithPath(gui::fromQString(folder.path())));
    panel->beginSheetModalForWindow(window,
                                    [this](ModalResponse code) { answers.push_back(code); });
    // QPointer turns null once the dialog is deleted, which the final wait relies on to see the
    // sheet gone.
    QPointer<QDialog> shown = widgetOf(*window)->sheets().dialog();
    auto* dialog = dynamic_cast<gui::PanelDialog*>(shown.data());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    // The allowed type "sealscribe" becomes the bare pattern "*.sealscribe".
    EXPECT_EQ(dialog->nameFilters(), QStringList{"*.sealscribe"});

    enterName(*dialog, "Diary");
    // The answer is expected by the time the key press returns, with no event loop run in between.
    EXPECT_EQ(answers, std::vector<ModalResponse>{ModalResponseOK});
    ASSERT_TRUE(panel->URL());
    // The panel adds the allowed extension to the typed name: "Diary" becomes the folder path plus
    // "/Diary.sealscribe".
    EXPECT_EQ(panel->URL()->path(), gui::fromQString(folder.path()) + u"/Diary.sealscribe");
    ASSERT_TRUE(waitUntil([&] { return shown.isNull(); }));
}

// Never the process's working folder: Qt's dialog shows the folder, the name and the
// filter the model chose.
TEST_F(PanelDialogTest, TheDialogShowsTheFolderNameAndFilterThePanelChose) {
    ASSERT_TRUE(QDir(folder.path()).mkpath("Documents"));
    const QString documents = folder.filePath("Documents");
    // No directory URL is set on either panel below, so they are expected to open in this
    // documents folder.
    environment.panelFolders.setDocumentsFolder(documents.toStdString());
    auto save = SavePanel::savePanel();
    save->setAllowedFileTypes({u"txt"});
    save->setFileTypeDescription(u"Text");
    save->setNameFieldStringValue(u"Diary.txt");
    save->beginSheetModalForWindow(window, [this](ModalResponse code) { answers.push_back(code); });
    auto* dialog = dynamic_cast<gui::PanelDialog*>(widgetOf(*window)->sheets().dialog());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->directory().absolutePath(), documents);
    // With a type description, the filter reads "Text (*.txt)" rather than the bare pattern.
    EXPECT_EQ(dialog->nameFilters(), QStringList{"Text (*.txt)"});
    auto* nameField = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(nameField, nullptr);
    EXPECT_EQ(nameField->text(), "Diary.txt");
    // A typed name that already ends in the allowed extension gets no second one.
    enterName(*dialog, "Diary.txt");
    EXPECT_EQ(save->URL(), URL::fileURLWithPath(gui::fromQString(documents + "/Diary.txt")));

    // Any file may be opened.
    auto open = OpenPanel::openPanel();
    open->beginSheetModalForWindow(window, [this](ModalResponse code) { answers.push_back(code); });
    QPointer<QDialog> shown = widgetOf(*window)->sheets().dialog();
    dialog = dynamic_cast<gui::PanelDialog*>(shown.data());
    ASSERT_NE(dialog, nullptr);
    // A panel without allowed types offers the filter of all files.
    EXPECT_EQ(dialog->nameFilters(), QStringList{"All Files (*)"});
    EXPECT_EQ(dialog->directory().absolutePath(), documents);
    // Rejecting answers Cancel, appended after the save panel's OK.
    dialog->reject();
    EXPECT_EQ(answers, (std::vector<ModalResponse>{ModalResponseOK, ModalResponseCancel}));
    ASSERT_TRUE(waitUntil([&] { return shown.isNull(); }));
}

TEST_F(PanelDialogTest, AModalOpenPanelRunsUntilTheUserChoosesWhatItTakes) {
    QFile file(folder.filePath("Notes.sealscribe"));
    QFile other(folder.filePath("other.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && other.open(QIODevice::WriteOnly));
    file.close();
    other.close();
    auto panel = OpenPanel::openPanel();
    panel->setAllowedFileTypes({u"sealscribe"});
    panel->setDirectoryURL(URL::fileURLWithPath(gui::fromQString(folder.path())));
    bool wasOpenDialog = false;
    bool refusedOtherType = false;
    // The handler runs from within runModal once the dialog is up, and plays the user.
    renderer->modalRunner().setShownHandler([&](QDialog& shown) {
        // Should the choice not come, the nested loop is ended and the panel answers -1001.
        const auto unanswered = qScopeGuard([&] {
            if (panel->isShown())
                QCoreApplication::exit(1);
        });
        auto* dialog = dynamic_cast<gui::PanelDialog*>(&shown);
        ASSERT_NE(dialog, nullptr);
        // runModal is expected to show an open-mode dialog with application modality, not a sheet.
        wasOpenDialog = dialog->acceptMode() == QFileDialog::AcceptOpen &&
                        dialog->windowModality() == Qt::ApplicationModal;
        // The user sees the folder's listing, which Qt reads on a thread of its own, before
        // typing: a listing that arrives meanwhile changes what the name field holds.
        auto* listing = dialog->findChild<QFileSystemModel*>();
        ASSERT_NE(listing, nullptr);
        ASSERT_TRUE(
            waitUntil([&] { return listing->rowCount(listing->index(folder.path())) == 1; }));
        // The dialog takes any name typed; the panel takes only the allowed type.
        enterName(*dialog, "other.txt");
        // The panel still shown and the dialog still visible after "other.txt" means that name was
        // refused without closing anything.
        refusedOtherType = panel->isShown() && dialog->isVisible();
        enterName(*dialog, "Notes.sealscribe");
    });

    // runModal returns once "Notes.sealscribe" is taken, or once the guard exits the loop.
    EXPECT_EQ(panel->runModal(), ModalResponseOK);
    EXPECT_TRUE(wasOpenDialog);
    EXPECT_TRUE(refusedOtherType);
    ASSERT_EQ(panel->URLs().size(), 1u);
    EXPECT_EQ(panel->URLs()[0].path(), gui::fromQString(file.fileName()));
    // After the run the modal runner holds no dialog.
    EXPECT_EQ(renderer->modalRunner().dialog(), nullptr);
}

TEST_F(PanelDialogTest, AnOpenPanelTakesAnRtfdFolderAsOneFile) {
    // Letter.rtfd is a folder with a file inside; with "rtfd" allowed, it is expected to be chosen
    // as one file rather than opened as a folder.
    ASSERT_TRUE(QDir(folder.path()).mkpath("Letter.rtfd"));
    QFile inside(folder.filePath("Letter.rtfd/TXT.rtf"));
    ASSERT_TRUE(inside.open(QIODevice::WriteOnly));
    inside.close();
    auto panel = OpenPanel::openPanel();
    panel->setAllowedFileTypes({u"sealscribe", u"rtfd"});
    panel->setDirectoryURL(URL::fileURLWithPath(gui::fromQString(folder.path())));
    panel->beginSheetModalForWindow(window,
                                    [this](ModalResponse code) { answers.push_back(code); });
    auto* dialog = dynamic_cast<gui::PanelDialog*>(widgetOf(*window)->sheets().dialog());
    ASSERT_NE(dialog, nullptr);
    auto* listing = dialog->findChild<QFileSystemModel*>();
    ASSERT_NE(listing, nullptr);
    // The folder holds only Letter.rtfd, so one row means the listing has arrived.
    ASSERT_TRUE(waitUntil([&] { return listing->rowCount(listing->index(folder.path())) == 1; }));

    // The dialog is expected to take the folder's name as the choice and answer OK.
    enterName(*dialog, "Letter.rtfd");
    EXPECT_EQ(answers, std::vector<ModalResponse>{ModalResponseOK});
    ASSERT_EQ(panel->URLs().size(), 1u);
    EXPECT_EQ(panel->URLs()[0].path(), gui::fromQString(folder.filePath("Letter.rtfd")));
}

// Qt's dialog would open the folder, or ask about replacing the file itself.
TEST_F(PanelDialogTest, ASavePanelHandsAnExistingNameToTheModel) {
    ASSERT_TRUE(QDir(folder.path()).mkpath("Old.rtfd"));
    QFile existing(folder.filePath("Diary.sealscribe"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    // Covers an existing folder with an allowed extension, and a bare name that the panel extends
    // to an existing file.
    for (const QString name : {"Old.rtfd", "Diary"}) {
        SCOPED_TRACE(name.toStdString());
        answers.clear();
        auto panel = SavePanel::savePanel();
        panel->setAllowedFileTypes({u"sealscribe", u"rtfd"});
        panel->setDirectoryURL(URL::fileURLWithPath(gui::fromQString(folder.path())));
        panel->beginSheetModalForWindow(window,
                                        [this](ModalResponse code) { answers.push_back(code); });
        QPointer<QDialog> shown = widgetOf(*window)->sheets().dialog();
        auto* dialog = dynamic_cast<gui::PanelDialog*>(shown.data());
        ASSERT_NE(dialog, nullptr);
        auto* listing = dialog->findChild<QFileSystemModel*>();
        ASSERT_NE(listing, nullptr);
        ASSERT_TRUE(
            waitUntil([&] { return listing->rowCount(listing->index(folder.path())) == 2; }));

        // The model asks once, about the name it writes; Qt's own question is off.
        bool asked = false;
        // The question comes up as an AlertDialog through the modal runner; clicking its second
        // button is expected to let the save go on, as the answers check below requires.
        renderer->modalRunner().setShownHandler([&](QDialog& up) {
            auto* question = dynamic_cast<gui::AlertDialog*>(&up);
            ASSERT_NE(question, nullptr);
            asked = true;
            QTest::mouseClick(question->buttons()[1], Qt::LeftButton);
        });
        enterName(*dialog, name);
        // The handler captures "asked" by reference, which ends with this iteration, so it is
        // cleared before the next one.
        renderer->modalRunner().setShownHandler({});
        EXPECT_TRUE(asked);
        EXPECT_EQ(answers, std::vector<ModalResponse>{ModalResponseOK});
        ASSERT_TRUE(panel->URL());
        // "Old.rtfd" is kept as typed; "Diary" becomes "Diary.sealscribe".
        const QString expected = name.endsWith(".rtfd") ? name : name + ".sealscribe";
        EXPECT_EQ(panel->URL()->path(), gui::fromQString(folder.filePath(expected)));
        ASSERT_TRUE(waitUntil([&] { return shown.isNull(); }));
    }
}

} // namespace
