#pragma once

#include "kit/kit.h"
#include "theme/theme_colors.h"

#include <QDialog>
#include <functional>

class IconLabel;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

// A Material dialog: optional glyph in a tinted circle, title, message,
// optional extra content, and a right-aligned row of action buttons.
// An action button closes the dialog first and then runs its callback (so
// the callback may open another dialog or navigate). When not dismissible,
// Escape and the window's close button do nothing: only an action closes it,
// or the program (the application quitting closes every window).
// Modal to its parent window; open() returns at once.
class StyledDialog : public QDialog {
    Q_OBJECT
public:
    explicit StyledDialog(QWidget *parent = nullptr);

    void setTitle(const QString &title);
    void setTitleTone(Kit::TextTone tone);
    void setMessage(const QString &message);
    void setIcon(const QString &name, ThemeColorRole role);
    // Content between the message and the actions (text fields, a list);
    // the dialog takes ownership.
    void setContent(QWidget *content);

    // Adds a button to the action row. With closes = false the dialog stays
    // open and the callback runs at once (it may close it with accept()).
    QPushButton *addAction(const QString &label, Kit::ButtonKind kind, std::function<void()> onPressed = {},
                           bool closes = true);

    void setDismissible(bool dismissible);
    bool isDismissible() const { return m_dismissible; }

    QString title() const;
    QString message() const;

    // Opens a dialog titled "Error" (in the error colour) with the message
    // and one "OK" button; deletes itself when closed.
    static StyledDialog *showError(QWidget *parent, const QString &message, std::function<void()> onOk = {});

public slots:
    void reject() override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    IconLabel *m_icon;
    QLabel *m_title;
    QLabel *m_message;
    QVBoxLayout *m_contentSlot;
    QHBoxLayout *m_actions;
    ThemeColorRole m_iconRole = &ThemeColors::primary;
    bool m_dismissible = true;
    bool m_closingByAction = false;
};
