#pragma once

#include <Korvel/PropagateConstPtr.h>

#include <QDialog>

#include <cstdint>
#include <functional>

namespace Korvel::Rv::Service::Sharing::UI
{
// Shown by a target when the user is not signed in or the account cannot be used, with saving
// to disk as the alternative. Its buttons run the actions given to it and never close the
// dialog themselves.
class SharingAuthorizationDialog : public QDialog
{
    Q_OBJECT
public:
    enum State : std::int32_t
    {
        NotAuthorized = 0,
        AccountLimited = 1,
    };

    using Action = std::function<void()>;

    explicit SharingAuthorizationDialog(QWidget* parent = nullptr);
    SharingAuthorizationDialog(Action first, Action second, State state, QWidget* parent = nullptr);
    ~SharingAuthorizationDialog() override;

    State GetState() const;
    // Texts change only when the state does.
    void SwitchDialogState(State state);
    // Always replaces both actions.
    void SwitchDialogState(Action first, Action second, State state);

protected:
    void changeEvent(QEvent* event) override;

private:
    class Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
