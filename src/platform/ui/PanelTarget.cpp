/*
 * Tracks the text that the font and colour panels act on by chaining observations. follow watches
 * the font manager's enabled switch and the application's key window. Each change of key window
 * re-watches that window's first responder, and each change of first responder re-watches the
 * text's properties and edits. Every step ends by calling the owner's callback, which then asks
 * text() for the target. text() checks every condition again itself rather than relying on the
 * chain.
 */
#include "platform/ui/PanelTarget.h"

#include "platform/ui/Application.h"
#include "platform/ui/KeyViewLoop.h"
#include "platform/ui/SharedFontManager.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextStorage.h"
#include "platform/ui/Window.h"

namespace platform {

PanelTarget::PanelTarget(std::function<void()> changed) : changed_(std::move(changed)) {}

void PanelTarget::follow() {
    // Cancels any earlier chain first, so calling follow twice never observes twice.
    stop();
    const auto application = Application::sharedApplication();
    // Held weakly, so following does not keep the application alive; once it is gone, each step
    // finds no window.
    application_ = application;
    enabled_ =
        SharedFontManager::sharedFontManager()->enabledProperty().observe([this] { tell(); });
    keyWindow_ = application->keyWindowProperty().observe([this] { followKeyWindow(); });
    followKeyWindow();
}

void PanelTarget::stop() {
    enabled_.cancel();
    keyWindow_.cancel();
    firstResponder_.cancel();
    text_.clear();
    application_.reset();
}

void PanelTarget::followKeyWindow() {
    const auto application = application_.lock();
    const auto window = application ? application->keyWindow() : nullptr;
    // Assigning replaces the previous window's observation; with no key window it is left empty.
    firstResponder_ =
        window ? window->firstResponderProperty().observe([this] { followFirstResponder(); })
               : Observation();
    followFirstResponder();
}

void PanelTarget::followFirstResponder() {
    // Drops the previous text's observations before it watches the new first responder.
    text_.clear();
    const auto application = application_.lock();
    const auto window = application ? application->keyWindow() : nullptr;
    if (const auto text =
            window ? std::dynamic_pointer_cast<Text>(window->firstResponder()) : nullptr) {
        const auto told = [this] { tell(); };
        text_.push_back(text->selectedRangeProperty().observe(told));
        text_.push_back(text->typingAttributesProperty().observe(told));
        text_.push_back(text->editableProperty().observe(told));
        text_.push_back(text->richTextProperty().observe(told));
        text_.push_back(text->usesFontPanelProperty().observe(told));
        // Edits to the characters can change the font at the selection without moving the
        // selection.
        text_.push_back(text->textStorage()->observeEdits([this](const auto&) { tell(); }));
    }
    tell();
}

std::shared_ptr<Text> PanelTarget::text() const {
    const auto application = application_.lock();
    if (!application || !SharedFontManager::sharedFontManager()->isEnabled())
        return nullptr;
    const auto window = application->keyWindow();
    auto text = window ? std::dynamic_pointer_cast<Text>(window->firstResponder()) : nullptr;
    if (!text || !text->isEditable() || !text->isRichText() || !text->usesFontPanel() ||
        KeyViewLoop::isHiddenInTree(*text))
        return nullptr;
    return text;
}

void PanelTarget::tell() const {
    if (changed_)
        changed_();
}

} // namespace platform
