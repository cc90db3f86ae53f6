#pragma once

#include <QWidget>

class QComboBox;

// "Platform" above a full-width drop-down of iOS, Android and Web whose
// values are the platform texts. Choosing an item emits platformChosen.
class PlatformSelector : public QWidget {
    Q_OBJECT
public:
    explicit PlatformSelector(const QString &platform, QWidget *parent = nullptr);

    QComboBox *comboBox() const { return m_combo; }

signals:
    void platformChosen(const QString &platform);

private:
    QComboBox *m_combo;
};
