#pragma once

#include <QImage>
#include <QList>
#include <QMarginsF>
#include <QPointer>
#include <QWidget>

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
    void setPlaceholderText(const QString &text) { placeholder = text; update(); }

    const QImage &Background() const { return background; }
    void setBackground(const QImage &image);

    // Margins of a child element, kept as the element's "canvasMargin" property.
    static QMarginsF margin(const QWidget *element);
    static void setMargin(QWidget *element, const QMarginsF &margin);

    // Takes ownership; later children lie over earlier ones.
    void addChild(QWidget *child);
    int childCount() const;
    QWidget *childAt(int index) const;
    // Removes and deletes every child at once.
    void clearChildren();

    // The canvas as it stands, as 32-bit BGRA pixels (ARGB32 on little-endian).
    QImage render();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void applyDeclaredSize();

    double declaredWidth = 0;
    double declaredHeight = 0;
    QImage background;
    QString placeholder;
    QList<QPointer<QWidget>> elements;
};

} // namespace Quorvel
