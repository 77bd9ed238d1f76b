// The run's capture records and the file they are written to.
#include "MainPage.h"

#include "RunJson.h"
#include "Storage.h"

namespace Quorvel {

void MainPage::SaveData(int)
{
}

QCoro::Task<> MainPage::CreateJSON()
{
    auto hold = holdOperation();
    co_await Storage::yield();
}

} // namespace Quorvel
