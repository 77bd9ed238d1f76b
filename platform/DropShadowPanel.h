#pragma once

#include <QFrame>

namespace Quorvel {

// A panel casting a soft drop shadow behind its content.
class DropShadowPanel : public QFrame
{
    Q_OBJECT
public:
    explicit DropShadowPanel(QWidget *parent = nullptr);
};

} // namespace Quorvel
