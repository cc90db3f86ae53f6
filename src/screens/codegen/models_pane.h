#pragma once

#include "kit/card.h"
#include "models/model_definition.h"

#include <vector>

class ListTile;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

// The library's left pane, 300 wide: "Models" with an add button, the list
// of definitions (or "No models added"), and "Generate Project", enabled
// only when the list has a model. It shows; the screen acts on its signals.
// Collapsed, it is a slim strip holding only the button that opens it, so
// that generated code has the room.
class ModelsPane : public Card {
    Q_OBJECT
public:
    explicit ModelsPane(QWidget *parent = nullptr);

    void setModels(const std::vector<ModelDefinition> &models, const QString &selectedId);

    QToolButton *addButton() const { return m_add; }
    QPushButton *emptyAddButton() const { return m_emptyAdd; }
    QPushButton *generateProjectButton() const { return m_generate; }
    const std::vector<ListTile *> &rows() const { return m_rows; }
    QToolButton *deleteButton(int row) const;

    void setCollapsed(bool collapsed);
    bool isCollapsed() const { return m_collapsed; }
    // Hides the pane, or opens it again.
    QToolButton *collapseButton() const { return m_toggle; }

signals:
    void addRequested();
    void selected(const QString &id);
    void deleteRequested(const ModelDefinition &model);
    void generateProjectRequested();

private:
    bool m_collapsed = false;
    QToolButton *m_toggle;
    QWidget *m_title;
    QToolButton *m_add;
    QPushButton *m_emptyAdd;
    QPushButton *m_generate;
    QStackedWidget *m_content;
    QVBoxLayout *m_list;
    QWidget *m_topDivider;
    QWidget *m_bottomDivider;
    std::vector<ListTile *> m_rows;
};
