#pragma once
// docs/openapi.json, read once, and a check of a JSON value against one of its schemas (the parts
// of JSON Schema the document uses: type, enum, required, properties, additionalProperties, items,
// minimum and maximum, nullable, and $ref).
#include <string>

#include <nlohmann/json.hpp>

namespace server_test {

const nlohmann::json& OpenApi();

// Empty when value fits the schema, else where and why it does not.
std::string SchemaProblem(const nlohmann::json& schema, const nlohmann::json& value, const std::string& where = "$");

// The schema of an operation's answer with that status; null when the document has none.
nlohmann::json ResponseSchema(const std::string& method, const std::string& pattern, int status);

}  // namespace server_test
