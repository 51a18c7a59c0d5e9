/*
 * Writes a password-sealed file of the given body into a temporary folder, then drives the
 * application on it as a user would: it opens the file, types the password and polls the Qt event
 * loop until the widgets match the model. Callers construct it, call openAndUnlock (and, for a
 * document made another way, shownEditor), and call closeAll between iterations. The accessors
 * re-read the controller's first document on each call, so they follow whatever is open now. The
 * order of the private fields matters, because each field is built from the ones above it.
 */
#pragma once

// The program's start-up on a benchmark's Qt application, with a saved document of the
// body it is given: opened, unlocked and closed as the user would, offscreen unless told
// otherwise.
#include "document/MyDocument.h"
#include "gui/ApplicationRenderer.h"
#include "gui/QtRunLoop.h"
#include "gui/TextEditWidget.h"
#include "gui/ViewBinding.h"
#include "gui/WindowWidget.h"
#include "interface/ApplicationMain.h"
#include "platform/base/ScopedMainRunLoop.h"
#include "platform/base/URL.h"
#include "platform/ui/DocumentController.h"
#include "platform/ui/Environment.h"
#include "platform/ui/SecureTextField.h"
#include "platform/ui/TextStorage.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <QTextEdit>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace bench {

// The constructor seals the file with this password and openAndUnlock types it, so the two always
// agree.
inline const platform::String password = u"correct horse battery staple";

// Checks the condition first and returns true at once if it holds. Otherwise it handles up to 5 ms
// of events between checks and returns false once 600000 ms have passed.
inline bool waitUntil(const std::function<bool()>& condition) {
    QDeadlineTimer deadline(600000);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

class ProgramDriver {
public:
    // The arguments passed to prepare point into name_, which lives as long as this object. If
    // dataOfType fails, the error is ignored and an empty file is written.
    explicit ProgramDriver(const platform::Data& body) {
        program_.prepare(1, arguments_);
        renderer_ = std::make_unique<gui::ApplicationRenderer>(program_.application());
        path_ = folder_.filePath("Large.sealscribe").toStdString();
        auto document = std::make_shared<MyDocument>();
        document->setPlainPassword(password);
        document->setMyTextViewData(body);
        std::optional<platform::String> error;
        const auto file = document->dataOfType(u"sealscribe", error).value_or(platform::Data());
        std::ofstream(path_, std::ios::binary)
            .write(reinterpret_cast<const char*>(file.data()),
                   static_cast<std::streamsize>(file.size()));
    }

    // Closes the documents while the renderer still exists, then drops the renderer before the
    // program, the environment and the run loop are destroyed.
    ~ProgramDriver() {
        closeAll();
        renderer_.reset();
    }
    // Copying is deleted because arguments_ points into this object's own name_.
    ProgramDriver(const ProgramDriver&) = delete;
    ProgramDriver& operator=(const ProgramDriver&) = delete;

    // Opens the file and unlocks it; answers the editor once it shows the whole text and has
    // painted it, or none.
    QTextEdit* openAndUnlock() {
        const auto controller = program_.controller();
        controller->openDocumentWithContentsOfURL(
            *platform::URL::fileURLWithPath(*platform::fromUtf8(path_)), true);
        // The document and its editor exist while the document is still locked. Only then can the
        // password field be reached.
        if (!waitUntil([&] { return document() && editor() != nullptr; }))
            return nullptr;
        const auto field = document()->passwordToDecryptField();
        field->userType(password);
        field->userPressEnter();
        return shownEditor();
    }

    // The first document's editor once it has the whole text of the model and has painted
    // it, or none.
    QTextEdit* shownEditor() {
        QTextEdit* edit = nullptr;
        // Needs an open document, because document() is dereferenced without a check. A body with
        // no text never satisfies the wait, so this returns nullptr.
        const auto storage = document()->myTextView()->textStorage();
        if (!waitUntil([&] {
                // The editor is looked up again on each poll, so the widget it finds may change
                // between polls.
                edit = editor();
                return edit && edit->isVisible() && storage->length() > 0 &&
                       modelLength(*edit) == storage->length();
            }))
            return nullptr;
        // Handles what is still pending before repaint(), which then paints at once on this
        // thread.
        QCoreApplication::processEvents();
        edit->viewport()->repaint();
        return edit;
    }

    void closeAll() {
        // Iterates over a copy of the controller's list, so closing documents does not walk that
        // list while it changes.
        for (const auto& each : std::vector(program_.controller()->documents()))
            each->close();
        QCoreApplication::processEvents();
        // processEvents does not deliver DeferredDelete events. This flush makes sure widgets
        // deleted later are gone before the next open.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    [[nodiscard]] std::shared_ptr<MyDocument> document() const {
        const auto& documents = program_.controller()->documents();
        // Returns nullptr both when no document is open and when the first document is not a
        // MyDocument.
        return documents.empty() ? nullptr
                                 : std::dynamic_pointer_cast<MyDocument>(documents.front());
    }

    [[nodiscard]] const std::shared_ptr<platform::Application>& application() const {
        return program_.application();
    }

    [[nodiscard]] gui::WindowWidget* windowWidget() const {
        const auto shown = document();
        return shown && shown->myWindow() ? renderer_->widgetFor(*shown->myWindow()) : nullptr;
    }

    [[nodiscard]] QTextEdit* editor() const {
        const auto shown = document();
        gui::WindowWidget* root = windowWidget();
        // A non-null root implies that shown is non-null, because windowWidget checks it.
        auto* binding = root ? gui::ViewBinding::find(root, shown->myTextView().get()) : nullptr;
        return binding ? qobject_cast<QTextEdit*>(binding->focusWidget()) : nullptr;
    }

    // The length of the model's text that the editor shows: the document has breaks of its
    // own in long paragraphs.
    [[nodiscard]] static std::size_t modelLength(const QTextEdit& edit) {
        const auto* widget = dynamic_cast<const gui::TextEditWidget*>(&edit);
        const std::size_t breaks = widget ? widget->chunks().breakCount() : 0;
        // characterCount includes the document's final paragraph separator, hence the -1. For
        // example, a model of 100 characters shown with 2 breaks gives characterCount 103, and 103
        // - 1 - 2 = 100. A widget that is not a TextEditWidget subtracts no breaks.
        return static_cast<std::size_t>(edit.document()->characterCount() - 1) - breaks;
    }

private:
    // Must come before environment_, whose initializer reads its path.
    QTemporaryDir settings_;
    QTemporaryDir folder_;
    std::string path_;
    // Eleven characters: the ten letters and the terminating NUL.
    char name_[11] = "sealscribe";
    // The array ends with nullptr, as argv does.
    char* arguments_[2] = {name_, nullptr};
    gui::QtRunLoop loop_;
    // Installs loop_ as the main run loop for as long as this object lives. It is declared after
    // loop_ so that it is destroyed before it.
    platform::ScopedMainRunLoop installed_{loop_};
    platform::Environment environment_{std::filesystem::path(settings_.path().toStdString()) /
                                       "Sealscribe"};
    // Declared after the run loop and the environment, so it is built after them and destroyed
    // before them.
    ApplicationMain program_{nullptr};
    std::unique_ptr<gui::ApplicationRenderer> renderer_;
};

} // namespace bench
