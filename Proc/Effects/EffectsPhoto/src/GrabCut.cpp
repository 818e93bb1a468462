/*
 * Cuts an object out of a photo from a mask of user marks and replaces the frame by the resulting
 * mask. The segmentation effect labels the pixels, the alpha extractor removes transparent ones,
 * the morphology effect smooths the outline, and the marks may be written back last. SetSettings
 * has to run first, as it creates the segmentation effect; the other two helpers live as long as
 * the object.
 */
#include "GrabCut.h"

#include <Korvel/Core/ProgressControllerStub.h>
#include <Korvel/PixFmt.h>
#include <Korvel/Proc/Color.h>
#include <Korvel/Proc/DataVideoUtils.h>
#include <Korvel/Proc/EffectException.h>
#include <Korvel/Proc/ImplPhotoNames.h>
#include <Korvel/Proc/SettingsEffectAlphaExtractor.h>
#include <Korvel/Proc/SettingsEffectMorphology.h>

#include <algorithm>
#include <cstdint>

namespace Korvel::Proc
{
namespace
{
// Whether the label mask holds both kinds of marks (low bytes of the two label values).
bool HasBothMarks(IDataVideo const& labels, std::uint8_t foreground, std::uint8_t background)
{
    const Conf::FrameInfo info = labels.GetFrameInfo();
    const auto plane = labels.GetPlane(0);
    bool seenForeground = false, seenBackground = false;
    for (std::uint32_t y = 0; y < info.height; ++y)
    {
        std::uint8_t const* row = plane.GetRow(y);
        for (std::uint32_t x = 0; x < info.width; ++x)
        {
            if (row[x] == foreground)
                seenForeground = true;
            else if (row[x] == background)
                seenBackground = true;
            if (seenForeground && seenBackground)
                return true;
        }
    }
    return false;
}
}

// The progress controller starts as a stub, so there is one to hand to the segmentation before the
// caller sets its own.
GrabCut::GrabCut(boost::intrusive_ptr<IEffectFactory const> const& factory,
                 boost::intrusive_ptr<IFactoryDataVideo const> const& data)
    : EffectBaseTwoInput(factory, data),
      m_morphology(factory->CreateOneInputEffectVideo(SettingsEffectMorphology::CLASS_ID, ImplNames::DEFAULT, nullptr)),
      m_alphaExtractor(
          factory->CreateOneInputEffectVideo(SettingsEffectAlphaExtractor::CLASS_ID, ImplNames::DEFAULT, nullptr)),
      m_progress(new Core::ProgressControllerStub)
{
    // The extractor keeps these default settings for good, as nothing later changes them.
    m_alphaExtractor->SetSettings(static_cast<Settings const&>(SettingsEffectAlphaExtractor()));
}

boost::intrusive_ptr<ITwoInputEffectVideo> GrabCut::Create(boost::intrusive_ptr<IEffectFactory const> const& factory,
                                                           boost::intrusive_ptr<IFactoryDataVideo const> const& data)
{
    return boost::intrusive_ptr<ITwoInputEffectVideo>(new GrabCut(factory, data));
}

// Replaces the base behaviour: there is no test for equal settings and no Reset, so every call
// creates a new segmentation effect. Algorithm 1 selects the OpenCV implementation, any other
// value Korvel's own.
void GrabCut::SetSettings(SettingsEffectGrabCut const& settings)
{
    m_settings = settings;
    const SettingsEffectGrabCutSegmentation segmentation(settings.GetForeground(), settings.GetBackground());
    const std::string& name = settings.GetAlgorithm() == 1 ? ImplPhotoNames::OPENCV : ImplNames::KORVEL;
    m_segmentation = m_factory->CreateTwoInputEffectVideo(SettingsEffectGrabCutSegmentation::CLASS_ID, name, nullptr);
    // The factory may have no such effect; this is tolerated here and refused only when a frame
    // needs segmenting.
    if (m_segmentation)
        m_segmentation->SetSettings(static_cast<Settings const&>(segmentation));
    // The segmentation effect is new and does not know the controller yet, so it has to be handed
    // over again.
    SetProgressControllerImpl();
    if (settings.GetSmooth() != 0)
        m_morphology->SetSettings(static_cast<Settings const&>(
            SettingsEffectMorphology(SettingsEffectMorphology::OPERATION_CLOSE, settings.GetSmooth())));
}

// Remembers the controller as well as passing it on, so that segmentation effects created later
// receive it too.
void GrabCut::SetProgressController(boost::intrusive_ptr<Core::IProgressController> const& controller)
{
    m_progress = controller;
    SetProgressControllerImpl();
}

void GrabCut::SetProgressControllerImpl()
{
    if (!m_segmentation)
        return;
    // Without the flag the segmentation reports to a stub. ProcessInternalImpl still asks
    // m_progress whether to stop, whatever the flag.
    if (m_settings.GetFlag())
        m_segmentation->SetProgressController(m_progress);
    else
        m_segmentation->SetProgressController(new Core::ProgressControllerStub);
}

// Nests the statistics of the segmentation effect in this effect's own.
void GrabCut::UpdateStatistic(Core::Property& statistic) const
{
    if (m_segmentation)
        statistic.Add(m_segmentation->GetStatistic());
}

void GrabCut::ProcessInternalImpl(boost::intrusive_ptr<IDataVideo>& frame,
                                  boost::intrusive_ptr<IDataVideo const> const& labels)
{
    const Conf::FrameInfo labelInfo = labels->GetFrameInfo();
    const Conf::FrameInfo photoInfo = frame->GetFrameInfo();
    // The loops below walk the photo's alpha, the result and the labels with the label mask's
    // dimensions, so the sizes must agree.
    if (photoInfo.width != labelInfo.width || photoInfo.height != labelInfo.height)
        Details::RefuseInput("The label mask must have the photo's size", BOOST_CURRENT_LOCATION);
    // The smoothing pads the mask by its size on every side: one beyond the picture changes nothing more.
    const int smoothing = m_settings.GetSmooth();
    // The negative case is tested first, since the cast to unsigned would turn it into a huge
    // number.
    if (smoothing < 0 || static_cast<std::uint32_t>(smoothing) > std::max(labelInfo.width, labelInfo.height))
        Details::RefuseInput("The smoothing must lie between 0 and the larger side of the photo", BOOST_CURRENT_LOCATION);
    const int foreground = m_settings.GetForeground();
    // With only one kind of mark, or none, there is nothing to separate: the labels themselves
    // become the result, and no segmentation effect is needed.
    if (!HasBothMarks(*labels, static_cast<std::uint8_t>(foreground),
                      static_cast<std::uint8_t>(m_settings.GetBackground())))
    {
        frame = labels->Copy(IDataVideo::COPY_FOR_READING);
        return;
    }
    if (!m_segmentation)
        Details::RefuseInput("No segmentation effect: no settings yet, or none registered under their name",
                             BOOST_CURRENT_LOCATION);

    // A second pointer to the photo: the segmentation can replace `result` while `frame` still
    // leads to the photo for the alpha extraction.
    boost::intrusive_ptr<IDataVideo> result = frame;
    m_segmentation->Process(result, labels);
    // On a stop the segmentation's result is dropped and `frame` still points to the photo.
    if (m_progress && m_progress->CheckForStop())
        return;

    boost::intrusive_ptr<IDataVideo> alpha = frame;
    m_alphaExtractor->Process(alpha);

    const std::uint8_t alphaValue = static_cast<std::uint8_t>(m_settings.GetAlpha());
    {
        const auto plane = result->GetPlane(0);
        const auto alphaPlane = alpha ? static_cast<IDataVideo const&>(*alpha).GetPlane(0) : Details::PlaneTemplate<true>();
        for (std::uint32_t y = 0; y < labelInfo.height; ++y)
        {
            std::uint8_t* row = plane.GetRow(y);
            std::uint8_t const* alphaRow = alpha ? alphaPlane.GetRow(y) : nullptr;
            // A pixel is selected when it was labelled foreground and is not fully transparent;
            // without an alpha plane only the label counts. Selected pixels get the alpha from the
            // settings, all others 0.
            for (std::uint32_t x = 0; x < labelInfo.width; ++x)
                row[x] = (row[x] == foreground && (!alphaRow || alphaRow[x] != 0)) ? alphaValue : 0;
        }
    }

    const int smooth = m_settings.GetSmooth();
    if (smooth != 0)
    {
        // The margin gives the closing room to grow past the picture's edges before it shrinks
        // back. A 100 x 80 mask with smoothing 5 is placed at (5, 5) in a 110 x 90 image and
        // cropped to 100 x 80 afterwards.
        Conf::FrameInfo info = labelInfo;
        info.width += 2 * smooth;
        info.height += 2 * smooth;
        boost::intrusive_ptr<IDataVideo> padded = m_factoryData->CreateDataVideo(PixFmt(8), info);
        // Filled before the copy, so that the margin counts as not selected.
        padded->Fill(Color::Black(0));
        CopyDataVideo(result, padded, smooth, smooth);
        m_morphology->Process(padded);
        padded->Crop(static_cast<std::uint32_t>(smooth), static_cast<std::uint32_t>(smooth), labelInfo.width,
                     labelInfo.height);
        result = padded->Copy(IDataVideo::COPY_DEEP);
    }

    // Runs after the smoothing, which could otherwise alter the user's marks. Each non-zero label
    // is written with its own value, not the alpha from the settings, and this includes background
    // marks if their value is not 0.
    if (m_settings.GetKeepSelection())
    {
        const auto plane = result->GetPlane(0);
        const auto marks = labels->GetPlane(0);
        for (std::uint32_t y = 0; y < labelInfo.height; ++y)
        {
            std::uint8_t* row = plane.GetRow(y);
            std::uint8_t const* labelRow = marks.GetRow(y);
            for (std::uint32_t x = 0; x < labelInfo.width; ++x)
                if (labelRow[x] != 0)
                    row[x] = labelRow[x];
        }
    }
    // The caller's pointer is switched only here, once the mask is complete.
    frame = result;
}
}
