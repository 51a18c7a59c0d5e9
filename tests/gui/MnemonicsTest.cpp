#include "gui/Mnemonics.h"

#include <gtest/gtest.h>

using gui::Mnemonics;

namespace {

TEST(Mnemonics, EachTitleTakesALetterNoOtherOfItsListTakes) {
    const struct {
        QStringList titles;
        QStringList shown;
    } cases[] = {
        {{"Save", "Cancel", "Don't Save"}, {"&Save", "&Cancel", "&Don't Save"}},
        // Cancel keeps its letter, wherever it stands.
        {{"Close Without Saving", "Cancel"}, {"Close &Without Saving", "&Cancel"}},
        {{"Undo", "Redo", "Cut", "Copy", "Paste", "Delete", "Select All"},
         {"&Undo", "&Redo", "Cu&t", "&Copy", "&Paste", "&Delete", "Select &All"}},
        {{"Save", "Save As\u2026", "Public Note\u2026", "Page Setup\u2026", "Print\u2026"},
         {"&Save", "Save &As\u2026", "Public &Note\u2026", "Page Set&up\u2026", "&Print\u2026"}},
        // Capitalised words go before small ones, then any letter, case aside.
        {{"Sealscribe Website", "Sealscribe on Social Media", "sealscribe"},
         {"&Sealscribe Website", "Sealscribe on Social &Media", "s&ealscribe"}},
        // An '&' of a title is a character, and no letter left means no mark.
        {{"Salt & Pepper", "S", "P"}, {"&Salt && Pepper", "S", "&P"}},
        {{"\u2026", "12"}, {"\u2026", "12"}},
    };
    for (const auto& [titles, shown] : cases) {
        EXPECT_EQ(Mnemonics::assign(titles), shown) << titles.join(u'|').toStdString();
        for (qsizetype index = 0; index < titles.size(); ++index)
            EXPECT_EQ(Mnemonics::withoutMarks(shown[index]), titles[index]);
    }
}

} // namespace
