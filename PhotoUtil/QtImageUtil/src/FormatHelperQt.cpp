/*
 * Turns the still-image format table of FormatHelper into file-dialog filters, codec names and
 * lists of save settings. The entries for an extension and for the save dialog are both built by
 * GetExtFilterForFormatName, so they share one shape. The save-option functions look up a format's
 * record and walk its encode parameters, whose settings act as prototypes to clone and as class
 * ids to match. A lookup that passes false reports an unknown format through an empty name, which
 * those functions test before using the record. The extension list that CanOpenFile builds once is
 * the only state kept here.
 */
#include <Korvel/PhotoUtil/FormatHelperQt.h>

#include <Korvel/PhotoUtil/FormatHelper.h>

#include <Korvel/Conf/FormatList.h>
#include <Korvel/Conf/IFormatCodec.h>
#include <Korvel/Conf/IFormatFile.h>
#include <Korvel/Core/LocalizationManager.h>
#include <Korvel/Proc/FFTables.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QObject>

#include <algorithm>

namespace Korvel::PhotoUtil
{
namespace
{
using SettingsList = FormatHelperQt::SettingsList;

// Null items are skipped, and the first match wins when a class occurs twice. The result is the
// list's own object, not a copy, so callers clone it before changing anything.
IFormatSettings::Ptr FindByClassId(const SettingsList& settings, const std::string& classId)
{
    const auto found = std::find_if(settings.begin(), settings.end(),
                                    [&](const IFormatSettings::Ptr& item) { return item && item->GetClassId() == classId; });
    return found == settings.end() ? nullptr : *found;
}

// The settings of a format's record: each parameter's settings cloned, then given values by
// `takeCurrent` (current value of the same class), the replacement class, or the user's default.
SettingsList BuildSettings(const FormatHelper::ImageFormats::value_type& format, const SettingsList& current,
                           bool takeCurrent)
{
    SettingsList result;
    for (const auto& param : format.second.encodeParams)
    {
        // The prototype in the format table is shared by later calls, so values are only ever
        // written to this clone.
        IFormatSettings::Ptr clone = param.settings->Clone();
        const IFormatSettings::Ptr same = takeCurrent ? FindByClassId(current, clone->GetClassId()) : nullptr;
        const IFormatSettings::Ptr replacement =
            param.replacementClassId.empty() ? nullptr : FindByClassId(current, param.replacementClassId);
        if (same)
            clone = same->Clone();
        else if (replacement)
            clone->CopyFromReplacement(replacement);
        else
            clone->SetDefaultValue(format.first);
        result.push_back(clone);
    }
    return result;
}

// A known codec id gives the plain long name and the extension is ignored. Otherwise the codec is
// guessed from the extension and the name is marked as a guess, so "png" with no codec id becomes
// "Probably " plus the PNG name. With no codec to guess, only the prefix remains. The function
// pointer chooses between decoder and encoder names.
std::string LongNameForCodec(const std::string& codecId, const std::string& extension,
                             std::string (*longName)(AVCodecID))
{
    if (!codecId.empty() && codecId != Conf::IFormatCodec::CODEC_ID_NONE)
        return longName(Proc::CodecIDFromTextID(codecId));
    const std::string& guessed = FormatHelper::GetFormatDescriptionForExtension(extension, false).second.codec;
    const std::string name = guessed.empty() ? std::string() : longName(Proc::CodecIDFromTextID(guessed));
    return QObject::tr("Probably %1").arg(QString::fromStdString(name)).toStdString();
}
}

bool FormatHelperQt::CanOpenFile(const QString& path)
{
    const QFileInfo info(path);
    const QString suffix = info.suffix();
    // An empty suffix has to be turned away here, before the search text is built from it; the
    // existence check touches the disk, so the answer can change between calls.
    if (suffix.isEmpty() || !info.exists())
        return false;
    // Built on the first call that gets this far and kept for the life of the process. "*.bmp
    // *.dpx" loses its space, each "*." becomes "|", and the closing bar gives "|bmp|dpx|".
    static const QString extensions = [] {
        QString text = GetSupportedFormatExtensionsForGroup(Conf::IFormatFile::GROUP_ALL_IMAGES, ' ');
        text.remove(' ');
        text.replace("*.", "|");
        return text + "|";
    }();
    // The bars on both sides force a whole-extension match: "|jp|" is not found in "|jpg|jpeg|",
    // although "jp" alone would be.
    return extensions.contains("|" + suffix + "|", Qt::CaseInsensitive);
}

QString FormatHelperQt::GetSupportedFormatExtensionsForGroup(const std::string& group, char separator)
{
    // The still-image table is asked first; the general format list of Conf answers only for
    // groups that the table does not know.
    std::vector<std::string> extensions = FormatHelper::GetSupportedFormatExtensionsForGroup(group);
    if (extensions.empty())
        extensions = Conf::GetSupportedFormatExtensions(group);
    std::string joined;
    for (const std::string& extension : extensions)
        joined += "*." + extension + separator;
    // The loop leaves one separator after the last pattern. The check matters because pop_back on
    // an empty string is undefined, and a group without extensions gets here with one.
    if (!joined.empty())
        joined.pop_back();
    return QString::fromStdString(joined);
}

QString FormatHelperQt::GetExtFilterForOpenImagesDialog()
{
    const std::string& group = Conf::IFormatFile::GROUP_ALL_IMAGES;
    const QString name = QString::fromStdString(Core::GetLocalizationManagerForDomain("core")->Lookup(group, std::string()));
    const QString tip = QString::fromLatin1(Conf::GetFormatExtentionTip(group).c_str());
    QString filter = name + " (";
    // With a tip the name is followed by two bracketed parts, the tip and then the patterns;
    // without one the bracket already opened holds the patterns directly.
    if (!tip.isEmpty())
        filter += tip + ") (";
    filter += GetSupportedFormatExtensionsForGroup(group, ' ') + ");;"
              + QCoreApplication::translate("FormatHelperQt", "All Files") + " (*.*)";
    return filter;
}

QString FormatHelperQt::GetExtFilterForFormatName(const std::string& formatName, char separator, bool withPatterns,
                                                  char patternsSeparator)
{
    // Passing true makes an unknown name throw, so the record used below is a real one.
    const auto& format = FormatHelper::GetFormatDescription(formatName, true);
    QString patterns;
    for (const std::string& extension : format.second.extensions)
    {
        if (!patterns.isEmpty())
            patterns += QChar(separator);
        patterns += "*." + QString::fromStdString(extension);
    }
    // The three values go into a single arg call, which fills all places in one pass; a percent
    // sign inside a value is therefore not taken for another place marker.
    QString filter = QString("%1 %2 (%3)")
                         .arg(QCoreApplication::translate("FormatHelperQt", "Image"), QString::fromStdString(format.first),
                              patterns);
    // For TIFF with ',' between patterns and ';' before the bare list, the result is "Image TIFF
    // (*.tiff,*.tif);*.tiff,*.tif".
    if (withPatterns)
        filter += QChar(patternsSeparator) + patterns;
    return filter;
}

QString FormatHelperQt::GetExtFilterForExtension(const std::string& extension, bool forSaving)
{
    const auto& format = FormatHelper::GetFormatDescriptionForExtension(extension, false);
    // "gif" is read-only, so it yields the GIF entry when opening but the JPEG entry when saving.
    // The fallback also keeps an empty name from reaching GetExtFilterForFormatName, which would
    // throw on it.
    const bool useJpeg = format.first.empty() || (forSaving && format.second.readOnly);
    return GetExtFilterForFormatName(useJpeg ? FormatHelper::FORMAT_JPEG : format.first, ' ', false, ' ');
}

QString FormatHelperQt::GetExtFilterForSaveDialog()
{
    QStringList entries;
    for (auto it = FormatHelper::begin(); it != FormatHelper::end(); ++it)
        if (!it->second.readOnly)
            entries << GetExtFilterForFormatName(it->first, ' ', false, ' ');
    // Qt file dialogs split their filter text at ";;", so this separator must not occur inside an
    // entry.
    return entries.join(";;");
}

QString FormatHelperQt::GetSupportsTransparencyFormats()
{
    QStringList names;
    // Unlike the save filter, this loop does not look at readOnly.
    for (auto it = FormatHelper::begin(); it != FormatHelper::end(); ++it)
        if (it->second.supportsTransparency)
            names << QString::fromStdString(it->first);
    return names.join(", ");
}

std::string FormatHelperQt::GetDecoderName(const std::string& codecId, const std::string& extension)
{
    return LongNameForCodec(codecId, extension, &Proc::DecoderLongNameFromCodec);
}

std::string FormatHelperQt::GetEncoderName(const std::string& codecId, const std::string& extension)
{
    return LongNameForCodec(codecId, extension, &Proc::EncoderLongNameFromCodec);
}

SettingsList FormatHelperQt::SetSaveSettings(const std::string& extension, const SettingsList& current)
{
    const auto& format = FormatHelper::GetFormatDescriptionForExtension(extension, false);
    // An unknown extension gives an empty list, not JPEG settings as the dialog filter would
    // suggest.
    return format.first.empty() ? SettingsList() : BuildSettings(format, current, true);
}

SettingsList FormatHelperQt::GetSaveOptionsDefault(const std::string& formatName, const SettingsList& current)
{
    const auto& format = FormatHelper::GetFormatDescription(formatName, false);
    return format.first.empty() ? SettingsList() : BuildSettings(format, current, false);
}

// The list ends up holding the caller's object itself, so later changes to it show through the
// list. The setting must not be null, since its class id is read first.
void FormatHelperQt::SetFormatSettingForFormat(SettingsList& settings, const IFormatSettings::Ptr& setting,
                                               const std::string& formatName)
{
    const auto sameClass = [&](const std::string& classId) {
        return std::find_if(settings.begin(), settings.end(),
                            [&](const IFormatSettings::Ptr& item) { return item && item->GetClassId() == classId; });
    };
    if (const auto same = sameClass(setting->GetClassId()); same != settings.end())
    {
        *same = setting;
        return;
    }
    const auto& format = FormatHelper::GetFormatDescription(formatName, false);
    if (!format.first.empty())
    {
        for (const auto& param : format.second.encodeParams)
        {
            if (param.replacementClassId.empty())
                continue;
            if (const auto replaced = sameClass(param.replacementClassId); replaced != settings.end())
            {
                *replaced = setting;
                return;
            }
        }
    }
    settings.push_back(setting);
}

// Works on a copy and leaves the caller's list alone. For "mjpeg", a list of JPEG and TIFF
// settings comes back with only the TIFF one. An unknown codec removes nothing.
SettingsList FormatHelperQt::FilterSaveOptions(const std::string& codecId, const SettingsList& settings)
{
    SettingsList result = settings;
    const auto& format = FormatHelper::GetFormatDescriptionForCodec(codecId, false);
    if (format.first.empty())
        return result;
    result.erase(std::remove_if(result.begin(), result.end(),
                                [&](const IFormatSettings::Ptr& item) {
                                    return std::any_of(format.second.encodeParams.begin(),
                                                       format.second.encodeParams.end(), [&](const auto& param) {
                                                           // Null items never match, so they stay in the list;
                                                           // the remaining elements keep their order.
                                                           return item && param.settings->GetClassId() == item->GetClassId();
                                                       });
                                }),
                 result.end());
    return result;
}
}
