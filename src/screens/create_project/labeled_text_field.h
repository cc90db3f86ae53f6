#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;

// A form field: its label above a single-line input with a hint, and the
// validation message below once validate() found it empty.
class LabeledTextField : public QWidget {
    Q_OBJECT
public:
    LabeledTextField(const QString &label, const QString &hint, QWidget *parent = nullptr);

    QString text() const;
    QLineEdit *input() const { return m_input; }
    QString errorText() const;
    // Empty text fails with "This field is required"; anything else passes,
    // spaces alone included.
    bool validate();

signals:
    void textChanged(const QString &text);

private:
    QLineEdit *m_input;
    QLabel *m_error;
};
