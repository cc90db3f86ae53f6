/*
 * Checks how the project grid turns its width into columns and cell sizes, by showing it at
 * several widths and reading the finished layout.
 */
#include "screens/dashboard/widgets/project_grid.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

QList<ProjectCardData> projects(int count) {
    QList<ProjectCardData> list;
    for (int i = 0; i < count; ++i)
        list << ProjectCardData{i, QStringLiteral("Project %1").arg(i), "com.example.p", "/tmp/p", {}, {}};
    return list;
}

} // namespace

TEST(ProjectGrid, FitsAsManyColumnsAsCellsOfAtMost350pxAllow) {
    struct Case {
        int width, columns;
    };
    // The grid uses the fewest columns that keep cells within 350 px: at 1000 px two would be 500
    // px wide, so it takes 3; at 1500 px four would be 375, so 5.
    for (const Case c : {Case{300, 1}, Case{700, 2}, Case{1000, 3}, Case{1500, 5}}) {
        ProjectGrid grid;
        grid.setProjects(projects(12));
        grid.resize(c.width, 800);
        grid.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(grid.columnCount(), c.columns) << c.width;
        EXPECT_LE(grid.cellSize().width(), 350);
        EXPECT_NEAR(double(grid.cellSize().width()) / grid.cellSize().height(), 1.1, 0.02);
        // The cards of the first row really sit side by side.
        const QRect first = grid.visualRect(grid.model()->index(0, 0));
        const QRect last = grid.visualRect(grid.model()->index(c.columns - 1, 0));
        EXPECT_EQ(first.top(), last.top()) << c.width;
    }
}
