#include "CultureText.h"

#include <QLocale>

namespace Quorvel {

QString cultureInteger(int value)
{
    // Plain decimal digits, as the culture's default integer form is: no grouping, and no
    // native digits either.
    return QString::number(value);
}

QString cultureGeneral(double value)
{
    // The locale decides the decimal separator only; digits stay plain.
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    return text.replace(QLatin1Char('.'), QLocale().decimalPoint());
}

} // namespace Quorvel
