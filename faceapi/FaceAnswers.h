#pragma once

#include "FaceTypes.h"

#include <nlohmann/json.hpp>

namespace Quorvel::FaceAnswers {

// Readers of the service's answers. Unknown members are ignored, integers are
// taken where a fraction is allowed; a needed member that is missing or of the
// wrong type throws std::runtime_error.
QList<Face> faces(const nlohmann::ordered_json &answer);
QList<IdentifyResult> identifyResults(const nlohmann::ordered_json &answer);
Person person(const nlohmann::ordered_json &answer);
GroupResult groupResult(const nlohmann::ordered_json &answer);

} // namespace Quorvel::FaceAnswers
