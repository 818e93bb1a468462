#pragma once

#include "ScreenshotTaker/ISnapshotable.h"

#include <list>
#include <memory>

namespace Korvel::Rv::Module::Screenshoting
{
// Takes and drops the snapshots of several components as one, in the order they were added.
class SnapshotableComposite : public ISnapshotable
{
public:
    SnapshotableComposite();
    ~SnapshotableComposite() override;

    // True when there is at least one component and every one holds a snapshot.
    bool HasSnapshot() const override;
    void TakeSnapshot() override;
    void DeleteSnapshot() override;

    void AddComponent(const std::shared_ptr<ISnapshotable>& component);
    void AddComponents(const std::list<std::shared_ptr<ISnapshotable>>& components);
    // Removes every occurrence.
    void RemoveComponent(const std::shared_ptr<ISnapshotable>& component);
    void RemoveComponents(const std::list<std::shared_ptr<ISnapshotable>>& components);
    std::list<std::shared_ptr<ISnapshotable>> GetComponents() const;

private:
    std::list<std::shared_ptr<ISnapshotable>> m_components;
};
}
