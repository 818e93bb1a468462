#pragma once

#include <Korvel/PhotoCore/EffectSettingsImpl.h>
#include <Korvel/Proc/CropInfo.h>
#include <Korvel/Proc/Geometry/Point.h>
#include <Korvel/Proc/IDataVideo.h>
#include <Korvel/Proc/SettingsT.h>

#include <boost/intrusive_ptr.hpp>

#include <vector>

namespace Korvel::PhotoCore
{
// The outline of a selection, made by the engine: its traced contours, the selection mask with
// the rectangle it covers, and what a tool asks of a selection (moving it, whether it shows
// anything, cutting it out).
class IMaskContours : public virtual IRefCountable
{
public:
    using Point = Proc::Geometry::Point<int>;
    using Contours = std::vector<std::vector<Point>>;
    using FramePtr = boost::intrusive_ptr<Proc::IDataVideo>;
    using ConstFramePtr = boost::intrusive_ptr<const Proc::IDataVideo>;

    ~IMaskContours() override = default;

    // The selection mask (GRAY8, the picture's size; shared, not copied) and its rectangle.
    virtual void SetMask(const FramePtr& mask, const Proc::CropInfo& rect) = 0;
    // Moves the contours, the mask and its rectangle.
    virtual void Shift(const Point& shift) = 0;
    // The contours smoothed at the level (0: as traced); with two different mask values, cleaned
    // of the parts the current mask gives to them. Valid until the next call or change.
    virtual const Contours& GetMaskContours(int smooth, unsigned char value1, unsigned char value2) const = 0;
    // The picture's pixels of the selection within its rectangle.
    virtual FramePtr GetFrame() const = 0;
    // Whether any selected pixel of the picture is not fully transparent.
    virtual bool GetIsVisible() const = 0;
    virtual bool GetIsInside(const Point& point) const = 0;
    // The part of the shift that keeps the rectangle inside the picture.
    virtual Point CheckShift(const Point& shift) const = 0;
    // A new copy of the frame whose selected pixels are transparent.
    virtual FramePtr Cut(const ConstFramePtr& frame) const = 0;
};

// The processing settings of a cut-out: none of their own.
class CutSettingsStub : public Proc::SettingsT<CutSettingsStub>
{
public:
    static const std::string CLASS_ID; // "effectSettingsCutStub"
    friend bool operator==(const CutSettingsStub&, const CutSettingsStub&) { return true; }
};

// Cuts out a selection; carries its contours, which are shared by copies and not written.
class CutSettings : public EffectSettingsOneInput<CutSettingsStub, CutSettings>
{
public:
    using ContoursPtr = boost::intrusive_ptr<const IMaskContours>;

    CutSettings() = default;
    explicit CutSettings(ContoursPtr contours) : m_contours(std::move(contours)) {}

    static Ptr CreateBase() { return Ptr(new CutSettings()); }
    static Ptr Create(ContoursPtr contours) { return Ptr(new CutSettings(std::move(contours))); }

    const ContoursPtr& GetMaskContours() const { return m_contours; }

    // Accepts only a CutSettingsStub and changes nothing.
    void SetEffectSettings(const Proc::Settings& settings) override;
    using EffectSettingsOneInput::operator==;
    bool operator==(const CutSettings&) const override { return true; }

private:
    ContoursPtr m_contours;
};
}
