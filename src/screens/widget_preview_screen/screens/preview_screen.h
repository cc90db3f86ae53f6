#pragma once

#include <QScrollArea>

class CodeBox;
struct WidgetExample;

// The device screen's page: the example's component, centred and
// scrollable inside the safe area, with its snippet below; or a hint while
// nothing is selected.
class PreviewScreen : public QScrollArea {
    Q_OBJECT
public:
    explicit PreviewScreen(const WidgetExample *example, QWidget *parent = nullptr);

    // The component built for the example (nullptr without one).
    QWidget *component() const { return m_component; }
    // The snippet under it, or nullptr.
    CodeBox *codeBox() const { return m_codeBox; }
    void setSafeArea(const QMargins &safeArea);
    // How much the screen is scaled when drawn (drawn pixels per laid-out pixel).
    void setDrawnScale(double scale);

protected:
    void resizeEvent(QResizeEvent *event) override;
    // The page shows no mark of having the keyboard focus (it takes it on a
    // click, for scrolling by keys), so gaining or losing it repaints nothing.
    void focusInEvent(QFocusEvent *) override {}
    void focusOutEvent(QFocusEvent *) override {}

private:
    void fitOverlay();

    QWidget *m_page;
    QWidget *m_component = nullptr;
    CodeBox *m_codeBox = nullptr;
};
