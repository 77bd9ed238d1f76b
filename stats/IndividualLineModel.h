#pragma once

#include <QObject>
#include <QString>

namespace Quorvel {

// One point of an individual's timeline: the time of the face's record and its emotion code.
class IndividualLineModel
{
    Q_GADGET
    Q_PROPERTY(QString Time MEMBER Time)
    Q_PROPERTY(int Emotion MEMBER Emotion)
public:
    QString Time;
    int Emotion = 0;
};

} // namespace Quorvel
