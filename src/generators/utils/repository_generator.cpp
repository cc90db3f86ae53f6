#include "generators/utils/repository_generator.h"

#include "generators/utils/code_template.h"
#include "generators/utils/string_utils.h"

namespace {

constexpr char header[] = R"(import 'package:riverpod_annotation/riverpod_annotation.dart';
import '../models/paginated_response.dart';
import '../services/http_service.dart';
import './%S%.dart';

part '%S%_repository.g.dart';

@riverpod
class %N%Repository extends _$%N%Repository {
  @override
  FutureOr<void> build() {}
)";

constexpr char plainGetAll[] = R"(
  Future<List<%N%>> getAll() async {
    final response = await ref.read(httpServiceProvider)
        .get('%ROUTE%');

    if (response.isSuccess && response.data != null) {
      return (response.data! as List)
          .map((json) => %N%.fromJson(json))
          .toList();
    }

    throw ApiException(
      response.error ?? 'Failed to fetch %C%s',
      response.statusCode,
    );
  }
)";

constexpr char paginatedGetAll[] = R"(
  Future<PaginatedResponse<%N%>> getAll({
    int page = 1,
    int perPage = 10,
    Map<String, dynamic>? filters,
    String? searchQuery,
    String? sortBy,
    bool ascending = true,
  }) async {
    final queryParams = <String, dynamic>{
      'page': page.toString(),
      'per_page': perPage.toString(),
      if (searchQuery != null) 'q': searchQuery,
      if (sortBy != null) ...{
        'sort_by': sortBy,
        'sort_direction': ascending ? 'asc' : 'desc',
      },
      if (filters != null) ...filters,
    };

    final response = await ref.read(httpServiceProvider)
        .get('%ROUTE%', queryParameters: queryParams);

    if (response.isSuccess && response.data != null) {
      return PaginatedResponse.fromJson(
        response.data!,
        (json) => %N%.fromJson(json as Map<String, dynamic>),
      );
    }

    throw ApiException(
      response.error ?? 'Failed to fetch %C%s',
      response.statusCode,
    );
  }
)";

constexpr char rest[] = R"(
  Future<%N%> getById(String id) async {
    final response = await ref.read(httpServiceProvider)
        .get('%ROUTE%/$id');

    if (response.isSuccess && response.data != null) {
      return %N%.fromJson(response.data!);
    }

    throw ApiException(
      response.error ?? '%N% not found',
      response.statusCode,
    );
  }

  Future<%N%> create(%N% data) async {
    final response = await ref.read(httpServiceProvider)
        .post('%ROUTE%', data: data.toJson());

    if (response.isSuccess && response.data != null) {
      return %N%.fromJson(response.data!);
    }

    throw ApiException(
      response.error ?? 'Failed to create %N%',
      response.statusCode,
    );
  }

  Future<%N%> update(String id, %N% data) async {
    final response = await ref.read(httpServiceProvider)
        .put('%ROUTE%/$id', data: data.toJson());

    if (response.isSuccess && response.data != null) {
      return %N%.fromJson(response.data!);
    }

    throw ApiException(
      response.error ?? 'Failed to update %N%',
      response.statusCode,
    );
  }

  Future<void> delete(String id) async {
    final response = await ref.read(httpServiceProvider)
        .delete('%ROUTE%/$id');

    if (!response.isSuccess) {
      throw ApiException(
        response.error ?? 'Failed to delete %N%',
        response.statusCode,
      );
    }
  }
}
)";

}  // namespace

RepositoryGenerator::RepositoryGenerator(QString modelName, std::optional<QString> apiRoute, bool usePagination)
    : m_modelName(std::move(modelName)), m_apiRoute(std::move(apiRoute)), m_usePagination(usePagination) {}

QString RepositoryGenerator::generate() const {
    if (!m_apiRoute) return {};
    const QString text = QString::fromUtf8(header) + QString::fromUtf8(m_usePagination ? paginatedGetAll : plainGetAll) +
                         QString::fromUtf8(rest);
    return CodeTemplate::fill(text, {{u"N", m_modelName},
                                     {u"S", StringUtils::snakeCase(m_modelName)},
                                     {u"C", StringUtils::camelCase(m_modelName)},
                                     {u"ROUTE", *m_apiRoute}});
}
