#pragma once

#include <QWidget>

class QLineEdit;

namespace Gallery {

class OutlinedField;

// A labelled text field: the label above, 8 apart, an outlined field with a
// glyph before the text and a hint.
class StyledTextField : public QWidget {
    Q_OBJECT
public:
    StyledTextField(const QString &label, const QString &hint, const QString &prefixIcon, QWidget *parent = nullptr);

    QLineEdit *lineEdit() const;

private:
    OutlinedField *m_field;
};

} // namespace Gallery
