/*
 * A push button that takes over QPushButton's constructors unchanged.
 */
#pragma once

#include <QPushButton>

namespace Quorvel {

class Button : public QPushButton
{
    Q_OBJECT
public:
    using QPushButton::QPushButton;
};

} // namespace Quorvel
