/*
 * Joins a list model and a panel widget through connections made once in the constructor. Changes
 * in the model go straight to the panel. The user's requests to show, remove or select a file
 * leave as signals of the controller and change nothing here by themselves; the owner answers by
 * calling back, for example SelectProject. Folder choice, type filter and preview requests are
 * served by the controller and the model. The model lives as long as the controller, but a parent
 * widget may destroy the panel earlier, so later uses of it go through a guarded pointer.
 */
#include "Korvel/Rv/Module/Editing/HistoryPanelController.h"

#include "Korvel/Rv/Module/Editing/HistoryPanelModel.h"
#include "Korvel/Rv/Module/Editing/UI/HistoryPanelWidget.h"

#include <Common/Helpers.h>
#include <Korvel/Core/ScopedFunctionCall.h>
#include <UtilUI/CaptureTrayIconBlocker.h>

#include <QCoreApplication>
#include <QDir>
#include <QPointer>

namespace Korvel::Rv::Module::Editing
{
struct HistoryPanelController::Impl
{
    // Initialisation follows the order of the fields: null settings make the model throw before a
    // panel has been allocated, so keep the model declared first.
    Impl(const std::shared_ptr<IUiSettings>& uiSettings,
         const std::shared_ptr<Tracking::IStatisticsManager>& statisticsManager,
         const std::shared_ptr<Korvel::Rv::UI::CaptureTrayIconBlocker>& trayIconBlocker)
        : model(uiSettings)
        , view(new Editing::UI::HistoryPanelWidget(statisticsManager))
        , trayBlocker(trayIconBlocker)
    {
    }

    // The path goes into the dialog as its starting value and comes back as the result. A
    // cancelled dialog or an empty result changes nothing.
    void ChooseFolder(HistoryPanelController* owner, const QString& currentPath)
    {
        // Both functions of the guard hold their own copy of the pointer, so unblocking still
        // works if this Impl is destroyed while the dialog is open.
        const auto blocker = trayBlocker;
        const Korvel::Core::ScopedFunctionCall trayBlock(
            [blocker] {
                if (blocker)
                    blocker->Block();
            },
            [blocker] {
                if (blocker)
                    blocker->Unblock();
            });
        // The owner's lifetime stands for this Impl's too, so test it before reading any field
        // after the dialog.
        QPointer<HistoryPanelController> alive(owner);
        std::function<bool()> noValidation;
        QString path = currentPath;
        const bool chosen = Korvel::Rv::GetExisitingDirectory(
            view, QCoreApplication::translate("HistoryPanelWidget", "Select capture folder"), noValidation, path);
        // The dialog ran its own event loop: the controller or its panel may be gone.
        if (!alive || !chosen || path.isEmpty())
            return;
        // Only the displayed text gets native separators; the signal below carries the path as the
        // dialog returned it.
        if (view)
            view->SetFolderPath(QDir::toNativeSeparators(path));
        // Comes last because a handler may delete the controller; after it only locals are
        // touched.
        emit owner->FolderPathChanged(path);
    }

    HistoryPanelModel model;
    // Turns null when a parent widget deletes the panel.
    QPointer<Editing::UI::HistoryPanelWidget> view;
    std::shared_ptr<Korvel::Rv::UI::CaptureTrayIconBlocker> trayBlocker;
};

HistoryPanelController::HistoryPanelController(const std::shared_ptr<IUiSettings>& uiSettings,
                                               const std::shared_ptr<Tracking::IStatisticsManager>& statisticsManager,
                                               const std::shared_ptr<Korvel::Rv::UI::CaptureTrayIconBlocker>& trayIconBlocker,
                                               QWidget* parent)
    : QObject(parent)
    , m_impl(std::make_unique<Impl>(uiSettings, statisticsManager, trayIconBlocker))
{
    using View = Editing::UI::HistoryPanelWidget;
    HistoryPanelModel* model = &m_impl->model;
    View* view = m_impl->view;
    // A renewal replaces the whole content, so the old tiles go before the new ones are added.
    // With the panel as context object, the captured pointer is not used after the panel is gone.
    connect(model, &HistoryPanelModel::ItemsRenewed, view, [view](const HistoryPanelItems& items) {
        view->ClearProjects();
        view->AddProjects(items);
    });
    connect(model, &HistoryPanelModel::ItemsAdded, view, &View::AddProjects);
    connect(model, &HistoryPanelModel::ItemRemoved, view, &View::RemoveProject);
    connect(model, &HistoryPanelModel::ItemSelectRequested, this, &HistoryPanelController::ProjectSelectRequested);
    connect(model, &HistoryPanelModel::ItemSelected, view, &View::SelectProject);
    connect(model, &HistoryPanelModel::FolderPathChanged, view, &View::SetFolderPath);
    connect(model, &HistoryPanelModel::Cleared, view, &View::ClearProjects);
    // Slots run in the order they were connected, so whoever listens to the controller's Cleared
    // finds the panel already emptied.
    connect(model, &HistoryPanelModel::Cleared, this, &HistoryPanelController::Cleared);
    connect(view, &View::ProjectShowInFolderRequested, this, &HistoryPanelController::ProjectShowInFolderRequested);
    connect(view, &View::ProjectRemoveRequested, this, &HistoryPanelController::ProjectRemoveRequested);
    connect(view, &View::ProjectSelectRequested, this, &HistoryPanelController::ProjectSelectRequested);
    connect(view, &View::AboutToHide, model, &HistoryPanelModel::InterruptPreviewsLoading);
    // The owner hears of the filter change before the model rebuilds its list, and so before any
    // signals of that rebuild.
    connect(view, &View::ProjectsShowWithoutExcludedTypesRequested, model,
            [this, model](const QList<HistoryPanelItemType>& excludedTypes) {
                emit ProjectsShowWithoutExcludedTypesRequested();
                model->RenewAllItemListWithoutExcludedTypes(excludedTypes);
            });
    connect(view, &View::FolderPathChangeRequested, this,
            [this](const QString& currentPath) { m_impl->ChooseFolder(this, currentPath); });
    connect(view, &View::ProjectPreviewRequested, model, &HistoryPanelModel::LoadItemPreview);
}

HistoryPanelController::~HistoryPanelController()
{
    // Deferred deletion lets a panel event handler that is still on the stack finish first.
    if (m_impl->view && m_impl->view->parent())
        m_impl->view->deleteLater();
}

void HistoryPanelController::OpenProjects(IDirectoryWatcher& videoWatcher, IDirectoryWatcher& screenshotWatcher)
{
    m_impl->model.CreateItems(videoWatcher, screenshotWatcher);
}

void HistoryPanelController::AddProject(const QString& path, HistoryPanelItemType type)
{
    m_impl->model.CreateItem(path, type);
}

void HistoryPanelController::RemoveProject(const QString& path)
{
    m_impl->model.RemoveItem(path);
}

bool HistoryPanelController::HasProject(const QString& path) const
{
    return m_impl->model.HasItem(path);
}

bool HistoryPanelController::HasAnyProject() const
{
    return m_impl->model.HasAnyItems();
}

void HistoryPanelController::ExcludeProject(const QString& path, bool showPopup)
{
    // Without a popup to wait for, the exclusion happens at once.
    if (!showPopup || !m_impl->view)
    {
        m_impl->model.ExcludeItem(path);
        return;
    }
    // The popup belongs to the panel, which can outlive the controller until its deferred
    // deletion, so the callback checks the controller and keeps its own copy of the path.
    QPointer<HistoryPanelController> alive(this);
    m_impl->view->ShowProjectRemoveErrorPopup(path, [alive, path] {
        if (alive)
            alive->m_impl->model.ExcludeItem(path);
    });
}

void HistoryPanelController::SelectProject(const QString& path)
{
    m_impl->model.SelectItem(path);
}

void HistoryPanelController::SetFolderPath(const QString& path)
{
    // Changes the displayed text only: the path is shown as given, and FolderPathChanged is not
    // emitted.
    if (m_impl->view)
        m_impl->view->SetFolderPath(path);
}

bool HistoryPanelController::IsProjectSelected(const QString& path) const
{
    // An exact string comparison: a path that differs in case or separators counts as not
    // selected.
    return m_impl->model.GetSelectedItemPath() == path;
}

QString HistoryPanelController::GetSelectedProjectPath() const
{
    return m_impl->model.GetSelectedItemPath();
}

bool HistoryPanelController::IsAnyProjectSelected() const
{
    return m_impl->model.IsAnyItemSelected();
}

void HistoryPanelController::ClearSelection()
{
    m_impl->model.ClearSelection();
}

HistoryPanelItemType HistoryPanelController::GetCurrentItemType() const
{
    return GetItemType(m_impl->model.GetSelectedItemPath());
}

HistoryPanelItemType HistoryPanelController::GetItemType(const QString& path) const
{
    // Lets GetCurrentItemType pass on an empty selected path and get NotFound.
    if (path.isEmpty())
        return HistoryPanelItemType::NotFound;
    const QPointer<HistoryPanelModelItem> item = m_impl->model.GetModelItemByFilePath(path);
    return item ? item->GetType() : HistoryPanelItemType::NotFound;
}

QString HistoryPanelController::GetFirstProjectPath() const
{
    return m_impl->model.GetFirstItemPath();
}

QWidget* HistoryPanelController::GetHistoryPanelWidget() const
{
    // Null once the panel has been destroyed.
    return m_impl->view;
}

void HistoryPanelController::InterruptPreviewsLoading()
{
    m_impl->model.InterruptPreviewsLoading();
}
}
