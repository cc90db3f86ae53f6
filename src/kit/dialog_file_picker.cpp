#include "kit/dialog_file_picker.h"

#include "base/next_signal.h"

#include "platform/preferences_store.h"

#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <memory>

namespace {

// Deletes the dialog later unless its parent window has already taken it down.
struct DeleteLater {
    void operator()(QFileDialog *dialog) const { dialog->deleteLater(); }
};

// Opens the dialog window-modal and waits for its answer on the event loop.
// The picker owns the dialog until the answer has been read: closing the
// dialog only hides it. A window closed meanwhile takes the dialog with it,
// and the wait ends as a cancel.
QCoro::Task<std::optional<QString>> ask(QFileDialog *dialog) {
    QPointer<QFileDialog> guard(dialog);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->open();
    try {
        co_await nextSignal(dialog, &QDialog::finished);
    } catch (const StateError &) {
        co_return std::nullopt;
    }
    const std::unique_ptr<QFileDialog, DeleteLater> owned(guard.data());
    if (owned->result() != QDialog::Accepted || owned->selectedFiles().isEmpty()) co_return std::nullopt;
    co_return owned->selectedFiles().constFirst();
}

} // namespace

QFileDialog *DialogFilePicker::newDialog(const QString &title) const {
    const QString last = m_preferences ? m_preferences->value(lastFolderKey).value_or(QString()) : QString();
    auto *dialog = new QFileDialog(m_window, title, !last.isEmpty() && QDir(last).exists() ? last : QDir::homePath());
    dialog->setOption(QFileDialog::DontUseNativeDialog, !m_native);
    return dialog;
}

QCoro::Task<std::optional<QString>> DialogFilePicker::askAndRemember(QFileDialog *dialog, bool directory) {
    PreferencesStore *preferences = m_preferences;
    const std::optional<QString> chosen = co_await ask(dialog);
    if (chosen && preferences) {
        const QFileInfo info(*chosen);
        preferences->setValue(lastFolderKey, directory ? info.absoluteDir().absolutePath() : info.absolutePath());
    }
    co_return chosen;
}

QCoro::Task<std::optional<QString>> DialogFilePicker::pickDirectory(QString title) {
    QFileDialog *dialog = newDialog(title);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    co_return co_await askAndRemember(dialog, true);
}

QCoro::Task<std::optional<QString>> DialogFilePicker::pickFile(QString title, Kind kind) {
    QFileDialog *dialog = newDialog(title);
    dialog->setFileMode(QFileDialog::ExistingFile);
    if (kind == Kind::Image)
        dialog->setNameFilters(
            {QStringLiteral("Images (*.png *.jpg *.jpeg *.gif *.webp *.bmp)"), QStringLiteral("All files (*)")});
    co_return co_await askAndRemember(dialog, false);
}
