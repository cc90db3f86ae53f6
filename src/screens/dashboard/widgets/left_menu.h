#pragma once

#include <QWidget>

struct AppContext;
class ListTile;

// The fixed-width menu beside the dashboard and the settings screen: logo and
// name, the three items (selected from the router's location), the Google
// connection row and "Check Google Connection". Each screen builds its own
// menu, so the connection check runs again after every navigation (when the
// new menu first shows).
class LeftMenu : public QWidget {
    Q_OBJECT
public:
    explicit LeftMenu(AppContext &context, QWidget *parent = nullptr);

    ListTile *item(const QString &label) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    ListTile *addItem(const QString &icon, const QString &label, const QString &location);
    void checkConnection();

    AppContext &m_context;
    QList<ListTile *> m_items;
    bool m_checkStarted = false;
};
