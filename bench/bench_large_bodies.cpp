// The program with three bodies of 10 MiB of RTF that stress the text's layout: one line
// with no break point, 2 million empty lines, and ordinary prose. For each: opening and
// unlocking until the text is shown and the editor is idle (what came meanwhile handled,
// the spell check of what is shown done; the layout measures the rest in short steps
// between input events), with the resident memory above the program's baseline then, at
// its peak until the whole text is laid out, and after; the same until the background has
// laid out the whole text; and one keystroke at the start, in the middle and at the end,
// until the model and the widget have it and the widget has repainted. Also a new document from 10
// MiB of plain prose (--new-from-text) until it is ready for typing, to set beside opening and
// unlocking the same text (prose). Offscreen unless told otherwise; on X under Xvfb:
//     xvfb-run -a env QT_QPA_PLATFORM=xcb build/bench/bench/bench_large_bodies
#include "ProgramDriver.h"
#include "gui/DesktopRequestPerformer.h"
#include "gui/ParagraphLayout.h"
#include "gui/SheetBinding.h"
#include "gui/SpellCheckHighlighter.h"
#include "gui/WindowWidget.h"
#include "platform/base/Data.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextEdit>
#include <benchmark/benchmark.h>
#include <fstream>
#include <malloc.h>
#include <string>

namespace {

constexpr std::size_t bodyLength = 10 << 20;
const std::string header = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Helvetica;}}\\f0\\fs24 ";

enum class Body { NoBreakLine, EmptyLines, Prose };

// Letters only, so that no character is a break point.
std::string noBreakLine() {
    std::string text = header;
    text.reserve(bodyLength + 16);
    const std::string letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    while (text.size() + letters.size() + 1 < bodyLength)
        text += letters;
    return text + "}";
}

// 2 million paragraphs, each of nothing.
std::string emptyLines() {
    std::string text = header;
    text.reserve(bodyLength + 16);
    while (text.size() + 6 < bodyLength)
        text += "\\par\n";
    return text + "}";
}

// Paragraphs of a few lines each, as a long document has them.
std::string prosePlainText() {
    std::string text;
    const std::string sentence = "The quick brown fox jumps over the lazy dog. ";
    while (text.size() + 320 < bodyLength - header.size()) {
        for (int i = 0; i < 6; ++i)
            text += sentence;
        text += "Some words and plain ones.\n";
    }
    return text;
}

std::string prose() {
    std::string text = header;
    for (const char character : prosePlainText())
        text += character == '\n' ? std::string("\\par\n") : std::string(1, character);
    return text + "}";
}

platform::Data bodyOf(Body body) {
    switch (body) {
    case Body::NoBreakLine:
        return platform::dataFromBytes(noBreakLine());
    case Body::EmptyLines:
        return platform::dataFromBytes(emptyLines());
    case Body::Prose:
        break;
    }
    return platform::dataFromBytes(prose());
}

// Of this process, in bytes, from /proc/self/status: "VmRSS" or "VmHWM" (the peak).
double statusBytes(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key + ":", 0) == 0)
            return std::stod(line.substr(key.size() + 1)) * 1024;
    return 0;
}

// From here on the peak counts from what is resident now.
double resetPeak() {
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    return statusBytes("VmRSS");
}

const gui::ParagraphLayout* layoutOf(const QTextEdit& edit) {
    return dynamic_cast<const gui::ParagraphLayout*>(edit.document()->documentLayout());
}

// What is pending once the text is shown: the events that came meanwhile, and the spell
// check of what is shown, at once rather than when the typing pauses.
void becomeIdle(QTextEdit& edit) {
    QCoreApplication::processEvents();
    if (auto* spelling = edit.findChild<gui::SpellCheckHighlighter*>())
        spelling->checkNow();
}

// What the layout does in the background, until it has measured the whole text.
bool layOutInFull(QTextEdit& edit) {
    const gui::ParagraphLayout* layout = layoutOf(edit);
    return layout && bench::waitUntil([&] { return layout->isMeasuredInFull(); });
}

void BM_ShownAndIdle(benchmark::State& state, Body body) {
    bench::ProgramDriver program(bodyOf(body));
    for (auto _ : state) {
        state.PauseTiming();
        const double baseline = resetPeak();
        state.ResumeTiming();
        QTextEdit* edit = program.openAndUnlock();
        if (!edit) {
            state.SkipWithError("the text was not shown");
            return;
        }
        becomeIdle(*edit);
        state.PauseTiming();
        state.counters["shown_MB"] = (statusBytes("VmRSS") - baseline) / 1e6;
        if (!layOutInFull(*edit))
            state.SkipWithError("the text was not laid out");
        state.counters["peak_MB"] = (statusBytes("VmHWM") - baseline) / 1e6;
        state.counters["kept_MB"] = (statusBytes("VmRSS") - baseline) / 1e6;
        state.counters["blocks"] = edit->document()->blockCount();
        program.closeAll();
        state.ResumeTiming();
    }
}

// Until the layout has measured the whole text in the background, as the scroll bar needs.
void BM_LaidOutInFull(benchmark::State& state, Body body) {
    bench::ProgramDriver program(bodyOf(body));
    for (auto _ : state) {
        QTextEdit* edit = program.openAndUnlock();
        if (!edit || !layOutInFull(*edit)) {
            state.SkipWithError("the text was not laid out");
            return;
        }
        state.PauseTiming();
        state.counters["laidOut"] = static_cast<double>(layoutOf(*edit)->charactersLaidOut());
        program.closeAll();
        state.ResumeTiming();
    }
}

enum class Place { Start, Middle, End };

int positionAt(Place place, const QTextDocument& document) {
    switch (place) {
    case Place::Start:
        return 10;
    case Place::Middle:
        return document.characterCount() / 2;
    case Place::End:
        break;
    }
    return document.characterCount() - 1;
}

void BM_Keystroke(benchmark::State& state, Body body, Place place) {
    bench::ProgramDriver program(bodyOf(body));
    QTextEdit* edit = program.openAndUnlock();
    if (!edit) {
        state.SkipWithError("the text was not shown");
        return;
    }
    const auto storage = program.document()->myTextView()->textStorage();
    edit->setFocus();
    if (!layOutInFull(*edit)) {
        state.SkipWithError("the text was not laid out");
        return;
    }
    becomeIdle(*edit);
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(positionAt(place, *edit->document()));
    edit->setTextCursor(cursor);
    edit->ensureCursorVisible();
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
            bench::ProgramDriver::modelLength(*edit) != before + 1)
            state.SkipWithError("the keystroke was lost");
    }
}

// From the request until the new document's window shows its password sheet over the text
// and the program is idle, ready for the password to be typed.
void BM_NewFromText(benchmark::State& state) {
    const std::string text = prosePlainText();
    bench::ProgramDriver program(platform::dataFromBytes(prose()));
    gui::DesktopRequestPerformer performer(program.application());
    for (auto _ : state) {
        platform::DesktopRequest request;
        request.kind = platform::DesktopRequest::Kind::newFromText;
        request.text = platform::dataFromBytes(text);
        bool done = false;
        performer.perform(request, [&](const std::optional<platform::String>&) { done = true; });
        QTextEdit* edit = nullptr;
        if (!bench::waitUntil([&] {
                gui::WindowWidget* window = program.windowWidget();
                return done && window && window->sheets().dialog() &&
                       window->sheets().dialog()->isVisible();
            }) ||
            !(edit = program.shownEditor())) {
            state.SkipWithError("no new document");
            return;
        }
        becomeIdle(*edit);
        state.PauseTiming();
        state.counters["laidOut"] = static_cast<double>(layoutOf(*edit)->charactersLaidOut());
        program.closeAll();
        state.ResumeTiming();
    }
}

#define LARGE_BODY(name, body)                                                                     \
    BENCHMARK_CAPTURE(BM_ShownAndIdle, name, body)->Unit(benchmark::kMillisecond)->Iterations(3);  \
    BENCHMARK_CAPTURE(BM_LaidOutInFull, name, body)->Unit(benchmark::kMillisecond)->Iterations(3); \
    BENCHMARK_CAPTURE(BM_Keystroke, name##Start, body, Place::Start)                               \
        ->Unit(benchmark::kMillisecond)                                                            \
        ->Iterations(20);                                                                          \
    BENCHMARK_CAPTURE(BM_Keystroke, name##Middle, body, Place::Middle)                             \
        ->Unit(benchmark::kMillisecond)                                                            \
        ->Iterations(20);                                                                          \
    BENCHMARK_CAPTURE(BM_Keystroke, name##End, body, Place::End)                                   \
        ->Unit(benchmark::kMillisecond)                                                            \
        ->Iterations(20)

LARGE_BODY(noBreakLine, Body::NoBreakLine);
LARGE_BODY(emptyLines, Body::EmptyLines);
LARGE_BODY(prose, Body::Prose);
BENCHMARK(BM_NewFromText)->Unit(benchmark::kMillisecond)->Iterations(3);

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
