#pragma once

#include "kit/card.h"

#include <QCoro/QCoroTask>

class Project;
class QStackedWidget;

// "Icons": the production and the development icon, each in an 80 x 80
// frame. Each icon is written anew to "icon-<label>.png" in the documents
// folder and shown from that file: a spinner while writing, an image
// placeholder when writing fails.
class ProjectIconsCard : public Card {
    Q_OBJECT
public:
    ProjectIconsCard(const Project &project, QString documentsDir, QWidget *parent = nullptr);

    // "spinner", "image" or "placeholder", for tests.
    QString iconState(const QString &label) const;

private:
    QWidget *addHalf(const QString &label, QString base64);
    QCoro::Task<void> showIcon(QString base64, QString label);

    QString m_documentsDir;
    QHash<QString, QStackedWidget *> m_frames;
};
