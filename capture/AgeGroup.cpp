#include "AgeGroup.h"

namespace Quorvel {

QString ageGroup(double Age)
{
    if (Age < 18)
        return QStringLiteral("Below18");
    if (Age < 35)
        return QStringLiteral("Youth");
    if (Age < 50)
        return QStringLiteral("MiddleAged");
    return QStringLiteral("Above50");
}

} // namespace Quorvel
