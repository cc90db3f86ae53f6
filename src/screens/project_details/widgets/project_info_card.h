#pragma once

#include "kit/card.h"

class Project;

// "Project Information": name, bundle id and path, each beside a
// fixed-width label; long values wrap.
class ProjectInfoCard : public Card {
    Q_OBJECT
public:
    explicit ProjectInfoCard(const Project &project, QWidget *parent = nullptr);
};
