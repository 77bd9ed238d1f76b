#pragma once

#include <QParallelAnimationGroup>

namespace Quorvel {

// A set of animations begun together.
class Storyboard : public QParallelAnimationGroup
{
    Q_OBJECT
public:
    using QParallelAnimationGroup::QParallelAnimationGroup;

    // Begins again from the start when it is already running.
    void Begin()
    {
        stop();
        start();
    }
};

} // namespace Quorvel
