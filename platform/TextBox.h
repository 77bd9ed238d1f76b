#pragma once

#include <QLineEdit>

namespace Quorvel {

// An editable text box.
class TextBox : public QLineEdit
{
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;
};

} // namespace Quorvel
