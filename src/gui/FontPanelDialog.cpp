/*
 * Shows the model's font panel as a dialog holding family, typeface and size lists, a size field
 * and a sample line. The model's font comes in through showFont, which selects the matching rows
 * with showingModel_ set, so that the selection signals it raises are ignored. A user's selection
 * builds a new font from the shown one with one attribute changed and picks it, and the model's
 * answer is then shown again. The family list is filled only when the panel first becomes visible.
 * The observed visible, enabled and font properties drive showVisible, showEnabled and showFont.
 */
#include "gui/FontPanelDialog.h"

#include "gui/QtString.h"
#include "platform/text/Font.h"
#include "platform/ui/FontPanel.h"
#include "platform/ui/SharedFontManager.h"

#include <QDoubleValidator>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QScopedValueRollback>
#include <algorithm>
#include <array>

namespace gui {
namespace {

struct Typeface {
    const char* name;
    bool bold;
    bool italic;
};

// Row order of the typeface list; since all four bold and italic combinations are present,
// typefaceRow always finds a row.
constexpr std::array<Typeface, 4> typefaceList{{
    {"Regular", false, false},
    {"Italic", false, true},
    {"Bold", true, false},
    {"Bold Italic", true, true},
}};

// Rows of the size list. A font's size selects a row only when it equals an entry exactly: 12
// selects row 3, 12.5 selects none.
constexpr std::array<double, 15> sizeList{9,  10, 11, 12, 13, 14,  18, 24,
                                          36, 48, 64, 72, 96, 144, 288};

// Larger sizes would make the panel grow; the sample shows the face, not the size.
constexpr double largestSampleSize = 24;

QString sizeText(double pointSize) {
    // The 'g' format with 7 significant digits shows 12 as "12" and 10.5 with the locale's decimal
    // separator.
    return QLocale().toString(pointSize, 'g', 7);
}

int typefaceRow(const platform::Font& font) {
    const auto found =
        std::find_if(typefaceList.begin(), typefaceList.end(), [&](const auto& face) {
            return face.bold == font.isBold() && face.italic == font.isItalic();
        });
    return static_cast<int>(found - typefaceList.begin());
}

int selectedRow(const QListWidget& list) {
    const auto selected = list.selectedItems();
    // A current row that is not selected counts as no row, -1.
    return selected.isEmpty() ? -1 : list.row(selected.front());
}

// Selects the row, or none, and brings it into view.
void selectRow(QListWidget& list, int row) {
    list.setCurrentRow(row);
    // Clearing the selection with row -1 ensures no row reads as the user's choice.
    if (row < 0)
        list.clearSelection();
    else
        list.scrollToItem(list.item(row));
}

} // namespace

FontPanelDialog::FontPanelDialog(std::shared_ptr<platform::FontPanel> panel,
                                 FloatingPanel::KeyWindowWidget keyWindowWidget)
    : panel_(std::move(panel)), floating_(std::move(keyWindowWidget)) {
    setWindowTitle(QStringLiteral("Fonts"));
    setModal(false);
    buildLayout();
    connect(this, &QDialog::finished, this, [this] {
        if (!showingModel_)
            panel_->userClose();
    });
    observations_.push_back(panel_->visibleProperty().observe([this] { showVisible(); }));
    observations_.push_back(panel_->enabledProperty().observe([this] { showEnabled(); }));
    observations_.push_back(panel_->panelFontProperty().observe([this] { showFont(); }));
    showEnabled();
    showFont();
    showVisible();
}

FontPanelDialog::~FontPanelDialog() = default;

void FontPanelDialog::buildLayout() {
    // Row 0 holds the sample across three columns and row 1 the headings. Families and typefaces
    // span rows 2 and 3, and the size column puts the field above its list.
    auto* layout = new QGridLayout(this);
    sample_ = new QLabel(this);
    sample_->setAlignment(Qt::AlignCenter);
    sample_->setMinimumHeight(48);
    sample_->setFrameShape(QFrame::StyledPanel);
    layout->addWidget(sample_, 0, 0, 1, 3);
    const auto heading = [this, layout](const QString& text, QWidget* buddy, int column) {
        auto* label = new QLabel(text, this);
        label->setBuddy(buddy);
        layout->addWidget(label, 1, column);
    };
    families_ = new QListWidget(this);
    typefaces_ = new QListWidget(this);
    sizes_ = new QListWidget(this);
    sizeField_ = new QLineEdit(this);
    // The validator accepts sizes from 1 up to the font's largest point size, with one decimal.
    sizeField_->setValidator(new QDoubleValidator(1, platform::Font::maxPointSize, 1, sizeField_));
    heading(QStringLiteral("&Family"), families_, 0);
    heading(QStringLiteral("&Typeface"), typefaces_, 1);
    // The Size mnemonic focuses the typing field rather than the list.
    heading(QStringLiteral("&Size"), sizeField_, 2);
    layout->addWidget(families_, 2, 0, 2, 1);
    layout->addWidget(typefaces_, 2, 1, 2, 1);
    layout->addWidget(sizeField_, 2, 2);
    layout->addWidget(sizes_, 3, 2);
    layout->setColumnStretch(0, 3);
    layout->setColumnStretch(1, 2);
    layout->setColumnStretch(2, 1);
    for (const auto& face : typefaceList)
        typefaces_->addItem(QString::fromLatin1(face.name));
    for (const double size : sizeList)
        sizes_->addItem(sizeText(size));
    // A list that takes the focus makes its first row current without selecting it: only
    // a selection is the user's choice.
    connect(families_, &QListWidget::itemSelectionChanged, this, [this] { pickFamily(); });
    connect(typefaces_, &QListWidget::itemSelectionChanged, this, [this] { pickTypeface(); });
    connect(sizes_, &QListWidget::itemSelectionChanged, this, [this] {
        // A selected row indexes sizeList directly because the list was filled from it in order.
        if (const int row = selectedRow(*sizes_); row >= 0)
            pickSize(sizeList[static_cast<std::size_t>(row)]);
    });
    // A typed size is picked only when Return is pressed.
    connect(sizeField_, &QLineEdit::returnPressed, this, [this] { pickTypedSize(); });
    resize(520, 360);
}

// Reading fontconfig's configuration takes a while: a program that never shows the panel
// skips it.
void FontPanelDialog::fillFamilies() {
    // A non-empty list means the families were already read.
    if (families_->count() > 0)
        return;
    QStringList names;
    for (const auto& family :
         platform::SharedFontManager::sharedFontManager()->availableFontFamilies())
        names.append(toQString(family));
    std::sort(names.begin(), names.end(), [](const QString& one, const QString& other) {
        return one.localeAwareCompare(other) < 0;
    });
    // Adding the items may raise selection signals, and these are not the user's picks.
    const QScopedValueRollback showing(showingModel_, true);
    families_->addItems(names);
}

void FontPanelDialog::showVisible() {
    const QScopedValueRollback showing(showingModel_, true);
    if (!panel_->isVisible()) {
        hide();
        return;
    }
    // The families are filled before showFont so that it can find the font's family row.
    fillFamilies();
    showFont();
    floating_.orderFront(*this);
}

void FontPanelDialog::showEnabled() {
    // The sample and the dialog itself stay enabled; only the controls that pick are disabled.
    for (QWidget* part : {static_cast<QWidget*>(families_), static_cast<QWidget*>(typefaces_),
                          static_cast<QWidget*>(sizes_), static_cast<QWidget*>(sizeField_)})
        part->setEnabled(panel_->isEnabled());
}

void FontPanelDialog::showFont() {
    const QScopedValueRollback showing(showingModel_, true);
    const auto& font = panel_->panelFont();
    // Without a panel font every list loses its selection and both the sample and the field are
    // cleared.
    if (!font) {
        sample_->clear();
        for (QListWidget* list : {families_, typefaces_, sizes_})
            selectRow(*list, -1);
        sizeField_->clear();
        return;
    }
    const QString family = toQString(font->family());
    const QString typeface =
        QString::fromLatin1(typefaceList[static_cast<std::size_t>(typefaceRow(*font))].name);
    sample_->setText(
        QStringLiteral("%1 %2, %3 pt").arg(family, typeface, sizeText(font->pointSize())));
    QFont sampleFont(family);
    // The sample caps the size: a 72 point font is sampled at 24.
    sampleFont.setPointSizeF(std::min(font->pointSize(), largestSampleSize));
    sampleFont.setBold(font->isBold());
    sampleFont.setItalic(font->isItalic());
    sample_->setFont(sampleFont);
    // MatchFixedString compares the whole name without regard to case; a family not in the list
    // selects no row.
    const auto named = families_->findItems(family, Qt::MatchFixedString);
    selectRow(*families_, named.isEmpty() ? -1 : families_->row(named.front()));
    selectRow(*typefaces_, typefaceRow(*font));
    // The size is compared exactly, as in the size list example.
    const auto listed = std::find(sizeList.begin(), sizeList.end(), font->pointSize());
    selectRow(*sizes_, listed == sizeList.end() ? -1 : static_cast<int>(listed - sizeList.begin()));
    // The field is not rewritten while the user types in it, unless it is empty.
    if (!sizeField_->hasFocus() || sizeField_->text().isEmpty())
        sizeField_->setText(sizeText(font->pointSize()));
}

void FontPanelDialog::pickFamily() {
    const auto& shown = panel_->panelFont();
    const int row = selectedRow(*families_);
    // A selection changed by showFont, no shown font, or no selected row picks nothing.
    if (showingModel_ || !shown || row < 0)
        return;
    pick(platform::Font(fromQString(families_->item(row)->text()), shown->pointSize(),
                        shown->isBold(), shown->isItalic()));
}

void FontPanelDialog::pickTypeface() {
    const auto& shown = panel_->panelFont();
    const int row = selectedRow(*typefaces_);
    if (showingModel_ || !shown || row < 0)
        return;
    const auto& face = typefaceList[static_cast<std::size_t>(row)];
    pick(platform::Font(shown->family(), shown->pointSize(), face.bold, face.italic));
}

void FontPanelDialog::pickSize(double pointSize) {
    const auto& shown = panel_->panelFont();
    if (showingModel_ || !shown)
        return;
    pick(platform::Font(shown->family(), pointSize, shown->isBold(), shown->isItalic()));
}

void FontPanelDialog::pickTypedSize() {
    bool number = false;
    // The text is read with the locale's decimal separator, as sizeText writes it; text that is no
    // number, or below 1, picks nothing.
    const double size = QLocale().toDouble(sizeField_->text(), &number);
    if (number && size >= 1)
        pickSize(size);
}

// The model's answer is shown again, whatever it was.
void FontPanelDialog::pick(const platform::Font& font) {
    panel_->userPickFont(font);
    showFont();
}

} // namespace gui
