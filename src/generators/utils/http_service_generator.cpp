#include "generators/utils/http_service_generator.h"

#include "generators/utils/code_template.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The service uses the response envelope, so it imports the API types file.
constexpr char header[] = R"(import 'package:dio/dio.dart';
import 'dart:developer' as dev;
import 'package:riverpod_annotation/riverpod_annotation.dart';
import '../models/paginated_response.dart';

part 'http_service.g.dart';

class HttpService {
  final Dio _dio;
  final String baseUrl;

  HttpService({required this.baseUrl}) : _dio = Dio() {
    _dio.options.baseUrl = baseUrl;
    _dio.options.connectTimeout = const Duration(seconds: 30);
    _dio.options.receiveTimeout = const Duration(seconds: 30);
    _dio.interceptors.add(
      InterceptorsWrapper(
        onRequest: _onRequest,
        onResponse: _onResponse,
        onError: _onError,
      ),
    );
  }

  void setAuthToken(String token) {
    _dio.options.headers['Authorization'] = 'Bearer $token';
  }

  void clearAuthToken() {
    _dio.options.headers.remove('Authorization');
  }

  void _onRequest(
    RequestOptions options,
    RequestInterceptorHandler handler,
  ) {
    dev.log(
      '🌐 Request: ${options.method} ${options.uri}',
      name: 'HttpService',
    );
    if (options.data != null) {
      dev.log(
        'Data: ${options.data}',
        name: 'HttpService',
      );
    }
    handler.next(options);
  }

  void _onResponse(
    Response response,
    ResponseInterceptorHandler handler,
  ) {
    dev.log(
      '📥 Response: ${response.statusCode} ${response.requestOptions.uri}',
      name: 'HttpService',
    );
    dev.log(
      'Data: ${response.data}',
      name: 'HttpService',
    );
    handler.next(response);
  }

  void _onError(
    DioException error,
    ErrorInterceptorHandler handler,
  ) {
    dev.log(
      '❌ Error: ${error.message} ${error.requestOptions.uri}',
      name: 'HttpService',
      error: error,
    );
    if (error.response != null) {
      dev.log(
        'Response: ${error.response?.data}',
        name: 'HttpService',
      );
    }

    // Handle timeout errors
    if (error.type == DioExceptionType.connectionTimeout ||
        error.type == DioExceptionType.sendTimeout ||
        error.type == DioExceptionType.receiveTimeout) {
      error = DioException(
        requestOptions: error.requestOptions,
        type: error.type,
        response: Response(
          requestOptions: error.requestOptions,
          statusCode: 408,
          data: {'error': 'Connection timeout'},
        ),
      );
    }

    // Handle network errors
    if (error.type == DioExceptionType.connectionError) {
      error = DioException(
        requestOptions: error.requestOptions,
        type: error.type,
        response: Response(
          requestOptions: error.requestOptions,
          statusCode: 503,
          data: {'error': 'No internet connection'},
        ),
      );
    }

    handler.next(error);
  }
)";

// One verb; %DATA_ARG% and %DATA% are empty for get.
constexpr char verb[] = R"(
  Future<ApiResponse<T>> %VERB%<T>(
    String path, {%DATA_ARG%
    Map<String, dynamic>? queryParameters,
    Map<String, dynamic>? headers,
    bool requiresAuth = true,
  }) async {
    try {
      final response = await _dio.%VERB%<Map<String, dynamic>>(
        path,%DATA%
        queryParameters: queryParameters,
        options: Options(
          headers: {..._defaultHeaders, ...?headers},
          extra: {'requiresAuth': requiresAuth},
        ),
      );
      return _handleResponse<T>(response);
    } on DioException catch (e) {
      return _handleError<T>(e);
    }
  }
)";

constexpr char rest[] = R"(
  Future<ApiResponse<T>> upload<T>(
    String path, {
    required String filePath,
    required String fieldName,
    Map<String, dynamic>? extraData,
    Map<String, dynamic>? queryParameters,
    Map<String, dynamic>? headers,
    ProgressCallback? onSendProgress,
    bool requiresAuth = true,
  }) async {
    try {
      final formData = FormData.fromMap({
        fieldName: await MultipartFile.fromFile(filePath),
        if (extraData != null) ...extraData,
      });

      final response = await _dio.post<Map<String, dynamic>>(
        path,
        data: formData,
        queryParameters: queryParameters,
        options: Options(
          headers: {..._defaultHeaders, ...?headers},
          extra: {'requiresAuth': requiresAuth},
        ),
        onSendProgress: onSendProgress,
      );
      return _handleResponse<T>(response);
    } on DioException catch (e) {
      return _handleError<T>(e);
    }
  }

  Map<String, String> get _defaultHeaders => {
    'Content-Type': 'application/json',
    'Accept': 'application/json',
  };

  ApiResponse<T> _handleResponse<T>(Response<Map<String, dynamic>> response) {
    final statusCode = response.statusCode;
    final isSuccess = statusCode != null && statusCode >= 200 && statusCode < 300;

    return ApiResponse<T>(
      data: isSuccess ? response.data?['data'] : null,
      meta: isSuccess ? response.data?['meta'] : null,
      error: isSuccess ? null : _parseError(response),
      statusCode: response.statusCode ?? 500,
    );
  }

  ApiResponse<T> _handleError<T>(DioException error) {
    return ApiResponse<T>(
      error: _parseError(error.response),
      statusCode: error.response?.statusCode ?? 500,
    );
  }

  String _parseError(Response? response) {
    final data = response?.data;
    if (data is Map) {
      if (data.containsKey('message')) {
        return data['message'] as String;
      }
      if (data.containsKey('error')) {
        final error = data['error'];
        if (error is String) return error;
        if (error is Map) return error.toString();
        if (error is List) return error.join(', ');
      }
    }
    return 'Unknown error occurred';
  }
}

@riverpod
HttpService httpService(HttpServiceRef ref) {
  return HttpService(baseUrl: const String.fromEnvironment('API_URL'));
}
)";

}  // namespace

QString HttpServiceGenerator::generate() const {
    const QString verbText = QString::fromUtf8(verb);
    QString out = QString::fromUtf8(header);
    out += CodeTemplate::fill(verbText, {{u"VERB", u"get"}, {u"DATA_ARG", u""}, {u"DATA", u""}});
    for (QStringView name : {u"post", u"put", u"delete", u"patch"})
        out += CodeTemplate::fill(verbText, {{u"VERB", name}, {u"DATA_ARG", u"\n    dynamic data,"},
                                             {u"DATA", u"\n        data: data,"}});
    out += QString::fromUtf8(rest);
    return out;
}
