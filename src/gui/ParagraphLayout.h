#pragma once

#include "gui/HeightSums.h"

#include <QAbstractTextDocumentLayout>
#include <QBasicTimer>
#include <QHash>
#include <QSizeF>
#include <cstdint>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

class QTextLayout;

namespace gui {

// The layout of a text edit's document, made for long texts. Qt's own layout walks every
// paragraph after an edit to move it, and lays out every paragraph above one it is asked
// for; this one keeps the paragraphs' heights in running sums, with an estimate for those
// not measured yet, so that an edit lays out only the paragraphs it touches, and any
// paragraph, at the end as at the start, is laid out alone where the others put it. What
// is not shown is measured in the background, from the top, in short steps; the view is
// told how far what it shows moved meanwhile (setScrollFollower), so that it stays.
//
// It lays out what a text view holds, as Qt's own does: paragraphs with their alignment,
// margins, indents, line heights and backgrounds, and inline images. Frames, tables and
// lists are laid out as plain paragraphs.
//
// A paragraph keeps only its height: it is measured in a layout made for the occasion, and
// only the paragraphs that are drawn, hit or asked for keep their lines in their blocks'
// own layouts. Empty paragraphs of the same formats are measured once.
class ParagraphLayout : public QAbstractTextDocumentLayout {
public:
    explicit ParagraphLayout(QTextDocument* document);

    void draw(QPainter* painter, const PaintContext& context) override;
    [[nodiscard]] int hitTest(const QPointF& point, Qt::HitTestAccuracy accuracy) const override;
    [[nodiscard]] int pageCount() const override { return 1; }
    [[nodiscard]] QSizeF documentSize() const override;
    [[nodiscard]] QRectF frameBoundingRect(QTextFrame* frame) const override;
    [[nodiscard]] QRectF blockBoundingRect(const QTextBlock& block) const override;

    // Where the caret stands while an input method's text is shown at it: so many characters
    // into that text, none when below zero. Zero, at its start, is the caret's own place.
    void setPreeditCursor(int offset) { preeditCursor_ = offset; }
    // Told how far down what was drawn last moved.
    void setScrollFollower(std::function<void(double)> follower) {
        follower_ = std::move(follower);
    }
    // The work done so far: the characters of the lines it had Qt make, each time.
    [[nodiscard]] long long charactersLaidOut() const { return charactersLaidOut_; }
    [[nodiscard]] bool isMeasuredInFull() const;

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;
    void timerEvent(QTimerEvent* event) override;

private:
    struct Paragraph {
        float gap = 0;     // above it: the larger of its top and the previous one's bottom margin
        float height = -1; // below zero: not measured
        std::uint32_t length = 0; // of its block, the separator included

        [[nodiscard]] bool isMeasured() const { return height >= 0; }
        [[nodiscard]] double space() const {
            return isMeasured() ? double(gap) + double(height) : 0;
        }
        [[nodiscard]] double unmeasuredCharacters() const { return isMeasured() ? 0 : length; }
        bool operator==(const Paragraph&) const = default;
    };

    [[nodiscard]] bool isShown() const;
    [[nodiscard]] double margin() const;
    [[nodiscard]] double deviceScale() const;
    [[nodiscard]] int blockCount() const { return static_cast<int>(paragraphs_.size()); }

    void replaceParagraphs(int first, int oldCount, const QTextBlock& firstBlock, int newCount);
    [[nodiscard]] bool measureChanged(int first, int last);
    void place(int index, const Paragraph& paragraph) const;
    void syncSums() const;

    [[nodiscard]] Paragraph layOut(const QTextBlock& block, QTextLayout& layout,
                                   double scale) const;
    [[nodiscard]] Paragraph layOutOwn(int index, const QTextBlock& block) const;
    [[nodiscard]] Paragraph measured(const QTextBlock& block, double scale) const;
    void measure(int index, const QTextBlock& block) const;
    // Gives a paragraph's block its own layout's lines, measuring it anew if they are new.
    void keepLines(int index, const QTextBlock& block) const;
    // Without a paragraph measured, nothing can be estimated.
    void ensureEstimate() const;
    void measureFor(int milliseconds);
    void continueInBackground();
    void reportSize();

    void updateEstimate() const;
    [[nodiscard]] double spaceTop(int index) const;
    [[nodiscard]] double topOf(int index) const;
    [[nodiscard]] int indexAt(double y) const;
    [[nodiscard]] int shownIndexAt(double y) const;
    [[nodiscard]] QTextBlock placedBlock(int index) const;
    [[nodiscard]] double width() const;

    mutable std::vector<Paragraph> paragraphs_;
    mutable HeightSums sums_;
    mutable bool sumsStale_ = true;
    // Paragraphs before it are measured.
    mutable int measuredBefore_ = 0;
    mutable double widest_ = 0;
    mutable double heightPerCharacter_ = 0;
    // Made before everything was to be measured anew, at another width or in other fonts.
    mutable bool estimateStale_ = true;
    mutable long long charactersLaidOut_ = 0;
    // The extents of empty paragraphs by their block and character formats.
    mutable QHash<std::pair<int, int>, Paragraph> emptyParagraphs_;
    // The paragraphs whose blocks' own layouts keep lines, the latest last.
    mutable std::deque<int> keptLines_;
    // The paragraph at the top of what was drawn last, and its top then.
    mutable int anchor_ = -1;
    mutable double anchorTop_ = 0;
    std::function<void(double)> follower_;
    int preeditCursor_ = 0;
    QBasicTimer background_;
    QSizeF reportedSize_;
};

} // namespace gui
