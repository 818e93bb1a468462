#pragma once

#include <QFrame>

#include <functional>
#include <memory>

namespace Korvel::Rv::Module::Editing::UI
{
// A one-line popup by a history tile: the file could not be deleted for lack of permission.
// Every hide runs the hide callback, if one is set.
class RemoveProjectErrorPopup : public QFrame
{
    Q_OBJECT
public:
    explicit RemoveProjectErrorPopup(QWidget* parent = nullptr);
    ~RemoveProjectErrorPopup() override;

    // An empty function clears the callback. The callback may replace or clear itself.
    void SetOnHideCallback(const std::function<void()>& callback);

protected:
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
}
