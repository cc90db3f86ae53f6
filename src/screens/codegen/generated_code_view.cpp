#include "screens/codegen/generated_code_view.h"

#include "kit/icons.h"
#include "kit/kit.h"
#include "kit/snack_bar_host.h"
#include "screens/codegen/code_display_widget.h"

#include <QLabel>
#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QToolButton>

GeneratedCodeView::GeneratedCodeView(QWidget *parent) : Card(parent), m_tabs(new QTabWidget) {
    auto *header = new QHBoxLayout;
    header->addWidget(Kit::label(QStringLiteral("Generated Code"), Kit::TextRole::Heading), 1);
    m_copyAll = Kit::iconButton(QStringLiteral("content_copy"), QStringLiteral("Copy all to clipboard"));
    connect(m_copyAll, &QToolButton::clicked, this, [this] {
        QApplication::clipboard()->setText(allText(m_outputs));
        SnackBarHost::of(this)->showMessage(QStringLiteral("Copied all code to clipboard"));
    });
    header->addWidget(m_copyAll);
    body()->addLayout(header);
    body()->addWidget(Kit::divider());

    m_tabs->setDocumentMode(true);
    m_tabs->setUsesScrollButtons(true);
    body()->addWidget(m_tabs, 1);
}

void GeneratedCodeView::setOutputs(std::vector<GeneratedOutput> outputs) {
    m_outputs = std::move(outputs);
    // Pages are kept between generations; only their text and titles change.
    const int count = static_cast<int>(m_outputs.size());
    while (m_tabs->count() > count) delete m_tabs->widget(m_tabs->count() - 1);
    while (m_tabs->count() < count) m_tabs->addTab(buildPage(m_tabs->count()), QString());
    for (int tab = 0; tab < count; ++tab) {
        const GeneratedOutput &output = m_outputs[tab];
        if (m_tabs->tabText(tab) != output.displayName) m_tabs->setTabText(tab, output.displayName);
        display(tab)->setCode(output.text, QStringLiteral("// ") + output.displayName.toLower() + QStringLiteral(".dart"));
    }
    m_tabs->setCurrentIndex(0);
}

QWidget *GeneratedCodeView::buildPage(int tab) {
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(0, ThemeMetrics::spacing, 0, 0);
    grid->addWidget(new CodeDisplayWidget(QString(), QString()), 0, 0);
    // Over the code's top right corner, white on the dark code background.
    auto *copy = Kit::iconButton(QStringLiteral("content_copy"), QStringLiteral("Copy to clipboard"));
    copy->setIcon(Icons::icon(QStringLiteral("content_copy"), QColor(Qt::white)));
    connect(copy, &QToolButton::clicked, this, [this, tab] {
        QApplication::clipboard()->setText(m_outputs[tab].text);
        SnackBarHost::of(this)->showMessage(QStringLiteral("Copied to clipboard"));
    });
    grid->addWidget(copy, 0, 0, Qt::AlignTop | Qt::AlignRight);
    return page;
}

CodeDisplayWidget *GeneratedCodeView::display(int tab) const { return m_tabs->widget(tab)->findChild<CodeDisplayWidget *>(); }

QToolButton *GeneratedCodeView::copyButton(int tab) const { return m_tabs->widget(tab)->findChild<QToolButton *>(); }

QString GeneratedCodeView::allText(const std::vector<GeneratedOutput> &outputs) {
    QStringList parts;
    for (const GeneratedOutput &output : outputs) parts << QStringLiteral("// ") + output.displayName + u'\n' + output.text;
    return parts.join(QStringLiteral("\n\n"));
}
