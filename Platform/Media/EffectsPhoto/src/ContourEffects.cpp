/*
 * Draws contours into GRAY8 frames and finds them there, using OpenCV on the frame's own memory.
 * Both effects get a cv::Mat from GrayView, which also refuses unsuitable frames, and exchange
 * contours through their settings: drawing reads the list, finding replaces it. Drawing changes
 * the frame in place, whereas finding leaves the pixels alone. The default settings are
 * specialised ahead of the classes, since a specialisation must be declared before anything
 * instantiates the template.
 */
#include "ContourEffects.h"
#include "SimpleEffect.h"

#include <Korvel/Proc/ImplPhotoNames.h>
#include <Korvel/Proc/SettingsEffectDrawContours.h>
#include <Korvel/Proc/SettingsEffectFindContours.h>

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Korvel::Proc::Photo
{
template <>
SettingsEffectDrawContours DefaultSettings<SettingsEffectDrawContours>()
{
    return SettingsEffectDrawContours(std::vector<Contour>{}, Color::Black());
}

template <>
SettingsEffectFindContours DefaultSettings<SettingsEffectFindContours>()
{
    return SettingsEffectFindContours({}, SettingsEffectFindContours::APPROX_NONE);
}

namespace
{
constexpr int GRAY8 = 8;

// The Mat is only a header over the frame's plane 0. Drawing into it changes the frame, and the
// frame must outlive it.
cv::Mat GrayView(IDataVideo& frame)
{
    if (static_cast<int>(frame.GetPixelFormat()) != GRAY8)
        RefuseInput("Pixel format is not supported!");
    const auto plane = frame.GetPlane(0);
    // The row step of a cv::Mat is unsigned, so a negative stride would turn into a huge one.
    if (plane.GetStride() < 0)
        RefuseInput("Bottom-up frames are not supported!");
    const Conf::FrameInfo info = frame.GetFrameInfo();
    return cv::Mat(static_cast<int>(info.height), static_cast<int>(info.width), CV_8UC1, plane.GetData(),
                   static_cast<std::size_t>(plane.GetStride()));
}

class DrawContours final : public SimpleEffect<IOneInputEffectVideo, SettingsEffectDrawContours>
{
public:
    using SimpleEffect::SimpleEffect;

    void Process(boost::intrusive_ptr<IDataVideo>& frame) override
    {
        if (!frame)
            RefuseInput("Drawing contours needs a frame");
        cv::Mat view = GrayView(*frame);
        const int count = static_cast<int>(m_settings.contours.size());
        const int index = m_settings.contourIndex;
        // A negative index never gets caught here, so an empty list with -1 simply draws nothing,
        // while index 0 on an empty list is refused.
        if (index >= count)
            RefuseInput("The contour index is out of range");
        std::vector<std::vector<cv::Point>> contours;
        // Index 2 runs for i = 2 only; a negative index runs from 0 to count - 1.
        for (int i = std::max(index, 0); i < (index < 0 ? count : index + 1); ++i)
        {
            const Contour& contour = m_settings.contours[static_cast<std::size_t>(i)];
            // Skipped contours shift the later ones in the local list. That does no harm, because
            // the selection is already made and drawContours is told to draw the whole list with
            // -1.
            if (contour.empty())
                continue;
            std::vector<cv::Point>& points = contours.emplace_back();
            points.reserve(contour.size());
            for (const Geometry::Point<int>& point : contour)
                points.emplace_back(point.x + m_settings.offset, point.y + m_settings.offset);
        }
        if (!contours.empty())
        {
            const cv::Scalar value(m_settings.color.GetLuminance());
            // A thickness of 0 is raised to 1, so it draws a one-pixel line.
            if (m_settings.thickness >= 0)
                cv::drawContours(view, contours, -1, value, std::max(m_settings.thickness, 1), cv::LINE_8);
            else
            {
                cv::drawContours(view, contours, -1, value, cv::FILLED, cv::LINE_8);
                // An outline of width w centred on the filled edge reaches (w - 1) / 2 pixels
                // beyond it; widths 1 and 2 add nothing to the fill. OpenCV's stroke of
                // thickness 2 r reaches r pixels to either side of the edge.
                const int reach = (std::max(m_settings.outlineWidth, 1) - 1) / 2;
                // Width 3 gives reach 1 and a stroke of 2, width 5 gives reach 2 and a stroke of
                // 4; width 2 gives (2 - 1) / 2 = 0 and no stroke.
                if (reach > 0)
                    cv::drawContours(view, contours, -1, value, 2 * reach, cv::LINE_8);
            }
        }
        ++m_processed;
    }
};

// The results live in the effect's settings, so each successful run replaces the contours and
// hierarchy of the one before, while the mask and the approximation stay for the next frame.
class FindContours final : public SimpleEffect<IOneInputEffectVideo, SettingsEffectFindContours>
{
public:
    using SimpleEffect::SimpleEffect;

    void Process(boost::intrusive_ptr<IDataVideo>& frame) override
    {
        if (!frame)
            RefuseInput("Finding contours needs a frame");
        const cv::Mat view = GrayView(*frame);
        const int method = m_settings.approximation;
        // The settings' number goes to OpenCV unchanged, so it must be one of its constants from 1
        // to 4.
        if (method < cv::CHAIN_APPROX_NONE || method > cv::CHAIN_APPROX_TC89_KCOS)
            RefuseInput("The contour approximation is not supported");
        // The search leaves its input alone, so the frame itself is searched when every non-zero
        // byte counts.
        cv::Mat regions;
        if (m_settings.mask.empty())
            regions = view;
        else
        {
            // The table makes the test one lookup per pixel however long the mask is, and repeated
            // values change nothing. A mask that lists 0 makes zero bytes part of the region too.
            bool wanted[256] = {};
            for (std::uint8_t value : m_settings.mask)
                wanted[value] = true;
            // A separate buffer is filled here, because writing 0 and 255 through view would
            // change the frame.
            regions.create(view.size(), CV_8UC1);
            for (int y = 0; y < view.rows; ++y)
            {
                const std::uint8_t* in = view.ptr<std::uint8_t>(y);
                std::uint8_t* out = regions.ptr<std::uint8_t>(y);
                for (int x = 0; x < view.cols; ++x)
                    out[x] = wanted[in[x]] ? 255 : 0;
            }
        }
        std::vector<std::vector<cv::Point>> contours;
        std::vector<cv::Vec4i> hierarchy;
        cv::findContours(regions, contours, hierarchy, cv::RETR_TREE, method);
        // The old results are dropped only after the search, so input refused above leaves them as
        // they were.
        m_settings.contours.clear();
        m_settings.contours.reserve(contours.size());
        for (const std::vector<cv::Point>& contour : contours)
        {
            Contour& points = m_settings.contours.emplace_back();
            points.reserve(contour.size());
            for (const cv::Point& point : contour)
                points.push_back(Geometry::Point<int>{point.x, point.y});
        }
        m_settings.hierarchy.clear();
        m_settings.hierarchy.reserve(hierarchy.size());
        // Entry i belongs to contour i, and its four numbers are indices into the same list. Both
        // lists must therefore keep OpenCV's order and length, and no contour may be left out
        // above.
        for (const cv::Vec4i& entry : hierarchy)
            m_settings.hierarchy.push_back({entry[0], entry[1], entry[2], entry[3]});
        ++m_processed;
    }
};
}

// The raw pointer converts to an intrusive_ptr on return, which takes the first reference.
boost::intrusive_ptr<IOneInputEffectVideo> CreateDrawContours(boost::intrusive_ptr<IEffectFactory const> const&,
                                                              boost::intrusive_ptr<IFactoryDataVideo const> const& frames)
{
    return new DrawContours(frames);
}

boost::intrusive_ptr<IOneInputEffectVideo> CreateOpenCvDrawContours(boost::intrusive_ptr<IEffectFactory const> const&,
                                                                    boost::intrusive_ptr<IFactoryDataVideo const> const& frames)
{
    return new DrawContours(frames, ImplPhotoNames::OPENCV);
}

boost::intrusive_ptr<IOneInputEffectVideo> CreateFindContours(boost::intrusive_ptr<IEffectFactory const> const&,
                                                              boost::intrusive_ptr<IFactoryDataVideo const> const& frames)
{
    return new FindContours(frames);
}

boost::intrusive_ptr<IOneInputEffectVideo> CreateOpenCvFindContours(boost::intrusive_ptr<IEffectFactory const> const&,
                                                                    boost::intrusive_ptr<IFactoryDataVideo const> const& frames)
{
    return new FindContours(frames, ImplPhotoNames::OPENCV);
}
}
