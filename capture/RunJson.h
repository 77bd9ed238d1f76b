#pragma once

#include "TimeSpan.h"

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <string>

// The run JSON text: the capture records of one run as an indented JSON array,
// fixed to the byte because the statistics page and the user's file read it.
namespace Quorvel::RunJson {

// The indented text of a document: two spaces per level, "name": value, LF line ends.
// Throws std::invalid_argument for values JSON cannot hold (NaN, infinities, binary).
std::string write(const nlohmann::ordered_json &value);

// One capture record. faceIds decides the number of faces, at least one (else
// std::invalid_argument); a shorter other list throws std::out_of_range.
// A null QString is written as null, an empty one as "".
nlohmann::ordered_json makeRecord(TimeSpan time, double pos, double neu, double neg,
                                  const QStringList &faceIds, const QStringList &names,
                                  const QStringList &emotions, const QStringList &genders,
                                  const QStringList &ageGroups, int imageId);

// runText becomes write(parse(runText) + record), at the cost of the record alone.
// On any throw runText is left exactly as it was.
void appendRecord(std::string &runText, const nlohmann::ordered_json &record);

// Replaces the file at path with text as UTF-8 (no BOM), never leaving a torn file.
// Throws std::runtime_error naming the file and the reason.
void writeFile(const QString &path, const std::string &text);

} // namespace Quorvel::RunJson
