#include "CultureText.h"

#include <QLocale>

namespace Quorvel {

namespace {
QLocale statusLocale()
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}
} // namespace

QString cultureInteger(int value)
{
    // Plain decimal digits, as the culture's default integer form is: no grouping, and no
    // native digits either.
    return QString::number(value);
}

QString cultureGeneral(double value)
{
    return statusLocale().toString(value, 'g', QLocale::FloatingPointShortest);
}

} // namespace Quorvel
