#pragma once

#include <QObject>
#include <QString>

namespace Quorvel {

// One slice of a drill-down pie: its label and its count of faces.
class PieModel
{
    Q_GADGET
    Q_PROPERTY(QString XData MEMBER XData)
    Q_PROPERTY(int YData MEMBER YData)
public:
    QString XData;
    int YData = 0;
};

} // namespace Quorvel
