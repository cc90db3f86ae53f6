#pragma once

#include <QWidget>

class FirebaseService;
class QLabel;
class QPushButton;

// "Firebase Project ID" with the environment's Firebase project (or "Not
// configured"), then "Configure Firebase" / "Edit Configuration", which asks
// for the project picker, and, once a Firebase project is set, "Create New
// <Platform> Config" (Create New iOS Config).
class FirebaseProjectInfo : public QWidget {
    Q_OBJECT
public:
    FirebaseProjectInfo(const FirebaseService &service, const QString &platform, QWidget *parent = nullptr);

    void setPlatform(const QString &platform);
    QPushButton *configureButton() const { return m_configure; }
    QPushButton *createButton() const { return m_create; }

signals:
    void configureRequested();
    void createRequested();

private:
    QPushButton *m_configure;
    QPushButton *m_create;
};
