#pragma once

#include <QString>
#include <QStringList>

namespace gui {

// The underlined letters of the titles of one menu, menu bar or dialog, which Alt with the
// letter (or the letter alone in an open menu) chooses. The model's titles are shown as
// they stand, with a mark added before the letter chosen.
class Mnemonics {
public:
    // Each title with a letter no other title of the list takes, case aside: the letter of
    // its desktop convention when free ("&Cancel", "Cu&t", "Select &All"), else the first
    // free initial of its capitalised words, then of its other words, then any free letter.
    // A title without a free letter gets none. An '&' of a title shows as itself.
    [[nodiscard]] static QStringList assign(const QStringList& titles);

    // The text as the user reads it: without its mark, "&&" as one '&'.
    [[nodiscard]] static QString withoutMarks(const QString& text);
};

} // namespace gui
