#pragma once

#include "gui/FloatingPanel.h"
#include "platform/base/Observation.h"

#include <QDialog>
#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;

namespace platform {
class Font;
class FontPanel;
} // namespace platform

namespace gui {

// The model's font panel as a window of its own beside the documents: the installed families
// (fontconfig's, as the shared font manager lists them, read when first shown), the four
// typefaces and the usual sizes, with the font shown selected and written out above them in
// its own face. Choosing a family, a typeface or a size, or typing a size and Return, picks
// the font shown with that one change. Shown and hidden as the model says; the close
// button and Escape close the model's panel too. Its lists are disabled while the panel
// takes no picks.
class FontPanelDialog : public QDialog {
public:
    FontPanelDialog(std::shared_ptr<platform::FontPanel> panel,
                    FloatingPanel::KeyWindowWidget keyWindowWidget);
    ~FontPanelDialog() override;
    FontPanelDialog(const FontPanelDialog&) = delete;
    FontPanelDialog& operator=(const FontPanelDialog&) = delete;

    // Of the panel's parts, for tests.
    [[nodiscard]] QListWidget* families() const { return families_; }
    [[nodiscard]] QListWidget* typefaces() const { return typefaces_; }
    [[nodiscard]] QListWidget* sizes() const { return sizes_; }
    [[nodiscard]] QLineEdit* sizeField() const { return sizeField_; }
    [[nodiscard]] QLabel* sample() const { return sample_; }

private:
    void buildLayout();
    void fillFamilies();
    void showVisible();
    void showEnabled();
    void showFont();
    void pickFamily();
    void pickTypeface();
    void pickSize(double pointSize);
    void pickTypedSize();
    void pick(const platform::Font& font);

    std::shared_ptr<platform::FontPanel> panel_;
    FloatingPanel floating_;
    QLabel* sample_ = nullptr;
    QListWidget* families_ = nullptr;
    QListWidget* typefaces_ = nullptr;
    QListWidget* sizes_ = nullptr;
    QLineEdit* sizeField_ = nullptr;
    bool showingModel_ = false;
    std::vector<platform::Observation> observations_;
};

} // namespace gui
