#pragma once

#include "kit/kit.h"

#include <QPushButton>

class ProgressAnimator;

// A full-width action button with a busy form: while busy it is disabled and
// shows a small spinner followed by the busy label ("Creating Project...");
// otherwise it shows its optional glyph and label ("Create Project").
class BusyButton : public QPushButton {
    Q_OBJECT
public:
    BusyButton(const QString &label, const QString &busyLabel, QWidget *parent = nullptr);

    void setKind(Kit::ButtonKind kind);
    void setIconName(const QString &name);
    void setLabels(const QString &label, const QString &busyLabel);

    bool isBusy() const { return m_busy; }
    void setBusy(bool busy);

    QSize sizeHint() const override;

private:
    void refresh();
    void paintSpinnerFrame();

    QString m_label;
    QString m_busyLabel;
    QString m_iconName;
    Kit::ButtonKind m_kind = Kit::ButtonKind::Primary;
    ProgressAnimator *m_animator;
    bool m_busy = false;
};
