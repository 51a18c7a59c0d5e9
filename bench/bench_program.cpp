// The program with a 10 MiB body, rendered by the Qt backend: opening the file and
// unlocking it until the editor shows the whole text and has painted it; one keystroke on
// the first line, in the middle and on the last line (in the middle also with the font and
// colour panels shown, and as a keystroke of an input method's composition), until the
// model and the widget both have it and the widget has repainted (spell checking on, as by default:
// its check runs after the typing pauses, not in the keystroke); the plain-text conversion until
// the editor shows it; the spell check for a part of the body not checked before; and, as the
// reference for opening, a bare QTextEdit taking the same text anew. Offscreen unless told
// otherwise; on X under Xvfb:
//     xvfb-run -a env QT_QPA_PLATFORM=xcb build/bench/bench/bench_program
#include "ProgramDriver.h"
#include "gui/ParagraphLayout.h"
#include "gui/SpellCheckHighlighter.h"
#include "gui/TextFormats.h"
#include "platform/text/RTFReader.h"
#include "platform/ui/ColorPanel.h"
#include "platform/ui/Environment.h"
#include "platform/ui/FontPanel.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>
#include <benchmark/benchmark.h>
#include <functional>

using platform::String;

namespace {

constexpr std::size_t bodyLength = 10 << 20;

// Paragraphs of a few lines each, as a long document has them.
platform::Data body() {
    std::string text = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Helvetica;}}\\f0\\fs24 ";
    const std::string sentence = "The quick brown fox jumps over the lazy dog. ";
    while (text.size() + 64 < bodyLength) {
        for (int i = 0; i < 6; ++i)
            text += sentence;
        text += "{\\b bold words} and plain ones.\\par\n";
    }
    text += "}";
    return platform::dataFromBytes(text);
}

using Program = bench::ProgramDriver;

void BM_OpenAndUnlockShowsTheText(benchmark::State& state) {
    Program program(body());
    for (auto _ : state) {
        if (!program.openAndUnlock())
            state.SkipWithError("the text was not shown");
        state.PauseTiming();
        program.closeAll();
        state.ResumeTiming();
    }
}

// The plain-text conversion of the shown body, until the editor has the restyled text and
// has painted it.
void BM_PlainTextConversionShown(benchmark::State& state) {
    Program program(body());
    for (auto _ : state) {
        state.PauseTiming();
        QTextEdit* edit = program.openAndUnlock();
        if (!edit) {
            state.SkipWithError("the text was not shown");
            return;
        }
        const auto document = program.document();
        state.ResumeTiming();
        document->doMakePlainText();
        QCoreApplication::processEvents();
        edit->viewport()->repaint();
        state.PauseTiming();
        if (static_cast<std::size_t>(edit->document()->characterCount() - 1) !=
            document->myTextView()->textStorage()->length())
            state.SkipWithError("the text was lost");
        program.closeAll();
        state.ResumeTiming();
    }
}

enum class Place { FirstLine, Middle, LastLine };

int positionAt(Place place, const QTextDocument& document) {
    switch (place) {
    case Place::FirstLine:
        return 10;
    case Place::Middle:
        return document.characterCount() / 2;
    case Place::LastLine:
        break;
    }
    return document.characterCount() - 1;
}

// Lays out the whole document, as it is once Qt's lazy layout has run, so that every
// keystroke meets the same state.
void layOutEverything(QTextEdit& edit) {
    const auto* layout =
        dynamic_cast<const gui::ParagraphLayout*>(edit.document()->documentLayout());
    static_cast<void>(layout && bench::waitUntil([layout] { return layout->isMeasuredInFull(); }));
    QCoreApplication::processEvents();
}

// One key typed into the widget, until the model and the document both have it and the
// viewport has painted (repaint() paints at once, on the calling thread); with the font and
// colour panels shown, which then follow the typing, or hidden, as they start.
void BM_Keystroke(benchmark::State& state, Place place, bool panelsShown = false) {
    Program program(body());
    QTextEdit* edit = program.openAndUnlock();
    if (!edit) {
        state.SkipWithError("the text was not shown");
        return;
    }
    const auto storage = program.document()->myTextView()->textStorage();
    edit->setFocus();
    layOutEverything(*edit);
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(positionAt(place, *edit->document()));
    edit->setTextCursor(cursor);
    edit->ensureCursorVisible();
    if (panelsShown) {
        platform::FontPanel::sharedFontPanel()->orderFront();
        platform::ColorPanel::sharedColorPanel()->orderFront();
    }
    edit->viewport()->repaint();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        const std::size_t before = storage->length();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QCoreApplication::sendEvent(edit->viewport(), &press);
        QCoreApplication::sendEvent(edit->viewport(), &release);
        edit->viewport()->repaint();
        QCoreApplication::processEvents();
        if (storage->length() != before + 1 ||
            static_cast<std::size_t>(edit->document()->characterCount() - 1) != before + 1)
            state.SkipWithError("the keystroke was lost");
    }
}

// One keystroke of an input method's composition in the middle: its text grows by a letter
// ("n", "ni"... "nihao") and every sixth keystroke commits it, until the widget has it and
// has repainted; each time the input method asks what it asks after a keystroke (the
// text around the caret, the caret's place).
void BM_CompositionKeystroke(benchmark::State& state) {
    Program program(body());
    QTextEdit* edit = program.openAndUnlock();
    if (!edit) {
        state.SkipWithError("the text was not shown");
        return;
    }
    const auto storage = program.document()->myTextView()->textStorage();
    edit->setFocus();
    layOutEverything(*edit);
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(positionAt(Place::Middle, *edit->document()));
    edit->setTextCursor(cursor);
    edit->ensureCursorVisible();
    edit->viewport()->repaint();
    QCoreApplication::processEvents();
    const QString letters = QStringLiteral("nihao");
    int keystroke = 0;
    for (auto _ : state) {
        const std::size_t before = storage->length();
        const int typed = keystroke++ % 6;
        const bool commits = typed == 5;
        QInputMethodEvent event(commits ? QString() : letters.left(typed + 1), {});
        if (commits)
            event.setCommitString(QStringLiteral("\u4F60\u597D"));
        QCoreApplication::sendEvent(edit, &event);
        QInputMethodQueryEvent query(Qt::ImSurroundingText | Qt::ImCursorPosition |
                                     Qt::ImAnchorPosition | Qt::ImCursorRectangle);
        QCoreApplication::sendEvent(edit, &query);
        edit->viewport()->repaint();
        QCoreApplication::processEvents();
        if (storage->length() != before + (commits ? 2 : 0) ||
            query.value(Qt::ImSurroundingText).toString().isEmpty())
            state.SkipWithError("the composition was lost");
    }
}

// Each time a jump to another part of the body, then the check of the text in and around
// the viewport, which a keystroke, scroll or resize leads to once the user pauses.
void BM_SpellCheckOfANewlyShownPart(benchmark::State& state) {
    Program program(body());
    QTextEdit* edit = program.openAndUnlock();
    auto* spelling = edit ? edit->findChild<gui::SpellCheckHighlighter*>() : nullptr;
    if (!spelling || !spelling->isChecking()) {
        state.SkipWithError("no spell checking of the text");
        return;
    }
    layOutEverything(*edit);
    // Reads the dictionary.
    spelling->checkNow();
    QScrollBar* scroll = edit->verticalScrollBar();
    const int step = std::max(scroll->maximum() / 97, 1);
    int at = 0;
    for (auto _ : state) {
        state.PauseTiming();
        at = (at + step) % std::max(scroll->maximum(), 1);
        scroll->setValue(at);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        spelling->checkNow();
    }
}

QString qtString(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

QSize programEditorSize() {
    Program program(body());
    const QTextEdit* shown = program.openAndUnlock();
    return shown ? shown->size() : QSize(480, 250);
}

// The references for opening: a bare QTextEdit of the size of the program's editor takes
// the body's characters anew and is shown and painted, without the file, the model or the
// program. `fill` gives the edit the text before it is shown, as the program fills its
// editor while the document is locked.
void bareTextEditTakes(benchmark::State& state, const std::function<void(QTextEdit&)>& fill,
                       qsizetype length) {
    const QSize size = programEditorSize();
    for (auto _ : state) {
        auto edit = std::make_unique<QTextEdit>();
        edit->resize(size);
        fill(*edit);
        edit->show();
        QCoreApplication::processEvents();
        edit->viewport()->repaint();
        if (edit->document()->characterCount() - 1 != length)
            state.SkipWithError("the text was not shown");
        state.PauseTiming();
        edit.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

// Plain text: setPlainText.
void BM_BareTextEditSetPlainText(benchmark::State& state) {
    const auto text = platform::RTFReader::read(platform::bytesOf(body()));
    const QString plain = qtString(text ? text->string() : String());
    bareTextEditTakes(
        state, [&](QTextEdit& edit) { edit.setPlainText(plain); }, plain.size());
}

// The same rich runs: one QTextCursor inserts each run in its character format, in one edit
// block that begins by clearing the document, so that Qt lays the text out lazily; no undo,
// as in the program's editor.
void BM_BareTextEditInsertRuns(benchmark::State& state) {
    const auto text = platform::RTFReader::read(platform::bytesOf(body()));
    std::vector<std::pair<QString, QTextCharFormat>> runs;
    for (std::size_t run = 0; text && run < text->runCount(); ++run)
        runs.emplace_back(qtString(text->substring(text->runRange(run))),
                          gui::TextFormats::charFormat(*text->runAttributes(run)));
    bareTextEditTakes(
        state,
        [&](QTextEdit& edit) {
            edit.setUndoRedoEnabled(false);
            QTextCursor cursor(edit.document());
            cursor.beginEditBlock();
            edit.document()->clear();
            for (const auto& [characters, format] : runs)
                cursor.insertText(characters, format);
            cursor.endEditBlock();
            // At the start, as setPlainText and the program leave it.
            cursor.setPosition(0);
            edit.setTextCursor(cursor);
        },
        text ? static_cast<qsizetype>(text->length()) : 0);
}

BENCHMARK(BM_OpenAndUnlockShowsTheText)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PlainTextConversionShown)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BareTextEditSetPlainText)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BareTextEditInsertRuns)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_Keystroke, firstLine, Place::FirstLine)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Keystroke, middle, Place::Middle)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Keystroke, lastLine, Place::LastLine)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Keystroke, middleWithPanels, Place::Middle, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompositionKeystroke)->Unit(benchmark::kMillisecond);
// Fewer iterations than parts, so that each check meets text not checked before.
BENCHMARK(BM_SpellCheckOfANewlyShownPart)->Unit(benchmark::kMillisecond)->Iterations(90);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
