#pragma once

#include <QWidget>

class QVariantAnimation;
class TerminalLog;
class TerminalLogView;

// The terminal-like log panel of the generate-code and deployment sections: a
// dark rounded panel with a "Terminal Output" header bar above a scrolling,
// selectable view of the owner's TerminalLog. The owner keeps the log (it must
// outlive nothing: the view stops reading it once it is gone) and places the
// widget where it should fill the remaining height.
//
// The owner's append-and-follow step:
//     log->append(text);
//     terminal->followToEnd(300);   // 200 in the deployment section
class TerminalOutputWidget : public QWidget {
    Q_OBJECT
public:
    explicit TerminalOutputWidget(TerminalLog *log, QWidget *parent = nullptr);

    TerminalLogView *view() const { return m_view; }

    // After the next frame, scrolls to the end of the log with an ease-out
    // curve over durationMs. Requests made before that frame are merged; an
    // end that moves while the animation runs is followed.
    void followToEnd(int durationMs);
    // Appends one entry to the log and follows it.
    void appendAndFollow(const QString &text, int durationMs);

protected:
    void paintEvent(QPaintEvent *event) override;
    // A hidden panel stops following, so that a scroll in flight cannot move it.
    void hideEvent(QHideEvent *event) override;

private:
    void startFollowing(int durationMs);
    QFont titleFont() const;
    int headerHeight() const;

    TerminalLog *m_log;
    TerminalLogView *m_view;
    QVariantAnimation *m_follow;
    int m_followFrom = 0;
    bool m_followPending = false;
};
