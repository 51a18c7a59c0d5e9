#pragma once

#include "gui/ModelDialog.h"

#include <memory>
#include <vector>

class QPushButton;

namespace platform {
class Alert;
}

namespace gui {

// An alert: the style's icon, the message, the informative text and the buttons, the
// first one at the right and the others to its left in the order added, as the platform
// places them, each with a mnemonic (Alt+D for "&Don't Save"). Return presses the
// alert's default button, Escape its cancel button (Alert::cancelButtonIndex). Pressing
// one answers the alert; the dialog stays until the model ends the alert. Its title is
// the program's name.
class AlertDialog : public ModelDialog {
public:
    AlertDialog(std::shared_ptr<platform::Alert> alert, QWidget* parent);

    [[nodiscard]] const std::shared_ptr<platform::Alert>& alert() const { return alert_; }
    // In the order the alert's buttons were added.
    [[nodiscard]] const std::vector<QPushButton*>& buttons() const { return buttons_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    [[nodiscard]] QPushButton* cancelButton() const;
    QWidget* makeText();
    QWidget* makeButtons();

    std::shared_ptr<platform::Alert> alert_;
    std::vector<QPushButton*> buttons_;
};

} // namespace gui
