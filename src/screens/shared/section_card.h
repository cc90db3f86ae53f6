#pragma once

#include "kit/card.h"

// A flat card with its title in bold above the content added to body().
class SectionCard : public Card {
    Q_OBJECT
public:
    explicit SectionCard(const QString &title, QWidget *parent = nullptr);
};
