#pragma once

#include <Korvel/PhotoUtil/IFormatSettings.h>

#include <QString>

#include <string>
#include <vector>

namespace Korvel::PhotoUtil
{
// The still-image format table in the shapes Qt file dialogs and save-option editors need.
// Strings are UTF-8 unless they are QString.
class FormatHelperQt
{
public:
    using SettingsList = std::vector<IFormatSettings::Ptr>;

    // An existing file whose suffix (any case) is an extension of the all-images group.
    static bool CanOpenFile(const QString& path);
    // "*.ext" of every extension of the group, joined by the separator.
    static QString GetSupportedFormatExtensionsForGroup(const std::string& group, char separator);
    // "<All images> (<tip>) (*.a *.b ...);;All Files (*.*)".
    static QString GetExtFilterForOpenImagesDialog();
    // "Image <format> (*.a<sep>*.b)", followed by patternsSeparator and the bare patterns when
    // withPatterns is set. A name outside the table throws std::invalid_argument.
    static QString GetExtFilterForFormatName(const std::string& formatName, char separator, bool withPatterns,
                                             char patternsSeparator);
    // The entry of the extension's format; JPEG's for an unknown extension and, when saving, for a
    // read-only format.
    static QString GetExtFilterForExtension(const std::string& extension, bool forSaving);
    // The entries of every writable format in table order, joined by ";;".
    static QString GetExtFilterForSaveDialog();
    // "PNG, TIFF, ..." of the formats that keep transparency.
    static QString GetSupportsTransparencyFormats();
    static std::string GetDecoderName(const std::string& codecId, const std::string& extension);
    static std::string GetEncoderName(const std::string& codecId, const std::string& extension);

    // The save settings of the extension's format: current values where given (or taken from a
    // stand-in class), else the user's defaults.
    static SettingsList SetSaveSettings(const std::string& extension, const SettingsList& current);
    // The same for a format name, ignoring current values of the same class.
    static SettingsList GetSaveOptionsDefault(const std::string& formatName, const SettingsList& current);
    // Puts `setting` in place of the element of its class (or of a class it stands in for in the
    // format's record), else appends it.
    static void SetFormatSettingForFormat(SettingsList& settings, const IFormatSettings::Ptr& setting,
                                          const std::string& formatName);
    // The list without the settings that the codec's format encodes itself.
    static SettingsList FilterSaveOptions(const std::string& codecId, const SettingsList& settings);
};
}
