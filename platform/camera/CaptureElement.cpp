#include "CaptureElement.h"

namespace Quorvel {

CaptureElement::CaptureElement(QWidget *parent)
    : QWidget(parent)
{
}

void CaptureElement::setSource(MediaCapture *capture)
{
    source = capture;
}

} // namespace Quorvel
