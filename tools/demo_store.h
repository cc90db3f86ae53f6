#pragma once

#include <QCoro/QCoroTask>
#include <QString>

class Projects;

// Adds to the catalogue with a few demo projects with drawn icons,
// so that screenshots show real content.
QCoro::Task<void> seedDemoProjects(Projects &projects);

// Base64 of a small PNG icon: a rounded square in `colour` with a letter.
QString demoIcon(const QString &letter, quint32 colour);
