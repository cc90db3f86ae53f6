#pragma once

#include <QList>
#include <QWidget>

class PrerequisiteCard;
class PrerequisitesChecker;
class QScrollArea;
class QStackedWidget;

// The settings screen's panel that shows which developer tools are present:
// a header with a refresh button, a spinner while a check runs, then the
// cards of the tools (Flutter, Dart, Git, Java, ...), wrapped onto as many
// lines as the width needs and scrolling down, never sideways. The check runs
// when the panel is first shown and on refresh; a refresh during a check
// starts a second, interleaved sequence.
class PrerequisitesDashboard : public QWidget {
    Q_OBJECT
public:
    explicit PrerequisitesDashboard(QWidget *parent = nullptr);

    PrerequisitesChecker *checker() const { return m_checker; }
    QScrollArea *cardArea() const { return m_cardArea; }
    const QList<PrerequisiteCard *> &cards() const { return m_cards; }
    bool isShowingSpinner() const;

public slots:
    void refresh();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void sync();

    PrerequisitesChecker *m_checker;
    QStackedWidget *m_stack;
    QScrollArea *m_cardArea = nullptr;
    QList<PrerequisiteCard *> m_cards;
    bool m_started = false;
};
