#pragma once

#include "usermenus/UserMenus.h"

#include <QStringList>
#include <QtTest>

// What a failing QCOMPARE prints of user menus: each as "name" -> "path", in order.
inline char *toString(const UserMenu &menu)
{
    return QTest::toString(QStringLiteral("\"%1\" -> \"%2\"").arg(menu.name, menu.path));
}

inline char *toString(const QList<UserMenu> &menus)
{
    QStringList shown;
    for (const UserMenu &menu : menus)
        shown << QStringLiteral("\"%1\" -> \"%2\"").arg(menu.name, menu.path);
    return QTest::toString(QLatin1Char('[') + shown.join(QStringLiteral(", ")) + QLatin1Char(']'));
}
