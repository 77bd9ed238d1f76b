#pragma once

#include <QAccessible>
#include <QList>
#include <QObject>
#include <QString>

#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <utility>

// What a screen reader gets through the platform's accessibility bridge: the texts of each
// element's accessible interface, and the change events the widgets send. It turns
// accessibility on as a screen reader's arrival does; the offscreen platform has no bridge
// that would (Qt's own accessibility tests do the same).
class ScreenReader
{
public:
    ScreenReader()
    {
        events().clear();
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
        QAccessible::installUpdateHandler(&ScreenReader::record);
    }
    ~ScreenReader()
    {
        QAccessible::installUpdateHandler(nullptr);
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(false);
        events().clear();
    }
    ScreenReader(const ScreenReader &) = delete;
    ScreenReader &operator=(const ScreenReader &) = delete;

    static QString read(QObject *element, QAccessible::Text text = QAccessible::Name)
    {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(element);
        return face ? face->text(text) : QString();
    }

    // Events of this type heard from the element since the last forget().
    int heard(QObject *element, QAccessible::Event type) const
    {
        return int(events().count({element, type}));
    }
    void forget() { events().clear(); }

private:
    static QList<std::pair<QObject *, QAccessible::Event>> &events()
    {
        static QList<std::pair<QObject *, QAccessible::Event>> list;
        return list;
    }
    static void record(QAccessibleEvent *event) { events().append({event->object(), event->type()}); }
};
