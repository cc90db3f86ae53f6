#pragma once

#include <QWidget>

class ProgressAnimator;
class QLineEdit;

namespace Gallery {

class GlyphButton;

// A round search button that widens into a search field: its width runs from
// 50 to `expandedWidth` over 300 ms (ease-in-out) and back. The field shows
// only while the width is above 100; its edits are reported by textChanged.
class AnimatedSearchBar : public QWidget {
    Q_OBJECT
public:
    AnimatedSearchBar(const QString &hint, int expandedWidth, QWidget *parent = nullptr);

    bool isExpanded() const { return m_expanded; }
    // The animated width (the box is 2 wider, for its border).
    double animatedWidth() const;
    bool isFieldShown() const;
    QLineEdit *field() const { return m_field; }
    GlyphButton *toggleButton() const { return m_button; }
    ProgressAnimator *animator() const { return m_animator; }

    void toggle();

    QSize sizeHint() const override;

signals:
    void textChanged(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void follow();

    ProgressAnimator *m_animator;
    GlyphButton *m_button;
    QLineEdit *m_field;
    int m_expandedWidth;
    bool m_expanded = false;
};

} // namespace Gallery
