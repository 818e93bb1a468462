#pragma once

#include "RvUiMenu/ActionContext.h"
#include "RvUiMenu/IMenuActions.h"

#include "Korvel/NotNull.h"

#include <QList>
#include <QMap>
#include <QMetaObject>
#include <QPointer>
#include <QStringList>
#include <QVector>
#include <QWidget>

#include <functional>
#include <memory>

class QAction;
class QMenu;

namespace Korvel::App
{
class ICustomizationManager;
}

namespace Korvel::Rv::Tracking
{
class IStatisticsManager;
}

namespace Korvel::Rv::UI::ActionsController
{
// One module's QActions by string id. Creates an action per id (the first registration of
// an id wins), keeps the texts current on language changes, enables and disables actions and
// attached menus by id, and reports every trigger through ActionTriggered(id). GUI thread.
class ActionsController : public QWidget, public IMenuActions
{
    Q_OBJECT
public:
    ActionsController(const std::shared_ptr<Korvel::App::ICustomizationManager>& customization,
                      const std::shared_ptr<Korvel::Rv::Tracking::IStatisticsManager>& statistics,
                      QWidget* parent = nullptr);
    ActionsController(const QVector<Action::ActionContext>& contexts,
                      const std::shared_ptr<Korvel::App::ICustomizationManager>& customization,
                      const std::shared_ptr<Korvel::Rv::Tracking::IStatisticsManager>& statistics,
                      QWidget* parent = nullptr);
    ~ActionsController() override;

    void CreateActions(const QVector<Action::ActionContext>& contexts);
    void CreateAction(const Action::ActionContext& context);
    QAction* GetActionById(const QString& id) const override;
    // Attaches a menu to an id for EnableActions; the id need not name an action.
    void AddMenu(const QString& id, QMenu* menu) override;
    void EnableActions(const QStringList& ids, bool enable);
    // Sets every key as a property (declared or dynamic) of every action.
    void SetPropertiesForAllActions(const QMap<QString, QString>& properties);
    // Replaces the text function of a registered action and applies it at once. An empty
    // function throws std::bad_function_call and changes nothing.
    void UpdateActionText(const QString& id, const std::function<QString()>& text);
    // Reads every action's text again. Never throws: a text function that fails is logged and
    // its action keeps the text it had.
    void Retranslate();

signals:
    void ActionTriggered(const QString& id);

protected:
    void changeEvent(QEvent* event) override;

private:
    Korvel::NotNull<std::shared_ptr<Korvel::App::ICustomizationManager>> m_customization;
    Korvel::NotNull<std::shared_ptr<Korvel::Rv::Tracking::IStatisticsManager>> m_statistics;
    QMap<QString, QAction*> m_actions;
    QMap<QString, QList<QPointer<QMenu>>> m_menus;
    QMap<QString, std::function<QString()>> m_texts;
    QMap<QString, QMetaObject::Connection> m_connections;
};
}
