#pragma once

#include <QScrollArea>

struct SectionContext;

// The "overview" section: the project's information and icons, scrolling.
class ProjectOverviewSection : public QScrollArea {
    Q_OBJECT
public:
    ProjectOverviewSection(const SectionContext &context, QWidget *parent = nullptr);
};
