#pragma once

namespace platform {
class TextView;
}

// Sets a whole text in the default body font of the settings ("StartupFontFamily",
// "StartupFontSize"; the view's default font where no font has that name) with no other
// attribute, and makes that font what is typed next; the default paragraph style stays.
class BodyRestyling {
public:
    // The program's restyling: the view's undo history is forgotten, as after any change
    // of the program's.
    static void restyle(platform::TextView& textView);
    // The user's: one step of the view's undo history, told as a change of the user's.
    static void restyleAsUserChange(platform::TextView& textView);

private:
    enum class Change { Program, User };
    static void restyle(platform::TextView& textView, Change change);
};
