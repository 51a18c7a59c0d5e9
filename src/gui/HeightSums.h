#pragma once

#include <cstddef>
#include <vector>

namespace gui {

// The heights of consecutive items (a document's paragraphs) with their running sums, so
// that the top of an item and the item at a height are found in logarithmic time, and
// changing one costs as much. An item not measured yet counts its characters instead,
// which a height per character, given with each question, turns into an estimate of its
// height. Two Fenwick trees; the items themselves are the caller's.
class HeightSums {
public:
    // Each item's height, or its characters where it has none.
    void assign(const std::vector<double>& heights, const std::vector<double>& characters);
    [[nodiscard]] std::size_t size() const { return heights_.size(); }

    void add(std::size_t index, double height, double characters);
    // The sum of the heights before `index`.
    [[nodiscard]] double before(std::size_t index, double perCharacter) const;
    [[nodiscard]] double total(double perCharacter) const { return before(size(), perCharacter); }
    // Of the items not measured.
    [[nodiscard]] double totalCharacters() const;
    // The item that holds height `y`, counted from the first one's top: the last whose
    // top is at or above it; the first for a y above them all, 0 when there are none.
    [[nodiscard]] std::size_t indexAt(double y, double perCharacter) const;

private:
    std::vector<double> heights_;
    std::vector<double> characters_;
};

} // namespace gui
