#pragma once

#include "screens/project_details/section_context.h"

#include <QString>

// The workspace's sections by id, in menu order. A section that has no widget
// yet is listed without a factory and shows a plain placeholder.
struct SectionEntry {
    QString id;
    QString label;         // menu label; empty for a section without a menu entry
    QString icon;          // Material icon name of the menu entry
    QString badge;         // "Demo" or empty
    bool takesEnvironment; // shows the environment tabs
    SectionFactory create; // empty until the section is built
};

const std::vector<SectionEntry> &workspaceSections();

// The entry for `id`, or nullptr for an unknown id ("Section not found").
const SectionEntry *findSection(const QString &id);
