#pragma once

#include <QString>
#include <array>

namespace Quorvel {

// The eight expressions in the Face API's score order, so an index is also an icon index.
enum class Expression { Happiness, Sadness, Surprise, Fear, Anger, Contempt, Disgust, Neutral };

inline constexpr std::array<Expression, 8> allExpressions {Expression::Happiness,
    Expression::Sadness, Expression::Surprise, Expression::Fear, Expression::Anger,
    Expression::Contempt, Expression::Disgust, Expression::Neutral};

// Lower-case score name: the icon's file name and the scenario's emotion key.
inline QString expressionKey(Expression e)
{
    static const std::array<const char *, 8> keys {
        "happiness", "sadness", "surprise", "fear", "anger", "contempt", "disgust", "neutral"};
    return QString::fromLatin1(keys[static_cast<size_t>(e)]);
}

} // namespace Quorvel
