#pragma once

#include <QCoro/QCoroTask>
#include <QWidget>

struct AppContext;
class CircularSpinner;
class IconLabel;
class QLabel;

// The Google connection row of the left menu. Its looks follow the user
// state: "Connecting..." while it loads, "Connection Failed" after a failed
// read ("Google sign-in unavailable" with a line saying why when the desktop
// has no credential store), "Connect Google" when signed out, "Connected to Google" (tinted, with
// a check) when signed in. A click signs in unless signed in or loading.
class GoogleConnectButton : public QWidget {
    Q_OBJECT
public:
    explicit GoogleConnectButton(AppContext &context, QWidget *parent = nullptr);

    QString title() const;
    bool canSignIn() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void refresh();
    QCoro::Task<void> signIn();
    bool noCredentialStore() const;

    AppContext &m_context;
    CircularSpinner *m_spinner;
    IconLabel *m_leading;
    QLabel *m_title;
    QLabel *m_note;
    IconLabel *m_check;
};
