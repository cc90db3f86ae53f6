#include "generators/utils/form_generator.h"

#include "generators/utils/code_template.h"
#include "generators/utils/string_utils.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr char header[] = R"(import 'package:flutter/material.dart';
import 'package:flutter_hooks/flutter_hooks.dart';
import 'package:hooks_riverpod/hooks_riverpod.dart';
import './%S%.dart';

class %N%Form extends HookConsumerWidget {
  final %N%? initialData;
  final Future<void> Function(%N% data)? onSubmit;

  const %N%Form({
    super.key,
    this.initialData,
    this.onSubmit,
  });

  @override
  Widget build(BuildContext context, WidgetRef ref) {
    final formKey = useState(GlobalKey<FormState>());
)";

constexpr char formStart[] = R"(
    return Form(
      key: formKey.value,
      child: SingleChildScrollView(
        padding: const EdgeInsets.all(16),
        child: Column(
          crossAxisAlignment: CrossAxisAlignment.stretch,
          children: [
)";

constexpr char submitStart[] = R"(            const SizedBox(height: 24),
            ElevatedButton(
              onPressed: onSubmit == null ? null : () {
                if (formKey.value.currentState!.validate()) {
                  final data = %N%(
)";

constexpr char formEnd[] = R"(                  );
                  onSubmit!(data);
                }
              },
              child: Text(
                initialData == null ? 'Create' : 'Update'
              ),
            ),
          ],
        ),
      ),
    );
  }
}
)";

constexpr char cardStart[] = R"(            Card(
              margin: const EdgeInsets.only(bottom: 16),
              child: Padding(
                padding: const EdgeInsets.all(16),
                child: Column(
                  crossAxisAlignment: CrossAxisAlignment.start,
                  children: [
                    Text(
                      '%LABEL%',
                      style: Theme.of(context).textTheme.titleMedium,
                    ),
                    const SizedBox(height: 16),
)";

constexpr char cardEnd[] = R"(                  ],
                ),
              ),
            ),
)";

constexpr char input[] = R"(            Padding(
              padding: const EdgeInsets.only(bottom: 16),
              child: TextFormField(
                controller: %CONTROLLER%,
                decoration: InputDecoration(
                  labelText: '%LABEL%',
                  border: const OutlineInputBorder(),
                ),
                validator: (value) {
                  if (!%NULLABLE% && (value == null || value.isEmpty)) {
                    return 'Please enter %LABEL%';
                  }
%NUMBER_CHECK%                  return null;
                },
              ),
            ),
)";

constexpr char numberCheck[] = R"(                  if (num.tryParse(value ?? '') == null) {
                    return 'Please enter a valid number';
                  }
)";

enum class Role { Skip, Descend, Input };

Role roleOf(const Field &field) {
    if (field.hasFields()) return Role::Descend;
    return field.isList ? Role::Skip : Role::Input;
}

QString controllerName(const QString &key, const QString *parent) {
    return parent ? *parent + u"_"_s + key + u"Controller"_s : key + u"Controller"_s;
}

QString initialValuePath(const QString &key, const QString *parent) {
    return parent ? u"initialData?."_s + *parent + u"?."_s + key : u"initialData?."_s + key;
}

bool isNumber(const Field &field) { return field.type == u"int" || field.type == u"double"; }

}  // namespace

FormGenerator::FormGenerator(QString modelName, const Schema &schema)
    : m_modelName(std::move(modelName)), m_schema(schema) {}

QString FormGenerator::generate() const {
    const QString s = StringUtils::snakeCase(m_modelName);
    QString out = CodeTemplate::fill(QString::fromUtf8(header), {{u"N", m_modelName}, {u"S", s}});
    writeControllers(out, m_schema, nullptr);
    out += QString::fromUtf8(formStart);
    writeInputs(out, m_schema, nullptr);
    out += CodeTemplate::fill(QString::fromUtf8(submitStart), {{u"N", m_modelName}});
    writeConstruction(out, m_schema, nullptr);
    out += QString::fromUtf8(formEnd);
    return out;
}

void FormGenerator::writeControllers(QString &out, const Schema &schema, const QString *parent) {
    for (const auto &[key, field] : schema) {
        switch (roleOf(field)) {
        case Role::Skip: break;
        case Role::Descend: writeControllers(out, *field.fields, &key); break;
        case Role::Input:
            out += u"    final "_s + controllerName(key, parent) + u" = useTextEditingController(\n"_s;
            out += u"      text: "_s + initialValuePath(key, parent) + u"?.toString() ?? '',\n"_s;
            out += u"    );\n"_s;
            break;
        }
    }
}

void FormGenerator::writeInputs(QString &out, const Schema &schema, const QString *parent) {
    static const QString cardStartText = QString::fromUtf8(cardStart);
    static const QString inputText = QString::fromUtf8(input);
    static const QString numberCheckText = QString::fromUtf8(numberCheck);
    for (const auto &[key, field] : schema) {
        switch (roleOf(field)) {
        case Role::Skip: break;
        case Role::Descend:
            CodeTemplate::append(out, cardStartText, {{u"LABEL", StringUtils::formatFieldLabel(key)}});
            writeInputs(out, *field.fields, &key);
            out += QLatin1StringView(cardEnd);
            break;
        case Role::Input:
            CodeTemplate::append(out, inputText, {{u"CONTROLLER", controllerName(key, parent)},
                                                  {u"LABEL", StringUtils::formatFieldLabel(key)},
                                                  {u"NULLABLE", field.isNullable ? u"true" : u"false"},
                                                  {u"NUMBER_CHECK", isNumber(field) ? numberCheckText : QString()}});
            break;
        }
    }
}

void FormGenerator::writeConstruction(QString &out, const Schema &schema, const QString *parent) {
    const QString indent(20, u' ');
    for (const auto &[key, field] : schema) {
        switch (roleOf(field)) {
        case Role::Skip: break;
        case Role::Descend:
            out += indent + key + u": "_s + field.type + u"(\n"_s;
            writeConstruction(out, *field.fields, &key);
            out += indent + u"),\n"_s;
            break;
        case Role::Input: {
            const QString controller = controllerName(key, parent);
            out += indent + key + u": "_s;
            if (field.type == u"int")
                out += u"int.parse("_s + controller + u".text),\n"_s;
            else if (field.type == u"double")
                out += u"double.parse("_s + controller + u".text),\n"_s;
            else if (field.type == u"bool")
                out += controller + u".text.toLowerCase() == 'true',\n"_s;
            else
                out += controller + u".text,\n"_s;
            break;
        }
        }
    }
}
