/*
 * Parses a body once and hands out its fields through typed, checked reads. The typed readers go
 * through Field, which answers nullptr once an error is held, so the first problem sticks and
 * later reads come back empty. A caller can thus read its fields in a row, check ok() once and
 * only then use the values.
 */
#include "api/RequestBody.h"

namespace server {

RequestBody::RequestBody(const std::string& text, std::set<std::string> fields) {
  // The false makes bad JSON a discarded value instead of an exception.
  json_ = text.empty() ? nlohmann::json::object() : nlohmann::json::parse(text, nullptr, false);
  if (json_.is_discarded()) {
    error_ = "the body is not valid JSON";
  } else if (!json_.is_object()) {
    error_ = "the body must be a JSON object";
  } else {
    for (const auto& [key, value] : json_.items()) {
      if (!fields.contains(key)) {
        error_ = "unknown field " + key.substr(0, 40);
        break;
      }
    }
  }
}

const nlohmann::json* RequestBody::Field(const std::string& field) {
  if (!error_.empty()) return nullptr;
  auto it = json_.find(field);
  if (it == json_.end()) {
    error_ = field + " is missing";
    return nullptr;
  }
  // Points into json_, so it holds only while this RequestBody lives.
  return &*it;
}

std::optional<int64_t> RequestBody::Integer(const std::string& field, int64_t low, int64_t high) {
  const nlohmann::json* value = Field(field);
  if (!value) return std::nullopt;
  // 3.0 is a number but not an integer the game could have counted; true is not a number at all.
  if (!value->is_number_integer()) {
    error_ = field + " must be an integer";
    return std::nullopt;
  }
  const bool negative = value->is_number_unsigned() ? false : value->get<int64_t>() < 0;
  // Must come before the cast to int64_t below: 2^63 would turn negative there and could pass a
  // range that allows negative numbers.
  if (value->is_number_unsigned() && value->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) {
    error_ = field + " must be from " + std::to_string(low) + " to " + std::to_string(high);
    return std::nullopt;
  }
  const int64_t number = negative ? value->get<int64_t>() : static_cast<int64_t>(value->get<uint64_t>());
  if (number < low || number > high) {
    error_ = field + " must be from " + std::to_string(low) + " to " + std::to_string(high);
    return std::nullopt;
  }
  return number;
}

std::optional<std::string> RequestBody::Text(const std::string& field, size_t minLength, size_t maxLength,
                                             bool (*allowed)(unsigned char)) {
  const nlohmann::json* value = Field(field);
  if (!value) return std::nullopt;
  if (!value->is_string()) {
    error_ = field + " must be a text";
    return std::nullopt;
  }
  const std::string& text = value->get_ref<const std::string&>();
  if (text.size() < minLength || text.size() > maxLength) {
    error_ = field + " must be " + std::to_string(minLength) + " to " + std::to_string(maxLength) + " bytes long";
    return std::nullopt;
  }
  // Tested byte by byte, so a test that takes only ASCII also refuses multi-byte characters.
  if (allowed) {
    for (unsigned char c : text) {
      if (!allowed(c)) {
        error_ = field + " holds a character it may not";
        return std::nullopt;
      }
    }
  }
  return text;
}

std::optional<bool> RequestBody::Boolean(const std::string& field) {
  const nlohmann::json* value = Field(field);
  if (!value) return std::nullopt;
  if (!value->is_boolean()) {
    error_ = field + " must be true or false";
    return std::nullopt;
  }
  return value->get<bool>();
}

std::optional<double> RequestBody::Real(const std::string& field, double low, double high) {
  const nlohmann::json* value = Field(field);
  if (!value) return std::nullopt;
  // Asking a text for a double would throw, so 0.0 fills in until the type test below refuses it.
  const double number = value->is_number() ? value->get<double>() : 0.0;
  // NaN fails both comparisons, so it is refused with the rest.
  if (!value->is_number() || !(number >= low && number <= high)) {
    error_ = field + " must be a number from " + std::to_string(low) + " to " + std::to_string(high);
    return std::nullopt;
  }
  return number;
}

const nlohmann::json* RequestBody::Array(const std::string& field, size_t maxItems) {
  const nlohmann::json* value = Field(field);
  if (!value) return nullptr;
  // An empty list passes. The items themselves are not looked at; that is the caller's part.
  if (!value->is_array() || value->size() > maxItems) {
    error_ = field + " must be a list of at most " + std::to_string(maxItems);
    return nullptr;
  }
  return value;
}

}  // namespace server
