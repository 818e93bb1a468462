#pragma once

#include "Korvel/Util/IAutoLauncher.h"

namespace Korvel::Util
{
// Keeps one "<id>.desktop" file per registered program in the XDG autostart folder. An entry
// counts as registered when its file has a [Desktop Entry] group, is not Hidden=true and not
// X-GNOME-Autostart-enabled=false. Characters not allowed in a desktop file id become '_'.
class XdgAutoLauncher : public IAutoLauncher
{
public:
    // An empty folder means $XDG_CONFIG_HOME/autostart (else ~/.config/autostart), looked up
    // at each operation.
    explicit XdgAutoLauncher(QString autostartFolder = QString());
    ~XdgAutoLauncher() override;

    bool Add(const QString& appId, const QString& executable, const QStringList& arguments) override;
    bool Remove(const QString& appId) override;
    bool IsRegistered(const QString& appId) const override;

    // The entry file of the id.
    QString EntryPath(const QString& appId) const;

private:
    QString Folder() const;

    QString m_folder;
};
}
