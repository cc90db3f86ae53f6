/*
 * Shows the project's models as a list and turns clicks into signals without changing a model
 * itself. setModels rebuilds the rows from the given vector, and each row's handlers carry the
 * data they emit, so no row index has to stay in step with the models. setCollapsed is independent
 * of the contents: it hides parts and narrows the pane, while setModels can go on updating the
 * hidden list.
 */
#include "screens/codegen/models_pane.h"

#include "kit/icons.h"
#include "kit/kit.h"
#include "kit/list_tile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int kPaneWidth = 300;
}

ModelsPane::ModelsPane(QWidget *parent)
    : Card(parent), m_toggle(Kit::iconButton(QStringLiteral("chevron_left"), QString())),
      m_title(Kit::label(QStringLiteral("Models"), Kit::TextRole::Heading)), m_content(new QStackedWidget),
      m_topDivider(Kit::divider()), m_bottomDivider(Kit::divider()) {
    auto *header = new QHBoxLayout;
    connect(m_toggle, &QToolButton::clicked, this, [this] { setCollapsed(!m_collapsed); });
    header->addWidget(m_toggle);
    header->addWidget(m_title, 1);
    m_add = Kit::iconButton(QStringLiteral("add"), QStringLiteral("Add Model"));
    connect(m_add, &QToolButton::clicked, this, &ModelsPane::addRequested);
    header->addWidget(m_add);
    body()->addLayout(header);
    body()->addWidget(m_topDivider);

    auto *empty = new QWidget;
    auto *emptyColumn = new QVBoxLayout(empty);
    emptyColumn->addStretch(1);
    auto *none = Kit::label(QStringLiteral("No models added"), Kit::TextRole::Muted);
    none->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(none);
    m_emptyAdd = Kit::button(QStringLiteral("Add Model"), Kit::ButtonKind::Outlined, QStringLiteral("add"));
    connect(m_emptyAdd, &QPushButton::clicked, this, &ModelsPane::addRequested);
    emptyColumn->addWidget(m_emptyAdd, 0, Qt::AlignCenter);
    emptyColumn->addStretch(1);
    // Page 0 of m_content; the scroll area added below is page 1, and setModels selects them by
    // index.
    m_content->addWidget(empty);

    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *listWidget = new QWidget;
    m_list = new QVBoxLayout(listWidget);
    m_list->setContentsMargins(0, 0, 0, 0);
    m_list->setSpacing(0);
    // This stretch stays the last item and pushes the rows to the top.
    m_list->addStretch(1);
    scroll->setWidget(listWidget);
    m_content->addWidget(scroll);
    body()->addWidget(m_content, 1);

    body()->addWidget(m_bottomDivider);
    m_generate = Kit::button(QStringLiteral("Generate Project"), Kit::ButtonKind::Primary, QStringLiteral("build"));
    connect(m_generate, &QPushButton::clicked, this, &ModelsPane::generateProjectRequested);
    body()->addWidget(m_generate);
    // Takes the room only while the list is hidden: the button stays at the top.
    body()->addStretch(0);
    // These two calls give the page, button state, icon, tooltip and width their first values.
    setModels({}, QString());
    setCollapsed(false);
}

void ModelsPane::setCollapsed(bool collapsed) {
    m_collapsed = collapsed;
    // m_toggle is left out so that the pane can be opened again.
    for (QWidget *part : QList<QWidget *>{m_title, m_add, m_topDivider, m_content, m_bottomDivider, m_generate})
        part->setVisible(!collapsed);
    m_toggle->setIcon(Icons::icon(collapsed ? QStringLiteral("chevron_right") : QStringLiteral("chevron_left"),
                                  &ThemeColors::onBackground));
    const QString action = collapsed ? QStringLiteral("Show models") : QStringLiteral("Hide models");
    m_toggle->setToolTip(action);
    m_toggle->setAccessibleName(action);
    const int margin = collapsed ? ThemeMetrics::spacing : ThemeMetrics::padding;
    body()->setContentsMargins(margin, margin, margin, margin);
    // Collapsed, the width is the button plus a margin on either side: a button 24 wide with
    // margins of 8 would give 40.
    setFixedWidth(collapsed ? 2 * margin + m_toggle->sizeHint().width() : kPaneWidth);
}

void ModelsPane::setModels(const std::vector<ModelDefinition> &models, const QString &selectedId) {
    // A row may be the sender of the signal that led here: delete it later.
    for (ListTile *row : m_rows) {
        m_list->removeWidget(row);
        // deleteLater waits for the event loop, so the row is hidden now; otherwise it would
        // linger on screen outside the layout.
        row->hide();
        row->deleteLater();
    }
    m_rows.clear();
    for (const ModelDefinition &model : models) {
        auto *row = new ListTile(model.name);
        row->setSubtitle(model.apiRoute.value_or(QStringLiteral("No API Route")));
        row->setClickable(true);
        row->setSelected(model.id == selectedId);
        auto *remove = Kit::iconButton(QStringLiteral("delete"), QStringLiteral("Delete"));
        // The handler owns a copy of the model, since the vector passed in may be gone by the time
        // of the click.
        connect(remove, &QToolButton::clicked, this, [this, model] { emit deleteRequested(model); });
        row->setTrailing(remove);
        connect(row, &ListTile::clicked, this, [this, id = model.id] { emit selected(id); });
        // The stretch is last, so count() - 1 is the position just before it: 0 for the first row,
        // 2 for the third. Rows thus keep the order of the models.
        m_list->insertWidget(m_list->count() - 1, row);
        m_rows.push_back(row);
    }
    m_content->setCurrentIndex(models.empty() ? 0 : 1);
    m_generate->setEnabled(!models.empty());
}

// at() throws std::out_of_range for a row that does not exist.
QToolButton *ModelsPane::deleteButton(int row) const { return qobject_cast<QToolButton *>(m_rows.at(row)->trailing()); }
