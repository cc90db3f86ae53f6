#pragma once

#include <QWidget>

class QHBoxLayout;
class QLabel;
class QPushButton;

// One labelled picker line of the create-project form: the label, then a row
// with an optional leading widget, the current choice (or a muted prompt
// while there is none) and an outlined "Choose" button at the right, and
// under it a message while one is set (a new choice takes it away).
class PickerRow : public QWidget {
    Q_OBJECT
public:
    PickerRow(const QString &label, const QString &prompt, const QString &buttonIcon, QWidget *parent = nullptr);

    void setLeading(QWidget *widget);
    // Shows `text` (normal colour) or the prompt (muted) when empty.
    void setChoice(const QString &text);
    QString shownText() const;
    // Shows `message` under the row; empty text clears it.
    void setError(const QString &message);
    QString errorText() const;
    QPushButton *chooseButton() const { return m_choose; }

private:
    QString m_prompt;
    QHBoxLayout *m_row;
    QLabel *m_choice;
    QPushButton *m_choose;
    QLabel *m_error;
};
