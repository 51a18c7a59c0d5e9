#include "gui/ParagraphLayout.h"

#include "gui/ImageObjectHandler.h"
#include "gui/ParagraphLines.h"
#include "gui/ParagraphPainter.h"

#include <QElapsedTimer>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTimerEvent>
#include <algorithm>
#include <limits>

namespace gui {
namespace {

// An edit of more characters than this is measured in the background.
constexpr int synchronousCharacters = 64 * 1024;
// A few paragraphs, where the user types, keep their lines to be drawn.
constexpr int fewParagraphs = 8;
// More paragraphs than a view shows keep their lines; those kept before give them up.
constexpr std::size_t keptParagraphs = 256;
// What one step of the background layout may take, so that input stays prompt.
constexpr int backgroundMilliseconds = 5;
constexpr double unbounded = std::numeric_limits<int>::max();
// What the first estimate of the height of what is not measured yet is taken from.
constexpr int sampleCharacters = 16 * 1024;
constexpr int sampleParagraphs = 64;

std::uint32_t lengthOf(const QTextBlock& block) {
    return static_cast<std::uint32_t>(block.length());
}

} // namespace

ParagraphLayout::ParagraphLayout(QTextDocument* document) : QAbstractTextDocumentLayout(document) {
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        paragraphs_.push_back({0, -1, lengthOf(block)});
    registerHandler(QTextFormat::ImageObject, new ImageObjectHandler(this));
}

// A text edit gives its document a page size once it is shown.
bool ParagraphLayout::isShown() const {
    return !document()->pageSize().isNull();
}

double ParagraphLayout::margin() const {
    return document()->documentMargin();
}

double ParagraphLayout::deviceScale() const {
    return ParagraphLines::deviceScale(paintDevice());
}

bool ParagraphLayout::isMeasuredInFull() const {
    return measuredBefore_ >= blockCount();
}

// `from` and `charsAdded` name the edit in the document as it is now; the blocks of that
// range replace as many blocks, less the change of the block count, as there were.
void ParagraphLayout::documentChanged(int from, int, int charsAdded) {
    const QTextDocument* text = document();
    const auto indexOf = [text](int position) {
        const QTextBlock block = text->findBlock(position);
        return block.isValid() ? block.blockNumber() : text->blockCount() - 1;
    };
    const int first = indexOf(from);
    const int last = indexOf(from + charsAdded);
    const int newCount = last - first + 1;
    const int oldCount = newCount - (text->blockCount() - blockCount());
    const QTextBlock firstBlock = text->findBlockByNumber(first);
    // What the view showed is found again when it is drawn.
    anchor_ = -1;
    QTextBlock block = firstBlock;
    for (int index = first; index <= last && block.isValid(); ++index, block = block.next())
        block.clearLayout();
    if (oldCount < 1 || first + oldCount > blockCount()) {
        // Out of step with the document: everything anew.
        paragraphs_.clear();
        keptLines_.clear();
        replaceParagraphs(0, 0, text->begin(), text->blockCount());
        emit update(QRectF(0, 0, unbounded, unbounded));
    } else {
        syncSums();
        const double top = spaceTop(first);
        const double oldSpace = spaceTop(last + 1 + oldCount - newCount) - top;
        replaceParagraphs(first, oldCount, firstBlock, newCount);
        const bool measured = measureChanged(first, last);
        const double newSpace = spaceTop(last + 1) - top;
        const bool moved = !measured || oldCount != newCount || newSpace != oldSpace;
        emit update(QRectF(0, top, unbounded, moved ? unbounded : newSpace));
    }
    continueInBackground();
    reportSize();
}

// Paragraphs [first, first + oldCount) became the `newCount` blocks from `firstBlock`,
// none of them measured.
void ParagraphLayout::replaceParagraphs(int first, int oldCount, const QTextBlock& firstBlock,
                                        int newCount) {
    // Their lines went with the change; those after it moved.
    std::erase_if(keptLines_,
                  [&](int index) { return index >= first && index < first + oldCount; });
    for (int& index : keptLines_)
        if (index >= first + oldCount)
            index += newCount - oldCount;
    const auto at = paragraphs_.begin() + first;
    if (newCount != oldCount) {
        paragraphs_.erase(at, at + oldCount);
        paragraphs_.insert(paragraphs_.begin() + first, newCount, Paragraph{});
        sumsStale_ = true;
    }
    QTextBlock block = firstBlock;
    for (int index = first; index < first + newCount && block.isValid();
         ++index, block = block.next())
        place(index, {0, -1, lengthOf(block)});
    measuredBefore_ = std::min(measuredBefore_, first);
    if (first == 0 && newCount == blockCount()) {
        widest_ = 0;
        estimateStale_ = true;
        // The formats may have been cleared or have changed their fonts.
        emptyParagraphs_.clear();
    }
}

// Measures the changed paragraphs [first, last] at once, unless they are many: then the
// background does. True when it measured them.
bool ParagraphLayout::measureChanged(int first, int last) {
    if (!isShown())
        return false;
    const QTextBlock begin = document()->findBlockByNumber(first);
    const QTextBlock end = document()->findBlockByNumber(last);
    if (end.position() + end.length() - begin.position() > synchronousCharacters)
        return false;
    syncSums();
    const double scale = deviceScale();
    const bool few = last - first < fewParagraphs;
    QTextBlock block = begin;
    for (int index = first; index <= last; ++index, block = block.next()) {
        if (few)
            place(index, layOutOwn(index, block));
        else
            measure(index, block);
    }
    // The next paragraph's gap follows this one's bottom margin.
    if (last + 1 < blockCount() && block.isValid() && paragraphs_[last + 1].isMeasured()) {
        Paragraph next = paragraphs_[last + 1];
        next.gap = static_cast<float>(ParagraphLines::gapBefore(block, scale));
        place(last + 1, next);
    }
    return true;
}

void ParagraphLayout::place(int index, const Paragraph& paragraph) const {
    Paragraph& old = paragraphs_[index];
    if (!sumsStale_)
        sums_.add(index, paragraph.space() - old.space(),
                  paragraph.unmeasuredCharacters() - old.unmeasuredCharacters());
    old = paragraph;
}

void ParagraphLayout::syncSums() const {
    if (!sumsStale_ && sums_.size() == paragraphs_.size())
        return;
    std::vector<double> heights(paragraphs_.size());
    std::vector<double> characters(paragraphs_.size());
    for (std::size_t index = 0; index < paragraphs_.size(); ++index) {
        heights[index] = paragraphs_[index].space();
        characters[index] = paragraphs_[index].unmeasuredCharacters();
    }
    sums_.assign(heights, characters);
    sumsStale_ = false;
}

ParagraphLayout::Paragraph ParagraphLayout::layOut(const QTextBlock& block, QTextLayout& layout,
                                                   double scale) const {
    const ParagraphLines::Extent extent = ParagraphLines::layOut(block, layout, scale);
    charactersLaidOut_ += extent.characters;
    widest_ = std::max(widest_, extent.width);
    return {static_cast<float>(extent.gap), static_cast<float>(extent.height), lengthOf(block)};
}

// In the block's own layout, which keeps its lines, and once drawn its glyphs, until more
// blocks than a view shows have kept theirs since.
ParagraphLayout::Paragraph ParagraphLayout::layOutOwn(int index, const QTextBlock& block) const {
    keptLines_.push_back(index);
    if (keptLines_.size() > keptParagraphs) {
        const QTextBlock oldest = document()->findBlockByNumber(keptLines_.front());
        keptLines_.pop_front();
        // A layout's text is the block's; setting it frees what it holds.
        if (oldest.isValid() && oldest != block)
            oldest.layout()->setText(QString());
    }
    return layOut(block, *block.layout(), deviceScale());
}

// In a layout of its own for the while, so that the block keeps no lines.
ParagraphLayout::Paragraph ParagraphLayout::measured(const QTextBlock& block, double scale) const {
    const bool empty = block.length() == 1 && block.isVisible();
    const std::pair formats{block.blockFormatIndex(), block.charFormatIndex()};
    if (empty) {
        if (const auto known = emptyParagraphs_.constFind(formats);
            known != emptyParagraphs_.cend())
            return {static_cast<float>(ParagraphLines::gapBefore(block, scale)), known->height, 1};
    }
    QTextLayout layout(block);
    const Paragraph paragraph = layOut(block, layout, scale);
    if (empty)
        emptyParagraphs_.insert(formats, paragraph);
    return paragraph;
}

// Measuring a paragraph moves those after it, never itself.
void ParagraphLayout::measure(int index, const QTextBlock& block) const {
    if (!paragraphs_[index].isMeasured())
        place(index, measured(block, deviceScale()));
}

// An input method's text, which only the block's own layout holds, may change its height.
void ParagraphLayout::keepLines(int index, const QTextBlock& block) const {
    QTextLayout* own = block.layout();
    if (own->lineCount() > 0 && paragraphs_[index].isMeasured())
        return;
    const bool wasMeasured = paragraphs_[index].isMeasured();
    const Paragraph paragraph = layOutOwn(index, block);
    if (paragraph == paragraphs_[index])
        return;
    place(index, paragraph);
    if (wasMeasured)
        emit const_cast<ParagraphLayout*>(this)->update(
            QRectF(0, spaceTop(index), unbounded, unbounded));
}

// From the first paragraphs, enough of them to stand for the others.
void ParagraphLayout::ensureEstimate() const {
    if ((heightPerCharacter_ > 0 && !estimateStale_) || paragraphs_.empty() || !isShown())
        return;
    syncSums();
    int characters = 0;
    for (QTextBlock block = document()->findBlockByNumber(measuredBefore_);
         block.isValid() && characters < sampleCharacters && measuredBefore_ < sampleParagraphs;
         block = block.next()) {
        measure(measuredBefore_++, block);
        characters += block.length();
    }
    updateEstimate();
    estimateStale_ = false;
}

void ParagraphLayout::measureFor(int milliseconds) {
    if (!isShown())
        return;
    QElapsedTimer clock;
    clock.start();
    syncSums();
    for (QTextBlock block = document()->findBlockByNumber(measuredBefore_);
         block.isValid() && measuredBefore_ < blockCount() && !clock.hasExpired(milliseconds);
         block = block.next())
        measure(measuredBefore_++, block);
}

void ParagraphLayout::continueInBackground() {
    if (isShown() && measuredBefore_ < blockCount() && !background_.isActive())
        background_.start(0, this);
}

// The view follows what it showed, which the paragraphs measured above it moved.
void ParagraphLayout::timerEvent(QTimerEvent* event) {
    if (event->timerId() != background_.timerId()) {
        QAbstractTextDocumentLayout::timerEvent(event);
        return;
    }
    measureFor(backgroundMilliseconds);
    updateEstimate();
    if (!isShown() || measuredBefore_ >= blockCount())
        background_.stop();
    reportSize();
    if (anchor_ < 0 || anchor_ >= blockCount())
        return;
    const double top = spaceTop(anchor_);
    if (top != anchorTop_ && follower_)
        follower_(top - anchorTop_);
    anchorTop_ = top;
}

void ParagraphLayout::reportSize() {
    const QSizeF size = documentSize();
    if (size == reportedSize_)
        return;
    reportedSize_ = size;
    emit documentSizeChanged(size);
}

// Of what is measured, while some is not; else what it was before everything was to be
// measured anew, so that a new width keeps the scroll bar. It changes only with a step of
// the background, which the view follows, so that measuring a paragraph moves only those
// after it.
void ParagraphLayout::updateEstimate() const {
    syncSums();
    const double unmeasured = sums_.totalCharacters();
    const double measuredCharacters = document()->characterCount() - unmeasured;
    if (measuredCharacters > 0 && unmeasured > 0)
        heightPerCharacter_ = sums_.total(0) / measuredCharacters;
}

// Of the space a paragraph takes, its gap included.
double ParagraphLayout::spaceTop(int index) const {
    syncSums();
    return margin() + sums_.before(static_cast<std::size_t>(index), heightPerCharacter_);
}

// Of a measured paragraph's first line.
double ParagraphLayout::topOf(int index) const {
    return spaceTop(index) + paragraphs_[index].gap;
}

// The paragraph at height y, or -1.
int ParagraphLayout::indexAt(double y) const {
    if (paragraphs_.empty())
        return -1;
    syncSums();
    return static_cast<int>(sums_.indexAt(y - margin(), heightPerCharacter_));
}

// The paragraph at height y, measured, which may have moved those after it above y: then
// the next one, measured too.
int ParagraphLayout::shownIndexAt(double y) const {
    int index = indexAt(y);
    if (index < 0)
        return index;
    QTextBlock block = document()->findBlockByNumber(index);
    measure(index, block);
    for (block = block.next(); block.isValid() && spaceTop(index + 1) <= y; block = block.next())
        measure(++index, block);
    return index;
}

// A paragraph's block, its own layout with its lines at its place in the document.
QTextBlock ParagraphLayout::placedBlock(int index) const {
    const QTextBlock block = document()->findBlockByNumber(index);
    keepLines(index, block);
    block.layout()->setPosition(QPointF(margin(), topOf(index)));
    return block;
}

double ParagraphLayout::width() const {
    return std::max(document()->pageSize().width(), widest_ + 2 * margin());
}

QSizeF ParagraphLayout::documentSize() const {
    if (!isShown())
        return {};
    syncSums();
    ensureEstimate();
    return {width(), sums_.total(heightPerCharacter_) + 2 * margin()};
}

QRectF ParagraphLayout::frameBoundingRect(QTextFrame* frame) const {
    if (frame != document()->rootFrame())
        return {};
    return {QPointF(0, 0), documentSize()};
}

QRectF ParagraphLayout::blockBoundingRect(const QTextBlock& block) const {
    if (!block.isValid() || !block.isVisible() || !isShown())
        return {};
    ensureEstimate();
    const QTextLayout* layout = placedBlock(block.blockNumber()).layout();
    QRectF rect = layout->boundingRect();
    rect.moveTopLeft(layout->position());
    return rect;
}

int ParagraphLayout::hitTest(const QPointF& point, Qt::HitTestAccuracy accuracy) const {
    if (!isShown())
        return accuracy == Qt::ExactHit ? -1 : 0;
    ensureEstimate();
    const int index = shownIndexAt(point.y());
    if (index < 0)
        return accuracy == Qt::ExactHit ? -1 : 0;
    const QTextBlock block = placedBlock(index);
    const QTextLayout* layout = block.layout();
    bool exact = false;
    const int position = block.position() + ParagraphLines::offsetAt(
                                                block, point - layout->position(), accuracy, exact);
    if (accuracy == Qt::ExactHit && !exact)
        return -1;
    const int lastPosition =
        document()->rootFrame()->lastPosition() + int(layout->preeditAreaText().size());
    return std::clamp(position, 0, lastPosition);
}

void ParagraphLayout::draw(QPainter* painter, const PaintContext& context) {
    if (!isShown())
        return;
    PaintContext shown = context;
    // Below -1 the painter takes the caret to be inside the input method's text.
    if (preeditCursor_ != 0 && context.cursorPosition >= 0)
        shown.cursorPosition = preeditCursor_ > 0 ? -(preeditCursor_ + 2) : -1;
    ensureEstimate();
    const bool clipped = context.clip.isValid();
    const double top = clipped ? context.clip.top() : 0;
    const double bottom = clipped ? context.clip.bottom() : unbounded;
    int index = shownIndexAt(top);
    if (index < 0)
        return;
    anchor_ = index;
    anchorTop_ = spaceTop(index);
    const int cursorWidth = property("cursorWidth").toInt();
    for (QTextBlock block = document()->findBlockByNumber(index);
         block.isValid() && spaceTop(index) <= bottom; block = block.next(), ++index) {
        if (!block.isVisible())
            continue;
        ParagraphPainter::draw(*painter, shown, placedBlock(index), width() - 2 * margin(),
                               cursorWidth);
    }
    continueInBackground();
}

} // namespace gui
