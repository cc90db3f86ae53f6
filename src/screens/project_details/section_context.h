#pragma once

#include "models/project.h"

#include <QString>
#include <functional>

struct AppContext;
class QWidget;

// What the workspace hands to a section when it builds one. The project is the
// shared record object of the catalogue: a section changes its fields in place
// and saves through AppContext::projects. `environment` is "dev" or "prod" for
// the sections that work per environment and stays "dev" for the others; a
// section that takes it is built anew whenever the tab changes.
struct SectionContext {
    AppContext &app;
    ProjectPtr project;
    QString environment;
};

// Builds one section's widget, parented to `parent`.
using SectionFactory = std::function<QWidget *(const SectionContext &, QWidget *parent)>;
