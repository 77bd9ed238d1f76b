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
    void setSource(const QImage &image);

    bool stretchUniform() const { return uniform; }
    void setStretchUniform(bool value);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage source;
    bool uniform = false;
};

} // namespace Quorvel
