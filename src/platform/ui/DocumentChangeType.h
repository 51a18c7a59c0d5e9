#pragma once

namespace platform {

// What Document::updateChangeCount is told: a change done, a step of the undo history
// undone or redone, or the document made unchanged (saved, reverted, or declared so by the
// program).
enum DocumentChangeType { ChangeDone = 0, ChangeUndone = 1, ChangeCleared = 2, ChangeRedone = 5 };

} // namespace platform
