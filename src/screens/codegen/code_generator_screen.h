#pragma once

#include "generators/utils/field.h"
#include "models/model_definition.h"
#include "repositories/code_outputs.h"

#include <QByteArray>
#include <QMap>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>

class FilterChip;
class GeneratedCodeView;
class PreviewView;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

// The editor of one model definition: settings on the left (name, route,
// options, sample JSON); after "Generate Code", the generated files or the
// live preview on the right. Each successful generation hands the edited
// definition (same id) to onSave. Its state lives as long as the widget.
class CodeGeneratorScreen : public QWidget {
    Q_OBJECT
public:
    using OnSave = std::function<void(ModelDefinition)>; // takes the definition over
    CodeGeneratorScreen(ModelDefinition modelDefinition, OnSave onSave, QWidget *parent = nullptr);

    const QString &modelId() const { return m_definition.id; }
    QLineEdit *nameInput() const { return m_name; }
    QLineEdit *routeInput() const { return m_route; }
    QPlainTextEdit *jsonInput() const { return m_json; }
    QToolButton *pasteButton() const { return m_paste; }
    FilterChip *chip(const QString &label) const { return m_chips.value(label); }
    QPushButton *generateButton() const { return m_generate; }
    QPushButton *previewToggle() const { return m_previewToggle; }
    GeneratedCodeView *codeView() const { return m_codeView; }
    PreviewView *previewView() const { return m_previewView; }

    const std::vector<GeneratedOutput> &outputs() const { return m_outputs; }
    const std::optional<nlohmann::ordered_json> &previewData() const { return m_previewData; }
    const std::optional<QString> &listField() const { return m_listField; }

    void generateCode();
    void togglePreview();

signals:
    // The first generation's output appeared on the right.
    void outputOpened();

private:
    QWidget *buildSettings();
    QStringList chosenKinds() const;
    void showRightPane();
    void updateRightPane();
    void dropPreview();
    void showError(const QString &message);
    // The sample as UTF-8, read out of the editor at most once per change.
    const QByteArray &inputUtf8();

    ModelDefinition m_definition;
    OnSave m_onSave;
    QLineEdit *m_name;
    QLineEdit *m_route;
    QPlainTextEdit *m_json;
    static constexpr int inputSettleMs = 250;
    QTimer m_inputSettled; // typing paused: read the sample then
    std::optional<QByteArray> m_inputUtf8;
    QToolButton *m_paste;
    QMap<QString, FilterChip *> m_chips;
    QPushButton *m_generate;
    QPushButton *m_previewToggle;
    GeneratedCodeView *m_codeView = nullptr;
    PreviewView *m_previewView = nullptr;
    bool m_previewShown = false;

    std::vector<GeneratedOutput> m_outputs;
    Schema m_schema;
    std::optional<QString> m_listField;
    std::optional<nlohmann::ordered_json> m_previewData;
};
