/*
 * Checks JSON values against the schemas in the server's OpenAPI document. ResponseSchema finds
 * the schema for a method, path pattern and status, and SchemaProblem walks a value against it,
 * following references as it goes. Both read one shared copy of the document, parsed on first use.
 * Only the schema keywords tested here are enforced; others pass unnoticed.
 */
#include "OpenApiDocument.h"

#include <algorithm>
#include <fstream>

namespace server_test {

const nlohmann::json& OpenApi() {
  // Parsed once, and the returned references stay valid until the program ends. A file that cannot
  // be read or parsed throws.
  static const nlohmann::json doc = [] {
    std::ifstream in(NEWSPROOF_OPENAPI_FILE);
    return nlohmann::json::parse(in);
  }();
  return doc;
}

namespace {

// Keeps only the last part of a reference: "#/components/schemas/Run" looks up "Run", which must
// exist. It follows one step, not a chain.
const nlohmann::json& Resolve(const nlohmann::json& schema) {
  if (!schema.contains("$ref")) return schema;
  const std::string ref = schema["$ref"];
  return OpenApi()["components"]["schemas"][ref.substr(ref.rfind('/') + 1)];
}

bool HasType(const nlohmann::json& value, const std::string& type) {
  if (type == "object") return value.is_object();
  if (type == "array") return value.is_array();
  if (type == "string") return value.is_string();
  // 3 passes as integer and as number, 3.0 only as number.
  if (type == "integer") return value.is_number_integer();
  if (type == "boolean") return value.is_boolean();
  if (type == "number") return value.is_number();
  return false;
}

}  // namespace

// Returns the first problem found, or an empty string if the value fits. The path grows with the
// depth, as in "body.rows[2].score is missing".
std::string SchemaProblem(const nlohmann::json& schemaOrRef, const nlohmann::json& value, const std::string& where) {
  const nlohmann::json& schema = Resolve(schemaOrRef);
  // Must come before the type check, which would refuse null.
  if (value.is_null() && schema.value("nullable", false)) return "";
  if (schema.contains("type") && !HasType(value, schema["type"])) return where + " is not of type " + schema["type"].get<std::string>();
  if (schema.contains("enum") && std::find(schema["enum"].begin(), schema["enum"].end(), value) == schema["enum"].end()) {
    return where + " is not one of " + schema["enum"].dump();
  }
  if (value.is_number_integer()) {
    if (schema.contains("minimum") && value.get<int64_t>() < schema["minimum"].get<int64_t>()) return where + " is below its minimum";
    if (schema.contains("maximum") && value.get<int64_t>() > schema["maximum"].get<int64_t>()) return where + " is above its maximum";
  }
  if (value.is_object()) {
    for (const auto& field : schema.value("required", nlohmann::json::array())) {
      if (!value.contains(field.get<std::string>())) return where + "." + field.get<std::string>() + " is missing";
    }
    const nlohmann::json properties = schema.value("properties", nlohmann::json::object());
    for (const auto& [key, item] : value.items()) {
      if (properties.contains(key)) {
        if (auto p = SchemaProblem(properties[key], item, where + "." + key); !p.empty()) return p;
      } else if (schema.value("additionalProperties", true) == false) {
        return where + "." + key + " is not in the document";
      }
    }
  }
  if (value.is_array() && schema.contains("items")) {
    for (size_t i = 0; i < value.size(); ++i) {
      if (auto p = SchemaProblem(schema["items"], value[i], where + "[" + std::to_string(i) + "]"); !p.empty()) return p;
    }
  }
  return "";
}

nlohmann::json ResponseSchema(const std::string& method, const std::string& pattern, int status) {
  std::string lower = method;
  std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
  const nlohmann::json& paths = OpenApi()["paths"];
  // Each key is checked first, because [] on a const object must not be given a missing one. Null
  // means the document does not describe this answer.
  if (!paths.contains(pattern) || !paths[pattern].contains(lower)) return nullptr;
  const nlohmann::json& responses = paths[pattern][lower]["responses"];
  const std::string code = std::to_string(status);
  if (!responses.contains(code)) return nullptr;
  return responses[code]["content"]["application/json"]["schema"];
}

}  // namespace server_test
