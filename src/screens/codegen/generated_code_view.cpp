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

GeneratedCodeView::GeneratedCodeView(std::vector<GeneratedOutput> outputs, QWidget *parent)
    : Card(parent), m_outputs(std::move(outputs)), m_tabs(new QTabWidget) {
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
    for (const GeneratedOutput &output : m_outputs) {
        auto *page = new QWidget;
        auto *grid = new QGridLayout(page);
        grid->setContentsMargins(0, ThemeMetrics::spacing, 0, 0);
        grid->addWidget(new CodeDisplayWidget(output.text, QStringLiteral("// ") + output.displayName.toLower() +
                                                                QStringLiteral(".dart")),
                        0, 0);
        // Over the code's top right corner, white on the dark code background.
        auto *copy = Kit::iconButton(QStringLiteral("content_copy"), QStringLiteral("Copy to clipboard"));
        copy->setIcon(Icons::icon(QStringLiteral("content_copy"), QColor(Qt::white)));
        connect(copy, &QToolButton::clicked, this, [this, text = output.text] {
            QApplication::clipboard()->setText(text);
            SnackBarHost::of(this)->showMessage(QStringLiteral("Copied to clipboard"));
        });
        grid->addWidget(copy, 0, 0, Qt::AlignTop | Qt::AlignRight);
        m_tabs->addTab(page, output.displayName);
    }
    body()->addWidget(m_tabs, 1);
}

CodeDisplayWidget *GeneratedCodeView::display(int tab) const { return m_tabs->widget(tab)->findChild<CodeDisplayWidget *>(); }

QToolButton *GeneratedCodeView::copyButton(int tab) const { return m_tabs->widget(tab)->findChild<QToolButton *>(); }

QString GeneratedCodeView::allText(const std::vector<GeneratedOutput> &outputs) {
    QStringList parts;
    for (const GeneratedOutput &output : outputs) parts << QStringLiteral("// ") + output.displayName + u'\n' + output.text;
    return parts.join(QStringLiteral("\n\n"));
}
