/*
 * Shows two base64 icons by having each written to a file and loading that file as a pixmap. The
 * constructor builds both halves through addHalf, which stores a stack of three pages under the
 * half's label and starts showIcon without waiting for it. Once the file is written, showIcon
 * finds the stack by that label and turns it to the image or the placeholder. The label is
 * caption, key and part of the file name at once, so it must differ between halves.
 */
#include "screens/project_details/widgets/project_icons_card.h"

#include "kit/user_action.h"
#include "kit/circular_spinner.h"
#include "kit/icon_label.h"
#include "kit/kit.h"
#include "models/project.h"
#include "services/file_service.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

constexpr int kIconBox = 80;
// The values are page indexes and also index the names in iconState, so addHalf must add its pages
// in this order.
enum Page { SpinnerPage, ImagePage, PlaceholderPage };

} // namespace

ProjectIconsCard::ProjectIconsCard(const Project &project, QString documentsDir, QWidget *parent)
    : Card(parent), m_documentsDir(std::move(documentsDir)) {
    body()->addWidget(Kit::label(QStringLiteral("Icons"), Kit::TextRole::Heading));
    body()->addSpacing(ThemeMetrics::spacing);
    auto *row = new QHBoxLayout;
    row->addWidget(addHalf(QStringLiteral("Production"), project.prodIcon.toString()), 1);
    row->addWidget(addHalf(QStringLiteral("Development"), project.devIcon.toString()), 1);
    body()->addLayout(row);
}

QWidget *ProjectIconsCard::addHalf(const QString &label, QString base64) {
    auto *half = new QWidget;
    auto *column = new QVBoxLayout(half);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(Kit::label(label, Kit::TextRole::Strong));
    auto *frame = new Card;
    frame->setBorderRole(&ThemeColors::divider);
    frame->setFillRole(&ThemeColors::background);
    frame->setFixedSize(kIconBox, kIconBox);
    frame->body()->setContentsMargins(1, 1, 1, 1);
    auto *pages = new QStackedWidget;
    pages->addWidget(Kit::centred(new CircularSpinner(ThemeMetrics::smallSpinnerSize)));
    auto *image = new QLabel;
    image->setAlignment(Qt::AlignCenter);
    pages->addWidget(image);
    pages->addWidget(Kit::centred(new IconLabel(QStringLiteral("image"), 36, &ThemeColors::mutedText)));
    frame->body()->addWidget(pages);
    // No stretch below: it would make the card grow with the page.
    column->addWidget(frame, 0, Qt::AlignLeft | Qt::AlignTop);
    // Must come before showIcon, which looks the stack up here and starts running at once, up to
    // its first wait.
    m_frames.insert(label, pages);
    showIcon(std::move(base64), label);
    return half;
}

// An unknown label gives an empty string.
QString ProjectIconsCard::iconState(const QString &label) const {
    static const QString names[] = {QStringLiteral("spinner"), QStringLiteral("image"), QStringLiteral("placeholder")};
    const QStackedWidget *pages = m_frames.value(label);
    return pages ? names[pages->currentIndex()] : QString();
}

// The strings are taken by value, since references could dangle once the caller returns during the
// wait.
QCoro::Task<void> ProjectIconsCard::showIcon(QString base64, QString label) {
    const FileService files(m_documentsDir);
    // A failed read shows the placeholder, which says it all.
    const UserAction::Outcome<QString> path = co_await UserAction::settle(
        this, files.retrieveFileFromBase64(base64, QStringLiteral("icon-") + label + QStringLiteral(".png")));
    // The card may be gone after the wait, so no member is used before this check.
    if (path.ownerGone) co_return;
    QStackedWidget *pages = m_frames.value(label);
    const QPixmap pixmap = path.value && !path.value->isEmpty() ? QPixmap(*path.value) : QPixmap();
    if (pixmap.isNull()) {
        pages->setCurrentIndex(PlaceholderPage);
        co_return;
    }
    const qreal ratio = devicePixelRatioF();
    const int side = kIconBox - 2;
    // Scaled in device pixels: at a ratio of 2 the icon is fitted into 156 x 156, and the ratio
    // set on the pixmap then makes it draw within 78 x 78, inside the frame's border.
    QPixmap scaled = pixmap.scaled(QSize(side, side) * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(ratio);
    auto *image = static_cast<QLabel *>(pages->widget(ImagePage));
    image->setPixmap(scaled);
    pages->setCurrentIndex(ImagePage);
}
