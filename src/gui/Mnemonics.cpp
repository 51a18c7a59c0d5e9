#include "gui/Mnemonics.h"

#include <array>
#include <utility>
#include <vector>

namespace gui {
namespace {

constexpr qsizetype none = -1;

// The letters that the desktops give these titles; they go first.
qsizetype conventionalPosition(const QString& title) {
    static const std::array<std::pair<QStringView, qsizetype>, 6> conventions{{
        {u"Cancel", 0},
        {u"Cut", 2},
        {u"Select All", 7},
        {u"Save As\u2026", 5},
        {u"Page Setup\u2026", 8},
        {u"Print\u2026", 0},
    }};
    for (const auto& [known, position] : conventions)
        if (title == known)
            return position;
    return none;
}

bool isWordStart(const QString& title, qsizetype index) {
    return index == 0 || title[index - 1].isSpace();
}

// Where the title may take its mark, best first.
std::vector<qsizetype> candidates(const QString& title) {
    std::vector<qsizetype> positions;
    for (const bool capitalised : {true, false})
        for (qsizetype index = 0; index < title.size(); ++index)
            if (isWordStart(title, index) && title[index].isUpper() == capitalised)
                positions.push_back(index);
    for (qsizetype index = 0; index < title.size(); ++index)
        positions.push_back(index);
    return positions;
}

QString marked(const QString& title, qsizetype position) {
    QString text;
    for (qsizetype index = 0; index < title.size(); ++index) {
        if (index == position)
            text += u'&';
        text += title[index];
        if (title[index] == u'&')
            text += u'&';
    }
    return text;
}

} // namespace

QStringList Mnemonics::assign(const QStringList& titles) {
    QString used;
    const auto take = [&](const QString& title, qsizetype position) {
        const QChar letter = title[position].toLower();
        if (!letter.isLetter() || used.contains(letter))
            return false;
        used += letter;
        return true;
    };
    std::vector<qsizetype> chosen(static_cast<std::size_t>(titles.size()), none);
    for (qsizetype index = 0; index < titles.size(); ++index)
        if (const qsizetype position = conventionalPosition(titles[index]);
            position != none && take(titles[index], position))
            chosen[static_cast<std::size_t>(index)] = position;
    for (qsizetype index = 0; index < titles.size(); ++index) {
        auto& position = chosen[static_cast<std::size_t>(index)];
        if (position != none)
            continue;
        for (const qsizetype candidate : candidates(titles[index]))
            if (take(titles[index], candidate)) {
                position = candidate;
                break;
            }
    }
    QStringList result;
    for (qsizetype index = 0; index < titles.size(); ++index)
        result << marked(titles[index], chosen[static_cast<std::size_t>(index)]);
    return result;
}

QString Mnemonics::withoutMarks(const QString& text) {
    QString plain;
    for (qsizetype index = 0; index < text.size(); ++index) {
        if (text[index] == u'&' && index + 1 < text.size())
            ++index;
        plain += text[index];
    }
    return plain;
}

} // namespace gui
