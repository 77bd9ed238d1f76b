#pragma once

#include <QImage>
#include <QLabel>

namespace Quorvel {

// Shows a picture at its own pixel size or, when stretched uniformly, scaled to fit the element
// with its proportions kept.
class Image : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(bool stretchUniform READ stretchUniform WRITE setStretchUniform)
public:
    using QLabel::QLabel;

    const QImage &Source() const { return source; }
    // Premultiplied: optionally, the same picture in QImage::Format_ARGB32_Premultiplied,
    // converted beforehand (on a worker, say); the pixmap shown then shares it instead of
    // converting the picture here.
    void setSource(const QImage &image, const QImage &premultiplied = {});

    bool stretchUniform() const { return uniform; }
    void setStretchUniform(bool value);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage source;
    bool uniform = false;
};

} // namespace Quorvel
