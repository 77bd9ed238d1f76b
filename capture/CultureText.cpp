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
    return statusLocale().toString(value);
}

QString cultureGeneral(double value)
{
    return statusLocale().toString(value, 'g', QLocale::FloatingPointShortest);
}

} // namespace Quorvel
