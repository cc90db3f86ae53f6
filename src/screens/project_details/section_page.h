#pragma once

class QScrollArea;
class QVBoxLayout;

// Makes `area` a workspace section's scrolling page: no frame, the page as
// wide as the area, the section margins. Returns the page's column, to which
// the section adds its cards.
QVBoxLayout *makeSectionPage(QScrollArea &area);
