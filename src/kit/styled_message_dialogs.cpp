/*
 * Turns each request into its own heap-allocated StyledDialog, moving the request's callback into
 * the single action button.
 */
#include "kit/styled_message_dialogs.h"

#include "kit/styled_dialog.h"

StyledMessageDialogs::StyledMessageDialogs(QWidget *window) : m_window(window) {}

void StyledMessageDialogs::show(Dialog dialog) {
    auto *d = new StyledDialog(m_window);
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->setTitle(dialog.title);
    d->setMessage(dialog.content);
    d->setDismissible(dialog.dismissibleByOutsideClick);
    d->addAction(dialog.actionLabel, Kit::ButtonKind::Primary, std::move(dialog.onAction));
    // With no parent there is no window to block, so the whole application is blocked instead.
    if (!m_window) d->setWindowModality(Qt::ApplicationModal);
    d->open();
}
