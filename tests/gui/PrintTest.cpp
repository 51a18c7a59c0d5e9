/*
 * Prints a two-line styled text view shown in a window and checks the result by running poppler's
 * command-line tools over the PDFs written. The fixture puts a bold Dear and plain text after it
 * in a scroll view, and printedPdf starts a print operation, waits for its dialog and accepts it
 * with a PDF file name numbered by a counter. Margins and orientation go through the shared print
 * info, so what a test sets there before printing shapes the PDF.
 */
#include "GuiTest.h"
#include "gui/PageSetupDialog.h"
#include "gui/PrintDialog.h"
#include "platform/ui/PageLayout.h"
#include "platform/ui/PrintOperation.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextStorage.h"
#include "platform/ui/TextView.h"

#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <sys/stat.h>

using namespace platform;

namespace {

// Runs one of poppler's tools on a PDF and answers what it wrote; pdftotext writes each
// word with its box.
QString poppler(const QString& tool, const QString& pdf) {
    // An empty answer means the tool failed to run, exited non-zero, or did not finish within
    // QProcess's default wait.
    QProcess process;
    QStringList arguments{pdf};
    if (tool == "pdftotext")
        arguments = QStringList{"-bbox", pdf, "-"};
    process.start(tool, arguments);
    if (!process.waitForFinished() || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

class PrintTest : public guitest::GuiTest {
protected:
    // Dear is bold 14 point and the rest plain 12 point Nimbus Sans, so the PDF must carry both a
    // bold font and the body text.
    PrintTest() {
        TextAttributes bold;
        bold.font = Font(u"Nimbus Sans", 14, true);
        TextAttributes plain;
        plain.font = Font(u"Nimbus Sans", 12);
        AttributedString body(u"Dear", bold);
        body.append(u" diary\nSecond line", std::make_shared<const TextAttributes>(plain));
        textView->textStorage()->setAttributedString(body);
        scrollView->setDocumentView(textView);
    }

    // Null when no dialog of that type under the window's widget becomes visible within the wait.
    template <typename Dialog> Dialog* shownDialog() {
        Dialog* found = nullptr;
        const bool shown = waitUntil([&] {
            found = widgetOf(*window)->findChild<Dialog*>();
            return found && found->isVisible();
        });
        return shown ? found : nullptr;
    }

    // Prints the body and answers the print dialog with a PDF file, as its OK does once
    // the user chose to print to that file.
    QString printedPdf() {
        std::vector<bool> answers;
        // The completion records each answer; once the dialog is accepted exactly one answer,
        // true, is expected.
        PrintOperation::printOperationWithView(textView)->runOperation(
            [&](bool printed) { answers.push_back(printed); });
        auto* dialog = shownDialog<gui::PrintDialog>();
        if (!dialog)
            return {};
        EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
        // The counter names the files print1.pdf, print2.pdf and so on within one test, so each
        // print writes a file of its own.
        const QString pdf = folder.filePath(QString("print%1.pdf").arg(++prints));
        dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog->printer()->setOutputFileName(pdf);
        // Accepting the dialog is what the print operation takes as the user's OK.
        dialog->done(QDialog::Accepted);
        EXPECT_EQ(answers, std::vector<bool>{true});
        return pdf;
    }

    QTemporaryDir folder;
    int prints = 0;
    std::shared_ptr<TextView> textView = std::make_shared<TextView>();
    std::shared_ptr<ScrollView> scrollView = std::make_shared<ScrollView>();
    // Declared after the views, so scrollView exists when shownWindow places it in a window.
    std::shared_ptr<Window> window = shownWindow(scrollView);
};

TEST_F(PrintTest, PrintsTheStyledBodyOnThePrinterChosenWithinTheSharedMargins) {
    // Margins in points on the shared print info, which the next print reads.
    PrintInfo::sharedPrintInfo()->setMargins({.top = 50, .left = 30, .bottom = 50, .right = 30});
    const QString pdf = printedPdf();
    const QString words = poppler("pdftotext", pdf);
    for (const char* word : {"Dear", "diary", "Second", "line"})
        EXPECT_TRUE(words.contains(QString(">%1</word>").arg(word))) << words.toStdString();
    const QRegularExpression firstWord(R"re(xMin="([\d.]+)" yMin="([\d.]+)"[^>]*>Dear<)re");
    const auto first = firstWord.match(words);
    ASSERT_TRUE(first.hasMatch()) << words.toStdString();
    // pdftotext measures from the top-left corner, so an xMin of Dear near 30 and a yMin near 50
    // show the left and top margins; the top allows 5 points of slack.
    EXPECT_NEAR(first.captured(1).toDouble(), 30, 1) << "the left margin, and no more";
    EXPECT_NEAR(first.captured(2).toDouble(), 50, 5) << "the top margin, above the first line";
    EXPECT_TRUE(poppler("pdffonts", pdf).contains("Bold")) << "the bold word keeps its font";
    // The page is expected to be A4 in portrait.
    EXPECT_TRUE(poppler("pdfinfo", pdf).contains("595 x 842 pts (A4)"));
}

// The PDF holds the body in plain, as an export does: a new file is its owner's alone, and
// one that was there keeps its mode.
TEST_F(PrintTest, APdfPrintedToANewFileIsItsOwnersAlone) {
    const auto modeOf = [](const QString& path) {
        struct stat status {};
        EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
        EXPECT_GT(status.st_size, 0) << "printed";
        return status.st_mode & 07777;
    };
    // With umask 022 a file made with default permissions would get 0644, so a fresh PDF at 0600
    // shows the print narrows it; the old mask comes back after both prints.
    const mode_t umask = ::umask(022);
    const QString fresh = printedPdf();
    // print2.pdf is made at 0644 ahead of the second print, which as the counter's second writes
    // to this same path and must keep its mode.
    QFile(folder.filePath("print2.pdf")).open(QIODevice::WriteOnly);
    ASSERT_EQ(::chmod(QFile::encodeName(folder.filePath("print2.pdf")).constData(), 0644), 0);
    const QString shared = printedPdf();
    ::umask(umask);
    EXPECT_EQ(modeOf(fresh), 0600u);
    EXPECT_EQ(shared, folder.filePath("print2.pdf"));
    EXPECT_EQ(modeOf(shared), 0644u);
}

TEST_F(PrintTest, ThePageSetupChosenLaysOutTheNextPrint) {
    std::vector<bool> answers;
    PageLayout::pageLayout()->beginSheetModalForWindow(
        window, [&](bool accepted) { answers.push_back(accepted); });
    auto* dialog = shownDialog<gui::PageSetupDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    auto* landscape = dialog->findChild<QRadioButton*>("landscape");
    ASSERT_NE(landscape, nullptr);
    landscape->click();
    dialog->accept();
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(PrintInfo::sharedPrintInfo()->orientation(), PrintInfo::Orientation::Landscape);

    const QString info = poppler("pdfinfo", printedPdf());
    // Landscape swaps the A4 sides to 842 x 595.
    EXPECT_TRUE(info.contains("842 x 595 pts (A4)")) << info.toStdString();
}

TEST_F(PrintTest, TheModelCancellingAWindowsOperationsClosesTheirDialogs) {
    const auto operation = PrintOperation::printOperationWithView(textView);
    operation->runOperation();
    QPointer<QDialog> printDialog = shownDialog<gui::PrintDialog>();
    const auto layout = PageLayout::pageLayout();
    layout->beginSheetModalForWindow(window);
    QPointer<QDialog> pageSetupDialog = shownDialog<gui::PageSetupDialog>();
    ASSERT_TRUE(printDialog && pageSetupDialog);

    // Cancelling by window must reach both the operation and the layout started on it.
    PrintOperation::cancelOperationsOfWindow(*window);
    PageLayout::cancelLayoutsOfWindow(*window);
    EXPECT_EQ(operation->state(), PrintOperation::State::Cancelled);
    EXPECT_EQ(layout->state(), PageLayout::State::Cancelled);
    // A QPointer becomes null when its dialog is deleted, so both being null means both dialogs
    // were destroyed.
    EXPECT_TRUE(waitUntil([&] { return printDialog.isNull() && pageSetupDialog.isNull(); }));
    // After the cancel the shared print info is expected to equal a default one.
    EXPECT_EQ(*PrintInfo::sharedPrintInfo(), PrintInfo());
}

} // namespace
