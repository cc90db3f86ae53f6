#include "generators/utils/provider_generator.h"

#include "generators/utils/code_template.h"
#include "generators/utils/string_utils.h"

namespace {

// %PAGINATION% is the paginated response import, or nothing.
constexpr char imports[] = R"(import 'package:riverpod_annotation/riverpod_annotation.dart';
%PAGINATION%import './%S%.dart';
import './%S%_repository.dart';

part '%S%_providers.g.dart';
)";

constexpr char plainList[] = R"(
@riverpod
Future<List<%N%>> %C%List(
  %N%ListRef ref,
) async {
  return ref.watch(%C%RepositoryProvider.notifier).getAll();
}
)";

constexpr char paginatedList[] = R"(
@riverpod
Future<PaginatedResponse<%N%>> %C%List(
  %N%ListRef ref, {
  int page = 1,
  int perPage = 10,
  Map<String, dynamic>? filters,
  String? searchQuery,
  String? sortBy,
  bool ascending = true,
}) async {
  return ref.watch(%C%RepositoryProvider.notifier).getAll(
    page: page,
    perPage: perPage,
    filters: filters,
    searchQuery: searchQuery,
    sortBy: sortBy,
    ascending: ascending,
  );
}
)";

constexpr char rest[] = R"(
@riverpod
Future<%N%> %C%Details(
  %N%DetailsRef ref, {
  required String id,
}) async {
  return ref.watch(%C%RepositoryProvider.notifier)
      .getById(id);
}

@riverpod
class %N%CrudState extends _$%N%CrudState {
  @override
  FutureOr<void> build() {}

  Future<%N%> create(%N% data) async {
    state = const AsyncLoading();
    state = await AsyncValue.guard(() =>
        ref.read(%C%RepositoryProvider.notifier)
            .create(data));
    return state.valueOrThrow;
  }

  Future<%N%> update(String id, %N% data) async {
    state = const AsyncLoading();
    state = await AsyncValue.guard(() =>
        ref.read(%C%RepositoryProvider.notifier)
            .update(id, data));
    return state.valueOrThrow;
  }

  Future<void> delete(String id) async {
    state = const AsyncLoading();
    state = await AsyncValue.guard(() =>
        ref.read(%C%RepositoryProvider.notifier)
            .delete(id));
  }
}
)";

}  // namespace

ProviderGenerator::ProviderGenerator(QString modelName, bool usePagination)
    : m_modelName(std::move(modelName)), m_usePagination(usePagination) {}

QString ProviderGenerator::generate() const {
    const QString text = QString::fromUtf8(imports) +
                         QString::fromUtf8(m_usePagination ? paginatedList : plainList) + QString::fromUtf8(rest);
    return CodeTemplate::fill(text, {{u"N", m_modelName},
                                     {u"S", StringUtils::snakeCase(m_modelName)},
                                     {u"C", StringUtils::camelCase(m_modelName)},
                                     {u"PAGINATION", m_usePagination ? u"import '../models/paginated_response.dart';\n"
                                                                     : u""}});
}
