#include "Image.h"

#include <QPixmap>

namespace Quorvel {

void Image::setSource(const QImage &image)
{
    source = image;
    setPixmap(QPixmap::fromImage(image));
    adjustSize();
}

} // namespace Quorvel
