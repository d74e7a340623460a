#pragma once
// Reads a request's JSON object field by field, each checked for type, length and range; a
// field the operation does not know is refused, so a body can never carry an account id or any
// other field the server would have to ignore. The first problem is kept as the answer's reason.
#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

namespace server {

class RequestBody {
 public:
  // An empty body reads as {} (for operations without fields).
  RequestBody(const std::string& text, std::set<std::string> fields);

  std::optional<int64_t> Integer(const std::string& field, int64_t low, int64_t high);
  // allowed: a test on each byte (none: any); the length is counted in bytes.
  std::optional<std::string> Text(const std::string& field, size_t minLength, size_t maxLength,
                                  bool (*allowed)(unsigned char) = nullptr);

  std::optional<bool> Boolean(const std::string& field);
  // A whole or a fractional number within [low, high].
  std::optional<double> Real(const std::string& field, double low, double high);
  // An array of at most maxItems values; nullptr (and the reason kept) otherwise.
  const nlohmann::json* Array(const std::string& field, size_t maxItems);
  // For a field that may be null: true when it is there and null.
  bool IsNull(const std::string& field) const { return Has(field) && json_[field].is_null(); }

  // For an optional field: read it only when it is there.
  bool Has(const std::string& field) const { return json_.is_object() && json_.contains(field); }

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

 private:
  const nlohmann::json* Field(const std::string& field);

  nlohmann::json json_;
  std::string error_;
};

}  // namespace server
