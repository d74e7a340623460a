#pragma once
// JSON text of plain records: members in declaration order, compact, standard escaping.
// A record provides `void to_json(OrderedJson&, const Record&)` listing its fields in order.
// Text that is not valid UTF-8 (a stored value changed from outside, a date in a legacy encoding)
// is written with U+FFFD in place of each bad byte: the record is still written, never thrown away.
#include <nlohmann/json.hpp>
#include <string>

namespace eng {

using OrderedJson = nlohmann::ordered_json;

template <class Record>
std::string JsonText(const Record& record) {
  OrderedJson j = record;
  return j.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

// A float as its shortest decimal (0.1f is written 0.1, not 0.10000000149011612).
double JsonFloat(float value);

}  // namespace eng
