#pragma once

#include <QColor>
#include <QList>
#include <QWidget>

namespace Gallery {

class DialogAction;
class GlyphButton;

// A frosted dialog card: close cross, a glyph in a tinted circle, a title, a
// message and, when there are actions, a footer row sharing its width
// equally between them. What lies behind is blurred (sigma 10).
class StyledDialog : public QWidget {
    Q_OBJECT
public:
    // Takes ownership of the actions.
    StyledDialog(const QString &title, const QString &message, const QString &icon, const QColor &iconColor,
                 const QList<DialogAction *> &actions, QWidget *parent = nullptr);

    QWidget *footer() const { return m_footer; }
    GlyphButton *closeButton() const { return m_close; }

signals:
    void closeRequested();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRect cardRect() const;

    QWidget *m_card;
    QWidget *m_footer = nullptr;
    GlyphButton *m_close;
};

} // namespace Gallery
