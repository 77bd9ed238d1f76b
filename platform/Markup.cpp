/*
 * Collects the numbered objects of an object tree, sorts them and hands them out. loadComponent
 * makes that walk once, connecting the page as it goes and remembering the elements, then replays
 * the same list to the binding objects. A substitute, when set, swaps targets inside the walk, so
 * the page and its bindings receive the same object.
 */
#include "Markup.h"

#include <QMetaObject>
#include <QVariant>

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Quorvel {

namespace {
std::function<QObject *(int, QObject *)> substitute;
}

void setConnectionSubstitute(std::function<QObject *(int, QObject *)> replacement)
{
    substitute = std::move(replacement);
}

void connectMarkup(QObject *root, const std::function<void(int, QObject *)> &connect)
{
    const QVariant rootId = root->property("connectionId");
    std::vector<std::pair<int, QObject *>> connections{{rootId.isValid() ? rootId.toInt() : 1, root}};
    const auto all = root->findChildren<QObject *>();
    for (QObject *child : all) {
        const QVariant id = child->property("connectionId");
        if (id.isValid())
            connections.emplace_back(id.toInt(), child);
    }
    // The sort is stable, so objects that share a number keep the order in which they were
    // collected, the root first.
    std::stable_sort(connections.begin(), connections.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &[id, object] : connections)
        connect(id, substitute ? substitute(id, object) : object);
}

void loadComponent(QObject *root, IComponentConnector &page,
                   const std::function<IComponentConnector *(int, QObject *)> &getBindingConnector)
{
    std::vector<std::pair<int, QObject *>> elements;
    std::vector<IComponentConnector *> bindings;
    connectMarkup(root, [&](int id, QObject *target) {
        elements.emplace_back(id, target);
        page.Connect(id, target);
        // A null result means there is no binding object for this element.
        if (IComponentConnector *binding = getBindingConnector(id, target))
            bindings.push_back(binding);
    });
    // Runs after the walk is complete, so a binding made at connection 2 also receives connection
    // 1 and those after 2.
    for (IComponentConnector *binding : bindings) {
        for (const auto &[id, target] : elements)
            binding->Connect(id, target);
    }
}

void wrongConnectionTarget(int connectionId, const char *name, const char *expected, QObject *target)
{
    // A null target has no meta object to ask for a class name.
    const char *actual = target ? target->metaObject()->className() : "nothing";
    throw std::invalid_argument(std::string("Page markup: connection ") + std::to_string(connectionId) + " (" + name
                                + ") must be a " + expected + ", not " + actual);
}

} // namespace Quorvel
