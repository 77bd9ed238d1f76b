#pragma once

#include <QLabel>

namespace Quorvel {

// Read-only text. A screen reader reads it as the text it shows and hears each change of it:
// a label with no accessible name of its own serves its text as its name and announces a new
// text as a name change. So a text block takes no accessible name (markup that gives one does
// not compile); what the text is for goes into its accessible description.
class TextBlock : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;

    QString Text() const { return text(); }
    void setText(const QString &value) { QLabel::setText(value); }

    void setAccessibleName(const QString &) = delete;
};

} // namespace Quorvel
