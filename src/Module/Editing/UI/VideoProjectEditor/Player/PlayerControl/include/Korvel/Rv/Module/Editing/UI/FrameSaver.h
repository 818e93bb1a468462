#pragma once

#include <QImage>
#include <QObject>
#include <QString>

#include <memory>

namespace Korvel::Rv::Module::Editing::UI
{
// Writes frames as new image files, one after another, on a thread of its own, so that the GUI
// thread never waits for the disk. Everything a save needs is given with it; nothing is read on
// the worker. Results come back on the thread the saver lives in, in the order of the saves.
class FrameSaver : public QObject
{
    Q_OBJECT
public:
    struct Job
    {
        QImage image;
        QString folder;    // created with its parents when missing
        QString baseName;  // "<baseName>.<extension>", else "<baseName> 2.<extension>", ...
        QString extension; // without the dot; chooses the encoder
        int quality = -1;  // -1: the format's default
    };

    explicit FrameSaver(QObject* parent = nullptr);
    // Finishes the saves already handed over, then stops the worker.
    ~FrameSaver() override;

    void Save(Job job);

signals:
    // The file is complete and closed.
    void Saved(const QString& path);
    // Nothing was saved; `reason` reads well in a log and in a message.
    void Failed(const QString& folder, const QString& reason);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
}
