#pragma once

namespace Quorvel {

// Registers the :/Images/ resources. Linking quorvel_images already does this; the call is only
// needed where an executable is linked without CMake's usage requirements.
void initImages();

} // namespace Quorvel
