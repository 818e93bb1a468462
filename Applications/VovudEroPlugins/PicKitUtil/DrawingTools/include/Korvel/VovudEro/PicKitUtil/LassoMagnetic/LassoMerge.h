#pragma once

// Merging the outlines of a magnetic-lasso selection into outlines that do not overlap: paint them
// into a mask of the picture's size, trace the mask, and snap the traced points back to the
// outlines' own points and crossings so that the user's anchors survive.

#include <Korvel/Conf/FrameInfo.h>
#include <Korvel/Proc/IDataVideo.h>
#include <Korvel/VovudEro/PicKitUtil/Private/LassoHelper.h>

#include <boost/intrusive_ptr.hpp>

#include <QPoint>
#include <QPolygon>

#include <set>
#include <vector>

namespace Korvel::VovudEro::LassoMerge
{
using KeyPoints = std::set<QPoint, Helper::PointComparer>;

// One outline of the selection: all its points, its anchors, and whether it is cut out.
struct Outline
{
    QPolygon points;
    QPolygon anchors;
    bool minus = false;
};

// One rebuilt outline with its cut-out flag and the anchor list it is built with.
struct Rebuilt
{
    QPolygon points;
    bool minus = false;
    QPolygon anchors;
};

// Every point where an edge of one outline meets an edge of a later one.
KeyPoints CrossingsBetween(const std::vector<Outline>& outlines);

// Paints the outlines in order into a GRAY8 mask of `size` (those whose flag equals `firstMinus`
// white, the others black, later ones over earlier ones) with the contour-drawing effect. Null
// when `alphaMask` is given and no painted pixel is visible in it.
boost::intrusive_ptr<Proc::IDataVideo> PaintMask(const std::vector<Outline>& outlines, bool firstMinus,
                                                 const Conf::FrameInfo& size,
                                                 const boost::intrusive_ptr<Proc::IDataVideo>& alphaMask);

// Turns one traced contour into an outline: points of `keys` stay, a contour point with exactly
// one key point within 2 pixels (squared distance 8) snaps to it, turns of 90 degrees or more are
// kept and added to `anchors`. Then the outline is tidied: doubled-back points and repeats go,
// `anchors` lying on its edges are inserted, and an outline less than 3 pixels wide or high
// becomes empty.
QPolygon TraceContour(const QPolygon& contour, const KeyPoints& keys, QPolygon& anchors);

// The whole merge. Effects' exceptions pass to the caller.
std::vector<Rebuilt> Merge(const std::vector<Outline>& outlines, bool firstMinus, const Conf::FrameInfo& size,
                           const boost::intrusive_ptr<Proc::IDataVideo>& alphaMask);
}
