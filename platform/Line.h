#pragma once

#include <QHash>
#include <QString>
#include <QWidget>

namespace Quorvel {

// A straight accent line. Its "progress" (0 to 1) is how much of it is drawn, from the left,
// so that a storyboard can draw it in. Raises Loaded every time it is shown again.
class Line : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(double progress READ progress WRITE setProgress)
    Q_PROPERTY(QColor stroke READ stroke WRITE setStroke)
public:
    explicit Line(QWidget *parent = nullptr);

    double progress() const { return drawn; }
    void setProgress(double value);
    QColor stroke() const { return colour; }
    void setStroke(const QColor &value);

    // The element's own resources, by key; the line owns them.
    QHash<QString, QObject *> &Resources() { return resources; }

    QSize sizeHint() const override { return {120, 3}; }

signals:
    void Loaded();

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    double drawn = 1.0;
    QColor colour{0x2e, 0xc4, 0xb6};
    QHash<QString, QObject *> resources;
};

} // namespace Quorvel
