#pragma once

#include <QWidget>
#include <functional>

// A centred raised "Sign in with Google" button that calls its callback.
class SignInButton : public QWidget {
    Q_OBJECT
public:
    explicit SignInButton(std::function<void()> onPressed, QWidget *parent = nullptr);
};
