/*
 * Keeps two Fenwick trees over the items, one of heights and one of characters, each with node n
 * stored at vector index n-1. assign builds both in linear time, add walks up from one item, and
 * before and indexAt combine the two through the height per character given.
 */
#include "gui/HeightSums.h"

#include <bit>

namespace gui {
namespace {

std::size_t lowestBit(std::size_t node) {
    // The lowest set bit, by two's complement: 12 (1100) gives 4.
    return node & (~node + 1);
}

void build(std::vector<double>& tree) {
    for (std::size_t node = 1; node <= tree.size(); ++node) {
        // Each node passes its sum on to the node that covers it: node 3 goes to 4, and node 4
        // goes to 8.
        const std::size_t parent = node + lowestBit(node);
        if (parent <= tree.size())
            tree[parent - 1] += tree[node - 1];
    }
}

void add(std::vector<double>& tree, std::size_t index, double change) {
    if (change == 0)
        return;
    for (std::size_t node = index + 1; node <= tree.size(); node += lowestBit(node))
        tree[node - 1] += change;
}

double sumBefore(const std::vector<double>& tree, std::size_t index) {
    double sum = 0;
    // For index 6: node 6 holds items 4 and 5, and node 4 holds items 0 to 3.
    for (std::size_t node = index; node > 0; node -= lowestBit(node))
        sum += tree[node - 1];
    return sum;
}

} // namespace

void HeightSums::assign(const std::vector<double>& heights, const std::vector<double>& characters) {
    heights_ = heights;
    characters_ = characters;
    build(heights_);
    build(characters_);
}

void HeightSums::add(std::size_t index, double height, double characters) {
    gui::add(heights_, index, height);
    gui::add(characters_, index, characters);
}

double HeightSums::before(std::size_t index, double perCharacter) const {
    return sumBefore(heights_, index) + perCharacter * sumBefore(characters_, index);
}

double HeightSums::totalCharacters() const {
    return sumBefore(characters_, size());
}

std::size_t HeightSums::indexAt(double y, double perCharacter) const {
    if (heights_.empty())
        return 0;
    // The largest count of items whose heights together stay at or below y.
    std::size_t count = 0;
    double sum = 0;
    // Descends from the largest power of two; with count a multiple of twice the step, node
    // count+step holds exactly the step items after count.
    for (std::size_t step = std::bit_floor(size()); step > 0; step >>= 1) {
        const std::size_t next = count + step;
        if (next > size())
            continue;
        const double height = heights_[next - 1] + perCharacter * characters_[next - 1];
        if (sum + height <= y) {
            count = next;
            sum += height;
        }
    }
    // A y at or past the total gives the last item.
    return count < size() ? count : size() - 1;
}

} // namespace gui
