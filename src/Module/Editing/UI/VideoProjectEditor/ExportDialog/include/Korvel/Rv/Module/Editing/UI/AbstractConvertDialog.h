#pragma once

#include <Korvel/Conf/IPreset.h>
#include <Korvel/Rv/Project/IProject.h>
#include <Korvel/Rv/Project/IProjectStreamsBuilder.h>

#include <boost/intrusive_ptr.hpp>

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace Korvel::Rv::Module::Editing::UI
{
// The export dialog as the video editor page sees it: where the trimmed recording goes (folder,
// file name, extension of the chosen preset), the preset and the fast-copy choice. GUI thread only.
class AbstractConvertDialog : public QObject
{
    Q_OBJECT
public:
    using CutIntervals = std::vector<std::pair<std::int64_t, std::int64_t>>;

    using QObject::QObject;
    ~AbstractConvertDialog() override = default;

    // Adds the folder to the list when absent and selects it; never emits OutputDirPathChanged.
    virtual void SetOutputDirPath(const QString& path) = 0;
    // A null project unloads: the dialog then refuses to save.
    virtual void SetProject(const std::shared_ptr<IProject>& project,
                            const std::shared_ptr<const IProjectStreamsBuilder>& streamsBuilder) = 0;
    virtual void UnloadProject() = 0;
    // Folder, separator, file name and the preset's extension, as shown.
    virtual QString GetOutputFilePath() const = 0;
    virtual bool IsProjectLoaded() const = 0;
    // The kept spans, for the size estimate.
    virtual void SetCutIntervals(const CutIntervals& intervals) = 0;
    // A copy of the chosen preset; null when none is chosen.
    virtual boost::intrusive_ptr<const Korvel::Conf::IPreset> GetCurrentPreset() const = 0;
    virtual bool IsVelocopyUsageDisabled() const = 0;
    // Runs the dialog modally; 1 after Save, 0 otherwise.
    virtual int Exec() = 0;
    // Closes a shown dialog as Cancel does; does nothing to a hidden one.
    virtual void Close() = 0;

signals:
    void CloseRequested();
    void SaveButtonClicked();
    void OutputDirPathChanged(const QString& path);
};
}
