#pragma once

#include <QCoro/QCoroTask>
#include <QString>

class RecordStore;

// Fills the open `projects` box with a few demo projects with drawn icons,
// so that screenshots show real content.
QCoro::Task<void> seedDemoProjects(RecordStore &store);

// Base64 of a small PNG icon: a rounded square in `colour` with a letter.
QString demoIcon(const QString &letter, quint32 colour);
