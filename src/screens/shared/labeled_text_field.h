#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;

// A form field: its label above a single-line input with a hint, and a
// message below it while one is set (setError()). Editing the
// text takes the message away until the next check.
class LabeledTextField : public QWidget {
    Q_OBJECT
public:
    LabeledTextField(const QString &label, const QString &hint, QWidget *parent = nullptr);

    QString text() const;
    QLineEdit *input() const { return m_input; }
    QString errorText() const;
    // Shows `message` under the field and marks the input invalid; empty
    // text clears both. Returns whether the field is valid now.
    bool setError(const QString &message);

signals:
    void textChanged(const QString &text);

private:
    QLineEdit *m_input;
    QLabel *m_error;
};
