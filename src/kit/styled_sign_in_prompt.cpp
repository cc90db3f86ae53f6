/*
 * Builds the sign-in dialog on demand and keeps a weak handle to it, so that it can be taken down
 * from outside. showWaiting() first closes the dialog still held, then assembles the address row
 * and the waiting row into one content widget, and stores the new dialog before opening it. The
 * QPointer handle clears itself once the dialog is destroyed, so close() and dialog() cope with a
 * prompt the user has already cancelled.
 */
#include "kit/styled_sign_in_prompt.h"

#include "kit/circular_spinner.h"
#include "kit/styled_dialog.h"
#include "theme/theme_metrics.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kAddressMinWidth = 420;

// Returns a row without a parent; the layout it is added to gives it one. The address is
// percent-encoded, so a space is shown and copied as %20 and the text can be pasted into a browser
// as it is.
QWidget *addressRow(const QUrl &address) {
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(ThemeMetrics::spacing);
    auto *field = new QLineEdit(address.toString(QUrl::FullyEncoded));
    field->setObjectName(QStringLiteral("address"));
    field->setAccessibleName(QStringLiteral("Sign-in address"));
    field->setReadOnly(true);
    // A line edit leaves its cursor after the text it was given, which would scroll a long address
    // to its tail; position 0 keeps the start in view.
    field->setCursorPosition(0);
    field->setMinimumWidth(kAddressMinWidth);
    layout->addWidget(field, 1);
    QPushButton *copy = Kit::button(QStringLiteral("Copy"), Kit::ButtonKind::Outlined, QStringLiteral("content_copy"));
    // The button is the connection's context and the field is its sibling in the same row, so both
    // pointers hold whenever a click arrives. The label then stays "Copied" for the life of this
    // dialog.
    QObject::connect(copy, &QPushButton::clicked, copy, [copy, field] {
        QGuiApplication::clipboard()->setText(field->text());
        copy->setText(QStringLiteral("Copied"));
    });
    layout->addWidget(copy);
    return row;
}

QWidget *waitingRow() {
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, ThemeMetrics::spacing, 0, 0);
    layout->setSpacing(ThemeMetrics::spacing);
    layout->addWidget(new CircularSpinner(ThemeMetrics::iconSize));
    layout->addWidget(Kit::label(QStringLiteral("Waiting for your browser…"), Kit::TextRole::Muted), 1);
    return row;
}

} // namespace

StyledSignInPrompt::StyledSignInPrompt(QWidget *window) : m_window(window) {}

void StyledSignInPrompt::showWaiting(const QUrl &address, bool browserOpened, std::function<void()> onCancel) {
    // Must come before m_dialog is reassigned: the handle holds one dialog, and an older one still
    // open would be out of close()'s reach.
    close();
    auto *dialog = new StyledDialog(m_window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setTitle(QStringLiteral("Sign in with Google"));
    dialog->setIcon(browserOpened ? QStringLiteral("open_in_browser") : QStringLiteral("link"), &ThemeColors::primary);
    dialog->setMessage(browserOpened
                           ? QStringLiteral("Finish signing in on the page that opened in your browser. No page? "
                                            "Open this address in any browser:")
                           : QStringLiteral("Pendrel could not open a browser. Open this address in a browser to "
                                            "sign in:"));
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(addressRow(address));
    column->addWidget(waitingRow());
    dialog->setContent(content);
    dialog->setDismissible(false);
    dialog->addAction(QStringLiteral("Cancel"), Kit::ButtonKind::Text, std::move(onCancel));
    if (!m_window) dialog->setWindowModality(Qt::ApplicationModal);
    m_dialog = dialog;
    dialog->open();
}

StyledDialog *StyledSignInPrompt::dialog() const { return m_dialog; }

void StyledSignInPrompt::close() {
    if (m_dialog) m_dialog->close();
}
