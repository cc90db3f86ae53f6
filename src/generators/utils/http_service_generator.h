#pragma once

#include <QString>

// Writes the HTTP service file: a JSON REST client with logging interceptors,
// 408/503 status mapping for timeouts and lost connections, five verbs, a
// multipart upload and the annotated function that builds it from API_URL.
// Fixed text, the same for every model and option.
class HttpServiceGenerator {
public:
    QString generate() const;
};
