// Paints the emotion icons and the application icon into a folder. The build uses the committed
// copies in Images/; this program is how they were made.
#include "AppIconPainter.h"
#include "EmojiPainter.h"
#include "GifWriter.h"

#include <QDir>
#include <QCoreApplication>
#include <QTextStream>

using namespace Quorvel;

int main(int argc, char *argv[])
{
    // Pure QImage painting: needs no display.
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: make-icons OUTDIR\n";
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.mkpath(QStringLiteral("."))) {
        err << "cannot create " << out.path() << "\n";
        return 1;
    }
    for (Expression e : allExpressions) {
        const QString file = out.filePath(expressionKey(e) + QStringLiteral(".gif"));
        QString error;
        if (!GifWriter::write(EmojiPainter::paint(e), EmojiPainter::ink, file, &error)) {
            err << error << "\n";
            return 1;
        }
    }
    const QString appIcon = out.filePath(QStringLiteral("quorvel.png"));
    if (!AppIconPainter::paint().save(appIcon, "PNG")) {
        err << "cannot write " << appIcon << "\n";
        return 1;
    }
    return 0;
}
