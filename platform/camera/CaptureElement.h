#pragma once

#include <QWidget>

namespace Quorvel {

class MediaCapture;

// Shows the live preview of a capture object.
class CaptureElement : public QWidget
{
    Q_OBJECT
public:
    explicit CaptureElement(QWidget *parent = nullptr);

    MediaCapture *Source() const { return source; }
    void setSource(MediaCapture *capture);

private:
    MediaCapture *source = nullptr;
};

} // namespace Quorvel
