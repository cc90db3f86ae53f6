#pragma once

#include "models/environment.h"
#include "models/project.h"

#include <QString>
#include <functional>

struct AppContext;
class QWidget;

// What the workspace hands to a section when it builds one. The project is the
// shared record object of the catalogue: a section changes its fields in place
// and saves through AppContext::projects. `environment` is the chosen tab's for
// the sections that work per environment and stays dev for the others; a
// section that takes it is built anew whenever the tab changes.
struct SectionContext {
    AppContext &app;
    ProjectPtr project;
    Environment environment;
};

// Builds one section's widget, parented to `parent`.
using SectionFactory = std::function<QWidget *(const SectionContext &, QWidget *parent)>;
