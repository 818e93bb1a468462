#pragma once

#include <Korvel/VovudEro/WorkspaceConstants.h>

#include <QPointer>
#include <QWidget>

#include <memory>
#include <string>

class QObject;

namespace Korvel::App
{
class ISettingsManager;
}

namespace Korvel::VovudEro
{
// Base of widgets that keep part of their state in the application settings store between runs;
// the widget loads and saves itself. Who calls LoadSettings and SaveSettings, and when, is up to
// the owner.
class Restorable : public IRestorable
{
public:
    // Takes the running application's settings store; throws std::logic_error when there is none.
    Restorable();

    // The fully qualified class name of the object's most derived Qt class: the prefix of the
    // keys of derived widgets.
    std::string className(const QObject* object) const;

protected:
    std::shared_ptr<App::ISettingsManager> m_settings;
};

// Keeps the window geometry of one widget under keys made of the widget's current object name and
// "Geometry", "OffsetX", "OffsetY", "Width" and "Height". A widget that is gone loads and saves
// nothing.
class RestorableGeometry : public Restorable
{
public:
    explicit RestorableGeometry(QPointer<QWidget> widget);

    // The stored geometry; the natural size on a first run. A stored corner that lies on no
    // screen leaves the window where Qt's own record put it.
    void LoadSettings() override;
    // The whole Qt geometry record and the normal (not maximised) rectangle.
    void SaveSettings() const override;

private:
    std::string Key(const std::string& suffix) const;

    QPointer<QWidget> m_widget;
};
}
