#include "screens/codegen/models_pane.h"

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

ModelsPane::ModelsPane(QWidget *parent) : Card(parent), m_content(new QStackedWidget) {
    setFixedWidth(kPaneWidth);
    auto *header = new QHBoxLayout;
    header->addWidget(Kit::label(QStringLiteral("Models"), Kit::TextRole::Heading), 1);
    m_add = Kit::iconButton(QStringLiteral("add"), QStringLiteral("Add Model"));
    connect(m_add, &QToolButton::clicked, this, &ModelsPane::addRequested);
    header->addWidget(m_add);
    body()->addLayout(header);
    body()->addWidget(Kit::divider());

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
    m_content->addWidget(empty);

    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *listWidget = new QWidget;
    m_list = new QVBoxLayout(listWidget);
    m_list->setContentsMargins(0, 0, 0, 0);
    m_list->setSpacing(0);
    m_list->addStretch(1);
    scroll->setWidget(listWidget);
    m_content->addWidget(scroll);
    body()->addWidget(m_content, 1);

    body()->addWidget(Kit::divider());
    m_generate = Kit::button(QStringLiteral("Generate Project"), Kit::ButtonKind::Primary, QStringLiteral("build"));
    connect(m_generate, &QPushButton::clicked, this, &ModelsPane::generateProjectRequested);
    body()->addWidget(m_generate);
    setModels({}, QString());
}

void ModelsPane::setModels(const std::vector<ModelDefinition> &models, const QString &selectedId) {
    // A row may be the sender of the signal that led here: delete it later.
    for (ListTile *row : m_rows) {
        m_list->removeWidget(row);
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
        connect(remove, &QToolButton::clicked, this, [this, model] { emit deleteRequested(model); });
        row->setTrailing(remove);
        connect(row, &ListTile::clicked, this, [this, id = model.id] { emit selected(id); });
        m_list->insertWidget(m_list->count() - 1, row);
        m_rows.push_back(row);
    }
    m_content->setCurrentIndex(models.empty() ? 0 : 1);
    m_generate->setEnabled(!models.empty());
}

QToolButton *ModelsPane::deleteButton(int row) const { return qobject_cast<QToolButton *>(m_rows.at(row)->trailing()); }
