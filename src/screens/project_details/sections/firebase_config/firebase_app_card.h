#pragma once

#include "kit/card.h"

#include <nlohmann/json.hpp>

class QPushButton;

// One Firebase app: its display name ("Unnamed App" without one), its app
// id, its package name or bundle id when it has one, and the buttons
// "Select"/"Selected" and "View Config". A selected card is tinted.
class FirebaseAppCard : public Card {
    Q_OBJECT
public:
    FirebaseAppCard(const nlohmann::ordered_json &app, bool selected, QWidget *parent = nullptr);

    QString appId() const { return m_appId; }
    bool isSelected() const { return m_selected; }
    QPushButton *selectButton() const { return m_select; }
    QPushButton *viewConfigButton() const { return m_view; }

signals:
    void selectRequested(const QString &appId);
    void viewConfigRequested(const QString &appId);

private:
    QString m_appId;
    bool m_selected;
    QPushButton *m_select;
    QPushButton *m_view;
};
