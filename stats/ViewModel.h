#pragma once

#include "Model.h"
#include "ObservableCollection.h"

#include <memory>

namespace Quorvel {

// The line chart's items: an observable list of Model that starts with the seed record
// (Time "0", every number 0), followed by one Model per replayed record.
class ViewModel
{
public:
    ViewModel();
    ViewModel(const ViewModel &) = delete;
    ViewModel &operator=(const ViewModel &) = delete;

    ObservableCollection<Model> *Collection() const { return collection.get(); }
    void setCollection(std::unique_ptr<ObservableCollection<Model>> list) { collection = std::move(list); }

private:
    std::unique_ptr<ObservableCollection<Model>> collection;
};

} // namespace Quorvel
