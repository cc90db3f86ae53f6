/*
 * Shows cloud projects as clickable rows in a box that grows with its content up to a share of the
 * window height. setProjects rebuilds the rows from JSON and puts the selection back from
 * m_selected, while setLoadError adds a message without touching the rows. Changes to rows or
 * message end in limitHeight, which also runs on show because the window's height matters. Taps go
 * out as signals carrying the project id.
 */
#include "screens/firebase_config/cloud_project_list.h"

#include "kit/kit.h"
#include "kit/list_tile.h"
#include "theme/theme_metrics.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// For a window 800 pixels high the limit is 520: rows needing 300 get 300, rows needing 900 get
// 520 and scroll.
constexpr double kMaxWindowShare = 0.65;

// A missing key or a value that is not a string gives an empty text; reading such a value as a
// string would throw.
QString text(const nlohmann::ordered_json &object, const char *key) {
    const auto value = object.find(key);
    return value != object.end() && value->is_string() ? QString::fromStdString(value->get<std::string>()) : QString();
}

} // namespace

CloudProjectList::CloudProjectList(const QString &title, QWidget *parent)
    : Card(parent), m_title(title), m_error(Kit::label(QString(), Kit::TextRole::Error)), m_scroll(new QScrollArea),
      m_rowsBox(new QWidget) {
    setBorderRole(&ThemeColors::divider);
    // The box hugs its rows; a taller page leaves the room below it, not around the rows.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    body()->setContentsMargins(1, 1, 1, 1);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidget(m_rowsBox);
    // Error text may contain characters that look like markup; plain text shows them as they are.
    m_error->setTextFormat(Qt::PlainText);
    m_error->setWordWrap(true);
    m_error->setContentsMargins(ThemeMetrics::padding, ThemeMetrics::spacing, ThemeMetrics::padding, 0);
    m_error->hide();
    body()->addWidget(m_error);
    body()->addWidget(m_scroll);
    auto *column = new QVBoxLayout(m_rowsBox);
    column->setContentsMargins(ThemeMetrics::spacing, ThemeMetrics::spacing, ThemeMetrics::spacing,
                               ThemeMetrics::spacing);
    column->setSpacing(2);
    // Starts with the "No projects found" line. The rows' layout must exist by now, because
    // setProjects fills it.
    setProjects(nlohmann::ordered_json::array());
}

void CloudProjectList::setProjects(const nlohmann::ordered_json &projects) {
    auto *column = static_cast<QVBoxLayout *>(m_rowsBox->layout());
    // A layout item does not own its widget, so both are deleted. For the stretch at the end
    // widget() is null, and deleting null does nothing.
    while (QLayoutItem *item = column->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_rows.clear();
    m_empty = nullptr;
    m_error->hide();
    const bool gcp = m_title == u"GCP";
    for (const auto &project : projects) {
        if (!project.is_object()) continue;
        const QString projectId = text(project, "projectId");
        auto *row = new ListTile(QStringLiteral("folder"), text(project, gcp ? "name" : "displayName"), projectId);
        row->setClickable(true);
        // The emptiness test keeps a row without an id from looking selected when nothing has been
        // chosen.
        row->setSelected(!m_selected.isEmpty() && projectId == m_selected);
        const auto labels = project.find("labels");
        // Only an explicit false counts; a missing `labels` or one of another type gets no button.
        if (gcp && labels != project.end() && labels->is_boolean() && !labels->get<bool>()) {
            auto *add = Kit::button(QStringLiteral("Add Firebase"), Kit::ButtonKind::Outlined, QStringLiteral("add"));
            connect(add, &QPushButton::clicked, this,
                    [this, projectId, name = text(project, "name")] { emit addFirebaseRequested(projectId, name); });
            row->setTrailing(add);
        }
        // The id and the JSON object are captured by value, because the row outlives the caller's
        // list.
        connect(row, &ListTile::clicked, this, [this, projectId, project] { emit projectTapped(projectId, project); });
        column->addWidget(row);
        m_rows << row;
    }
    // Tests the rows built, not the input, so a list holding nothing but non-objects also ends up
    // here.
    if (m_rows.isEmpty()) {
        m_empty = Kit::label(QStringLiteral("No %1 projects found").arg(m_title), Kit::TextRole::Muted);
        m_empty->setAlignment(Qt::AlignCenter);
        column->addWidget(m_empty);
    }
    column->addStretch();
    limitHeight();
}

void CloudProjectList::setLoadError(const QString &error) {
    m_error->setText(QStringLiteral("Could not load the %1 projects: %2").arg(m_title, error));
    m_error->show();
    // Without rows, "No projects found" would contradict the error.
    if (m_empty) m_empty->hide();
    limitHeight();
}

// isHidden reflects the label's own state, so the error is still reported while the whole list is
// off screen, as on an inactive tab.
QString CloudProjectList::loadError() const { return m_error->isHidden() ? QString() : m_error->text(); }

// The id is remembered for the next setProjects; existing rows are matched by their subtitle,
// which holds the project id.
void CloudProjectList::setSelectedProjectId(const QString &projectId) {
    m_selected = projectId;
    for (ListTile *row : m_rows) row->setSelected(row->subtitle() == projectId);
}

ListTile *CloudProjectList::row(const QString &projectId) const {
    for (ListTile *row : m_rows)
        if (row->subtitle() == projectId) return row;
    return nullptr;
}

void CloudProjectList::showEvent(QShowEvent *event) {
    Card::showEvent(event);
    limitHeight();
}

// As tall as the rows, up to the share of the window; the rows scroll beyond.
void CloudProjectList::limitHeight() {
    // The limit is at least one two-line row, so a very low window still shows a project.
    const int limit = int(window()->height() * kMaxWindowShare);
    m_scroll->setFixedHeight(
        std::min(m_rowsBox->sizeHint().height(), std::max(limit, ThemeMetrics::listTileTwoLineHeight)));
}
