#pragma once

namespace Quorvel {

// The emotion code of a timeline point is its place in this table plus one: 1 "Contempt"
// to 8 "Happy". Not the order in which a face's scores are held.
inline constexpr const char *emotionCodeTexts[] = {"Contempt", "Disgust", "Fear", "Angry",
                                                   "Sad",      "Neutral", "Surprise", "Happy"};
inline constexpr int emotionCodeCount = 8;

} // namespace Quorvel
