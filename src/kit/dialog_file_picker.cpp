#include "kit/dialog_file_picker.h"

#include "base/next_signal.h"

#include <QDir>
#include <QFileDialog>

namespace {

// Opens the dialog window-modal and waits for its answer on the event loop.
QCoro::Task<std::optional<QString>> ask(QFileDialog *dialog) {
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    QPointer<QFileDialog> guard(dialog);
    dialog->open();
    co_await nextSignal(dialog, &QDialog::finished);
    if (!guard || guard->result() != QDialog::Accepted || guard->selectedFiles().isEmpty()) co_return std::nullopt;
    co_return guard->selectedFiles().constFirst();
}

} // namespace

QCoro::Task<std::optional<QString>> DialogFilePicker::pickDirectory(QString title) {
    auto *dialog = new QFileDialog(m_window, title, QDir::homePath());
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    co_return co_await ask(dialog);
}

QCoro::Task<std::optional<QString>> DialogFilePicker::pickFile(QString title, Kind kind) {
    auto *dialog = new QFileDialog(m_window, title, QDir::homePath());
    dialog->setFileMode(QFileDialog::ExistingFile);
    if (kind == Kind::Image)
        dialog->setNameFilters({QStringLiteral("Images (*.png *.jpg *.jpeg *.gif *.webp *.bmp)"),
                                QStringLiteral("All files (*)")});
    co_return co_await ask(dialog);
}
