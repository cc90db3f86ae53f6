#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class CodeGenerator;

// The generated files in the screen's order, with the kind under which a
// model definition records the choice ("HTTP Service" and "API Types" share
// the kind "http_service") and the path each file bears in a project.
struct CodeOutput {
    QString displayName; // "Model", ..., "List Widget"
    QString kind;        // "model", ..., "list"
    QString (CodeGenerator::*generate)() const;
    QString pathPattern; // relative path; %S is the model name in snake case
    bool shared() const { return !pathPattern.contains(QStringLiteral("%S")); }
};

// One generated text, under its display name.
struct GeneratedOutput {
    QString displayName;
    QString text;
};

class CodeOutputs {
public:
    static const std::vector<CodeOutput> &all();
    // Every kind, in order.
    static QStringList allKinds();
    // The outputs of the given kinds, generated in the screen's order. Throws
    // what the generator throws.
    static std::vector<GeneratedOutput> generate(const CodeGenerator &generator, const QStringList &kinds);
    // The path of an output for a model ("models/user_profile.dart").
    static QString path(const CodeOutput &output, const QString &modelName);
    // The last part of that path ("user_profile.dart").
    static QString fileName(const CodeOutput &output, const QString &modelName);
    static const CodeOutput *byDisplayName(const QString &displayName);
};
