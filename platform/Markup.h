#pragma once

#include <QObject>

#include <functional>

namespace Quorvel {

// Takes the elements of a loaded page markup by their connection numbers.
class IComponentConnector
{
public:
    virtual ~IComponentConnector() = default;
    virtual void Connect(int connectionId, QObject *target) = 0;
};

// Hands every element of a loaded page markup that carries a "connectionId" property to
// connect(), in number order. The root itself is connection 1 when it carries none.
void connectMarkup(QObject *root, const std::function<void(int, QObject *)> &connect);

// Loads a page's markup connections: every element goes to the page's Connect, and every
// binding object that the page makes for an element (getBindingConnector) then receives the
// elements too, so it can hold the ones its bindings set.
void loadComponent(QObject *root, IComponentConnector &page,
                   const std::function<IComponentConnector *(int, QObject *)> &getBindingConnector);

// Tests hand a page a different element for a connection, as a faulty markup would.
void setConnectionSubstitute(std::function<QObject *(int connectionId, QObject *target)> substitute);

// The element type a connection expects, or an error naming the connection.
template<class T>
T *connectionTarget(int connectionId, const char *name, QObject *target);

[[noreturn]] void wrongConnectionTarget(int connectionId, const char *name, const char *expected, QObject *target);

template<class T>
T *connectionTarget(int connectionId, const char *name, QObject *target)
{
    if (auto *typed = qobject_cast<T *>(target))
        return typed;
    wrongConnectionTarget(connectionId, name, T::staticMetaObject.className(), target);
}

} // namespace Quorvel
