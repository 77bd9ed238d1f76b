#pragma once

#include <QLabel>

namespace Quorvel {

// Read-only text.
class TextBlock : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;

    QString Text() const { return text(); }
    void setText(const QString &value) { QLabel::setText(value); }
};

} // namespace Quorvel
