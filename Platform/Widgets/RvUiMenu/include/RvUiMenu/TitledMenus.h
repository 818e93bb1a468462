#pragma once

#include <QPointer>
#include <QString>
#include <QVector>

#include <functional>
#include <utility>

class QMenu;
class QWidget;

namespace Korvel::Rv::UI
{
// Menus whose titles come from functions, so that they can be retitled after a language change.
class TitledMenus
{
public:
    // A new menu with the object name and the function's title, owned by `parent`.
    QMenu* Create(const std::function<QString()>& title, const QString& objectName, QWidget* parent);
    void Retitle() const;

private:
    QVector<std::pair<QPointer<QMenu>, std::function<QString()>>> m_menus;
};
}
