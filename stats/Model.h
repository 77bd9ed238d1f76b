#pragma once

#include <QObject>
#include <QMetaType>
#include <QString>

namespace Quorvel {

// One point of the statistics line chart: one replayed capture record with its percentages and
// its faces counted by gender, age group and emotion. Plain storage; the replay fills it.
class Model
{
    Q_GADGET
    Q_PROPERTY(int ImageIndex MEMBER ImageIndex)
    Q_PROPERTY(QString Time MEMBER Time)
    Q_PROPERTY(double Positive MEMBER Positive)
    Q_PROPERTY(double Neutral MEMBER Neutral)
    Q_PROPERTY(double Negative MEMBER Negative)
    Q_PROPERTY(int TotalFaces MEMBER TotalFaces)
    Q_PROPERTY(int Male MEMBER Male)
    Q_PROPERTY(int Female MEMBER Female)
    Q_PROPERTY(int Under18 MEMBER Under18)
    Q_PROPERTY(int Youth MEMBER Youth)
    Q_PROPERTY(int MiddleAged MEMBER MiddleAged)
    Q_PROPERTY(int OldAged MEMBER OldAged)
    Q_PROPERTY(int HappyFaces MEMBER HappyFaces)
    Q_PROPERTY(int SurpriseFaces MEMBER SurpriseFaces)
    Q_PROPERTY(int NeutralFaces MEMBER NeutralFaces)
    Q_PROPERTY(int SadFaces MEMBER SadFaces)
    Q_PROPERTY(int AngryFaces MEMBER AngryFaces)
    Q_PROPERTY(int ContemptFaces MEMBER ContemptFaces)
    Q_PROPERTY(int DisgustFaces MEMBER DisgustFaces)
    Q_PROPERTY(int FearFaces MEMBER FearFaces)
    Q_PROPERTY(int PosFaces MEMBER PosFaces)
    Q_PROPERTY(int NegFaces MEMBER NegFaces)
public:
    int ImageIndex = 0;
    QString Time;
    double Positive = 0;
    double Neutral = 0;
    double Negative = 0;
    int TotalFaces = 0;
    int Male = 0;
    int Female = 0;
    int Under18 = 0;
    int Youth = 0;
    int MiddleAged = 0;
    int OldAged = 0;
    int HappyFaces = 0;
    int SurpriseFaces = 0;
    int NeutralFaces = 0;
    int SadFaces = 0;
    int AngryFaces = 0;
    int ContemptFaces = 0;
    int DisgustFaces = 0;
    int FearFaces = 0;
    int PosFaces = 0;
    int NegFaces = 0;
};

} // namespace Quorvel
