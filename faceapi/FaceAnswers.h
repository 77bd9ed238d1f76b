#pragma once

#include "FaceTypes.h"

#include <nlohmann/json.hpp>

namespace Quorvel::FaceAnswers {

// Readers of the service's answers. Unknown members are ignored, integers are
// taken where a fraction is allowed; a needed member that is missing or of the
// wrong type throws std::runtime_error. Members no caller reads (an identify
// result's face id, a candidate's confidence, a person's id, the messy group)
// take their default instead. A face id is needed only when it was asked for.
// A person's name may be 128 characters at most, as the service allows.
QList<Face> faces(const nlohmann::ordered_json &answer, bool faceIdAsked);
QList<IdentifyResult> identifyResults(const nlohmann::ordered_json &answer);
Person person(const nlohmann::ordered_json &answer);
GroupResult groupResult(const nlohmann::ordered_json &answer);

} // namespace Quorvel::FaceAnswers
