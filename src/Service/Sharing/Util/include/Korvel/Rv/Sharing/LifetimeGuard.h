#pragma once

#include <memory>

namespace Korvel::Rv::Service::Sharing
{
// The answer of a request to a protocol object can arrive after the object that asked is gone
// (a cancelled request still reports Cancelled later). The asker keeps one guard; each callback
// keeps a token from Watch() and touches nothing once the token has expired. The token is also
// checked again after every signal, as a slot may destroy the asker.
class LifetimeGuard
{
public:
    using Token = std::weak_ptr<const void>;

    Token Watch() const { return m_alive; }

private:
    std::shared_ptr<const void> m_alive = std::make_shared<char>(0);
};
}
