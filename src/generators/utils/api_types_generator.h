#pragma once

#include <QString>

// Writes the API types file: the response envelope, the API exception, the
// paginated response with its metadata and the envelope's matching helpers.
// Fixed text, the same for every model and option.
class ApiTypesGenerator {
public:
    QString generate() const;
};
