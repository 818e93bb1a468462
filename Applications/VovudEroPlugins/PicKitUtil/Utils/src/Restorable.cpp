/*
 * Keeps a widget's geometry in the application settings, under keys made from its object name.
 * Saving writes Qt's own geometry bytes and, beside them, the normal position and size as plain
 * numbers. Loading applies the bytes first and then lets usable numbers override them.
 */
#include <Korvel/VovudEro/PicKitUtil/Restorable.h>

#include <Korvel/App/Application.h>
#include <Korvel/App/ISettingsManager.h>
#include <Korvel/Exception.h>
#include <Korvel/PhotoCore/WindowSettingsKeys.h>
#include <Korvel/PhotoUtil/Settings.h>
#include <Korvel/Util/Conversions.h>

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace Korvel::VovudEro
{
namespace
{
std::shared_ptr<App::ISettingsManager> ApplicationSettings()
{
    const App::Application* application = App::Application::Instance();
    auto settings = application ? application->GetSettingsManager() : nullptr;
    // Failing here means that a constructed Restorable has a settings store, so the load and save
    // methods use it unchecked.
    if (!settings)
        boost::throw_exception(AddStack(std::logic_error("No application settings store")), BOOST_CURRENT_LOCATION);
    return settings;
}
}

Restorable::Restorable() : m_settings(ApplicationSettings())
{
}

std::string Restorable::className(const QObject* object) const
{
    // Gives the run-time class that declares Q_OBJECT, with its namespace; the object must not be
    // null.
    return object->metaObject()->className();
}

RestorableGeometry::RestorableGeometry(QPointer<QWidget> widget) : m_widget(std::move(widget))
{
}

// Dereferences the widget, so callers check first that it still exists.
std::string RestorableGeometry::Key(const std::string& suffix) const
{
    // The name is read for every key: keys follow the widget's current object name.
    return PhotoUtil::Settings::Name(m_widget->objectName().toStdString(), suffix, "");
}

void RestorableGeometry::LoadSettings()
{
    // The QPointer turns null when the widget is deleted; there is then nothing to restore.
    if (!m_widget)
        return;
    const std::vector<std::uint8_t> geometry = m_settings->GetByteArray(Key(PhotoCore::Settings::GEOMETRY), {});
    // With no bytes stored the numbers are not looked at either; the widget is fitted to its
    // contents.
    if (geometry.empty())
    {
        m_widget->adjustSize();
        return;
    }
    m_widget->restoreGeometry(Util::VectorByteToQByteArray(geometry));
    // Read after restoreGeometry(), so that a missing number falls back to what the bytes
    // restored.
    const QRect normal = m_widget->normalGeometry();
    const int width = m_settings->GetInt(Key(PhotoCore::Settings::WIDTH), normal.width());
    const int height = m_settings->GetInt(Key(PhotoCore::Settings::HEIGHT), normal.height());
    // A hand-edited file may hold any number: a size below 1 counts as none stored, and no
    // window grows beyond the screens together.
    if (width <= 0 || height <= 0)
        return;
    const QPoint corner(m_settings->GetInt(Key(PhotoCore::Settings::OFFSET_X), normal.x()),
                        m_settings->GetInt(Key(PhotoCore::Settings::OFFSET_Y), normal.y()));
    // Two 1920 x 1080 screens side by side unite to 3840 x 1080, so a stored width of 5000 becomes
    // 3840.
    QRect desktop;
    for (const QScreen* screen : QGuiApplication::screens())
        desktop |= screen->geometry();
    for (const QScreen* screen : QGuiApplication::screens())
    {
        // If no screen holds the corner, for instance after a monitor was unplugged, the numbers
        // are dropped and the result of restoreGeometry() stays.
        if (screen->geometry().contains(corner))
        {
            const QSize size(std::min(width, desktop.width()), std::min(height, desktop.height()));
            m_widget->setGeometry(QRect(corner, size));
            return;
        }
    }
}

void RestorableGeometry::SaveSettings() const
{
    if (!m_widget)
        return;
    m_settings->SetByteArray(Key(PhotoCore::Settings::GEOMETRY), Util::QByteArrayToVectorByte(m_widget->saveGeometry()));
    // The normal geometry is the one outside the maximised or full-screen state, so a maximised
    // window keeps its smaller size for later.
    const QRect normal = m_widget->normalGeometry();
    m_settings->SetInt(Key(PhotoCore::Settings::OFFSET_X), normal.x());
    m_settings->SetInt(Key(PhotoCore::Settings::OFFSET_Y), normal.y());
    m_settings->SetInt(Key(PhotoCore::Settings::WIDTH), normal.width());
    m_settings->SetInt(Key(PhotoCore::Settings::HEIGHT), normal.height());
}
}
