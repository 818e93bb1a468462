/*
 * Lets the user choose a camera, a preset, a frame rate and the place and size of the inset
 * picture, with a live preview. Choices run as a chain of signals: a camera fills the presets, a
 * preset fills the rates, and a rate starts the preview; each stage reports to the settings
 * watcher if there is one. Device events keep the camera list current while the selection stays in
 * step. The list has fixed places: row 0 means no camera, row 1 is a separator, and cameras follow
 * from row 2. Restoring settings goes through the same chain as a user's choices.
 */
#include "SettingsDialog/Widgets/WebCamera/WebCameraTabWidget.h"

#include "SettingsDialog/Widgets/WebCamera/WebCameraTabWidgetForm.h"

#include "Common/DeviceFilter.h"
#include "Common/DeviceMonitor.h"
#include "Common/PrivacyMonitor.h"
#include "Korvel/App/ILookAndFeelManager.h"
#include "Korvel/Rv/CaptureSettings/CaptureWebCameraSettings.h"
#include "KorvelWidget/KLabel.h"
#include "Native/Privacy.h"
#include "RvUiWidgets/PIPPositionWidget.h"
#include "RvUiWidgets/VideoPreviewWidget.h"
#include "RvUiWidgets/WebCameraPreviewStream.h"
#include "SettingsController/ISettingsWatcher.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QStandardItem>
#include <QStandardItemModel>

#include <algorithm>

namespace Korvel::Rv::UI
{
namespace
{
// Used both to ask the monitor for cameras and as a bit mask on the kind of an arriving device.
constexpr int KIND_CAMERA = CaptuRE::kDeviceKindVideo;
constexpr auto PRIVACY_CAMERA = static_cast<Util::PrivacyType>(3);
constexpr int ACCESS_GRANTED = 0;
constexpr int ACCESS_UNDECIDED = 2;
// Lower rates are left out of the list, as are rates that PresetRates turned into 0.
constexpr double MINIMUM_OFFERED_RATE = 5.0;
// The sizes are percentages, as the label beside the slider shows.
constexpr int MIN_PIP_SIZE = 10;
constexpr int MAX_PIP_SIZE = 30;
constexpr int DEFAULT_PIP_SIZE = 20;

QString Translate(const char* text)
{
    return QCoreApplication::translate("WebCameraTabWidget", text);
}

// The name is what the user sees; the id, kept under Qt::UserRole, is what the page searches by,
// so two cameras of one name stay apart. The caller has to hand the item to a model, which then
// owns it.
QStandardItem* CameraItem(const CaptuRE::ICaptureDevice& camera)
{
    auto* item = new QStandardItem(QString::fromStdString(camera.GetName()));
    item->setData(QString::fromStdString(camera.GetId()), Qt::UserRole);
    return item;
}

// Works because a QComboBox has a QStandardItemModel unless it is given another one. Callers use
// the result without a null check, so these boxes have to keep that model.
QStandardItemModel* StandardModel(QComboBox* box)
{
    return qobject_cast<QStandardItemModel*>(box->model());
}

// The camera's frame rates, highest first when the camera lists them lowest first.
QVariantList PresetRates(const CaptuRE::IVideoCaptureSettings& preset)
{
    auto rates = preset.GetFrameRates();
    // The first two rates alone decide whether to sort. For example, 15, 30, 60 becomes 60, 30,
    // 15, while a list starting 60, 30 is left as the camera gave it.
    if (rates.size() >= 2 && rates[0] < rates[1])
        std::sort(rates.begin(), rates.end(), [](const auto& a, const auto& b) { return a > b; });
    QVariantList values;
    // A fraction becomes a decimal number: 30000/1001 gives about 29.97. A denominator below 1
    // gives 0 instead of a division, and the minimum rate later keeps that value out of the list.
    for (const auto& rate : rates)
        values << (rate.denominator() < 1 ? 0.0
                                          : static_cast<double>(rate.numerator()) / static_cast<double>(rate.denominator()));
    return values;
}
}

// Skips null entries and returns the first device with the id, or null when there is none, so
// callers have to check the result.
boost::intrusive_ptr<CaptuRE::ICaptureDevice> FindWebCameraDevice(
    const QString& uid, const std::vector<boost::intrusive_ptr<CaptuRE::ICaptureDevice>>& devices)
{
    const std::string wanted = uid.toStdString();
    for (const auto& device : devices)
        if (device && device->GetId() == wanted)
            return device;
    return nullptr;
}

WebCameraTabWidget::WebCameraTabWidget(const std::shared_ptr<App::ILookAndFeelManager>& lookAndFeelManager,
                                       QWidget* parent)
    : MFrame(parent)
    , m_ui(std::make_unique<UI>(this))
    , m_filter(std::make_unique<WebCamDeviceFilter>(nullptr))
    , m_lookAndFeel(lookAndFeelManager)
{
    // Ties the image to the property: a changed template redraws the default picture without the
    // setter having to do it.
    connect(this, &WebCameraTabWidget::DefaultPreviewImageTemplateChanged, this,
            &WebCameraTabWidget::UpdateDefaultPreviewImage);
    m_ui->webCameraPreferences->setEnabled(false);
    // Connected before the range and value are set, so the label gets its first text, "20 %", from
    // the slider itself.
    connect(m_ui->pipSlider, &QSlider::valueChanged, m_ui->pipSizeLabel,
            [this](int value) { m_ui->pipSizeLabel->setOriginalText(QStringLiteral("%1 %").arg(value)); });
    m_ui->pipSlider->setRange(MIN_PIP_SIZE, MAX_PIP_SIZE);
    m_ui->pipSlider->setValue(DEFAULT_PIP_SIZE);
    m_ui->pipSlider->setPageStep(1);
    m_ui->EnableCameraWidgets(false);
    // Comes after the initial values, so setting them up doesn't run the handlers that report
    // edits.
    ConnectControls();
}

// The monitor was given a plain pointer to this page, so it has to be removed before the page
// goes, or a later device event would call a destroyed object. The stream is stopped while its
// widget still exists.
WebCameraTabWidget::~WebCameraTabWidget()
{
    if (m_deviceMonitor)
        m_deviceMonitor->UnregisterEventHandler(this);
    m_ui->webCameraForwader->StopStream();
}

// Sets up the chain from camera to preset to rate. The connections are made once, so the handlers
// cope with a missing watcher and with the index -1 that clearing a box emits.
void WebCameraTabWidget::ConnectControls()
{
    UI& ui = *m_ui;
    connect(ui.webCameraBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &WebCameraTabWidget::OnWebCameraChanged);
    connect(ui.presetsBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &WebCameraTabWidget::OnWebCameraPresetChanged);
    connect(ui.frequencyBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int) { OnWebCameraFpsChanged(); });
    connect(ui.webCameraPreferences, &QPushButton::clicked, ui.webCameraForwader,
            &WebCameraPreviewStream::ShowCurrentDeviceSettings);
    // The direct connection runs the handler during the emit, so the controls are already disabled
    // when the call that caused the error returns.
    connect(ui.webCameraForwader, &WebCameraPreviewStream::WebCameraOpenError, ui.webCameraForwader,
            [this] { OnOpenError(); }, Qt::DirectConnection);
    connect(ui.pipSlider, &QSlider::valueChanged, this,
            [this](int size) { Tell([&](ISettingsWatcher& w) { w.OnPIPSizeChanged(size); }); });
    connect(ui.pipPositionButtonsGroup, &QButtonGroup::idToggled, this,
            &WebCameraTabWidget::OnCornerToggled);
}

// Runs the report at once, or not at all without a watcher. Because it doesn't outlive the call,
// the callers' lambdas may capture local variables by reference.
template <class Report>
void WebCameraTabWidget::Tell(Report report)
{
    if (m_watcher)
        report(*m_watcher);
}

QString WebCameraTabWidget::GetDefaultPreviewImageTemplate() const
{
    return m_defaultPreviewImageTemplate;
}

void WebCameraTabWidget::SetDefaultPreviewImageTemplate(const QString& pathTemplate)
{
    // An unchanged template ends here, so the image isn't loaded again and no signal is sent.
    if (pathTemplate == m_defaultPreviewImageTemplate)
        return;
    m_defaultPreviewImageTemplate = pathTemplate;
    emit DefaultPreviewImageTemplateChanged(pathTemplate);
}

void WebCameraTabWidget::SetCameraSettings(const NotNull<std::shared_ptr<CaptureWebCameraSettings>>& settings)
{
    m_cameraSettings = settings.get();
}

// Leaves the old monitor before taking the new one, so events come from one source. The list is
// filled before registering, so the event handlers find row 0 and the separator in place.
void WebCameraTabWidget::SetDeviceMonitor(const NotNull<std::shared_ptr<IDeviceMonitor>>& monitor)
{
    if (m_deviceMonitor)
        m_deviceMonitor->UnregisterEventHandler(this);
    m_deviceMonitor = monitor.get();
    FillVideoCameraComboBox();
    m_deviceMonitor->RegisterEventHandler(this);
}

void WebCameraTabWidget::SetPrivacyMonitor(const NotNull<std::shared_ptr<PrivacyMonitor>>& monitor)
{
    m_privacyMonitor = monitor.get();
}

void WebCameraTabWidget::SetSettingsWatcher(const std::shared_ptr<ISettingsWatcher>& watcher)
{
    m_watcher = watcher;
}

bool WebCameraTabWidget::ValidateSettings()
{
    return true;
}

// Gives what the monitor currently knows, without the filter; before a monitor is set it is an
// empty list, so callers need no check of their own.
std::vector<boost::intrusive_ptr<CaptuRE::ICaptureDevice>> WebCameraTabWidget::Cameras() const
{
    return m_deviceMonitor ? m_deviceMonitor->AvailableDevices(KIND_CAMERA)
                           : std::vector<boost::intrusive_ptr<CaptuRE::ICaptureDevice>>();
}

QString WebCameraTabWidget::CurrentUid() const
{
    return m_ui->webCameraBox->currentData(Qt::UserRole).toString();
}

// Returns -1 for an unknown id. Camera rows lie above 0, so callers test for a result greater than
// 0 to know that they have a camera.
int WebCameraTabWidget::RowOfUid(const QString& uid) const
{
    QComboBox* box = m_ui->webCameraBox;
    for (int row = 0; row < box->count(); ++row)
    {
        const QVariant data = box->itemData(row, Qt::UserRole);
        // The separator row has no id; the validity test keeps its missing value from being
        // compared as an empty string.
        if (data.isValid() && data.toString() == uid)
            return row;
    }
    return -1;
}

void WebCameraTabWidget::RelabelNoCamera()
{
    // Before the list is first filled there is no row 0, and the call does nothing.
    if (QStandardItem* none = StandardModel(m_ui->webCameraBox)->item(0))
        none->setText(Cameras().empty() ? Translate(QT_TRANSLATE_NOOP("WebCameraTabWidget", "No camera found"))
                                        : Translate(QT_TRANSLATE_NOOP("WebCameraTabWidget", "No camera")));
}

// Rebuilds the list from the monitor's devices that pass the filter. It reports nothing, so the
// caller has to choose a camera afterwards.
void WebCameraTabWidget::FillVideoCameraComboBox()
{
    QComboBox* box = m_ui->webCameraBox;
    // QComboBox selects the first row put into an empty box. The blocker keeps that from running
    // OnWebCameraChanged while the list is half built.
    const QSignalBlocker blocker(box);
    QStandardItemModel* model = StandardModel(box);
    model->clear();
    const auto cameras = m_filter->Filter(Cameras());
    auto* none = new QStandardItem(cameras.empty() ? Translate(QT_TRANSLATE_NOOP("WebCameraTabWidget", "No camera found"))
                                                   : Translate(QT_TRANSLATE_NOOP("WebCameraTabWidget", "No camera")));
    none->setData(QStringLiteral(""), Qt::UserRole);
    model->insertRow(0, none);
    box->insertSeparator(1);
    for (const auto& camera : cameras)
        model->appendRow(CameraItem(*camera));
}

// First link of the chain. It ends either in the none state, for an empty id, missing permission
// or a camera the monitor no longer knows, or with the presets filled and one selected, which
// starts the next link.
void WebCameraTabWidget::OnWebCameraChanged(int index)
{
    // A new choice overrules an earlier one that still waits for permission; otherwise the late
    // answer would switch the box back to the old camera.
    if (m_permissionWaiter)
        m_permissionWaiter->Deactivate();
    const QString uid = m_ui->webCameraBox->itemData(index, Qt::UserRole).toString();
    if (uid.isEmpty())
    {
        EnterNoneState();
        return;
    }
    if (Util::IsPrivacyAccessGranted(PRIVACY_CAMERA) != ACCESS_GRANTED)
    {
        WaitForCameraPermission(index);
        EnterNoneState();
        return;
    }

    m_ui->EnableCameraWidgets(true);
    const auto camera = FindWebCameraDevice(uid, Cameras());
    if (!camera)
    {
        EnterNoneState();
        return;
    }
    // Clearing emits index -1 from both boxes, which their handlers ignore. The rates of the
    // former camera are gone after this, so the preset handler finds no previous rate to keep.
    m_ui->presetsBox->clear();
    m_ui->frequencyBox->clear();
    Tell([&](ISettingsWatcher& w) {
        w.OnWebCameraEnableChanged(true);
        w.OnWebCameraUIDChanged(uid.toStdString());
    });

    int count = 0;
    for (const auto& settings : camera->GetCaptureSettings(KIND_CAMERA))
    {
        const auto preset = boost::dynamic_pointer_cast<CaptuRE::IVideoCaptureSettings>(settings);
        if (!preset)
            continue;
        const QString name = QString::fromStdString(preset->GetDescription());
        // Presets are listed once per name; of several with the same description the first one
        // counts, with its rates and size.
        if (m_ui->presetsBox->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0)
            continue;
        // The size comes from the preset itself, whatever its name reads.
        auto* item = new QStandardItem(name);
        item->setData(PresetRates(*preset), Qt::UserRole);
        item->setData(QSize(static_cast<int>(preset->GetWidth()), static_cast<int>(preset->GetHeight())),
                      PRESET_SIZE_ROLE);
        // The item carries its data before it is added, because the first row put into the empty
        // box is selected at once and OnWebCameraPresetChanged then reads the rates and size from
        // it.
        StandardModel(m_ui->presetsBox)->appendRow(item);
        ++count;
    }
    // Starts with the middle preset: of five presets, index 2. RequestWebCameraChange may replace
    // it afterwards with the stored size.
    m_ui->presetsBox->setCurrentIndex(count / 2);
}

// Asks for camera access and, if the user still has to decide, arranges for the camera to be
// selected once access is granted. Without a privacy monitor or on a hidden page nothing is asked.
void WebCameraTabWidget::WaitForCameraPermission(int index)
{
    if (!m_privacyMonitor || isHidden())
        return;
    // The status is read before the request, so it tells whether the question was still open. An
    // answer already given leaves nothing to wait for.
    const int status = Util::IsPrivacyAccessGranted(PRIVACY_CAMERA);
    const bool requested = Util::RequestPrivacyAccess(PRIVACY_CAMERA);
    if (status != ACCESS_UNDECIDED || !requested)
        return;
    if (!m_permissionWaiter)
        m_permissionWaiter = std::make_unique<OneTimePrivacyEventHandler>(m_privacyMonitor);
    // The id is kept, not the index, since devices may come and go before the answer.
    const QString uid = m_ui->webCameraBox->itemData(index, Qt::UserRole).toString();
    m_permissionWaiter->Activate(
        [this, uid](Util::AccessStatus granted) {
            if (granted != ACCESS_GRANTED)
                return;
            // The camera's row may have moved while the page waited.
            const int row = RowOfUid(uid);
            // Selecting the row runs OnWebCameraChanged again, which this time passes the
            // permission check.
            if (row > 0)
                m_ui->webCameraBox->setCurrentIndex(row);
        },
        PRIVACY_CAMERA, [](Util::AccessStatus status) { return status < ACCESS_UNDECIDED; });
}

// Brings the box, the dependent lists, the buttons and the watcher to the state without a camera,
// wherever the attempt to use one ended.
void WebCameraTabWidget::EnterNoneState()
{
    {
        // OnWebCameraChanged calls this method, so moving the box to row 0 must not start it
        // again.
        const QSignalBlocker blocker(m_ui->webCameraBox);
        m_ui->presetsBox->clear();
        m_ui->frequencyBox->clear();
        m_ui->webCameraBox->setCurrentIndex(0);
        m_ui->EnableCameraWidgets(false);
        m_ui->webCameraPreferences->setEnabled(false);
        Tell([](ISettingsWatcher& w) { w.OnWebCameraEnableChanged(false); });
    }
    // No camera is chosen, so none is shown.
    UpdateWebCameraPreview();
}

// Second link of the chain: offers the rates of the preset, reports its size and then selects a
// rate, which starts the third link.
void WebCameraTabWidget::OnWebCameraPresetChanged(int index)
{
    if (index < 0)
        return;
    const QVariantList rates = m_ui->presetsBox->itemData(index, Qt::UserRole).toList();
    if (rates.isEmpty())
        return;

    bool converted = false;
    // Remembers the rate before the list is cleared, so that changing the preset keeps it where
    // possible. With no rate selected it counts as 0.
    double previous = m_ui->frequencyBox->currentData(Qt::UserRole).toDouble(&converted);
    if (!converted)
        previous = 0.0;
    int select = 0;
    {
        const QSignalBlocker blocker(m_ui->frequencyBox);
        m_ui->frequencyBox->clear();
        for (const QVariant& value : rates)
        {
            const double rate = value.toDouble();
            if (rate >= MINIMUM_OFFERED_RATE)
                m_ui->frequencyBox->addItem(QString::number(rate, 'g', 6), rate);
        }
        // The previous rate is looked up among the offered rates, by value.
        select = std::max(0, m_ui->frequencyBox->findData(previous));
        // Adding the first rate selected it silently. With the selection removed, the
        // setCurrentIndex below is a change even for row 0, so the rate is reported and the
        // preview renewed for each preset with offered rates.
        m_ui->frequencyBox->setCurrentIndex(-1);
    }
    const QSize size = m_ui->presetsBox->itemData(index, PRESET_SIZE_ROLE).toSize();
    Tell([&](ISettingsWatcher& w) { w.OnWebCameraOutputFrameSizeChanged(size); });
    // For a previous rate of 30 and the rates 60, 30, 15 this selects row 1. A previous 25 isn't
    // found and gives row 0, here 60. The signal is no longer blocked, so OnWebCameraFpsChanged
    // runs now, after the size has been reported.
    m_ui->frequencyBox->setCurrentIndex(select);
}

void WebCameraTabWidget::OnWebCameraFpsChanged()
{
    // An emptied list is no choice of a rate.
    if (m_ui->frequencyBox->currentIndex() < 0)
        return;
    const double rate = m_ui->frequencyBox->currentData(Qt::UserRole).toDouble();
    Tell([&](ISettingsWatcher& w) { w.OnWebCameraFrameRateChanged(rate); });
    // Ends the restricted state that an open error leaves behind. It comes before the preview, so
    // an error raised while the stream starts can disable the controls again.
    m_ui->EnableCameraWidgets(true);
    UpdateWebCameraPreview();
}

// Passes the current camera, preset name and rate to the stream. It reads them from the boxes, so
// they have to be settled before the call.
void WebCameraTabWidget::UpdateWebCameraPreview()
{
    WebCameraPreviewStream* stream = m_ui->webCameraForwader;
    const QString uid = CurrentUid();
    const auto camera = uid.isEmpty() ? nullptr : FindWebCameraDevice(uid, Cameras());
    if (!camera)
    {
        // Clears the stream's device, so a camera that was unselected or unplugged isn't shown any
        // longer.
        stream->SetDevice(nullptr, QString(), 0.0);
        return;
    }
    stream->SetDevice(camera, m_ui->presetsBox->currentText(),
                      m_ui->frequencyBox->currentData(Qt::UserRole).toDouble());
    m_ui->webCameraPreferences->setEnabled(stream->IsWebcameraSettingsAvailable());
    // A page that isn't visible sets the device but doesn't start the stream; showEvent calls this
    // method again when the page appears.
    if (isVisible())
        stream->StartStream();
}

// The name of the current look replaces %1 in the template: "img/%1.png" with the look "dark"
// gives "img/dark.png". An empty template gives a null image.
void WebCameraTabWidget::UpdateDefaultPreviewImage()
{
    const QString look = m_lookAndFeel ? QString::fromStdString(m_lookAndFeel->GetCurrentLookName()) : QString();
    const QString path = m_defaultPreviewImageTemplate.isEmpty() ? QString() : m_defaultPreviewImageTemplate.arg(look);
    m_ui->webCameraPreview->SetDefaultImage(path.isEmpty() ? QImage() : QImage(path));
}

// Disables the camera controls but leaves the rate usable, because choosing another rate is the
// way to try again: OnWebCameraFpsChanged enables the controls and restarts the preview.
void WebCameraTabWidget::OnOpenError()
{
    m_ui->EnableCameraWidgets(false);
    m_ui->webCameraPreferences->setEnabled(false);
    m_ui->frequencyLabel->setEnabled(true);
    m_ui->frequencyBox->setEnabled(true);
}

void WebCameraTabWidget::OnCornerToggled(int id, bool checked)
{
    const auto entry = WEB_CAMERA_POSITIONS.find(static_cast<PIPPosition>(id));
    // The group signals the button that is switched off as well as the one switched on. Just the
    // latter is a choice, and an id without an entry in the table is ignored.
    if (!checked || entry == WEB_CAMERA_POSITIONS.end())
        return;
    Tell([&](ISettingsWatcher& w) { w.OnPIPPositionChanged(entry->first); });
    m_ui->positionPIPWidget->SelectPosition(entry->second.row, entry->second.column);
}

// Adds a camera at the end of the list without changing the selection. Null devices, other kinds
// and those the filter refuses are dropped.
void WebCameraTabWidget::deviceArrived(const boost::intrusive_ptr<CaptuRE::ICaptureDevice>& device)
{
    if (!device || !(device->GetKind() & KIND_CAMERA) || !m_filter->IsValid(device))
        return;
    // A camera already listed isn't added twice, for example one that was there when the list was
    // filled.
    if (RowOfUid(QString::fromStdString(device->GetId())) > 0)
        return;
    const QSignalBlocker blocker(m_ui->webCameraBox);
    StandardModel(m_ui->webCameraBox)->appendRow(CameraItem(*device));
    RelabelNoCamera();
}

// Removes a camera and, if it was the selected one, moves on to another. The three steps of
// leaving the row, removing it and choosing a new one have to stay in this order.
void WebCameraTabWidget::deviceLeft(const boost::intrusive_ptr<CaptuRE::ICaptureDevice>& device)
{
    if (!device)
        return;
    QComboBox* box = m_ui->webCameraBox;
    const QString current = CurrentUid();
    const QString gone = QString::fromStdString(device->GetId());
    const int row = RowOfUid(gone);
    // Covers devices that were never listed and also protects row 0 from removal.
    if (row <= 0)
        return;
    const bool wasCurrent = current == gone;
    // The box leaves the row while it still exists, with signals on, so OnWebCameraChanged handles
    // the change. Removing a selected row would let QComboBox pick a neighbour by itself.
    if (wasCurrent)
        box->setCurrentIndex(0);
    {
        const QSignalBlocker blocker(box);
        box->removeItem(row);
    }
    if (wasCurrent)
    {
        const auto cameras = Cameras();
        // The monitor's first camera may be missing from the list, because the filter refused it.
        // RowOfUid then gives -1 and the page stays at row 0.
        const int first = cameras.empty() ? -1 : RowOfUid(QString::fromStdString(cameras.front()->GetId()));
        box->setCurrentIndex(first > 0 ? first : 0);
    }
    RelabelNoCamera();
}

// Selects a camera, size and rate by following the chain: each selection fills the list that the
// next step searches. An id that isn't listed selects no camera.
void WebCameraTabWidget::RequestWebCameraChange(const std::string& uid, const QSize& size, const double& frameRate)
{
    const int row = RowOfUid(QString::fromStdString(uid));
    if (row <= 0)
    {
        m_ui->webCameraBox->setCurrentIndex(0);
        return;
    }
    // The handler runs inside this call, so the presets of the camera are in place for the search
    // below. If access to the camera is missing, the list is empty and the search finds nothing.
    m_ui->webCameraBox->setCurrentIndex(row);

    QComboBox* presets = m_ui->presetsBox;
    int preset = -1;
    // Compares the sizes kept with the presets, not their names, and stops at the first match.
    for (int i = 0; i < presets->count() && preset < 0; ++i)
        if (presets->itemData(i, PRESET_SIZE_ROLE).toSize() == size)
            preset = i;
    if (preset < 0)
    {
        // No preset has the stored size, so the middle one is taken, as for a newly chosen camera,
        // and the stored rate isn't looked up.
        presets->setCurrentIndex(presets->count() / 2);
        return;
    }
    presets->setCurrentIndex(preset);
    // Selecting the preset has filled the rates. If the stored one isn't offered, the rate chosen
    // by the preset handler stays.
    const int frequency = m_ui->frequencyBox->findData(frameRate);
    if (frequency >= 0)
        m_ui->frequencyBox->setCurrentIndex(frequency);
}

// Does nothing until the camera settings are set. The values go through the controls, so those
// that change something reach the watcher like a user's edits.
void WebCameraTabWidget::RestoreSettings()
{
    if (!m_cameraSettings)
        return;
    if (m_cameraSettings->IsWebCameraEnabled())
        RequestWebCameraChange(m_cameraSettings->GetWebCameraUid(), m_cameraSettings->GetOutputFrameSize(),
                               m_cameraSettings->GetFrameRate());
    else
        m_ui->webCameraBox->setCurrentIndex(0);
    // A stored position without a button gives null, and the corner that was checked stays
    // checked.
    if (QAbstractButton* corner = m_ui->pipPositionButtonsGroup->button(m_cameraSettings->GetWebCameraPosition()))
        corner->setChecked(true);
    // The slider keeps the value within its range of 10 to 30, so a stored 40 would show as 30.
    m_ui->pipSlider->setValue(m_cameraSettings->GetResultPiPSize());
}

void WebCameraTabWidget::showEvent(QShowEvent* event)
{
    // Qt already counts the widget as visible when this event arrives, so the update also starts
    // the stream.
    UpdateWebCameraPreview();
    MFrame::showEvent(event);
}

void WebCameraTabWidget::hideEvent(QHideEvent* event)
{
    // Stops the stream with the page, so the preview doesn't go on running behind another page;
    // showEvent starts it again.
    m_ui->webCameraForwader->StopStream();
    MFrame::hideEvent(event);
}

void WebCameraTabWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
    {
        m_ui->Retranslate();
        UpdateDefaultPreviewImage();
        // Camera names aren't translated, so relabelling row 0 is enough. Refilling the list would
        // lose the selection.
        RelabelNoCamera();
        return;
    }
    MFrame::changeEvent(event);
}
}
