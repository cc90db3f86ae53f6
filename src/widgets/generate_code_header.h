#pragma once

#include <QWidget>

class BusyButton;
class QLabel;
class QPushButton;

// The title and button bar of the generate-code section: "Generate Code" and
// "Regenerate Firebase Files", each with its busy form (spinner and
// "...ing" label) while its own action runs and a "Stop" button beside it;
// the step line of a running generation; the "Generation Log" sub-heading.
// The two actions are independent: each button only blocks itself.
class GenerateCodeHeader : public QWidget {
    Q_OBJECT
public:
    explicit GenerateCodeHeader(QWidget *parent = nullptr);

    void setGenerating(bool generating);
    void setRegenerating(bool regenerating);
    // "Step 4 of 16: Cloning the template"; empty text hides the line.
    void setStep(const QString &text);

    BusyButton *generateButton() const { return m_generate; }
    BusyButton *regenerateButton() const { return m_regenerate; }
    QPushButton *stopGenerateButton() const { return m_stopGenerate; }
    QPushButton *stopRegenerateButton() const { return m_stopRegenerate; }
    QLabel *stepLabel() const { return m_step; }

signals:
    void generateRequested();
    void regenerateRequested();
    void stopGenerateRequested();
    void stopRegenerateRequested();

private:
    BusyButton *m_generate;
    BusyButton *m_regenerate;
    QPushButton *m_stopGenerate;
    QPushButton *m_stopRegenerate;
    QLabel *m_step;
};
