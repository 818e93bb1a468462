#pragma once

#include "Actions/CaptureModuleActions.h"

#include "ActionsController/ActionsController.h"
#include "Korvel/App/CustomizationManager.h"
#include "Korvel/Rv/Tracking/IStatisticsManager.h"
#include "RvUiMenu/CommonActions.h"

#include <QAction>
#include <QMenu>
#include <QStringList>
#include <QTranslator>

#include <memory>

namespace Korvel::Testing
{
class NoStatistics : public Rv::Tracking::IStatisticsManager
{
public:
    void AttachAllTopLevelWindows() override {}
    void AttachQObject(QObject*) override {}
    void AttachQObject(QObject*, QObject*) override {}
    void AttachInstances() override {}
};

// The recording module's actions controller, built as the module's factory builds it: the common
// table followed by the module's table.
struct ModuleActionsRig
{
    static QVector<Rv::UI::Action::ActionContext> AllParameters()
    {
        QVector<Rv::UI::Action::ActionContext> all = Rv::UI::Action::GetCommonActionParameters();
        all += Rv::Module::Capturing::UI::Action::GetCaptureModuleActionParameters();
        return all;
    }

    std::shared_ptr<App::CustomizationManager> customization =
        std::make_shared<App::CustomizationManager>("RvModuleCapturingPieces-none.ini");
    std::shared_ptr<Rv::UI::ActionsController::ActionsController> controller =
        std::make_shared<Rv::UI::ActionsController::ActionsController>(AllParameters(), customization,
                                                                         std::make_shared<NoStatistics>());

    QAction* Get(const QString& id) const { return controller->GetActionById(id); }
};

// One entry per menu item: "-" for a separator, the sub-menu's object name, or the action's id.
inline QStringList EntryIds(const QMenu* menu)
{
    QStringList ids;
    for (QAction* action : menu->actions())
        ids << (action->isSeparator() ? QStringLiteral("-")
                                      : action->menu() ? action->menu()->objectName() : action->objectName());
    return ids;
}

inline QStringList EntryTexts(const QMenu* menu)
{
    QStringList texts;
    for (QAction* action : menu->actions())
        texts << action->text();
    return texts;
}

// A language whose every text of one context is the source text with a prefix.
class PrefixTranslator : public QTranslator
{
public:
    PrefixTranslator(const char* context, const QString& prefix) : m_context(context), m_prefix(prefix) {}
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char* = nullptr, int = -1) const override
    {
        return m_context == context ? m_prefix + QString::fromUtf8(source) : QString();
    }

private:
    QByteArray m_context;
    QString m_prefix;
};
}
