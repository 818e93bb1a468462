#pragma once

#include <QJsonObject>
#include <QString>

namespace Korvel::Social
{
// The stored sign-in of one service: "<folder>/<service>.json". The folder is made mode 0700
// and the file mode 0600 before any data is written; writes replace the file atomically.
class TokenFile
{
public:
    TokenFile(QString folder, const QString& service);

    QString Path() const;
    // Empty when there is no file or it cannot be read as a JSON object.
    QJsonObject Read() const;
    bool Write(const QJsonObject& content) const;
    // True when no file is left.
    bool Remove() const;

private:
    QString m_folder;
    QString m_path;
};
}
