#pragma once

// Base of auxiliary scene items (grey region, point buttons, outlines) that must not appear when
// the scene is rendered into a picture: hidden while a rendering runs, shown again afterwards.

#include <memory>

class QGraphicsItem;

namespace Korvel::VovudEro
{
namespace detail
{
class UnrenderableImpl;
}

class Unrenderable
{
public:
    explicit Unrenderable(QGraphicsItem* item);
    ~Unrenderable();
    Unrenderable(const Unrenderable&) = delete;
    Unrenderable& operator=(const Unrenderable&) = delete;

private:
    std::unique_ptr<detail::UnrenderableImpl> impl;
};
}
