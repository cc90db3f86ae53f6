#include "screens/widget_preview_screen/screens/preview_screen.h"

#include "screens/widget_preview_screen/components/gallery_label.h"
#include "screens/widget_preview_screen/models/gallery_style.h"
#include "screens/widget_preview_screen/models/widget_example.h"
#include "screens/widget_preview_screen/widgets/code_box.h"
#include "screens/widget_preview_screen/widgets/overlay_preview_builder.h"

#include <QVBoxLayout>

using namespace GalleryStyle;

PreviewScreen::PreviewScreen(const WidgetExample *example, QWidget *parent) : QScrollArea(parent), m_page(new QWidget) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    // Everything wraps to the screen's width; a component that cannot
    // shrink that far scrolls sideways rather than being cut off.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(m_page);
    column->setSpacing(0);
    column->addStretch();
    if (!example) {
        auto *hint =
            new Gallery::GalleryLabel(QStringLiteral("Select a widget to preview"), GalleryTheme::font(hintFontSize));
        hint->setColor(QColor(grey));
        hint->setAlignment(Qt::AlignCenter);
        column->addWidget(hint, 0, Qt::AlignHCenter);
    } else {
        m_component = example->build();
        // Components that stretch take the full width; the others are centred.
        const bool stretches = m_component->sizePolicy().horizontalPolicy() & QSizePolicy::ExpandFlag;
        column->addWidget(m_component, 0, stretches ? Qt::Alignment() : Qt::AlignHCenter);
        if (!example->code.isEmpty()) {
            column->addSpacing(codeGap);
            m_codeBox = new CodeBox(example->code);
            column->addWidget(m_codeBox);
        }
    }
    column->addStretch();
    setWidget(m_page);
    // setWidget() turns filling on; the screen's root paints the background.
    m_page->setAutoFillBackground(false);
    setSafeArea({});
}

void PreviewScreen::setSafeArea(const QMargins &safeArea) {
    const QMargins padding(previewPadding, previewPadding, previewPadding, previewPadding);
    m_page->layout()->setContentsMargins(safeArea + padding);
    fitOverlay();
}

void PreviewScreen::setDrawnScale(double scale) {
    if (m_codeBox) m_codeBox->setDrawnScale(scale);
}

void PreviewScreen::resizeEvent(QResizeEvent *event) {
    QScrollArea::resizeEvent(event);
    fitOverlay();
}

// An overlay's stand-in page fits what the screen shows of the page.
void PreviewScreen::fitOverlay() {
    auto *overlay = qobject_cast<OverlayPreviewBuilder *>(m_component);
    if (!overlay) return;
    const QMargins margins = m_page->layout()->contentsMargins();
    overlay->fitPage(viewport()->height() - margins.top() - margins.bottom());
}
