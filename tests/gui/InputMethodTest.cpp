#include "GuiTest.h"
#include "gui/QtString.h"
#include "gui/TextEditWidget.h"
#include "platform/ui/CountingTextDelegate.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SecureTextField.h"
#include "platform/ui/TextStorage.h"
#include "platform/ui/TextView.h"

#include <QInputMethod>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QLineEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <functional>

using namespace platform;

namespace {

// What an input method sends while it composes: its text underlined, the caret in it, and
// what it commits on the way.
void compose(QWidget* widget, const QString& text, const QString& committed = QString()) {
    QTextCharFormat underline;
    underline.setUnderlineStyle(QTextCharFormat::SingleUnderline);
    const auto length = static_cast<int>(text.size());
    QInputMethodEvent event(text, {{QInputMethodEvent::TextFormat, 0, length, underline},
                                   {QInputMethodEvent::Cursor, length, 1, QVariant()}});
    event.setCommitString(committed);
    QCoreApplication::sendEvent(widget, &event);
}

void commit(QWidget* widget, const QString& text, int from = 0, int length = 0) {
    QInputMethodEvent event;
    event.setCommitString(text, from, length);
    QCoreApplication::sendEvent(widget, &event);
}

QVariant query(QWidget* widget, Qt::InputMethodQuery property) {
    QInputMethodQueryEvent event(property);
    QCoreApplication::sendEvent(widget, &event);
    return event.value(property);
}

// The composition shown in the document's blocks, with where it stands; none is "".
std::pair<QString, int> shownComposition(const QTextEdit& edit) {
    for (QTextBlock block = edit.document()->begin(); block.isValid(); block = block.next())
        if (const QTextLayout* layout = block.layout(); !layout->preeditAreaText().isEmpty())
            return {layout->preeditAreaText(), block.position() + layout->preeditAreaPosition()};
    return {};
}

// A body text view in a window, its changes counted.
class InputMethodTest : public guitest::GuiTest {
protected:
    InputMethodTest() {
        textView->setDelegate(delegate);
        scrollView->setDocumentView(textView);
    }

    // The shown window's widget of the text, which has the focus and the text `text`.
    gui::TextEditWidget* show(const String& text) {
        textView->textStorage()->setAttributedString(AttributedString(text, TextAttributes()));
        window = shownWindow(scrollView);
        auto* edit =
            dynamic_cast<gui::TextEditWidget*>(controlOf<QTextEdit>(widgetOf(*window), textView));
        if (edit) {
            edit->activateWindow();
            edit->setFocus();
            waitUntil([&] { return edit->hasFocus(); });
        }
        return edit;
    }

    QRectF caretRectangle(QWidget* edit) { return query(edit, Qt::ImCursorRectangle).toRectF(); }

    std::shared_ptr<TextView> textView = std::make_shared<TextView>();
    std::shared_ptr<ScrollView> scrollView = std::make_shared<ScrollView>();
    std::shared_ptr<uitest::CountingTextDelegate> delegate =
        std::make_shared<uitest::CountingTextDelegate>();
    std::shared_ptr<Window> window;
};

// The composition is shown where the caret is and never reaches the model, until it is
// committed: one change, one step of Undo.
TEST_F(InputMethodTest, ACompositionIsShownAndReplacedAndItsCommitIsOneChange) {
    auto* edit = show(u"Hello world");
    ASSERT_NE(edit, nullptr);
    textView->setSelectedRange({5, 0});
    const QRectF caret = caretRectangle(edit);
    EXPECT_EQ(caret.toRect(), edit->cursorRect().translated(edit->viewport()->pos()));

    compose(edit, "ni");
    EXPECT_EQ(shownComposition(*edit), (std::pair<QString, int>{"ni", 5}));
    const QTextLayout& layout = *edit->document()->findBlock(5).layout();
    ASSERT_EQ(layout.formats().size(), 1);
    EXPECT_EQ(layout.formats().front().start, 5);
    EXPECT_EQ(layout.formats().front().format.underlineStyle(), QTextCharFormat::SingleUnderline);
    // The input method's window goes where the caret now stands, after the composition.
    EXPECT_GT(caretRectangle(edit).left(), caret.left());

    compose(edit, "nihao");
    EXPECT_EQ(shownComposition(*edit), (std::pair<QString, int>{"nihao", 5}));
    EXPECT_EQ(textView->string(), u"Hello world");
    EXPECT_EQ(edit->document()->toPlainText(), "Hello world");
    EXPECT_EQ(delegate->changes, 0);
    EXPECT_FALSE(textView->undoManager().canUndo());

    // A commit with the next composition, as a Korean input method sends them.
    compose(edit, "hao", QString::fromUtf8("你"));
    EXPECT_EQ(textView->string(), u"Hello你 world");
    EXPECT_EQ(shownComposition(*edit), (std::pair<QString, int>{"hao", 6}));
    commit(edit, QString::fromUtf8("好"));
    EXPECT_EQ(textView->string(), u"Hello你好 world");
    EXPECT_EQ(edit->document()->toPlainText(), QString::fromUtf8("Hello你好 world"));
    EXPECT_EQ(shownComposition(*edit).first, "");
    EXPECT_TRUE(edit->document()->findBlock(0).layout()->formats().isEmpty());
    EXPECT_EQ(textView->selectedRange(), (Range{7, 0}));
    EXPECT_EQ(delegate->changes, 2);

    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(textView->string(), u"Hello world");
    EXPECT_FALSE(textView->undoManager().canUndo());
}

// The characters the input method names around the caret go with its commit, as one step.
TEST_F(InputMethodTest, ACommitReplacesTheRangeItNamesAroundTheCaret) {
    auto* edit = show(u"Hello wrld!");
    ASSERT_NE(edit, nullptr);
    textView->setSelectedRange({10, 0});
    commit(edit, "world", -4, 4);
    EXPECT_EQ(textView->string(), u"Hello world!");
    EXPECT_EQ(textView->selectedRange(), (Range{11, 0}));
    EXPECT_EQ(delegate->changes, 1);
    // The character after the caret, deleted as an input method deletes around the caret.
    commit(edit, "", 0, 1);
    EXPECT_EQ(textView->string(), u"Hello world");
    EXPECT_EQ(edit->document()->toPlainText(), "Hello world");

    textView->undo(nullptr);
    EXPECT_EQ(textView->string(), u"Hello world!");
    textView->undo(nullptr);
    EXPECT_EQ(textView->string(), u"Hello wrld!");
    EXPECT_FALSE(textView->undoManager().canUndo());
}

// Queries are answered from the model's text near the caret, wherever the document breaks
// a long paragraph into blocks, and at most a bounded stretch of it.
TEST_F(InputMethodTest, QueriesTellTheTextAroundTheCaretAndWhereItIs) {
    String paragraph;
    while (paragraph.size() < 12000)
        paragraph += u"word ";
    auto* edit = show(u"Title\n" + paragraph);
    ASSERT_NE(edit, nullptr);
    const gui::TextChunks& chunks = edit->chunks();
    ASSERT_GT(chunks.breakCount(), 0u);
    // The first break of the document's own.
    std::size_t cut = 1;
    while (chunks.documentPosition(cut) - chunks.documentPosition(cut - 1) != 2)
        ++cut;

    textView->setSelectedRange({cut - 2, 4});
    const std::size_t caret = cut + 2;
    const String& text = textView->string();
    EXPECT_EQ(gui::fromQString(query(edit, Qt::ImSurroundingText).toString()),
              text.substr(caret - 1024, 2048));
    EXPECT_EQ(query(edit, Qt::ImCursorPosition).toInt(), 1024);
    EXPECT_EQ(query(edit, Qt::ImAnchorPosition).toInt(), 1020);
    EXPECT_EQ(gui::fromQString(query(edit, Qt::ImCurrentSelection).toString()),
              text.substr(cut - 2, 4));
    EXPECT_EQ(query(edit, Qt::ImAbsolutePosition).toInt(), static_cast<int>(caret));
    EXPECT_EQ(
        gui::fromQString(
            QGuiApplication::inputMethod()->queryFocusObject(Qt::ImTextBeforeCursor, 3).toString()),
        text.substr(caret - 3, 3));
    EXPECT_TRUE(query(edit, Qt::ImEnabled).toBool());
    EXPECT_FALSE(query(edit, Qt::ImHints).toInt() & Qt::ImhNoPredictiveText);

    // A short paragraph is told whole; the next paragraph is not part of it.
    textView->setSelectedRange({2, 0});
    EXPECT_EQ(query(edit, Qt::ImSurroundingText).toString(), "Title");
    EXPECT_EQ(query(edit, Qt::ImCursorPosition).toInt(), 2);

    // A commit across the document's break reaches the model where the input method said.
    textView->setSelectedRange({caret, 0});
    commit(edit, "WORD", -4, 4);
    EXPECT_EQ(textView->string().substr(cut - 2, 4), u"WORD");
    EXPECT_EQ(textView->string().size(), 6 + paragraph.size());
    EXPECT_EQ(static_cast<std::size_t>(edit->document()->characterCount() - 1),
              textView->string().size() + chunks.breakCount());

    textView->setEditable(false);
    EXPECT_FALSE(query(edit, Qt::ImEnabled).toBool());
}

// Whatever takes the text or its caret away from the composition ends it: nothing of it
// stays in the view, and nothing of it reaches the model, a hidden text's least.
TEST_F(InputMethodTest, NoCompositionOutlivesItsPlace) {
    auto* edit = show(u"");
    ASSERT_NE(edit, nullptr);
    const struct {
        const char* name;
        std::function<void()> interrupt;
        const char16_t* text;
    } interruptions[] = {
        {"focus lost", [&] { edit->clearFocus(); }, u"Hello world"},
        {"hidden", [&] { textView->setHidden(true); }, u"Hello world"},
        {"made read-only", [&] { textView->setEditable(false); }, u"Hello world"},
        {"a click",
         [&] {
             QTest::mouseClick(edit->viewport(), Qt::LeftButton, {}, {2, 2});
         },
         u"Hello world"},
        {"the caret moved",
         [&] {
             textView->setSelectedRange({0, 0});
         },
         u"Hello world"},
        {"the program's edit",
         [&] {
             textView->replaceCharactersInRange({11, 0}, u"!");
         },
         u"Hello world!"},
    };
    for (const auto& [name, interrupt, text] : interruptions) {
        SCOPED_TRACE(name);
        textView->setHidden(false);
        textView->setEditable(true);
        textView->textStorage()->setAttributedString(AttributedString(u"Hello world"));
        textView->setSelectedRange({5, 0});
        edit->setFocus();
        delegate->changes = 0;
        compose(edit, "nihao");
        ASSERT_EQ(shownComposition(*edit).first, "nihao");

        interrupt();
        EXPECT_EQ(shownComposition(*edit).first, "");
        EXPECT_TRUE(edit->document()->findBlock(0).layout()->formats().isEmpty());
        EXPECT_EQ(textView->string(), text);
        EXPECT_EQ(delegate->changes, 0);
        if (edit->isVisible()) {
            EXPECT_EQ(caretRectangle(edit).toRect(),
                      edit->cursorRect().translated(edit->viewport()->pos()));
        }
        // A commit that comes after all: a hidden or read-only text takes none.
        if (!edit->isVisible() || edit->isReadOnly()) {
            commit(edit, "x");
            EXPECT_EQ(textView->string(), text);
            EXPECT_EQ(shownComposition(*edit).first, "");
        }
    }
}

// A password is never composed, learnt or predicted by an input method; other fields
// keep theirs.
TEST_F(InputMethodTest, PasswordFieldsHaveNoInputMethod) {
    const auto password = std::make_shared<SecureTextField>();
    const auto shownPassword = shownWindow(password);
    auto* field = controlOf<QLineEdit>(widgetOf(*shownPassword), password);
    ASSERT_NE(field, nullptr);
    EXPECT_FALSE(query(field, Qt::ImEnabled).toBool());
    const int hints = query(field, Qt::ImHints).toInt();
    EXPECT_TRUE(hints & Qt::ImhNoPredictiveText);
    EXPECT_TRUE(hints & Qt::ImhHiddenText);
    EXPECT_TRUE(hints & Qt::ImhSensitiveData);
    commit(field, "secret");
    EXPECT_EQ(password->stringValue(), u"");

    const auto plain = std::make_shared<TextField>();
    const auto shownPlain = shownWindow(plain);
    auto* plainField = controlOf<QLineEdit>(widgetOf(*shownPlain), plain);
    ASSERT_NE(plainField, nullptr);
    EXPECT_TRUE(query(plainField, Qt::ImEnabled).toBool());
}

} // namespace
