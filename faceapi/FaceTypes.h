#pragma once

#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

namespace Quorvel {

// Answer types of the Face API, with the members callers read.

struct FaceRectangle
{
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

struct EmotionScores
{
    float Anger = 0;
    float Contempt = 0;
    float Disgust = 0;
    float Fear = 0;
    float Happiness = 0;
    float Neutral = 0;
    float Sadness = 0;
    float Surprise = 0;
};

// Members are optional so that a caller can fail at the face that lacks one,
// after the faces before it have been handled.
struct FaceAttributes
{
    std::optional<double> Age;
    std::optional<QString> Gender;
    std::optional<EmotionScores> Emotion;
};

struct Face
{
    QUuid FaceId;
    Quorvel::FaceRectangle FaceRectangle;
    std::optional<Quorvel::FaceAttributes> FaceAttributes;
};

struct Candidate
{
    QUuid PersonId;
    double Confidence = 0;
};

struct IdentifyResult
{
    QUuid FaceId;
    std::optional<QList<Candidate>> Candidates;
};

struct Person
{
    QUuid PersonId;
    QString Name;
};

struct GroupResult
{
    QList<QList<QUuid>> Groups;
    QList<QUuid> MessyGroup;
};

} // namespace Quorvel
