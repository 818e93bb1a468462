#pragma once

#include <QColor>
#include <QRect>

#include <memory>
#include <string>
#include <vector>

namespace Performance
{
// An override-redirect window over the whole first screen of a display, painted once with solid
// vertical stripes of the given colours, side by side and of equal width. Goes when destroyed.
class ColourPatches
{
public:
    ColourPatches(const std::vector<QColor>& colours, const std::string& display = {});
    ~ColourPatches();
    ColourPatches(const ColourPatches&) = delete;
    ColourPatches& operator=(const ColourPatches&) = delete;

    // True once the server has drawn the window.
    bool IsShown() const;
    // The stripe of colour `index`, in screen pixels.
    QRect Stripe(std::size_t index) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
}
