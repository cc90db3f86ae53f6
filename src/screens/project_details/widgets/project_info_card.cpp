/*
 * Lays out three values of the project as rows of a two-column grid. The project is read only
 * during construction, so later changes to it show only when the card is built anew.
 */
#include "screens/project_details/widgets/project_info_card.h"

#include "kit/kit.h"
#include "models/project.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int kLabelWidth = 120;

} // namespace

ProjectInfoCard::ProjectInfoCard(const Project &project, QWidget *parent) : Card(parent) {
    body()->addWidget(Kit::label(QStringLiteral("Project Information"), Kit::TextRole::Heading));
    body()->addSpacing(ThemeMetrics::spacing);
    auto *rows = new QGridLayout;
    rows->setHorizontalSpacing(ThemeMetrics::padding);
    rows->setVerticalSpacing(ThemeMetrics::spacing);
    const std::pair<QString, QString> values[] = {{QStringLiteral("Name"), project.name},
                                                  {QStringLiteral("Bundle ID"), project.bundleId},
                                                  {QStringLiteral("Project Path"), project.path}};
    int row = 0;
    for (const auto &[label, value] : values) {
        auto *name = Kit::label(label, Kit::TextRole::Strong);
        name->setFixedWidth(kLabelWidth);
        auto *text = Kit::label(value);
        // QLabel guesses the format by default and would render a value that looks like markup as
        // rich text.
        text->setTextFormat(Qt::PlainText);
        text->setWordWrap(true);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // Top alignment keeps the caption beside the first line of a value that wraps.
        rows->addWidget(name, row, 0, Qt::AlignTop);
        rows->addWidget(text, row++, 1);
    }
    // The value column takes the spare width.
    rows->setColumnStretch(1, 1);
    body()->addLayout(rows);
}
