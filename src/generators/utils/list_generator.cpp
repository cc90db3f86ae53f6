#include "generators/utils/list_generator.h"

#include "generators/utils/code_template.h"
#include "generators/utils/string_utils.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr char listView[] = R"(import 'package:flutter/material.dart';
import 'package:hooks_riverpod/hooks_riverpod.dart';
import 'package:flutter_hooks/flutter_hooks.dart';
import './%S%.dart';
import './%S%_providers.dart';
import './%S%_form.dart';

class %N%ListView extends HookConsumerWidget {
  const %N%ListView({super.key});

  @override
  Widget build(BuildContext context, WidgetRef ref) {
    final scrollController = useScrollController();
    final page = useState(1);
    final perPage = useState(20);
    final items = useState<List<%N%>>([]);
    final searchQuery = useState<String?>(null);
    final sortBy = useState<String?>(null);
    final ascending = useState(true);
    final filters = useState<Map<String, dynamic>>({});
    final isLoading = useState(false);
    final hasMore = useState(true);
    final selectedItems = useState<Set<String>>({});

    useEffect(() {
      void listener() {
        if (scrollController.position.pixels >=
            scrollController.position.maxScrollExtent - 200 &&
            !isLoading.value &&
            hasMore.value) {
          page.value++;
        }
      }

      scrollController.addListener(listener);
      return () => scrollController.removeListener(listener);
    }, [scrollController]);

    void resetList() {
      page.value = 1;
      items.value = [];
      hasMore.value = true;
      selectedItems.value = {};
    }

    // Watch paginated data
    final dataAsync = ref.watch(
      %C%ListProvider(
        page: page.value,
        perPage: perPage.value,
        searchQuery: searchQuery.value,
        sortBy: sortBy.value,
        ascending: ascending.value,
        filters: filters.value,
      ),
    );

    return Scaffold(
      body: Column(
        children: [
          Container(
            padding: const EdgeInsets.all(16),
            decoration: BoxDecoration(
              color: Theme.of(context).colorScheme.surface,
              borderRadius: BorderRadius.circular(12),
            ),
            child: Column(
              children: [
                Row(
                  children: [
                    // Search field
                    Expanded(
                      child: SearchBar(
                        hintText: 'Search %N%...',
                        onChanged: (value) {
                          searchQuery.value = value.isNotEmpty ? value : null;
                          resetList();
                        },
                      ),
                    ),
                    const SizedBox(width: 16),
                    // Filter button
                    IconButton(
                      icon: Badge(
                        isLabelVisible: filters.value.isNotEmpty,
                        child: const Icon(Icons.filter_list),
                      ),
                      tooltip: 'Filter',
                      onPressed: () => _showFilterDialog(
                        context,
                        filters.value,
                        (newFilters) {
                          filters.value = newFilters;
                          resetList();
                        },
                      ),
                    ),
                    // Sort button
                    IconButton(
                      icon: Icon(
                        ascending.value ? Icons.arrow_upward : Icons.arrow_downward,
                      ),
                      tooltip: ascending.value ? 'Sort Ascending' : 'Sort Descending',
                      onPressed: () {
                        ascending.value = !ascending.value;
                        resetList();
                      },
                    ),
                    // Create button
                    IconButton(
                      icon: const Icon(Icons.add),
                      tooltip: 'Create %N%',
                      onPressed: () => _showCreateDialog(context, ref),
                    ),
                    if (selectedItems.value.isNotEmpty) ...[
                      const SizedBox(width: 16),
                      Text(
                        '${selectedItems.value.length} selected',
                        style: Theme.of(context).textTheme.bodyMedium,
                      ),
                      IconButton(
                        icon: const Icon(Icons.delete),
                        tooltip: 'Delete Selected',
                        onPressed: () => _showBulkDeleteDialog(
                          context,
                          ref,
                          selectedItems.value.toList(),
                        ),
                      ),
                    ],
                  ],
                ),
              ],
            ),
          ),
          Expanded(
            child: dataAsync.when(
              data: (response) {
                if (page.value == 1) {
                  items.value = response.items;
                } else {
                  items.value = [...items.value, ...response.items];
                }
                hasMore.value = response.hasMore;
                isLoading.value = false;

                if (items.value.isEmpty) {
                  return const Center(
                    child: Text('No items found'),
                  );
                }

                return CustomScrollView(
                  controller: scrollController,
                  slivers: [
                    SliverPadding(
                      padding: const EdgeInsets.all(16),
                      sliver: SliverGrid(
                        gridDelegate: const SliverGridDelegateWithMaxCrossAxisExtent(
                          maxCrossAxisExtent: 400,
                          mainAxisSpacing: 16,
                          crossAxisSpacing: 16,
                          mainAxisExtent: 200,
                        ),
                        delegate: SliverChildBuilderDelegate(
                          (context, index) {
                            final item = items.value[index];
                            return _ItemCard(
                              key: ValueKey(item.id),
                              item: item,
                              isSelected: selectedItems.value.contains(item.id),
                              onSelect: (selected) {
                                if (selected) {
                                  selectedItems.value = {
                                    ...selectedItems.value,
                                    item.id,
                                  };
                                } else {
                                  selectedItems.value = selectedItems.value
                                      .where((id) => id != item.id)
                                      .toSet();
                                }
                              },
                              onEdit: () => _showEditDialog(context, ref, item),
                              onDelete: () => _showDeleteDialog(context, ref, item),
                            );
                          },
                          childCount: items.value.length,
                        ),
                      ),
                    ),
                    if (hasMore.value)
                      const SliverToBoxAdapter(
                        child: Padding(
                          padding: EdgeInsets.all(16),
                          child: Center(child: CircularProgressIndicator()),
                        ),
                      ),
                  ],
                );
              },
              loading: () => const Center(child: CircularProgressIndicator()),
              error: (error, stack) => Center(
                child: Text(
                  error.toString(),
                  style: TextStyle(color: Theme.of(context).colorScheme.error),
                ),
              ),
            ),
          ),
        ],
      ),
    );
  }

%FORM_DIALOGS%  void _showDeleteDialog(BuildContext context, WidgetRef ref, %N% item) {
    showDialog(
      context: context,
      builder: (context) => AlertDialog(
        title: const Text('Confirm Delete'),
        content: Text('Are you sure you want to delete this %C%?'),
        actions: [
          TextButton(
            onPressed: () => Navigator.of(context).pop(),
            child: const Text('Cancel'),
          ),
          TextButton(
            onPressed: () async {
%DELETE_ACTION%            },
            style: TextButton.styleFrom(
              foregroundColor: Theme.of(context).colorScheme.error,
            ),
            child: const Text('Delete'),
          ),
        ],
      ),
    );
  }

  void _showBulkDeleteDialog(
    BuildContext context,
    WidgetRef ref,
    List<String> ids,
  ) {
    showDialog(
      context: context,
      builder: (context) => AlertDialog(
        title: const Text('Confirm Bulk Delete'),
        content: Text(
          'Are you sure you want to delete ${ids.length} selected %C%s?',
        ),
        actions: [
          TextButton(
            onPressed: () => Navigator.of(context).pop(),
            child: const Text('Cancel'),
          ),
          TextButton(
            onPressed: () async {
%BULK_ACTION%            },
            style: TextButton.styleFrom(
              foregroundColor: Theme.of(context).colorScheme.error,
            ),
            child: const Text('Delete'),
          ),
        ],
      ),
    );
  }

  void _showFilterDialog(
    BuildContext context,
    Map<String, dynamic> currentFilters,
    void Function(Map<String, dynamic> filters) onApply,
  ) {
    showDialog(
      context: context,
      builder: (context) => Dialog(
        child: ConstrainedBox(
          constraints: const BoxConstraints(maxWidth: 600),
          child: Column(
            mainAxisSize: MainAxisSize.min,
            children: [
              Padding(
                padding: const EdgeInsets.all(16),
                child: Row(
                  children: [
                    Expanded(
                      child: Text(
                        'Filter %N%',
                        style: Theme.of(context).textTheme.titleLarge,
                      ),
                    ),
                    IconButton(
                      icon: const Icon(Icons.close),
                      onPressed: () => Navigator.of(context).pop(),
                    ),
                  ],
                ),
              ),
              Flexible(
                child: Padding(
                  padding: const EdgeInsets.fromLTRB(16, 0, 16, 16),
                  child: _FilterForm(
                    schema: schema,
                    initialFilters: currentFilters,
                    onApply: (filters) {
                      onApply(filters);
                      Navigator.of(context).pop();
                    },
                  ),
                ),
              ),
            ],
          ),
        ),
      ),
    );
  }
}

class _FilterForm extends HookConsumerWidget {
  final Map<String, Field> schema;
  final Map<String, dynamic> initialFilters;
  final void Function(Map<String, dynamic> filters) onApply;

  const _FilterForm({
    required this.schema,
    required this.initialFilters,
    required this.onApply,
  });

  @override
  Widget build(BuildContext context, WidgetRef ref) {
    final filters = useState(initialFilters);

    return Column(
      mainAxisSize: MainAxisSize.min,
      children: [
        Flexible(
          child: SingleChildScrollView(
            child: Column(
              crossAxisAlignment: CrossAxisAlignment.stretch,
              children: [
                for (final field in schema.entries)
                  if (!field.value.isList) ...[
                    _buildFilterField(
                      field.key,
                      field.value,
                      filters.value,
                      (key, value) {
                        if (value == null || value.toString().isEmpty) {
                          final newFilters = Map<String, dynamic>.from(filters.value)
                            ..remove(key);
                          filters.value = newFilters;
                        } else {
                          filters.value = {...filters.value, key: value};
                        }
                      },
                    ),
                    const SizedBox(height: 16),
                  ],
              ],
            ),
          ),
        ),
        const SizedBox(height: 16),
        Row(
          mainAxisAlignment: MainAxisAlignment.end,
          children: [
            TextButton(
              onPressed: () {
                filters.value = {};
                onApply({});
              },
              child: const Text('Clear'),
            ),
            const SizedBox(width: 8),
            ElevatedButton(
              onPressed: () => onApply(filters.value),
              child: const Text('Apply'),
            ),
          ],
        ),
      ],
    );
  }

  Widget _buildFilterField(
    String fieldName,
    Field field,
    Map<String, dynamic> currentFilters,
    void Function(String key, dynamic value) onChanged,
  ) {
    final label = StringUtils.formatFieldLabel(fieldName);
    final currentValue = currentFilters[fieldName];

    switch (field.type) {
      case 'bool':
        return DropdownButtonFormField<bool?>(
          value: currentValue as bool?,
          decoration: InputDecoration(
            labelText: label,
            border: const OutlineInputBorder(),
          ),
          items: const [
            DropdownMenuItem(value: null, child: Text('Any')),
            DropdownMenuItem(value: true, child: Text('Yes')),
            DropdownMenuItem(value: false, child: Text('No')),
          ],
          onChanged: (value) => onChanged(fieldName, value),
        );
      case 'int':
      case 'double':
        final range = (currentValue as Map<String, dynamic>?) ?? {};
        return Row(
          children: [
            Expanded(
              child: TextFormField(
                initialValue: range['min']?.toString(),
                decoration: InputDecoration(
                  labelText: 'Min $label',
                  border: const OutlineInputBorder(),
                ),
                keyboardType: TextInputType.number,
                onChanged: (value) {
                  final current = Map<String, dynamic>.from(range);
                  if (value.isEmpty) {
                    current.remove('min');
                  } else {
                    current['min'] = num.tryParse(value);
                  }
                  onChanged(fieldName, current);
                },
              ),
            ),
            const SizedBox(width: 16),
            Expanded(
              child: TextFormField(
                initialValue: range['max']?.toString(),
                decoration: InputDecoration(
                  labelText: 'Max $label',
                  border: const OutlineInputBorder(),
                ),
                keyboardType: TextInputType.number,
                onChanged: (value) {
                  final current = Map<String, dynamic>.from(range);
                  if (value.isEmpty) {
                    current.remove('max');
                  } else {
                    current['max'] = num.tryParse(value);
                  }
                  onChanged(fieldName, current);
                },
              ),
            ),
          ],
        );
      default:
        return TextFormField(
          initialValue: currentValue?.toString(),
          decoration: InputDecoration(
            labelText: label,
            border: const OutlineInputBorder(),
          ),
          onChanged: (value) => onChanged(fieldName, value),
        );
    }
  }
}

class _ItemCard extends StatelessWidget {
  final %N% item;
  final bool isSelected;
  final ValueChanged<bool> onSelect;
  final VoidCallback onEdit;
  final VoidCallback onDelete;

  const _ItemCard({
    super.key,
    required this.item,
    required this.isSelected,
    required this.onSelect,
    required this.onEdit,
    required this.onDelete,
  });

  @override
  Widget build(BuildContext context) {
    return Card(
      elevation: isSelected ? 4 : 1,
      color: isSelected ? Theme.of(context).colorScheme.primaryContainer : null,
      child: InkWell(
        onTap: () => onSelect(!isSelected),
        borderRadius: BorderRadius.circular(12),
        child: Padding(
          padding: const EdgeInsets.all(16),
          child: Column(
            crossAxisAlignment: CrossAxisAlignment.start,
            children: [
              _buildHeader(context),
              const Divider(height: 24),
              Expanded(
                child: _buildDetails(context),
              ),
              if (isSelected)
                _buildActions(context),
            ],
          ),
        ),
      ),
    );
  }

  Widget _buildHeader(BuildContext context) {
    return Row(
      children: [
        Checkbox(
          value: isSelected,
          onChanged: (value) => onSelect(value ?? false),
        ),
        const SizedBox(width: 8),
        Expanded(
          child: Column(
            crossAxisAlignment: CrossAxisAlignment.start,
            children: [
%TITLES%            ],
          ),
        ),
        PopupMenuButton<String>(
          onSelected: (value) {
            switch (value) {
              case 'edit':
                onEdit();
                break;
              case 'delete':
                onDelete();
                break;
            }
          },
          itemBuilder: (context) => [
            const PopupMenuItem(
              value: 'edit',
              child: Row(
                children: [
                  Icon(Icons.edit),
                  SizedBox(width: 8),
                  Text('Edit'),
                ],
              ),
            ),
            PopupMenuItem(
              value: 'delete',
              child: Row(
                children: [
                  Icon(Icons.delete, color: Theme.of(context).colorScheme.error),
                  const SizedBox(width: 8),
                  Text(
                    'Delete',
                    style: TextStyle(color: Theme.of(context).colorScheme.error),
                  ),
                ],
              ),
            ),
          ],
        ),
      ],
    );
  }

  Widget _buildDetails(BuildContext context) {
    return SingleChildScrollView(
      child: Column(
        crossAxisAlignment: CrossAxisAlignment.start,
        children: [
%DETAILS%        ],
      ),
    );
  }

  Widget _buildField(
    BuildContext context,
    String label,
    dynamic value,
  ) {
    return Row(
      crossAxisAlignment: CrossAxisAlignment.start,
      children: [
        Text(
          '$label: ',
          style: Theme.of(context).textTheme.bodyMedium?.copyWith(
            fontWeight: FontWeight.bold,
          ),
        ),
        Expanded(
          child: Text(
            value?.toString() ?? '-',
            style: Theme.of(context).textTheme.bodyMedium,
          ),
        ),
      ],
    );
  }

  Widget _buildNestedField(
    BuildContext context,
    String label,
    dynamic object,
  ) {
    if (object == null) return const SizedBox.shrink();

    return Column(
      crossAxisAlignment: CrossAxisAlignment.start,
      children: [
        Text(
          label,
          style: Theme.of(context).textTheme.titleSmall,
        ),
        const SizedBox(height: 8),
        Padding(
          padding: const EdgeInsets.only(left: 16),
          child: Column(
            crossAxisAlignment: CrossAxisAlignment.start,
            children: [
              for (final entry in object.toJson().entries)
                Padding(
                  padding: const EdgeInsets.only(bottom: 4),
                  child: _buildField(
                    context,
                    StringUtils.formatFieldLabel(entry.key),
                    entry.value,
                  ),
                ),
            ],
          ),
        ),
      ],
    );
  }

  Widget _buildActions(BuildContext context) {
    return Row(
      mainAxisAlignment: MainAxisAlignment.end,
      children: [
        TextButton.icon(
          onPressed: onEdit,
          icon: const Icon(Icons.edit),
          label: const Text('Edit'),
        ),
        const SizedBox(width: 8),
        TextButton.icon(
          onPressed: onDelete,
          icon: const Icon(Icons.delete),
          label: const Text('Delete'),
          style: TextButton.styleFrom(
            foregroundColor: Theme.of(context).colorScheme.error,
          ),
        ),
      ],
    );
  }
}
)";

// The create and edit dialogs: the form in a box whose submit runs the action.
constexpr char formDialog[] = R"(  void %METHOD% {
    showDialog(
      context: context,
      builder: (context) => Dialog(
        child: ConstrainedBox(
          constraints: const BoxConstraints(maxWidth: 800),
          child: Column(
            mainAxisSize: MainAxisSize.min,
            children: [
              Padding(
                padding: const EdgeInsets.all(16),
                child: Text(
                  '%TITLE% %N%',
                  style: Theme.of(context).textTheme.titleLarge,
                ),
              ),
              Flexible(
                child: SingleChildScrollView(
                  child: Padding(
                    padding: const EdgeInsets.only(bottom: 16),
                    child: %N%Form(
%INITIAL_DATA%                      onSubmit: (data) async {
%ACTION%                      },
                    ),
                  ),
                ),
              ),
            ],
          ),
        ),
      ),
    );
  }

)";

// The one shape of every data action: await the CRUD call, then close the
// dialog and refresh the list, or show the failure in a snack bar.
constexpr char dataAction[] = R"(try {
  await ref
      .read(%C%CrudStateProvider.notifier)
      .%CALL%;
  if (context.mounted) {
    Navigator.of(context).pop();
    ref.invalidate(%C%ListProvider);
  }
} catch (e) {
  if (context.mounted) {
    ScaffoldMessenger.of(context).showSnackBar(
      SnackBar(
        content: Text(e.toString()),
        backgroundColor: Theme.of(context).colorScheme.error,
      ),
    );
  }
}
)";

QString action(int indent, QStringView call, QStringView c) {
    const QString text = CodeTemplate::fill(QString::fromUtf8(dataAction), {{u"C", c}, {u"CALL", call}});
    const QString pad(indent, u' ');
    QString out;
    for (const QString &line : text.split(u'\n', Qt::SkipEmptyParts)) out += pad + line + u'\n';
    return out;
}

QString formDialogs(const QString &n, const QString &c) {
    const QString text = QString::fromUtf8(formDialog);
    QString out = CodeTemplate::fill(text, {{u"METHOD", u"_showCreateDialog(BuildContext context, WidgetRef ref)"},
                                            {u"N", n},
                                            {u"TITLE", u"Create"},
                                            {u"INITIAL_DATA", u""},
                                            {u"ACTION", action(24, u"create(data)", c)}});
    const QString editMethod = u"_showEditDialog(BuildContext context, WidgetRef ref, "_s + n + u" item)"_s;
    CodeTemplate::append(out, text, {{u"METHOD", editMethod},
                                     {u"N", n},
                                     {u"TITLE", u"Edit"},
                                     {u"INITIAL_DATA", u"                      initialData: item,\n"},
                                     {u"ACTION", action(24, u"update(item.id.toString(), data)", c)}});
    return out;
}

constexpr char title[] = R"(              Text(
                item.%MEMBER%.toString(),
                style: %STYLE%,
                maxLines: 1,
                overflow: TextOverflow.ellipsis,
              ),
)";

}  // namespace

ListGenerator::ListGenerator(QString modelName, const Schema &schema)
    : m_modelName(std::move(modelName)), m_schema(schema) {}

QString ListGenerator::generate() const {
    const QString c = StringUtils::camelCase(m_modelName);
    return CodeTemplate::fill(QString::fromUtf8(listView),
                              {{u"N", m_modelName},
                               {u"C", c},
                               {u"S", StringUtils::snakeCase(m_modelName)},
                               {u"FORM_DIALOGS", formDialogs(m_modelName, c)},
                               {u"DELETE_ACTION", action(14, u"delete(item.id.toString())", c)},
                               {u"BULK_ACTION", action(14, u"bulkDelete(ids)", c)},
                               {u"TITLES", headerTitles()},
                               {u"DETAILS", details()}});
}

// The first key is the bold title, the second the subtitle, whatever their types.
QString ListGenerator::headerTitles() const {
    static const QString titleText = QString::fromUtf8(title);
    QString out;
    if (!m_schema.empty())
        out += CodeTemplate::fill(titleText, {{u"MEMBER", StringUtils::camelCase(m_schema[0].first)},
                                              {u"STYLE", u"Theme.of(context).textTheme.titleMedium?.copyWith(\n"
                                                         u"                  fontWeight: FontWeight.bold,\n"
                                                         u"                )"}});
    if (m_schema.size() >= 2) {
        out += u"              const SizedBox(height: 4),\n"_s;
        out += CodeTemplate::fill(titleText, {{u"MEMBER", StringUtils::camelCase(m_schema[1].first)},
                                              {u"STYLE", u"Theme.of(context).textTheme.bodyMedium"}});
    }
    return out;
}

// Every key after the first two: a nested block for objects (and object
// arrays), a field row for scalars, nothing for scalar arrays; a gap after each.
QString ListGenerator::details() const {
    QString out;
    for (std::size_t i = 2; i < m_schema.size(); ++i) {
        const auto &[key, field] = m_schema[i];
        if (field.hasFields() || !field.isList) {
            out += field.hasFields() ? u"          _buildNestedField(\n"_s : u"          _buildField(\n"_s;
            out += u"            context,\n"_s;
            out += u"            '"_s + StringUtils::formatFieldLabel(key) + u"',\n"_s;
            out += u"            item."_s + StringUtils::camelCase(key) + u",\n"_s;
            out += u"          ),\n"_s;
        }
        out += u"          const SizedBox(height: 8),\n"_s;
    }
    return out;
}
