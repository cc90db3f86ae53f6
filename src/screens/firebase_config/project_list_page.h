#pragma once

#include <QStackedWidget>
#include <initializer_list>

class CloudProjectList;
class QPushButton;

// The body of a picker tab: a spinner while its list loads, else the list
// with the tab's buttons, full width, under it.
class ProjectListPage : public QStackedWidget {
    Q_OBJECT
public:
    ProjectListPage(CloudProjectList *list, std::initializer_list<QPushButton *> buttons, QWidget *parent = nullptr);

    bool isLoading() const { return currentIndex() == 0; }
    void setLoading(bool loading) { setCurrentIndex(loading ? 0 : 1); }
};
