/*
 * Records a text's edits as undo steps in an UndoManager, or grows the last step when a new edit
 * continues it. record tries coalesce first. Otherwise it registers a closure that hands the
 * shared step to revert, and keeps that step in last_ together with the manager's change stamp.
 */
#include "platform/ui/TextUndo.h"

#include <utility>

namespace platform {

bool TextUndo::record(Range range, AttributedString replaced, std::size_t insertedLength,
                      Edit kind) {
    if (coalesce(range, replaced, insertedLength, kind))
        return false;
    auto step =
        std::make_shared<Step>(Step{{range.location, insertedLength}, std::move(replaced), kind});
    // The closure holds the same Step as last_, so growing last_ later changes what this undo puts
    // back.
    manager_.registerUndo([revert = revert_, step] { revert(*step); });
    const bool undoingOrRedoing = manager_.isUndoing() || manager_.isRedoing();
    // Steps recorded while undoing or redoing are inverses, and later edits never grow them.
    last_ = undoingOrRedoing ? nullptr : step;
    lastStamp_ = manager_.changeStamp();
    return true;
}

bool TextUndo::coalesce(Range range, AttributedString& replaced, std::size_t insertedLength,
                        Edit kind) {
    if (!last_ || last_->kind != kind || kind == Edit::Other ||
        manager_.changeStamp() != lastStamp_)
        return false;
    Range& done = last_->range;
    if (kind == Edit::Typing && range.location >= done.location && range.end() == done.end()) {
        // After typing two characters at 5, done is {5,2}. Typing one more at {7,0} makes it
        // {5,3}, and replacing that last character ({7,1}) with two makes it {5,4}.
        done.length = done.length - range.length + insertedLength;
        return true;
    }
    if (kind == Edit::DeletingBackward && insertedLength == 0 && done.length == 0 &&
        range.end() == done.location) {
        // Newly deleted characters lie before the earlier ones, so they are prepended: deleting
        // "b", then "a" from "ab" leaves replaced as "ab" at location 0.
        replaced.replaceCharacters({replaced.length(), 0}, last_->replaced);
        last_->replaced = std::move(replaced);
        done.location = range.location;
        return true;
    }
    // Nothing needs updating here: the step's replaced text already holds the colours from before
    // the first move.
    return kind == Edit::Recoloring && range == done && insertedLength == range.length;
}

void TextUndo::clear() {
    manager_.removeAllActions();
    last_.reset();
}

} // namespace platform
