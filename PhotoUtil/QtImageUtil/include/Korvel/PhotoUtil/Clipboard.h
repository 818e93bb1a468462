#pragma once

#include <Korvel/Proc/IDataVideo.h>
#include <Korvel/Util/ImageUtils.h>

#include <QMetaObject>
#include <QPixmap>
#include <QString>
#include <QUrl>

#include <boost/intrusive_ptr.hpp>

#include <functional>
#include <stdexcept>
#include <string>

namespace Korvel::PhotoUtil
{
// Clipboard format of serialised scene items (opaque bytes of the caller).
extern const QString MIME_TYPE_SCENE_ITEMS; // "application/x-korvel-qv-scene-items"
// A format name containing this marks the toolkit's PNG flavour of an image.
extern const QString g_preferredQtImageMimeType; // ";value=\"PNG\""

enum class ClipboardDataKind
{
    None = 0,
    Image = 1,
    SceneItems = 2,
};

// Receives the answers of the clipboard functions; held only during one call.
class IClipboardUser
{
public:
    virtual ~IClipboardUser() = default;
    virtual void OnClipboardDataKind(ClipboardDataKind kind) = 0;
    // A null pixmap when nothing usable was found.
    virtual void OnClipboardImage(const QPixmap& image) = 0;
    // The bytes exactly as another program (any program) put them on the clipboard: untrusted.
    virtual void OnClipboardSceneItems(const std::string& items) = 0;
};

// Puts the picture on the clipboard (a null pixmap changes nothing).
void CopyToClipboard(IClipboardUser& user, const QPixmap& image);
// Puts the scene-item bytes on the clipboard, zero bytes included.
void CopyToClipboard(IClipboardUser& user, const std::string& items);
// Tells the user what usable data the clipboard holds: scene items before any picture.
void CheckClipboardHasData(IClipboardUser& user);
// Hands the user the clipboard's scene items or its picture (in this order of preference: scene
// items, the PNG flavour, the first loadable image file named by a URL, the native image, any
// toolkit image), or a null pixmap.
void GetClipboardData(IClipboardUser& user, const Util::ImageUtils& utils);
// Calls `callback` whenever the clipboard changes (GUI thread, direct connection).
QMetaObject::Connection SubscribeOnClipboardDataChanged(std::function<void()> callback);

// Image files named by URLs on the clipboard: local files whose suffix is an image extension.
class Url
{
public:
    static bool CheckClipboardHasImage(const QUrl& url);
    static boost::intrusive_ptr<Proc::IDataVideo> GetClipboardImage(const QUrl& url);
};

// The native clipboard image through `clip`, its errors logged.
class Clip
{
public:
    static bool CheckClipboardHasImage();
    static boost::intrusive_ptr<Proc::IDataVideo> GetClipboardImage();

private:
    static void HandleError(const std::runtime_error& error);
};
}
