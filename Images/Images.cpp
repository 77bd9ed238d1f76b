#include "Images.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static void initQuorvelImages()
{
    Q_INIT_RESOURCE(quorvel_images);
}

namespace Quorvel {

void initImages()
{
    initQuorvelImages();
}

} // namespace Quorvel
