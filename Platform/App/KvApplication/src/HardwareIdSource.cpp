#include "Korvel/App/HardwareIdSource.h"

#include "Korvel/App/ISettingsManager.h"

#include <QCryptographicHash>
#include <QFile>
#include <QMessageAuthenticationCode>
#include <QRegularExpression>
#include <QUuid>

#include <glog/logging.h>

namespace Korvel::App
{
namespace
{
// What the machine id is mixed with: another program on the machine derives another identifier.
const char APPLICATION_TEXT[] = "com.korvel.lumetra/hardware-id";

// A machine id as machine-id(5) writes it: 32 lower-case hex digits on one line.
QByteArray ReadMachineId(const QStringList& files)
{
    static const QRegularExpression valid(QStringLiteral("^[0-9a-f]{32}$"));
    for (const QString& path : files)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray id = file.readLine(256).trimmed();
        if (valid.match(QString::fromLatin1(id)).hasMatch())
            return id;
    }
    return QByteArray();
}

QByteArray StoredRandomKey(ISettingsManager* store)
{
    if (!store)
        return QUuid::createUuid().toRfc4122().toHex();
    QByteArray key = QByteArray::fromStdString(store->GetString(HardwareIdSource::STORE_KEY, std::string()));
    if (key.isEmpty())
    {
        key = QUuid::createUuid().toRfc4122().toHex();
        store->SetString(HardwareIdSource::STORE_KEY, key.toStdString());
    }
    return key;
}
}

const char HardwareIdSource::STORE_KEY[] = "App/HardwareId";

QStringList HardwareIdSource::DefaultMachineIdFiles()
{
    return {QStringLiteral("/etc/machine-id"), QStringLiteral("/var/lib/dbus/machine-id")};
}

HardwareIdSource::HardwareIdSource(const std::shared_ptr<ISettingsManager>& productStore,
                                   const QStringList& machineIdFiles)
{
    QByteArray key = ReadMachineId(machineIdFiles);
    if (key.isEmpty())
    {
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": no machine id readable; a random key of this profile is used";
        key = StoredRandomKey(productStore.get());
    }
    m_id = QMessageAuthenticationCode::hash(APPLICATION_TEXT, key, QCryptographicHash::Sha256).toHex().toStdString();
}

HardwareIdSource::~HardwareIdSource() = default;

std::string HardwareIdSource::GetHardwareID() const
{
    return m_id;
}
}
