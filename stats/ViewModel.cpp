#include "ViewModel.h"

namespace Quorvel {

ViewModel::ViewModel()
    : collection(std::make_unique<ObservableCollection<Model>>())
{
    Model seed;
    seed.Time = QStringLiteral("0");
    collection->Add(seed);
}

} // namespace Quorvel
