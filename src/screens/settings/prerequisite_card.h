#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

// One tool on the prerequisites dashboard: its icon, name, description and a
// chip with its version, coloured by status (green when installed, otherwise
// red for an essential tool and orange for the others). Essential tools carry
// a small amber star.
class PrerequisiteCard : public QWidget {
    Q_OBJECT
public:
    PrerequisiteCard(QString name, QString description, QString iconName, bool essential, QWidget *parent = nullptr);

    void setStatus(bool installed, const QString &version);

    const QString &name() const { return m_name; }
    bool isInstalled() const { return m_installed; }
    bool isEssential() const { return m_essential; }
    // What the chip shows, and the status colour.
    QString chipText() const;
    // The description as painted: one line, or two where it is too wide.
    QStringList descriptionLines() const;
    QColor statusColor() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont descriptionFont() const;

    QString m_name;
    QString m_description;
    QString m_iconName;
    bool m_essential;
    bool m_installed = false;
    QString m_version;
};
