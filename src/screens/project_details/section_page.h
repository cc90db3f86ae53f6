#pragma once

#include <QMargins>

class QScrollArea;
class QVBoxLayout;

// The margins of every workspace section's page: its content lines up with
// the section's title instead of touching the menu and the window's edges.
QMargins sectionMargins();

// Makes `area` a workspace section's scrolling page: no frame, the page as
// wide as the area, the section margins. Returns the page's column, to which
// the section adds its cards.
QVBoxLayout *makeSectionPage(QScrollArea &area);
