#pragma once

#include <Korvel/Conf/IPreset.h>
#include <Korvel/PropagateConstPtr.h>
#include <Korvel/Proc/Size.h>

#include <boost/intrusive_ptr.hpp>

#include <QDialog>

namespace Korvel::Rv::UI
{
// The advanced output settings of one preset: resolution (relative to the source, a size the
// codec allows, or a custom size with an aspect lock), fit mode, frame rate, sample rate and
// channel layout, each offered as the preset's codecs and container allow. "Save" accepts,
// "Cancel" rejects; GetResult() is a copy of the preset with the chosen values. The dialog stores
// nothing itself.
//
// Order of use: SetOriginalSize, SetPreset (once), SetTieButtonEnableState, exec(),
// GetTieButtonEnableState, and GetResult after an accepted run.
class AdvancedPresetsSettingsDialog : public QDialog
{
    Q_OBJECT
public:
    explicit AdvancedPresetsSettingsDialog(QWidget* parent);
    ~AdvancedPresetsSettingsDialog() override;

    void SetOriginalSize(const Proc::Size& size);
    void SetPreset(const boost::intrusive_ptr<Conf::IPreset>& preset);
    void SetTieButtonEnableState(bool enabled);
    bool GetTieButtonEnableState() const;
    // std::runtime_error when the preset lacks what the chosen values are written to.
    boost::intrusive_ptr<Conf::IPreset> GetResult() const;

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
