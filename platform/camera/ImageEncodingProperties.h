#pragma once

#include <QString>

namespace Quorvel {

// The encoding of a captured still; JPEG is the only one the cameras deliver.
struct ImageEncodingProperties
{
    QString Subtype;

    static ImageEncodingProperties CreateJpeg() { return {QStringLiteral("JPEG")}; }
};

} // namespace Quorvel
