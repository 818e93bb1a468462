/*
 * Qt helpers for the photo kit: key codes that do not depend on the keyboard layout, ready-made
 * buttons for alert boxes, an image file dialog that remembers its folder, and rounded pixmaps.
 * The functions are independent of one another. The one state kept between calls is the set of
 * unmapped keys already logged.
 */
#include <Korvel/VovudEro/PicKitUtil/QtUtils.h>

#include <Korvel/App/Application.h>
#include <Korvel/App/ICustomizationManager.h>
#include <Korvel/App/ISettingsManager.h>
#include <Korvel/Gui/StandardDialogs.h>
#include <Korvel/PhotoCore/WindowSettingsKeys.h>
#include <Korvel/PhotoUtil/FormatHelperQt.h>
#include <Korvel/PhotoUtil/Settings.h>
#include <Korvel/Util/AlertBox.h>
#include <Korvel/Util/WidgetStyle.h>
#include <Native/KeyTranslator.h>

#include <glog/logging.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStandardPaths>

#include <mutex>
#include <set>
#include <sstream>
#include <utility>

namespace Korvel::VovudEro
{
namespace
{
// The Cyrillic capital Ef, which the Russian layout puts on the A key.
constexpr int CyrillicEf = 0x424;
// The store type whose images live in a folder of their own under the pictures folder.
constexpr int OwnImagesFolderStoreType = 1;

std::string Hex(unsigned value)
{
    std::ostringstream text;
    text << std::hex << value;
    return text.str();
}

struct KitButton
{
    // The text is the untranslated source string; StyleAlertBox() translates it when it adds the
    // button, so the language in force at that moment applies. QT_TRANSLATE_NOOP merely marks it
    // for the translation tools.
    QMessageBox::StandardButton button;
    const char* text;
    bool activeStyle;
};

const KitButton KitButtons[] = {
    {QMessageBox::Save, QT_TRANSLATE_NOOP("AlertBox", "Save"), true},
    {QMessageBox::SaveAll, QT_TRANSLATE_NOOP("AlertBox", "Save As..."), false},
    {QMessageBox::Yes, QT_TRANSLATE_NOOP("AlertBox", "Yes"), false},
    {QMessageBox::No, QT_TRANSLATE_NOOP("AlertBox", "No"), false},
    {QMessageBox::Cancel, QT_TRANSLATE_NOOP("AlertBox", "Cancel"), false},
    {QMessageBox::Discard, QT_TRANSLATE_NOOP("AlertBox", "Discard"), false},
    {QMessageBox::Apply, QT_TRANSLATE_NOOP("AlertBox", "Apply"), true},
    {QMessageBox::Reset, QT_TRANSLATE_NOOP("AlertBox", "Reset"), false},
};

// Null for a button without a table row; StyleAlertBox() then leaves that button out.
const KitButton* FindKitButton(QMessageBox::StandardButton button)
{
    for (const KitButton& kit : KitButtons)
        if (kit.button == button)
            return &kit;
    return nullptr;
}

// The arrow cursor over whatever the application shows, for as long as the dialog runs.
class ArrowCursorWhileOpen
{
public:
    // Qt keeps override cursors on a stack, so each set needs exactly one restore; a copied guard
    // would restore twice.
    ArrowCursorWhileOpen() { QGuiApplication::setOverrideCursor(Qt::ArrowCursor); }
    ~ArrowCursorWhileOpen() { QGuiApplication::restoreOverrideCursor(); }
    ArrowCursorWhileOpen(const ArrowCursorWhileOpen&) = delete;
    ArrowCursorWhileOpen& operator=(const ArrowCursorWhileOpen&) = delete;
};

// "<pictures>/<application name> <organisation>", created when missing.
QString OwnImagesFolder(const App::Application& application, const App::ICustomizationManager& customization)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation) + QDir::separator() +
                           application.ApplicationName() + ' ' +
                           QString::fromStdString(customization.GetOrganizationName());
    // mkpath() also succeeds when the folder exists. A failure is only logged and the path is
    // returned all the same.
    if (!QDir().mkpath(folder))
        LOG(WARNING) << "Unable to create a directory for images.";
    return folder;
}

// True the first time a key at a position is met: an unmapped key (Space, the hand-mode key)
// comes with every press and release, and is worth one line in the log, not one per keystroke.
bool FirstTimeUnmapped(int key, unsigned nativeVirtualKey)
{
    // The lock lets several threads ask at once. The set grows by one entry per distinct pair, and
    // emplace() reports whether the pair was new.
    static std::mutex guard;
    static std::set<std::pair<int, unsigned>> logged;
    const std::lock_guard<std::mutex> lock(guard);
    return logged.emplace(key, nativeVirtualKey).second;
}
}

// The native code takes precedence over the key Qt reports, which depends on the active layout.
// Qt's key is the fallback when the native code is missing or has no mapping.
int QtKeyCode(int key, unsigned nativeVirtualKey)
{
    if (nativeVirtualKey == 0)
    {
        // Without a native code there is no key position to translate, so just this one letter is
        // turned into A. A itself passes without a log line; other keys are logged once.
        if (key == CyrillicEf)
            key = Qt::Key_A;
        if (key != Qt::Key_A && FirstTimeUnmapped(key, nativeVirtualKey))
            LOG(ERROR) << "Unregistered Qt::Key value for nativeValueKey 0x0: 0x" << Hex(static_cast<unsigned>(key));
        return key;
    }
    const int mapped = Native::LayoutIndependentKey(nativeVirtualKey);
    if (mapped != Qt::Key_unknown)
        return mapped;
    if (FirstTimeUnmapped(key, nativeVirtualKey))
        LOG(ERROR) << "Can't map nativeVirtualKey 0x" << Hex(nativeVirtualKey) << " to Qt::Key 0x"
                   << Hex(static_cast<unsigned>(key));
    return key;
}

bool IsArrowMoveEvent(const QKeyEvent* event)
{
    switch (event->key())
    {
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
        // The modifiers must match exactly, so Shift+Left is no move. The keypad modifier is
        // accepted because macOS sets it on the ordinary arrow keys.
        return event->modifiers() == Qt::KeypadModifier || event->modifiers() == Qt::NoModifier;
    default:
        return false;
    }
}

// Returns the added buttons in the order asked for, without those that have no table row, so
// indexes can shift against the request. They all get the same role, so a caller tells the pressed
// one by comparing pointers. The box owns them.
std::vector<QAbstractButton*> StyleAlertBox(Util::AlertBox& box, std::vector<QMessageBox::StandardButton> buttons)
{
    std::vector<QAbstractButton*> added;
    for (const QMessageBox::StandardButton button : buttons)
    {
        const KitButton* kit = FindKitButton(button);
        if (!kit)
            continue;
        QPushButton* pushButton = box.addButton(QCoreApplication::translate("AlertBox", kit->text), QMessageBox::NoRole);
        if (kit->activeStyle)
            Util::ApplyWidgetStyle(pushButton, QStringLiteral("activeCustomButton"), "styleHint");
        added.push_back(pushButton);
    }
    // Counts the buttons the box already had as well. This has to come before the hidden button is
    // added, or two visible buttons would count as three.
    if (box.buttons().size() >= 3)
        box.setProperty("customSpacing", true);
    // The hidden button is not in the returned list, so closing with Escape matches none of the
    // returned pointers. A box that got no button here is left as it was.
    if (!added.empty())
    {
        // The only button with the reject role becomes the escape button.
        box.addButton(QString(), QMessageBox::RejectRole)->hide();
    }
    return added;
}

// Returns the chosen path, or an empty string when the dialog is cancelled. The name selects the
// settings key, so each name remembers a folder of its own.
QString ChooseFileFromFilesystem(QPointer<QWidget> parent, const std::string& name)
{
    const App::Application* application = App::Application::Instance();
    // Without an application both managers are null: the dialog still opens, in the pictures
    // folder, and nothing is remembered.
    const auto settings = application ? application->GetSettingsManager() : nullptr;
    const auto customization = application ? application->GetCustomizationManager() : nullptr;
    const std::string key = PhotoUtil::Settings::Name(name, PhotoCore::Settings::PATH, "");
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);

    QString startFolder = pictures;
    // The own images folder takes precedence over a remembered one.
    if (customization && customization->GetStoreType() == OwnImagesFolderStoreType)
        startFolder = OwnImagesFolder(*application, *customization);
    else if (settings)
        startFolder = QString::fromStdString(settings->GetString(key, pictures.toStdString()));

    QString result;
    {
        // The inner block gives the cursor back as soon as the dialog closes.
        const ArrowCursorWhileOpen arrow;
        QString selectedFilter;
        result = Gui::StandardDialogs::getOpenFileName(
            parent.data(), QCoreApplication::translate("Korvel::VovudEro::QtUtils", "Open File"), startFolder,
            PhotoUtil::FormatHelperQt::GetExtFilterForOpenImagesDialog(), &selectedFilter,
            QFileDialog::HideNameFilterDetails);
    }
    // The folder is stored, not the file, and a cancelled dialog leaves the stored one untouched.
    if (!result.isEmpty() && settings)
        settings->SetString(key, QFileInfo(result).absolutePath().toStdString());
    return result;
}

QPixmap GetRoundedPixmap(const QPixmap& pixmap, double xRadius, double yRadius)
{
    // Sized in the source's device pixels, so the radii are in those pixels too.
    QPixmap rounded(pixmap.size());
    // A new QPixmap has undefined content; without the fill the corners outside the clip would
    // show it.
    rounded.fill(Qt::transparent);
    QPainterPath path;
    path.addRoundedRect(QRectF(pixmap.rect()), xRadius, yRadius, Qt::AbsoluteSize);
    QPainter painter(&rounded);
    // Qt 5.15 has only the one antialiasing (its "high quality" hint is obsolete and ignored).
    painter.setRenderHint(QPainter::Antialiasing);
    // The clip must be set before drawing, as it affects only what is painted afterwards.
    painter.setClipPath(path, Qt::ReplaceClip);
    painter.drawPixmap(rounded.rect(), pixmap, pixmap.rect());
    return rounded;
}
}
