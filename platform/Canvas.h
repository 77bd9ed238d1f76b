#pragma once

#include <QImage>
#include <QList>
#include <QMarginsF>
#include <QPointer>
#include <QWidget>

class QPainter;

namespace Quorvel {

// Children placed by their margins' left and top, over a background picture stretched to fill.
// The declared size is the canvas's own size, set in the page markup.
class Canvas : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(double declaredWidth READ Width WRITE setDeclaredWidth)
    Q_PROPERTY(double declaredHeight READ Height WRITE setDeclaredHeight)
    Q_PROPERTY(QString placeholderText READ placeholderText WRITE setPlaceholderText)
public:
    explicit Canvas(QWidget *parent = nullptr);

    double Width() const { return declaredWidth; }
    double Height() const { return declaredHeight; }
    void setDeclaredWidth(double width);
    void setDeclaredHeight(double height);

    // Shown while there is no background picture yet.
    QString placeholderText() const { return placeholder; }
    void setPlaceholderText(const QString &text);

    const QImage &Background() const { return background; }
    // Prepainted: optionally, paintedOver(image, size) made beforehand (on a worker, say), which
    // the next full render of that size paints on instead of scaling the picture again.
    void setBackground(const QImage &image, const QImage &prepainted = {});
    // An opaque picture as a render at one pixel per unit paints it over a canvas of this size.
    // Safe on any thread.
    static QImage paintedOver(const QImage &picture, QSize size);

    // Margins of a child element, kept as the element's "canvasMargin" property.
    static QMarginsF margin(const QWidget *element);
    static void setMargin(QWidget *element, const QMarginsF &margin);

    // Takes ownership; later children lie over earlier ones.
    void addChild(QWidget *child);
    int childCount() const;
    QWidget *childAt(int index) const;
    // Removes and deletes every child at once.
    void clearChildren();

    // The canvas as it stands, opaque, in physical pixels: 32-bit BGRX bytes (RGB32 on
    // little-endian). A render paints only the children placed since the previous render over
    // it; the background is scaled and everything painted again only once the background or
    // the size changed or a painted child was moved, raised, hidden or removed. A child's
    // content is taken as the render that first painted it saw it. Painting goes on in place
    // when no copy of the previous render is kept.
    QImage render();

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void childEvent(QChildEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A child as the last render painted it.
    struct Painted
    {
        QPointer<QWidget> element;
        QRect geometry;
        bool hidden = false;
    };

    void applyDeclaredSize();
    void paintBackground(QPainter &painter);
    bool stillAsPainted(const QList<QWidget *> &stack) const;

    double declaredWidth = 0;
    double declaredHeight = 0;
    QImage background;
    QImage paintedBackground;
    QString placeholder;
    QList<QPointer<QWidget>> elements;

    // The last render, and the children it painted.
    QImage composed;
    QList<Painted> painted;
    bool stale = true;
};

} // namespace Quorvel
