// Camera preview, camera switching and the network check.
#include "MainPage.h"

namespace Quorvel {

void MainPage::Page_Loaded()
{
}

void MainPage::ToggleCameraClick()
{
}

} // namespace Quorvel
