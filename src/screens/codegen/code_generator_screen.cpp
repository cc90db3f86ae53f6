/*
 * Shows the settings of one model definition and, after a generation, its code or a preview beside
 * them. generateCode reads the inputs, runs the generator for the chosen kinds, keeps the results
 * in members and finally passes an updated definition to the save callback. The right side is
 * created late: the code view at the first output, the preview when it is first wanted after a
 * generation. updateRightPane derives what is visible from those members, so the methods that
 * change them call it afterwards.
 */
#include "screens/codegen/code_generator_screen.h"

#include "base/errors.h"
#include "generators/code_generator.h"
#include "generators/utils/json_schema_parser.h"
#include "kit/card.h"
#include "kit/filter_chip.h"
#include "kit/kit.h"
#include "kit/snack_bar_host.h"
#include "screens/codegen/generated_code_view.h"
#include "screens/codegen/preview_data.h"
#include "screens/codegen/preview_view.h"
#include "screens/shared/labeled_text_field.h"
#include "kit/flow_layout.h"

#include <QLabel>
#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

using json = nlohmann::ordered_json;

namespace {

const QString kJsonHint = QStringLiteral("{\n  \"id\": 1,\n  \"name\": \"Example\"\n}");

// Chip label -> the kind it records; Freezed and Pagination are settings.
const QStringList kChipLabels = {"Freezed",      "Model", "Repository", "Providers",
                                 "HTTP Service", "Form",  "List",       "Pagination"};
const QMap<QString, QString> kChipKinds = {{"Model", "model"},         {"Repository", "repository"},
                                           {"Providers", "providers"}, {"HTTP Service", "http_service"},
                                           {"Form", "form"},           {"List", "list"}};

} // namespace

// Only the settings are placed at first, with stretch 2. The code view and the preview join the
// same row later with stretch 3 each; as they are not shown together, the settings get about two
// fifths of the width.
CodeGeneratorScreen::CodeGeneratorScreen(ModelDefinition modelDefinition, OnSave onSave, QWidget *parent)
    : QWidget(parent), m_definition(std::move(modelDefinition)), m_onSave(std::move(onSave)) {
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(ThemeMetrics::padding);
    row->addWidget(buildSettings(), 2);
}

QWidget *CodeGeneratorScreen::buildSettings() {
    auto *card = new Card;
    QVBoxLayout *column = card->body();
    column->setSpacing(12);
    column->addWidget(Kit::label(QStringLiteral("Code Generation Settings"), Kit::TextRole::Heading));
    auto *name = new LabeledTextField(QStringLiteral("Model Name *"), QStringLiteral("e.g., User, Product"));
    m_name = name->input();
    m_name->setText(m_definition.name);
    column->addWidget(name);
    auto *route = new LabeledTextField(QStringLiteral("API Route"), QStringLiteral("e.g., /api/users"));
    m_route = route->input();
    m_route->setText(m_definition.apiRoute.value_or(QString()));
    column->addWidget(route);

    column->addWidget(Kit::label(QStringLiteral("Generation Options"), Kit::TextRole::Strong));
    auto *chips = new QWidget;
    auto *flow = new FlowLayout(ThemeMetrics::spacing, chips);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const QString &label : kChipLabels) {
        auto *chip = new FilterChip(label);
        // Just the two settings start from the definition. The chips for kinds start with fixed
        // values: on, except for HTTP Service.
        const bool on = label == u"Freezed"        ? m_definition.useFreezed
                        : label == u"Pagination"   ? m_definition.usePagination
                        : label == u"HTTP Service" ? false
                                                   : true;
        chip->setChecked(on);
        flow->addWidget(chip);
        m_chips.insert(label, chip);
    }
    column->addWidget(chips);

    column->addWidget(Kit::label(QStringLiteral("JSON Schema *"), Kit::TextRole::Strong));
    auto *jsonBox = new QWidget;
    auto *grid = new QGridLayout(jsonBox);
    grid->setContentsMargins(0, 0, 0, 0);
    m_json = new QPlainTextEdit;
    m_json->setAccessibleName(QStringLiteral("JSON Schema")); // its label is outside the box it sits in
    m_json->setTabChangesFocus(true);                         // Tab moves on, so the keyboard is never caught here
    // The sample is read out of the editor once per change, when typing
    // pauses, so that a press (often after only a change of options) finds it ready.
    m_inputSettled.setSingleShot(true);
    m_inputSettled.setInterval(inputSettleMs);
    connect(&m_inputSettled, &QTimer::timeout, this, &CodeGeneratorScreen::inputUtf8);
    // Each change drops the cached bytes at once, so old text can't be generated from, and
    // restarts the timer. It is connected before the text is set below, so the initial sample is
    // prepared in the same way.
    connect(m_json->document(), &QTextDocument::contentsChanged, this, [this] {
        m_inputUtf8.reset();
        m_inputSettled.start();
    });
    m_json->setPlaceholderText(kJsonHint);
    // Indented by two spaces; the ordered JSON type keeps the keys in the order of the stored
    // sample.
    m_json->setPlainText(QString::fromStdString(m_definition.jsonSchema.dump(2)));
    m_json->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont mono(QStringLiteral("monospace"));
    mono.setStyleHint(QFont::Monospace);
    m_json->setFont(mono);
    grid->addWidget(m_json, 0, 0);
    m_paste = Kit::iconButton(QStringLiteral("content_paste"), QStringLiteral("Paste from clipboard"));
    connect(m_paste, &QToolButton::clicked, this, [this] {
        const QString text = QApplication::clipboard()->text();
        // A clipboard without text, such as one holding an image, must not wipe the input.
        if (!text.isEmpty()) m_json->setPlainText(text);
    });
    // Left of the input's vertical scroll bar, so both stay reachable.
    auto *pasteCorner = new QWidget;
    auto *pasteRow = new QHBoxLayout(pasteCorner);
    // Polishing applies the style first; otherwise the frame width and the bar's size hint read
    // below could be those of an unstyled widget.
    m_json->ensurePolished();
    m_json->verticalScrollBar()->ensurePolished();
    // With a frame of 1 and a bar 14 wide, the button keeps 15 pixels from the right edge.
    pasteRow->setContentsMargins(0, 0, m_json->frameWidth() + m_json->verticalScrollBar()->sizeHint().width(), 0);
    pasteRow->addWidget(m_paste);
    // The same grid cell as the editor; added after it, so it lies on top.
    grid->addWidget(pasteCorner, 0, 0, Qt::AlignTop | Qt::AlignRight);
    column->addWidget(jsonBox, 1);

    // The two actions one under the other: side by side they would make the
    // card too wide to leave the generated code room in a 1280-wide window.
    auto *actions = new QVBoxLayout;
    actions->setSpacing(ThemeMetrics::spacing);
    m_generate = Kit::button(QStringLiteral("Generate Code"), Kit::ButtonKind::Primary, QStringLiteral("auto_awesome"));
    connect(m_generate, &QPushButton::clicked, this, &CodeGeneratorScreen::generateCode);
    actions->addWidget(m_generate);
    m_previewToggle = Kit::button(QStringLiteral("Show Preview"), Kit::ButtonKind::Outlined, QStringLiteral("preview"));
    // There is nothing to preview yet; updateRightPane shows the button once there is output.
    m_previewToggle->hide();
    connect(m_previewToggle, &QPushButton::clicked, this, &CodeGeneratorScreen::togglePreview);
    actions->addWidget(m_previewToggle);
    column->addLayout(actions);
    return card;
}

// The result follows the order of the chips, not the order of clicks. With Freezed, Model and List
// on it is "model", "list", since Freezed has no entry in kChipKinds.
QStringList CodeGeneratorScreen::chosenKinds() const {
    QStringList kinds;
    for (const QString &label : kChipLabels)
        if (kChipKinds.contains(label) && m_chips.value(label)->isChecked()) kinds << kChipKinds.value(label);
    return kinds;
}

void CodeGeneratorScreen::showError(const QString &message) {
    SnackBarHost::of(this)->showMessage(message, SnackBarHost::Kind::Error);
}

// Converts on demand when the timer has not fired since the last change, so callers always get the
// current text. The reference holds until the editor's content changes again.
const QByteArray &CodeGeneratorScreen::inputUtf8() {
    if (!m_inputUtf8) m_inputUtf8 = m_json->toPlainText().toUtf8();
    return *m_inputUtf8;
}

// The order of steps decides what survives a failure. Decoding comes before any member is touched,
// so malformed JSON leaves the earlier output and preview as they were. The new outputs stay in a
// local variable until generation and the list field search have both succeeded; if either throws,
// the previous code stays on show.
void CodeGeneratorScreen::generateCode() {
    const QByteArray &utf8 = inputUtf8();
    if (m_name->text().isEmpty() || utf8.isEmpty()) {
        showError(QStringLiteral("Please fill in the required fields"));
        return;
    }
    try {
        const std::optional<QString> route =
            m_route->text().isEmpty() ? std::nullopt : std::optional<QString>(m_route->text());
        const bool freezed = m_chips.value("Freezed")->isChecked();
        const bool pagination = m_chips.value("Pagination")->isChecked();
        const QStringList kinds = chosenKinds();
        // The generator owns the document from here on and hands it back for the save.
        CodeGenerator generator(m_name->text(),
                                JsonSchemaParser::decode(std::string_view(utf8.constData(), utf8.size())), freezed,
                                route, pagination);
        m_schema = generator.schema(); // parsed once, by the generator
        dropPreview();                 // the previews follow the new schema from here on
        std::vector<GeneratedOutput> outputs = CodeOutputs::generate(generator, kinds);
        m_listField = PreviewData::findListField(m_schema);
        m_outputs = std::move(outputs);
        if (auto data = PreviewData::compute(generator.jsonSchema(), m_listField)) m_previewData = std::move(data);
        showRightPane();
        // Checked after the pane is updated: output made from a sample that is no object can still
        // be seen, but the throw skips the save.
        if (!generator.jsonSchema().is_object())
            throw TypeError(QStringLiteral("The sample document must be a JSON object"));
        // Moves the document out of the generator, so this must come after the last use of
        // jsonSchema(). The id is that of the definition the screen was opened with, so repeated
        // generations save under the same id.
        ModelDefinition saved{m_definition.id, m_name->text(), route, std::move(generator).takeJsonSchema(),
                              freezed,         pagination,     kinds};
        if (m_onSave) m_onSave(std::move(saved));
    } catch (const std::exception &error) {
        // The old preview may already have been deleted when the exception came; this builds it
        // again if it was on show, instead of leaving a gap.
        updateRightPane();
        showError(QStringLiteral("Error: ") + errorText(error));
    }
}

// Creates the code view once and reuses it for later generations. outputOpened is emitted for that
// first time alone, after the view has its content and visibility, so a receiver finds the pane
// ready.
void CodeGeneratorScreen::showRightPane() {
    const bool opening = !m_codeView;
    if (opening) {
        m_codeView = new GeneratedCodeView;
        static_cast<QHBoxLayout *>(layout())->addWidget(m_codeView, 3);
    }
    m_codeView->setOutputs(m_outputs, m_name->text());
    updateRightPane();
    if (opening) emit outputOpened();
}

// Deleting the widget also takes it out of the row. The null pointer is what makes updateRightPane
// build a new preview; deleting when there is none does nothing.
void CodeGeneratorScreen::dropPreview() {
    delete m_previewView;
    m_previewView = nullptr;
}

void CodeGeneratorScreen::togglePreview() {
    m_previewShown = !m_previewShown;
    updateRightPane();
}

// Can be called at any time and repeatedly. Either view may still be null, for instance when the
// very first generation fails, hence the checks.
void CodeGeneratorScreen::updateRightPane() {
    const bool hasOutput = !m_outputs.empty();
    // The preview is built when first shown after a generation.
    if (hasOutput && m_previewShown && !m_previewView && m_previewData) {
        m_previewView = new PreviewView(m_schema, m_listField, *m_previewData);
        static_cast<QHBoxLayout *>(layout())->addWidget(m_previewView, 3);
    }
    if (m_codeView) m_codeView->setVisible(hasOutput && !m_previewShown);
    if (m_previewView) m_previewView->setVisible(hasOutput && m_previewShown);
    m_previewToggle->setVisible(hasOutput);
    // The button names what a press will bring, not what is on show: "Show Code" while the preview
    // is chosen.
    const QString toggleText = m_previewShown ? QStringLiteral("Show Code") : QStringLiteral("Show Preview");
    if (m_previewToggle->text() == toggleText) return; // restyling the button costs a polish
    Kit::setButtonKind(m_previewToggle, Kit::ButtonKind::Outlined,
                       m_previewShown ? QStringLiteral("code") : QStringLiteral("preview"));
    m_previewToggle->setText(toggleText);
}
