/*
 * Moves pictures and scene items between the program and the system clipboard and reports what the
 * clipboard holds. Queries look for scene items first and then try the picture sources in turn:
 * toolkit image data, local image files named by URLs and the native clipboard. The answer reaches
 * the IClipboardUser in one callback per call, also when nothing was found. Without MIME data the
 * toolkit sources are skipped, but the native one is still asked.
 */
#include <Korvel/PhotoUtil/Clipboard.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QVariant>

#include <glog/logging.h>

#include <algorithm>

namespace Korvel::PhotoUtil
{
const QString MIME_TYPE_SCENE_ITEMS = QStringLiteral("application/x-korvel-qv-scene-items");
const QString g_preferredQtImageMimeType = QStringLiteral(";value=\"PNG\"");

namespace
{
// On X11 the PNG flavour of a picture travels as "image/png"; the ";value=\"PNG\"" form is that
// of other platforms' toolkits.
const QString X11_PNG_MIME_TYPE = QStringLiteral("image/png");

QClipboard* Clipboard()
{
    return QGuiApplication::instance() ? QGuiApplication::clipboard() : nullptr;
}

// The clipboard owns the returned object and may replace it when its content changes, so use it at
// once and neither keep nor delete it.
const QMimeData* ClipboardMimeData()
{
    QClipboard* clipboard = Clipboard();
    return clipboard ? clipboard->mimeData(QClipboard::Clipboard) : nullptr;
}

void LogClipboardFormats(const QMimeData& data)
{
    for (const QString& format : data.formats())
        VLOG(30) << format.toStdString();
}

// The toolkit's image data, or an invalid value when the clipboard has none.
QVariant GetClipboardDataImpl(const QMimeData& data)
{
    if (data.hasImage())
        return data.imageData();
    VLOG(20) << "Unsupported clipboard data";
    return QVariant();
}

// The data of one format as a byte array, or an invalid value when the format is gone.
QVariant GetClipboardDataImpl(const QMimeData& data, const QString& format)
{
    if (!data.hasFormat(format))
        return QVariant();
    return QVariant(data.data(format));
}

bool HasPngFlavour(const QMimeData& data)
{
    const QStringList formats = data.formats();
    return std::any_of(formats.begin(), formats.end(), [](const QString& format) {
        return format.contains(g_preferredQtImageMimeType) || format == X11_PNG_MIME_TYPE;
    });
}

QPixmap ToPixmap(const QVariant& value)
{
    // Qt converts a QImage variant to a pixmap as well, so both forms of image data pass; a type
    // without such a conversion gives a null pixmap.
    if (value.canConvert<QPixmap>())
        return value.value<QPixmap>();
    return QPixmap();
}

// Takes over the data: setMimeData hands it to the clipboard, and without a clipboard it is
// deleted here, so callers must not use the pointer afterwards.
void SetClipboard(QMimeData* data)
{
    if (QClipboard* clipboard = Clipboard())
        clipboard->setMimeData(data, QClipboard::Clipboard);
    else
        delete data;
}
}

void CopyToClipboard(IClipboardUser&, const QPixmap& image)
{
    // A null picture leaves the current clipboard content in place.
    if (image.isNull())
        return;
    auto* data = new QMimeData();
    data->setImageData(QVariant(image));
    SetClipboard(data);
}

void CopyToClipboard(IClipboardUser&, const std::string& items)
{
    auto* data = new QMimeData();
    // The explicit length keeps zero bytes inside the items; being an int, it limits them to less
    // than 2 GiB.
    data->setData(MIME_TYPE_SCENE_ITEMS, QByteArray(items.data(), static_cast<int>(items.size())));
    SetClipboard(data);
}

void CheckClipboardHasData(IClipboardUser& user)
{
    const QMimeData* data = ClipboardMimeData();
    if (data)
    {
        LogClipboardFormats(*data);
        if (data->hasFormat(MIME_TYPE_SCENE_ITEMS))
        {
            user.OnClipboardDataKind(ClipboardDataKind::SceneItems);
            return;
        }
        if (data->hasUrls())
        {
            const QList<QUrl> urls = data->urls();
            // One suitable file is enough, and its picture is not loaded for this answer.
            if (std::any_of(urls.begin(), urls.end(), &Url::CheckClipboardHasImage))
            {
                user.OnClipboardDataKind(ClipboardDataKind::Image);
                return;
            }
        }
    }
    if (Clip::CheckClipboardHasImage())
    {
        user.OnClipboardDataKind(ClipboardDataKind::Image);
        return;
    }
    if (data && GetClipboardDataImpl(*data).isValid())
    {
        user.OnClipboardDataKind(ClipboardDataKind::Image);
        return;
    }
    VLOG(20) << "Clipboard data is not valid";
    user.OnClipboardDataKind(ClipboardDataKind::None);
}

void GetClipboardData(IClipboardUser& user, const Util::ImageUtils& utils)
{
    const QMimeData* data = ClipboardMimeData();
    boost::intrusive_ptr<Proc::IDataVideo> urlFrame;
    if (data)
    {
        if (data->hasFormat(MIME_TYPE_SCENE_ITEMS))
        {
            const QVariant items = GetClipboardDataImpl(*data, MIME_TYPE_SCENE_ITEMS);
            if (items.isValid())
            {
                const QByteArray bytes = items.toByteArray();
                user.OnClipboardSceneItems(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
                return;
            }
        }
        if (data->hasUrls())
        {
            // The first URL that yields a frame is kept but not delivered yet, since a PNG flavour
            // found below takes precedence over it.
            for (const QUrl& url : data->urls())
            {
                urlFrame = Url::GetClipboardImage(url);
                if (urlFrame)
                    break;
            }
        }
        if (HasPngFlavour(*data))
        {
            const QVariant image = GetClipboardDataImpl(*data);
            if (image.isValid())
            {
                user.OnClipboardImage(ToPixmap(image));
                return;
            }
        }
    }
    if (urlFrame)
    {
        user.OnClipboardImage(utils.FrameToPixmap(urlFrame));
        return;
    }
    if (const auto nativeFrame = Clip::GetClipboardImage())
    {
        user.OnClipboardImage(utils.FrameToPixmap(nativeFrame));
        return;
    }
    // Last attempt: toolkit image data without a PNG flavour, used when neither the URLs nor the
    // native clipboard gave a picture.
    if (data)
    {
        const QVariant image = GetClipboardDataImpl(*data);
        if (image.isValid())
        {
            user.OnClipboardImage(ToPixmap(image));
            return;
        }
    }
    // A null pixmap tells the user object that no picture was found.
    user.OnClipboardImage(QPixmap());
}

QMetaObject::Connection SubscribeOnClipboardDataChanged(std::function<void()> callback)
{
    QClipboard* clipboard = Clipboard();
    if (!clipboard)
        return QMetaObject::Connection();
    // The direct connection runs the callback inside the signal, in the emitting thread. What it
    // captures must live until the caller disconnects through the returned handle or the clipboard
    // is destroyed.
    return QObject::connect(clipboard, &QClipboard::dataChanged, clipboard, std::move(callback), Qt::DirectConnection);
}
}
