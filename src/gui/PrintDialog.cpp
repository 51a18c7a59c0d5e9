#include "gui/PrintDialog.h"

#include "gui/QtPageLayout.h"
#include "gui/QtString.h"
#include "gui/ViewPrinter.h"
#include "platform/ui/PrintOperation.h"

#include <QLineEdit>

namespace gui {

PrintDialog::PrintDialog(std::shared_ptr<platform::PrintOperation> operation, QWidget* parent)
    : OwnedPrinter(printerFor(operation->printInfo())), QPrintDialog(ownedPrinter.get(), parent),
      operation_(std::move(operation)) {
    proposeFile();
    connect(this, &QDialog::finished, this, [this](int result) { answer(result); });
    stateChanged_ = operation_->stateProperty().observe([this] {
        if (isVisible())
            done(QDialog::Rejected);
    });
}

PrintDialog::~PrintDialog() {
    stateChanged_.cancel();
    operation_->cancel();
}

// Qt's dialog proposes a file in the working folder or the home folder, named after the
// printer's document name; the model's proposal goes in its place. The field is Qt's own,
// found by its name.
void PrintDialog::proposeFile() {
    ownedPrinter->setDocName(toQString(operation_->jobTitle()));
    const auto& file = operation_->pdfFileURL();
    const auto path = file ? file->path() : std::nullopt;
    auto* field = findChild<QLineEdit*>(QStringLiteral("filename"));
    if (path && field)
        field->setText(toQString(*path));
}

void PrintDialog::answer(int result) {
    stateChanged_.cancel();
    const bool wanted = result == QDialog::Accepted && operation_->view() &&
                        operation_->state() == platform::PrintOperation::State::Pending;
    if (wanted && ViewPrinter::print(*operation_->view(), *ownedPrinter))
        operation_->complete();
    else
        operation_->cancel();
    deleteLater();
}

} // namespace gui
