#include "ActionsController/ActionsController.h"

#include "Korvel/App/ICustomizationManager.h"
#include "Korvel/Rv/Tracking/IStatisticsManager.h"

#include <QAction>
#include <QEvent>
#include <QMenu>

#include <stdexcept>
#include <string>

#include <glog/logging.h>

namespace Korvel::Rv::UI::ActionsController
{
namespace
{
// Runs `step`; a failure is logged and goes no further.
template <class Step>
void RunLogged(const std::string& what, Step step)
{
    try
    {
        step();
    }
    catch (const std::exception& error)
    {
        LOG(ERROR) << "Retranslate: " << what << " failed: " << error.what();
    }
    catch (...)
    {
        LOG(ERROR) << "Retranslate: " << what << " failed";
    }
}
}

ActionsController::ActionsController(const std::shared_ptr<Korvel::App::ICustomizationManager>& customization,
                                     const std::shared_ptr<Korvel::Rv::Tracking::IStatisticsManager>& statistics,
                                     QWidget* parent)
    : QWidget(parent)
    , m_customization(customization)
    , m_statistics(statistics)
{
}

ActionsController::ActionsController(const QVector<Action::ActionContext>& contexts,
                                     const std::shared_ptr<Korvel::App::ICustomizationManager>& customization,
                                     const std::shared_ptr<Korvel::Rv::Tracking::IStatisticsManager>& statistics,
                                     QWidget* parent)
    : ActionsController(customization, statistics, parent)
{
    CreateActions(contexts);
}

ActionsController::~ActionsController() = default;

void ActionsController::CreateActions(const QVector<Action::ActionContext>& contexts)
{
    for (const Action::ActionContext& context : contexts)
        CreateAction(context);
    m_customization->UpdateControls(this);
}

void ActionsController::CreateAction(const Action::ActionContext& context)
{
    if (m_actions.contains(context.id))
        return;
    // The text comes first, so that a context without one leaves no stray action behind.
    if (!context.text)
        throw std::bad_function_call();
    const QString text = context.text();
    auto* action = new QAction(this);
    action->setObjectName(context.id);
    action->setMenuRole(QAction::NoRole);
    action->setText(text);
    if (!context.shortcut.isEmpty())
        action->setShortcut(context.shortcut);
    m_statistics->AttachQObject(action);
    m_actions.insert(context.id, action);
    m_texts.insert(context.id, context.text);
    if (m_connections.contains(context.id))
        disconnect(m_connections.take(context.id));
    const QString id = context.id;
    m_connections.insert(id, connect(action, &QAction::triggered, this, [this, id] { emit ActionTriggered(id); }));
}

QAction* ActionsController::GetActionById(const QString& id) const
{
    return m_actions.value(id, nullptr);
}

void ActionsController::AddMenu(const QString& id, QMenu* menu)
{
    QList<QPointer<QMenu>>& menus = m_menus[id];
    for (const QPointer<QMenu>& attached : menus)
    {
        if (attached.data() == menu)
            return;
    }
    menus.append(QPointer<QMenu>(menu));
}

void ActionsController::EnableActions(const QStringList& ids, bool enable)
{
    for (auto it = m_actions.cbegin(); it != m_actions.cend(); ++it)
    {
        if (ids.contains(it.key()))
            it.value()->setEnabled(enable);
    }
    for (auto it = m_menus.cbegin(); it != m_menus.cend(); ++it)
    {
        if (!ids.contains(it.key()))
            continue;
        for (const QPointer<QMenu>& menu : it.value())
        {
            if (menu)
                menu->setEnabled(enable);
        }
    }
}

void ActionsController::SetPropertiesForAllActions(const QMap<QString, QString>& properties)
{
    for (QAction* action : m_actions)
    {
        for (auto it = properties.cbegin(); it != properties.cend(); ++it)
            action->setProperty(it.key().toUtf8().constData(), QVariant(it.value()));
    }
}

void ActionsController::UpdateActionText(const QString& id, const std::function<QString()>& text)
{
    if (!m_actions.contains(id) || !m_texts.contains(id))
        return;
    // Refused before anything changes: the action keeps its text and its text function, so a
    // later language change has nothing empty to call.
    if (!text)
        throw std::bad_function_call();
    const QString current = text();
    m_texts[id] = text;
    m_actions[id]->setText(current);
}

void ActionsController::Retranslate()
{
    if (m_actions.isEmpty())
        return;
    // Runs from the event loop on a language change, so nothing may leave it: an action whose
    // text cannot be made keeps its old text and the others are still translated.
    for (auto it = m_actions.cbegin(); it != m_actions.cend(); ++it)
    {
        const auto text = m_texts.constFind(it.key());
        if (text == m_texts.cend() || !text.value())
            continue;
        QAction* action = it.value();
        const std::function<QString()>& makeText = text.value();
        RunLogged("the text of " + it.key().toStdString(), [action, &makeText] { action->setText(makeText()); });
    }
    RunLogged("the customization", [this] { m_customization->UpdateControls(this); });
}

void ActionsController::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        Retranslate();
    QWidget::changeEvent(event);
}
}
