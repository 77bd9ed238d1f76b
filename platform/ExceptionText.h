#pragma once

#include <QString>

#include <exception>

namespace Quorvel {

// A failure as text: its type as a readable (demangled) name, then its message.
QString exceptionTypeName(std::exception_ptr error);
QString exceptionMessage(std::exception_ptr error);
QString exceptionDescription(std::exception_ptr error);

} // namespace Quorvel
