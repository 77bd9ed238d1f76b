#pragma once

#include <QObject>
#include <QString>

namespace Quorvel {

// One bar of the age-group chart: its label and its count of faces.
class BarModel
{
    Q_GADGET
    Q_PROPERTY(QString Class MEMBER Class)
    Q_PROPERTY(int Number MEMBER Number)
public:
    QString Class;
    int Number = 0;
};

} // namespace Quorvel
