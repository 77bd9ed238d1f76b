// quorvel-settings --has-face-key: exits 0 when the program would find a Face API key,
// 1 when not, so scripts decide by the program's own rules. Never prints the key;
// names a refused settings file on standard error, as the program would.
#include "FaceSettings.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (app.arguments().mid(1) != QStringList{QStringLiteral("--has-face-key")}) {
        std::fputs("usage: quorvel-settings --has-face-key\n", stderr);
        return 2;
    }
    const Quorvel::FaceSettings settings = Quorvel::FaceSettings::load();
    if (!settings.subscriptionKey().isEmpty())
        return 0;
    if (settings.fileRefused())
        std::fprintf(stderr, "%s\n", qUtf8Printable(settings.problems().join(QLatin1Char('\n'))));
    return 1;
}
