#pragma once

#include <QImage>
#include <QLabel>

namespace Quorvel {

// Shows a picture at its own pixel size.
class Image : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;

    const QImage &Source() const { return source; }
    void setSource(const QImage &image);

private:
    QImage source;
};

} // namespace Quorvel
