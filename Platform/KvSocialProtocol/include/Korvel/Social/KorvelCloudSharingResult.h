#pragma once

#include <QString>
#include <QUrl>

namespace Korvel::Social
{
// What a Korvel Cloud upload ends with: the link to the uploaded file, or on failure the cloud's
// JSON error reply. A failed upload's error text is always a JSON object with a string "error"
// member; where the cloud gave none, the client writes one that names what went wrong.
struct KorvelCloudSharingResult
{
    QUrl link;
    QString error;
};
}
