/*
 * Centres one button between two stretches and passes its clicks to the given callback.
 */
#include "widgets/sign_in_button.h"

#include "kit/kit.h"

#include <QPushButton>
#include <QVBoxLayout>

SignInButton::SignInButton(std::function<void()> onPressed, QWidget *parent) : QWidget(parent) {
    auto *layout = new QVBoxLayout(this);
    layout->addStretch();
    auto *button = Kit::button(QStringLiteral("Sign in with Google"), Kit::ButtonKind::Raised, QStringLiteral("login"));
    button->setCursor(Qt::PointingHandCursor);
    // The callback must not be empty: calling an empty std::function throws.
    connect(button, &QPushButton::clicked, this, [onPressed = std::move(onPressed)] { onPressed(); });
    layout->addWidget(button, 0, Qt::AlignCenter);
    layout->addStretch();
}
