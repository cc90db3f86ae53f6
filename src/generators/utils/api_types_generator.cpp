#include "generators/utils/api_types_generator.h"

namespace {

// The status getters shared by the envelope and the exception; 408 and 503 are
// what the generated HTTP service puts on timeouts and connection failures.
constexpr char statusGetters[] = R"(
  bool get isUnauthorized => statusCode == 401;

  bool get isForbidden => statusCode == 403;

  bool get isNotFound => statusCode == 404;

  bool get isServerError => statusCode >= 500;

  bool get isTimeout => statusCode == 408;

  bool get isNoConnection => statusCode == 503;
)";

constexpr char apiResponse[] = R"(class ApiResponse<T> {
  final T? data;
  final Map<String, dynamic>? meta;
  final String? error;
  final int statusCode;

  const ApiResponse({
    this.data,
    this.meta,
    this.error,
    required this.statusCode,
  });

  bool get isSuccess => statusCode >= 200 && statusCode < 300;

  bool get isError => !isSuccess;
)";

constexpr char apiResponseEnd[] = R"(
  @override
  String toString() => 'ApiResponse('
      'statusCode: $statusCode, '
      'data: $data, '
      'meta: $meta, '
      'error: $error)';
}

class ApiException implements Exception {
  final String message;
  final int statusCode;

  const ApiException(this.message, this.statusCode);

  factory ApiException.fromResponse(ApiResponse response) {
    return ApiException(
      response.error ?? 'Unknown error occurred',
      response.statusCode,
    );
  }

  @override
  String toString() => 'ApiException: $message ($statusCode)';
)";

constexpr char rest[] = R"(}

class PaginatedResponse<T> {
  final List<T> items;
  final PaginationMeta meta;

  const PaginatedResponse({
    required this.items,
    required this.meta,
  });

  factory PaginatedResponse.fromJson(
    Map<String, dynamic> json,
    T Function(Map<String, dynamic>) fromJson,
  ) {
    return PaginatedResponse(
      items: (json['data'] as List)
          .map((e) => fromJson(e as Map<String, dynamic>))
          .toList(),
      meta: PaginationMeta.fromJson(json['meta'] as Map<String, dynamic>),
    );
  }

  bool get hasMore => meta.currentPage < meta.lastPage;

  int get total => meta.total;

  int get currentPage => meta.currentPage;

  int get lastPage => meta.lastPage;

  int get perPage => meta.perPage;

  @override
  String toString() => 'PaginatedResponse('
      'items: ${items.length}, '
      'meta: $meta)';
}

class PaginationMeta {
  final int total;
  final int perPage;
  final int currentPage;
  final int lastPage;

  const PaginationMeta({
    required this.total,
    required this.perPage,
    required this.currentPage,
    required this.lastPage,
  });

  factory PaginationMeta.fromJson(Map<String, dynamic> json) {
    return PaginationMeta(
      total: json['total'] as int,
      perPage: json['per_page'] as int,
      currentPage: json['current_page'] as int,
      lastPage: json['last_page'] as int,
    );
  }

  @override
  String toString() => 'PaginationMeta('
      'total: $total, '
      'perPage: $perPage, '
      'currentPage: $currentPage, '
      'lastPage: $lastPage)';
}

extension ApiResponseExtensions<T> on ApiResponse<T> {
  R when<R>({
    required R Function(T data) success,
    required R Function(String error, int statusCode) error,
  }) {
    if (isSuccess && data != null) {
      return success(data as T);
    }
    return error(this.error ?? 'Unknown error', statusCode);
  }

  R maybeWhen<R>({
    R Function(T data)? success,
    R Function(String error, int statusCode)? error,
    required R Function() orElse,
  }) {
    if (isSuccess && data != null && success != null) {
      return success(data as T);
    }
    if (isError && error != null) {
      return error(this.error ?? 'Unknown error', statusCode);
    }
    return orElse();
  }
}
)";

}  // namespace

QString ApiTypesGenerator::generate() const {
    return QString::fromUtf8(apiResponse) + QString::fromUtf8(statusGetters) + QString::fromUtf8(apiResponseEnd) +
           QString::fromUtf8(statusGetters) + QString::fromUtf8(rest);
}
