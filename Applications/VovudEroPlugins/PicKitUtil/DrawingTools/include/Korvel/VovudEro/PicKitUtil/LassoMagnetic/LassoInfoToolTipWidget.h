#pragma once

// The one-time hint of the magnetic lasso: how to close an outline. Shown at the bottom right of
// its view the first time an outline is drawn, gone after seven seconds, and never again for this
// user, as the application settings store remembers that it was shown.

#include <QFrame>

#include <string>

namespace Korvel::VovudEro
{
class Ui_LassoInfoToolTipWidget;

class LassoInfoToolTipWidget : public QFrame
{
    Q_OBJECT
public:
    explicit LassoInfoToolTipWidget(QWidget* parent);
    ~LassoInfoToolTipWidget() override;

    void ReloadState();
    void setObjectName(const QString& name);
    std::string GetSettingsName() const;

public slots:
    void show();

protected:
    void changeEvent(QEvent* event) override;

private:
    std::string DontShowKey() const;

    Ui_LassoInfoToolTipWidget* form;
    bool shown = false;
};
}
