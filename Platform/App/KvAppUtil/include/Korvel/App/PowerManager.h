#pragma once

#include "Korvel/App/IPowerManager.h"

#include <QString>

#include <memory>

namespace Korvel::App
{
// The process's power manager: one sleep inhibitor of the power backend while at least one
// PreventSleep is not yet balanced.
std::shared_ptr<IPowerManager> CreateDefaultImplPowerManager();

// Shares one power manager among several users of the program, each with its own count, so that
// one user's unbalanced call cannot release another user's inhibition.
class MultiUserPowerManager : public std::enable_shared_from_this<MultiUserPowerManager>
{
public:
    explicit MultiUserPowerManager(std::shared_ptr<IPowerManager> shared);
    ~MultiUserPowerManager();

    MultiUserPowerManager(const MultiUserPowerManager&) = delete;
    MultiUserPowerManager& operator=(const MultiUserPowerManager&) = delete;

    // The view of one user. While the view lives its calls are counted for `userId`; when it is
    // destroyed the user's remaining PreventSleep calls are released.
    std::shared_ptr<IPowerManager> GetPowerManager(const QString& userId);

    // Unbalanced PreventSleep calls of a user.
    int GetPreventCount(const QString& userId) const;

private:
    class UserView;
    void Prevent(const QString& userId);
    bool Allow(const QString& userId);
    void ReleaseUser(const QString& userId);

    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
}
