/*
 * Turns a stored exception into text by rethrowing it and reading it inside the handler. A null
 * pointer gives an empty string throughout.
 */
#include "ExceptionText.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace Quorvel {

QString exceptionTypeName(std::exception_ptr error)
{
    if (!error)
        return {};
    try {
        std::rethrow_exception(error);
    } catch (...) {
        // Gives the type only while an exception is being handled, hence the rethrow.
        const std::type_info *type = abi::__cxa_current_exception_type();
        if (!type)
            return QStringLiteral("unknown exception");
        int status = 0;
        // The demangled name is allocated with malloc, so free must release it.
        std::unique_ptr<char, decltype(&std::free)> readable(abi::__cxa_demangle(type->name(), nullptr, nullptr, &status),
                                                              &std::free);
        return QString::fromUtf8(status == 0 && readable ? readable.get() : type->name());
    }
}

QString exceptionMessage(std::exception_ptr error)
{
    if (!error)
        return {};
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return {};
    }
}

QString exceptionDescription(std::exception_ptr error)
{
    const QString message = exceptionMessage(error);
    const QString type = exceptionTypeName(error);
    // A std::runtime_error holding "timeout" reads "std::runtime_error: timeout"; a thrown int,
    // having no message, reads "int".
    return message.isEmpty() ? type : type + QStringLiteral(": ") + message;
}

} // namespace Quorvel
