/*
 * Drives the conversion dialog through one run and asks whether to cancel. OnStart fills and shows
 * the dialog, Process updates it, and OnStop closes and clears it for the next run. A cancel click
 * emits CancelRequested, while OnPause puts the question and emits Stop or Continue. That question
 * spins its own event loop, so OnStop can run inside OnPause; the two meet through the running
 * flag and the question pointer.
 */
#include "Korvel/Rv/Converting/ConvertationStrategies.h"

#include <ConvertationDialog/ConvertationDialog.h>
#include <Korvel/App/ConfirmationAlertBox.h>
#include <Korvel/NotNull.h>
#include <Korvel/Rv/Converting/ConvertationContext.h>
#include <Korvel/Util/WidgetStyle.h>
#include <ParentProvider/ParentProvider.h>

#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>

namespace Korvel::Rv
{
namespace
{
// The remembered answer is stored under this key, so renaming it would lose the user's choice.
const char kAlwaysCancelId[] = "always_cancel_convertation";

// "Save as: " with the preset's name for a video, the image format otherwise.
QString SaveFormatText(const ConvertationContext& context)
{
    // Stays empty for a video without a preset, or when the context has neither video nor photo.
    QString what;
    if (context.video)
        what = context.video->preset ? QString::fromStdString(context.video->preset->GetName()) : QString();
    else if (context.photo)
        what = QString::fromStdString(context.photo->format);
    return QCoreApplication::translate("ConverterWrapper", "Save as: %1").arg(what);
}

QString TextOf(const std::function<QString()>& getter)
{
    // Calling an empty std::function throws std::bad_function_call, and the setters accept empty
    // ones.
    return getter ? getter() : QString();
}

void Detach(QWidget* widget, QWidget* parent)
{
    // Sets any parent, null included. Without the flags argument setParent would clear the window
    // flag and embed the dialog in its parent. Changing the parent also hides the widget, so it
    // needs a show afterwards.
    widget->setParent(parent, widget->windowFlags());
}
}

struct ConvertationProgressStrategy::Impl
{
    Impl(const std::shared_ptr<App::ISettingsManager>& settings, const std::shared_ptr<UI::ParentProvider>& parents)
        : dialog(nullptr), settings(settings), parentProvider(parents)
    {
    }

    // Held by value, yet a Qt parent deletes its children. It must therefore be detached before
    // the parent widget dies.
    UI::ConvertationDialog dialog;
    ConvertationContext shown;
    // True from OnStart to OnStop; OnPause reads it after the question to learn whether the
    // conversion has ended meanwhile.
    bool running = false;
    // The cancel question while it is open; the end of the conversion closes it.
    QPointer<App::ConfirmationAlertBox> question;
    Korvel::NotNull<std::shared_ptr<App::ISettingsManager>> settings;
    Korvel::NotNull<std::shared_ptr<UI::ParentProvider>> parentProvider;
    std::function<QString()> accelerationGetter = [] { return QString(); };
    std::function<QString()> progressTextGetter = [] { return QString(); };
};

ConvertationProgressStrategy::ConvertationProgressStrategy(const std::shared_ptr<App::ISettingsManager>& settings,
                                                           const std::shared_ptr<UI::ParentProvider>& parentProvider)
    : m_impl(new Impl(settings, parentProvider))
{
    const auto cancel = [this] {
        // This also hides the dialog, and OnResume shows it again if the conversion goes on.
        Detach(&m_impl->dialog, nullptr);
        emit CancelRequested();
    };
    connect(&m_impl->dialog, &UI::ConvertationDialog::CancelButtonClicked, this, cancel);
    connect(&m_impl->dialog, &UI::ConvertationDialog::CloseRequest, this, cancel);
}

ConvertationProgressStrategy::~ConvertationProgressStrategy() = default;

void ConvertationProgressStrategy::SetProgressText(const std::function<QString()>& getter)
{
    m_impl->progressTextGetter = getter;
}

void ConvertationProgressStrategy::SetAccelerationInfo(const std::function<QString()>& getter)
{
    m_impl->accelerationGetter = getter;
}

// Ignored, because OnStart builds this text from the context.
void ConvertationProgressStrategy::SetSaveFormatTextGetter(const std::function<QString()>&)
{
}

void ConvertationProgressStrategy::OnStart(const ConvertationContext& context)
{
    m_impl->shown = context;
    m_impl->running = true;
    // The parent is asked for at each start, so the dialog belongs to the window that is current
    // then.
    Detach(&m_impl->dialog, m_impl->parentProvider->GetParent());
    m_impl->dialog.SetSaveFormatText(SaveFormatText(context));
    // Both getters are called once per start, so a later change of their text shows at the next
    // start.
    m_impl->dialog.SetAccelerationText(TextOf(m_impl->accelerationGetter));
    m_impl->dialog.SetProgressDescription(TextOf(m_impl->progressTextGetter));
    m_impl->dialog.SetMode(UI::ConvertationDialog::Progress);
    m_impl->dialog.show();
}

void ConvertationProgressStrategy::Process(float progress, const QTime& elapsed, const QTime& remaining)
{
    m_impl->dialog.SetProgress(progress);
    m_impl->dialog.SetTimes(elapsed, remaining);
}

void ConvertationProgressStrategy::OnPause()
{
    // The dialog owns the box, so destroying the strategy during Exec deletes the box too and
    // clears this pointer.
    QPointer<App::ConfirmationAlertBox> box = new App::ConfirmationAlertBox(
        m_impl->settings.get(), Korvel::Util::AlertBox::Question, QString(),
        QCoreApplication::translate("ConverterWrapper", "Are you sure you want to cancel conversion"),
        QMessageBox::Yes | QMessageBox::No, &m_impl->dialog, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    Korvel::Util::ApplyWidgetStyle(box->button(QMessageBox::No), QStringLiteral("Ok"));
    box->SetConfirmationId(kAlwaysCancelId);
    box->SetConfirmationText(QCoreApplication::translate("CoverterWrapper", "Always cancel"));
    // Remembers a Yes only; a remembered No would answer later cancel requests with Continue.
    box->SetRememberOnly(QMessageBox::Yes);
    // Pressing Enter by reflex keeps the conversion going.
    box->setDefaultButton(QMessageBox::No);

    const QPointer<ConvertationProgressStrategy> alive(this);
    // Must be set before Exec, since OnStop looks for it from inside the question's event loop.
    m_impl->question = box;
    const QMessageBox::StandardButton answer = box->Exec();
    if (box)
        box->deleteLater();
    // The question ran its own event loop: the strategy or the conversion may be gone now.
    if (!alive || !m_impl->running)
        return;
    // Only a clear Yes stops; a question closed any other way must not leave the work paused.
    emit UserSelectedAction(answer == QMessageBox::Yes ? Stop : Continue);
}

void ConvertationProgressStrategy::OnResume()
{
    m_impl->dialog.show();
}

// May be called while OnPause is still waiting in Exec, further up the same call stack.
void ConvertationProgressStrategy::OnStop()
{
    // A conversion that ended while its cancel question was open leaves nothing to cancel.
    if (m_impl->question)
        m_impl->question->reject();
    m_impl->dialog.hide();
    Detach(&m_impl->dialog, nullptr);
    // Cleared after hiding, so the user does not see the dialog being emptied.
    m_impl->dialog.Reset();
    m_impl->shown = ConvertationContext();
    // The rejected Exec returns only once this call has unwound, so OnPause already finds false
    // and emits nothing.
    m_impl->running = false;
}

EmptyProgressStrategy::EmptyProgressStrategy() = default;
EmptyProgressStrategy::~EmptyProgressStrategy() = default;
}
