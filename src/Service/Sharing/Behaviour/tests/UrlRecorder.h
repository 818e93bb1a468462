#pragma once

#include <QObject>
#include <QStringList>
#include <QUrl>

#include <vector>

namespace SharingBehaviourTesting
{
// Takes the desktop's "open this address" for the given schemes while it lives, and notes each
// address instead of opening it.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    explicit UrlRecorder(const QStringList& schemes);
    ~UrlRecorder() override;

    Q_INVOKABLE void Open(const QUrl& url);

    std::vector<QString> opened;

private:
    QStringList m_schemes;
};
}
