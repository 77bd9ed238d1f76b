#pragma once

#include <QString>

#include <nlohmann/json.hpp>

namespace Quorvel::RunRecord {

// Reading a replayed run's records the way the statistics page does: a missing member or a
// value of the wrong kind is an error naming it; a JSON null read as text is the empty text.
const nlohmann::ordered_json &member(const nlohmann::ordered_json &object, const char *name);
QString text(const nlohmann::ordered_json &value);
QString memberText(const nlohmann::ordered_json &object, const char *name);
// The first 8 characters of the record's "TimeStamp": hours, minutes and seconds.
QString timeOf(const nlohmann::ordered_json &record);
const nlohmann::ordered_json &faces(const nlohmann::ordered_json &record);

} // namespace Quorvel::RunRecord
