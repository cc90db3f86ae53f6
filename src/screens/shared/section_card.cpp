/*
 * Puts the heading into the card's body first, so content added later follows it.
 */
#include "screens/shared/section_card.h"

#include "kit/kit.h"

#include <QLabel>
#include <QVBoxLayout>

SectionCard::SectionCard(const QString &title, QWidget *parent) : Card(parent) {
    body()->setSpacing(ThemeMetrics::padding);
    body()->addWidget(Kit::label(title, Kit::TextRole::Heading));
}
