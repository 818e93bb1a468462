/*
 * Lets the user change the frame size, fit mode, frame rate, sample rate and channel layout of one
 * export preset. SetPreset fills the combo boxes from the constraint helpers and then selects what
 * the preset holds; GetResult reads the widgets back and writes them through a mutator. The two
 * side fields hold the working frame size: picking a resolution rewrites them, and typing in them
 * moves the resolution box to the custom entry. Signals are blocked where these two would trigger
 * each other. The source's size belongs before the preset, because source-relative sizes are
 * computed from it.
 */
#include <MMWidgets/AdvancedPresetsSettingsDialog.h>

#include "AdvancedPresetsSettingsDialogUi.h"

#include <MMWidgets/SideSizeCalculator.h>
#include <MultiMedia/AudioConstrainsHelper.h>
#include <MultiMedia/PresetAccessor.h>
#include <MultiMedia/PresetMutator.h>
#include <MultiMedia/VideoConstrainsHelper.h>
#include <UtilUI/SignalFilters.h>

#include <Korvel/Conf/IFormatCodecAudio.h>
#include <Korvel/Conf/LayoutRecord.h>
#include <Korvel/Core/LocalizationManager.h>
#include <Korvel/Proc/IResize.h>
#include <Korvel/Proc/SettingsFilterFrameRate.h>
#include <Korvel/Util/WidgetStyle.h>
#include <KorvelWidget/WidgetUtil.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLayout>
#include <QLineEdit>
#include <QPair>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QToolTip>

#include <boost/exception/diagnostic_information.hpp>
#include <glog/logging.h>

#include <algorithm>
#include <functional>
#include <map>

namespace Korvel::Rv::UI
{
namespace
{
using Proc::IResize;
using MultiMedia::AudioConstrainsHelper;
using MultiMedia::VideoConstrainsHelper;
using FpsPair = QPair<qlonglong, qlonglong>;

// This text is both the label and the item data of a fixed size, and OnResolutionChanged splits it
// at the 'x' again: "1920x1080" comes back as 1920 and 1080. Another separator has to be changed
// there too.
const QString RESOLUTION_PATTERN = QStringLiteral("%1") + QLatin1Char('x') + QStringLiteral("%2");
const FpsPair AUTO_FPS(0, 1);
const FpsPair SOURCE_FPS_MARK(Proc::SettingsFilterFrameRate::MARK_USE_ORIGINAL_FRAMERATE.numerator(),
                              Proc::SettingsFilterFrameRate::MARK_USE_ORIGINAL_FRAMERATE.denominator());

// Returns a function, not a text, so that the translation happens at each call in the language
// then installed. It keeps the pointers and not the characters, so both arguments have to outlive
// the static table, as string literals do.
std::function<QString()> Translator(const char* context, const char* text)
{
    return [context, text] { return QCoreApplication::translate(context, text); };
}

const std::map<std::string, std::function<QString()>>& TranslationTable()
{
    static const std::map<std::string, std::function<QString()>> table = {
        {IResize::FRAME_SIZE_CUSTOM, Translator("AdvancedPresetsSettingsFrameSize", "Custom...")},
        {IResize::FRAME_SIZE_ORIGINAL, Translator("AdvancedPresetsSettingsFrameSize", "Same as input")},
        {IResize::FRAME_SIZE_HALF_ORIGINAL, Translator("AdvancedPresetsSettingsFrameSize", "1/2 of original size")},
        {IResize::FRAME_SIZE_QUARTER_ORIGINAL, Translator("AdvancedPresetsSettingsFrameSize", "1/4 of original size")},
        {IResize::MODE_SMART_FIT, Translator("AdvancedPresetsSettingsMode", "Smart fit...")},
        {IResize::MODE_UP_TO, Translator("AdvancedPresetsSettingsMode", "Up to size...")},
        {VideoConstrainsHelper::FRAME_RATE_ORIGINAL, Translator("AdvancedPresetsSettingsFrameRate", "Same as input")},
        {AudioConstrainsHelper::SAMPLE_RATE_ORIGIN, Translator("AdvancedPresetsSettingsSampleRate", "Same as input")},
        {Conf::LayoutRecord::Find(0).name, Translator("AdvancedPresetsSettingsChannelLayout", "Same as input")},
    };
    return table;
}

// The table's own wording wins; a key it lacks is looked up in the "core" localization domain,
// which is fetched once.
QString GetTranslatedText(const std::string& key)
{
    const auto& table = TranslationTable();
    const auto found = table.find(key);
    if (found != table.end())
        return found->second();
    static const auto localization = Core::GetLocalizationManagerForDomain("core");
    return QString::fromStdString(localization->Lookup(key, std::string()));
}

QString Translate(const char* text)
{
    return QCoreApplication::translate("AdvancedPresetsSettingsDialog", text);
}

QString SizeText(std::uint32_t width, std::uint32_t height)
{
    return RESOLUTION_PATTERN.arg(width).arg(height);
}

// An odd side goes up by one, 683 to 684; an even one stays, 0 included. The calculator used when
// a field loses the focus rounds down instead.
std::uint32_t RaisedToEven(std::uint32_t side)
{
    return side % 2 == 1 ? side + 1 : side;
}

// Index of the first entry with this rate, or -1. Numerator and denominator are both compared, so
// 30/1 and 30000/1001 are different entries.
int FindFps(const QComboBox* box, const FpsPair& rate)
{
    for (int i = 0; i < box->count(); ++i)
        if (box->itemData(i).value<FpsPair>() == rate)
            return i;
    return -1;
}

// Runs a handler of a Qt signal; an error is logged and leaves the dialog as it was.
template <class Handler>
void Guarded(const char* where, Handler&& handler)
{
    // Qt does not support exceptions that leave a slot, so whatever a handler throws has to end
    // here.
    try
    {
        handler();
    }
    catch (...)
    {
        LOG(ERROR) << where << ": " << boost::current_exception_diagnostic_information();
    }
}
}

struct AdvancedPresetsSettingsDialog::Impl
{
    // `ui` creates its widgets as children of the dialog, so the QDialog base has to be
    // constructed before this object.
    explicit Impl(AdvancedPresetsSettingsDialog* dialog) : dialog(dialog), ui(dialog) {}

    Proc::Size FieldsSize() const
    {
        // toInt gives 0 for an empty or unreadable field; the clamp keeps a negative number from
        // wrapping to a huge unsigned side.
        const auto side = [](const QLineEdit* edit) { return static_cast<std::uint32_t>(std::max(0, edit->text().toInt())); };
        return Proc::Size{side(ui.widthLineEdit), side(ui.heightLineEdit)};
    }

    void ShowSize(const Proc::Size& size)
    {
        // Unblocked, each setText would run OnSideTyped, which selects the custom entry and, with
        // the aspect lock on, derives a side from a half-updated pair.
        const QSignalBlocker blockWidth(ui.widthLineEdit);
        const QSignalBlocker blockHeight(ui.heightLineEdit);
        ui.widthLineEdit->setText(QString::number(size.width));
        ui.heightLineEdit->setText(QString::number(size.height));
    }

    void FillLists();
    void SelectPresetValues();
    void OnResolutionChanged();
    void OnSideTyped(int primary);
    void OnSideFocussed(bool hasFocus);
    void ApplyTie();
    void OnFitModeChanged(int index);

    AdvancedPresetsSettingsDialog* dialog;
    AdvancedPresetsSettingsDialogUi ui;
    // The aspect lock: while set, typing one side derives the other from the calculator's ratio.
    bool tieEnabled = false;
    boost::intrusive_ptr<Conf::IPreset> preset;
    // Frame size of the source, the base of the same, half and quarter entries.
    Proc::Size originalSize;
    VideoConstrainsHelper videoConstraints;
    AudioConstrainsHelper audioConstraints;
    Util::SideSizeCalculator calculator;
};

void AdvancedPresetsSettingsDialog::Impl::FillLists()
{
    {
        // The first item added to an empty box becomes current and emits currentIndexChanged;
        // OnResolutionChanged must not run on a list that is still being filled.
        const QSignalBlocker blocker(ui.resolutionComboBox);
        for (const std::string& mode : videoConstraints.GetAvailableFrameSizeModes())
            ui.resolutionComboBox->addItem(GetTranslatedText(mode), QString::fromStdString(mode));
        for (const Proc::Size& size : videoConstraints.GetAvailableResolutions())
            ui.resolutionComboBox->addItem(SizeText(size.width, size.height), SizeText(size.width, size.height));
    }
    // Left unblocked: the first entry added runs OnFitModeChanged, which sets the matching tip.
    ui.fitInFrameComboBox->clear();
    for (const std::string& mode : videoConstraints.GetAvailableResizeModes())
        ui.fitInFrameComboBox->addItem(GetTranslatedText(mode), QString::fromStdString(mode));
    ui.fpsComboBox->clear();
    for (const auto& [name, rate] : videoConstraints.GetAvailableFps())
        ui.fpsComboBox->addItem(GetTranslatedText(name),
                                QVariant::fromValue(FpsPair(rate.numerator(), rate.denominator())));
    // Keeping the source's rate is always a choice, also where the constraint data names rates only.
    if (FindFps(ui.fpsComboBox, AUTO_FPS) < 0 && FindFps(ui.fpsComboBox, SOURCE_FPS_MARK) < 0)
        ui.fpsComboBox->insertItem(0, GetTranslatedText(VideoConstrainsHelper::FRAME_RATE_ORIGINAL),
                                   QVariant::fromValue(AUTO_FPS));
    ui.sampleRateComboBox->clear();
    for (const auto& [name, rate] : audioConstraints.GetAvailableSampleRate())
        ui.sampleRateComboBox->addItem(GetTranslatedText(name), QVariant::fromValue<qlonglong>(rate));
    ui.audioChannelsComboBox->clear();
    for (const std::string& layout : audioConstraints.GetAvailableChannelLayout())
        ui.audioChannelsComboBox->addItem(GetTranslatedText(layout), QString::fromStdString(layout));
}

void AdvancedPresetsSettingsDialog::Impl::SelectPresetValues()
{
    const MultiMedia::PresetAccessor accessor(preset);
    if (accessor.IsVideoAvailable())
    {
        // A preset without a mode, or with one not handled below, leaves the selected entry as it
        // is.
        const auto mode = accessor.FrameSizeMode();
        const int target = ui.resolutionComboBox->findData(QString::fromStdString(mode.value_or(IResize::FRAME_SIZE_CUSTOM)));
        if (mode == IResize::FRAME_SIZE_ORIGINAL || mode == IResize::FRAME_SIZE_HALF_ORIGINAL
            || mode == IResize::FRAME_SIZE_QUARTER_ORIGINAL)
            ui.resolutionComboBox->setCurrentIndex(target);
        else if (mode == IResize::FRAME_SIZE_CUSTOM)
        {
            // A size found in the list selects its fixed entry, any other the custom one. The
            // index is set before the size because the change can run OnResolutionChanged, which
            // raises odd sides; showing the size afterwards restores the preset's own numbers, so
            // 853x480 stays 853 wide and does not become 854.
            const Proc::Size size = accessor.Resolution().value_or(Proc::Size{});
            const int fixed = ui.resolutionComboBox->findData(SizeText(size.width, size.height));
            ui.resolutionComboBox->setCurrentIndex(fixed >= 0 ? fixed : target);
            ShowSize(size);
        }
        // Unblocked, so that the tip follows the selection. A mode the list lacks keeps the
        // current entry.
        if (const auto fit = accessor.ResizeMode())
        {
            const int index = ui.fitInFrameComboBox->findData(QString::fromStdString(*fit));
            if (index >= 0)
                ui.fitInFrameComboBox->setCurrentIndex(index);
        }
        if (const auto fps = accessor.FPS())
        {
            const QSignalBlocker blocker(ui.fpsComboBox);
            // Tries the preset's exact rate, then the two forms of the source's rate. FillLists
            // has put at least one of those into the list, so the final index is valid.
            int index = FindFps(ui.fpsComboBox, FpsPair(fps->numerator(), fps->denominator()));
            if (index < 0)
                index = FindFps(ui.fpsComboBox, AUTO_FPS);
            // The constraint data names the source's rate by its own mark.
            if (index < 0)
                index = FindFps(ui.fpsComboBox, SOURCE_FPS_MARK);
            ui.fpsComboBox->setCurrentIndex(index);
        }
    }
    if (accessor.IsAudioAvailable())
    {
        const QSignalBlocker blockChannels(ui.audioChannelsComboBox);
        // A layout that is missing in the preset or not offered becomes stereo; if stereo is not
        // offered either, the first entry is taken.
        const QString layout = QString::fromStdString(
            accessor.AudioLayout().value_or(Conf::IFormatCodecAudio::TAG_CH_LAYOUT_STEREO));
        int index = ui.audioChannelsComboBox->findData(layout);
        if (index < 0)
            index = ui.audioChannelsComboBox->findData(QString::fromStdString(Conf::IFormatCodecAudio::TAG_CH_LAYOUT_STEREO));
        ui.audioChannelsComboBox->setCurrentIndex(std::max(index, 0));

        if (const auto rate = accessor.AudioSampleRate())
        {
            const QSignalBlocker blockRates(ui.sampleRateComboBox);
            // A rate that is not offered selects the first entry: 22050 with only 44100 and 48000
            // in the list shows 44100.
            int found = 0;
            for (int i = 0; i < ui.sampleRateComboBox->count(); ++i)
                if (ui.sampleRateComboBox->itemData(i).toLongLong() == static_cast<qlonglong>(*rate))
                {
                    found = i;
                    break;
                }
            ui.sampleRateComboBox->setCurrentIndex(found);
        }
    }
    const bool video = accessor.IsVideoAvailable();
    const bool audio = accessor.IsAudioAvailable();
    // Rows follow the stream they belong to. Enabling a row does not re-enable a field that
    // OnResolutionChanged has disabled, since Qt keeps a child's explicitly disabled state.
    for (QWidget* frame : {static_cast<QWidget*>(ui.resolutionPresetsFrame), static_cast<QWidget*>(ui.resolutionEditFrame),
                           static_cast<QWidget*>(ui.fitInFrame), static_cast<QWidget*>(ui.fpsFrame)})
        frame->setEnabled(video);
    ui.sampleRateFrame->setEnabled(audio);
    ui.audioChannelsFrame->setEnabled(audio);
}

void AdvancedPresetsSettingsDialog::Impl::OnResolutionChanged()
{
    const QString mode = ui.resolutionComboBox->currentData().toString();
    const std::string modeText = mode.toStdString();
    Proc::Size size;
    bool editable = true;
    if (modeText == IResize::FRAME_SIZE_CUSTOM)
        size = FieldsSize();
    else if (modeText == IResize::FRAME_SIZE_ORIGINAL || modeText == IResize::FRAME_SIZE_HALF_ORIGINAL
             || modeText == IResize::FRAME_SIZE_QUARTER_ORIGINAL)
    {
        // Integer division comes first and the raising to even below second: half of 1366x768 is
        // 683x384 and becomes 684x384, a quarter of 1918x1080 is 479x270 and becomes 480x270.
        const std::uint32_t divisor =
            modeText == IResize::FRAME_SIZE_HALF_ORIGINAL ? 2 : modeText == IResize::FRAME_SIZE_QUARTER_ORIGINAL ? 4 : 1;
        size = Proc::Size{originalSize.width / divisor, originalSize.height / divisor};
        editable = false;
    }
    else
    {
        // A fixed size "WxH"; anything else (no current entry) keeps the fields as they are.
        const QStringList sides = mode.split(QLatin1Char('x'));
        size = sides.size() == 2 ? Proc::Size{static_cast<std::uint32_t>(std::max(0, sides[0].toInt())),
                                              static_cast<std::uint32_t>(std::max(0, sides[1].toInt()))}
                                 : FieldsSize();
    }
    size.width = RaisedToEven(size.width);
    size.height = RaisedToEven(size.height);
    ShowSize(size);
    // The lock adopts the newly picked size, so after 1280x720 typing keeps 16:9. The ratio is
    // taken once the sides are even, to match what is shown; a height of 0 keeps the previous
    // ratio.
    if (tieEnabled && size.height != 0)
        calculator.SetAspectRatio(static_cast<double>(size.width) / static_cast<double>(size.height));
    // Sizes that follow from the source cannot be edited. A fixed size can, and typing then turns
    // it into a custom one.
    for (QWidget* widget : std::initializer_list<QWidget*>{ui.widthLineEdit, ui.heightLineEdit, ui.resolutionTieLeftFrame,
                                                            ui.resolutionTieButton, ui.resolutionTieRightFrame,
                                                            ui.fitInFrameComboBox})
        widget->setEnabled(editable);
}

void AdvancedPresetsSettingsDialog::Impl::OnSideTyped(int primary)
{
    // The typed side leads: at 16:9 a width of 1280 gives a height of 720. Limits and even numbers
    // wait until the focus leaves, because a number on its way, such as the 1 of 1280, would be
    // replaced while typing.
    if (tieEnabled)
        ShowSize(calculator.CalculateSidesWithAspectRatio(FieldsSize(), primary));
    // OnResolutionChanged would raise the unfinished number to even and write it back, turning a
    // typed 1 into 2.
    const QSignalBlocker blocker(ui.resolutionComboBox);
    const int custom = ui.resolutionComboBox->findData(QString::fromStdString(IResize::FRAME_SIZE_CUSTOM));
    ui.resolutionComboBox->setCurrentIndex(custom >= 0 ? custom : 0);
}

void AdvancedPresetsSettingsDialog::Impl::OnSideFocussed(bool hasFocus)
{
    // Now the number is complete and can be brought into range and made even: without the lock
    // 5000x1001 becomes 4096x1000.
    if (!hasFocus)
        ShowSize(calculator.CorrectResolutionToEvenSides(FieldsSize(), tieEnabled));
}

void AdvancedPresetsSettingsDialog::Impl::ApplyTie()
{
    Korvel::Util::ApplyWidgetStyle(ui.resolutionTieButton, tieEnabled ? "Selected" : "", "SubStyle");
    if (!tieEnabled)
        return;
    const Proc::Size size = FieldsSize();
    // The longer side stays and the shorter one is derived; with equal sides the height stays.
    const int primary = size.width <= size.height ? Util::PRIMARY_SIDE_HEIGHT : Util::PRIMARY_SIDE_WIDTH;
    const double height = ui.heightLineEdit->text().toDouble();
    // An empty or zero height has no ratio; the lock then keeps the sides as typed.
    calculator.SetAspectRatio(height > 0.0 ? ui.widthLineEdit->text().toDouble() / height : 0.0);
    // The ratio was taken before this correction: locking at a width of 1921 keeps the ratio of
    // 1921, although the field then shows an even number.
    ShowSize(calculator.CorrectResolutionToEvenSides(calculator.CalculateSidesWithAspectRatio(size, primary), true));
}

void AdvancedPresetsSettingsDialog::Impl::OnFitModeChanged(int index)
{
    // A mode without a tip, and the index -1 of an emptied box, leave the tip empty; that hides
    // the info button and clears the style hint.
    const std::string mode = ui.fitInFrameComboBox->itemData(index).toString().toStdString();
    QString tip;
    if (mode == IResize::MODE_SMART_FIT)
        tip = Translate("Scales the original video to fit the specified<br>dimensions while maintaining the aspect ratio.");
    else if (mode == IResize::MODE_UP_TO)
        tip = Translate("Allows you to set a maximum frame size.");
    ui.fitInFrameInfoButton->setToolTip(tip);
    ui.fitInFrameInfoButton->setVisible(!tip.isEmpty());
    Korvel::Util::applyStyleHint(ui.fitInFrameComboBox, tip.isEmpty() ? QString() : QStringLiteral("info"));
}

AdvancedPresetsSettingsDialog::AdvancedPresetsSettingsDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint
                          | Qt::WindowCloseButtonHint)
    , m_impl(new Impl(this))
{
    auto& ui = m_impl->ui;
    ui.fitInFrameInfoButton->hide();
    auto* widthFocus = new FocusSignalsFilter(ui.widthLineEdit);
    auto* heightFocus = new FocusSignalsFilter(ui.heightLineEdit);

    // The connections are made before any list is filled, because the fit handler also has to see
    // the filling.
    Impl* impl = m_impl.get();
    connect(ui.fitInFrameComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [impl](int index) { Guarded("fit mode", [&] { impl->OnFitModeChanged(index); }); });
    connect(ui.resolutionTieButton, &QToolButton::clicked, this, [impl] {
        Guarded("aspect lock", [&] {
            impl->tieEnabled = !impl->tieEnabled;
            impl->ApplyTie();
        });
    });
    connect(ui.resolutionComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [impl] { Guarded("resolution", [&] { impl->OnResolutionChanged(); }); });
    // textChanged reports setText as well as typing, which is why ShowSize blocks the fields'
    // signals.
    connect(ui.widthLineEdit, &QLineEdit::textChanged, this,
            [impl] { Guarded("width", [&] { impl->OnSideTyped(Util::PRIMARY_SIDE_WIDTH); }); });
    connect(ui.heightLineEdit, &QLineEdit::textChanged, this,
            [impl] { Guarded("height", [&] { impl->OnSideTyped(Util::PRIMARY_SIDE_HEIGHT); }); });
    for (FocusSignalsFilter* filter : {widthFocus, heightFocus})
        connect(filter, &FocusSignalsFilter::Focussed, this,
                [impl](bool hasFocus) { Guarded("size focus", [&] { impl->OnSideFocussed(hasFocus); }); });
    // close() on a visible QDialog ends in reject(), so Cancel and the title bar's close button
    // give the same result code.
    connect(ui.cancelSaveButtons, &QDialogButtonBox::rejected, this, &QDialog::close);
    connect(ui.cancelSaveButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ui.fitInFrameInfoButton, &QPushButton::clicked, this, [impl] {
        QToolTip::showText(impl->ui.fitInFrameInfoButton->mapToGlobal(QPoint(0, 0)),
                           impl->ui.fitInFrameInfoButton->toolTip(), impl->ui.fitInFrameInfoButton);
    });

    // The style has to be applied before measuring, or adjustSize would use unstyled size hints.
    ensurePolished();
    adjustSize();
    // Fixed to what the content needs, also once the lists are filled.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // Lets a click on an empty part of the dialog take the focus from a side field, which triggers
    // the size correction.
    setFocusPolicy(Qt::ClickFocus);
}

AdvancedPresetsSettingsDialog::~AdvancedPresetsSettingsDialog() = default;

// Belongs before SetPreset, whose selection may need the source's size; called later, it moves the
// selection back to the first entry. On a box that is still empty, setting index 0 does nothing.
void AdvancedPresetsSettingsDialog::SetOriginalSize(const Proc::Size& size)
{
    m_impl->originalSize = size;
    m_impl->ShowSize(size);
    m_impl->ui.resolutionComboBox->setCurrentIndex(0);
}

// The order matters: the helpers derive the lists from the preset, and a value can be selected
// only once its list is filled.
void AdvancedPresetsSettingsDialog::SetPreset(const boost::intrusive_ptr<Conf::IPreset>& preset)
{
    m_impl->preset = preset;
    m_impl->videoConstraints.SetPreset(preset);
    m_impl->audioConstraints.SetPreset(preset);
    m_impl->FillLists();
    m_impl->SelectPresetValues();
}

// `enabled` is the aspect lock itself, not whether its button can be clicked. Switching it on
// takes the ratio from the fields as they stand, so the size should be in place first.
void AdvancedPresetsSettingsDialog::SetTieButtonEnableState(bool enabled)
{
    m_impl->tieEnabled = enabled;
    m_impl->ApplyTie();
}

bool AdvancedPresetsSettingsDialog::GetTieButtonEnableState() const
{
    return m_impl->tieEnabled;
}

boost::intrusive_ptr<Conf::IPreset> AdvancedPresetsSettingsDialog::GetResult() const
{
    const auto& ui = m_impl->ui;
    std::string mode = ui.resolutionComboBox->currentData().toString().toStdString();
    const auto modes = m_impl->videoConstraints.GetAvailableFrameSizeModes();
    // The data of a fixed entry is a size and not a mode: "1280x720" is written as the custom
    // mode, with the numbers coming from the side fields.
    if (std::find(modes.begin(), modes.end(), mode) == modes.end())
        mode = IResize::FRAME_SIZE_CUSTOM;
    std::string fit = ui.fitInFrameComboBox->currentData().toString().toStdString();
    if (fit.empty())
        fit = IResize::MODE_AUTO;
    // Without a current entry this is the pair 0/0, whose zero denominator fails both tests below.
    const FpsPair rate = ui.fpsComboBox->currentData().value<FpsPair>();

    MultiMedia::PresetMutator mutator;
    mutator.SetPreset(m_impl->preset);
    const MultiMedia::PresetAccessor accessor(m_impl->preset);
    // Settings are written only for streams the preset has, so an audio-only preset gets no video
    // values.
    if (accessor.IsVideoAvailable())
    {
        MultiMedia::IPresetMutator::VideoSettings video;
        video.frameSizeMode = mode;
        video.resolution = m_impl->FieldsSize();
        video.resizeMode = fit;
        // Without a frame-rate entry there is no rate to write; the preset keeps its own. The
        // source's rate is 0/1 in a preset, whatever mark the list gave it.
        if (rate == SOURCE_FPS_MARK)
            video.fps = boost::rational<long long>(AUTO_FPS.first, AUTO_FPS.second);
        else if (rate.second > 0 && rate.first >= 0)
            video.fps = boost::rational<long long>(rate.first, rate.second);
        mutator.Mutate(video);
    }
    if (accessor.IsAudioAvailable())
    {
        MultiMedia::IPresetMutator::AudioSettings audio;
        audio.layout = ui.audioChannelsComboBox->currentData().toString().toStdString();
        audio.sampleRate = ui.sampleRateComboBox->currentData().toInt();
        mutator.Mutate(audio);
    }
    return mutator.GetPreset();
}
}
