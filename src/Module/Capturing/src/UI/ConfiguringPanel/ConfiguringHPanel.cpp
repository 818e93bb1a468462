#include "UI/ConfiguringPanel/ConfiguringHPanel.h"

#include "Audio/AudioViewController.h"
#include "UI/NamedWidgets.h"

#include "KorvelWidget/WidgetUtil.h"
#include "RvUiWidgets/ButtonWithPopUpList.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QToolButton>

namespace Korvel::Rv::Module::Capturing::UI
{
namespace
{
QString Tr(const char* source)
{
    return QCoreApplication::translate("ConfiguringCapturePanel", source);
}
}

ConfiguringHPanel::ConfiguringHPanel(QWidget* parent)
    : KFrame(parent)
{
    auto* layout = BareBox<QHBoxLayout>(this);
    KFrame* mainFrame = Named<KFrame>(this, "mainFrame");
    layout->addWidget(mainFrame);
    auto* mainLayout = BareBox<QHBoxLayout>(mainFrame);
    m_webcamButton = Toggle(mainFrame, "webcamButton");
    KFrame* audioFrame = Named<KFrame>(mainFrame, "audioAndStartCaptureFrame");
    m_closeButton = Named<QToolButton>(mainFrame, "closeButton");
    mainLayout->addWidget(m_webcamButton);
    mainLayout->addWidget(audioFrame);
    mainLayout->addWidget(::Util::createSpacer(mainFrame, QStringLiteral("separator")));
    mainLayout->addWidget(m_closeButton);

    auto* audioLayout = BareBox<QHBoxLayout>(audioFrame);
    KFrame* micFrame = Named<KFrame>(audioFrame, "micFrame");
    m_systemAudioButton = Toggle(audioFrame, "systemAudioButton");
    m_startCaptureButton = Named<QToolButton>(audioFrame, "startCaptureButton");
    audioLayout->addWidget(micFrame);
    audioLayout->addWidget(m_systemAudioButton);
    audioLayout->addStretch();
    audioLayout->addWidget(m_startCaptureButton);

    auto* micLayout = BareBox<QGridLayout>(micFrame);
    m_micButton = Toggle(micFrame, "micButton");
    m_micListButton = Named<Korvel::Rv::ButtonWithPopUpList>(micFrame, "micListButton");
    // The list's arrow stands over the toggle's right edge and takes only its own clicks: the
    // rest of the toggle must stay under the pointer, or it could never be switched on.
    micLayout->addWidget(m_micButton, 0, 0);
    micLayout->addWidget(m_micListButton, 0, 0, Qt::AlignRight | Qt::AlignVCenter);
    m_audio = std::make_unique<AudioViewController>(m_systemAudioButton, m_micButton, m_micListButton);

    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setObjectName(QStringLiteral("ConfiguringHPanel"));
    connect(m_audio.get(), &AudioViewController::SystemAudioEnabled, this, &ConfiguringHPanel::SystemAudioEnabled);
    connect(m_audio.get(), &AudioViewController::MicAudioEnabled, this, &ConfiguringHPanel::MicEnabled);
    connect(m_audio.get(), &AudioViewController::MicSelected, this, &ConfiguringHPanel::MicSelected);
    connect(m_webcamButton, &QToolButton::clicked, this, &ConfiguringHPanel::WebcamEnabled);
    connect(m_startCaptureButton, &QToolButton::clicked, this, &ConfiguringHPanel::StartCaptureButtonClicked);
    connect(m_closeButton, &QToolButton::clicked, this, &ConfiguringHPanel::CloseRequest);
    Retranslate();
}

ConfiguringHPanel::~ConfiguringHPanel() = default;

void ConfiguringHPanel::EnableCamera(bool on)
{
    m_webcamButton->setChecked(on);
}

void ConfiguringHPanel::EnableSystemAudio(bool on)
{
    m_audio->EnableSystemAudio(on);
}

void ConfiguringHPanel::EnableMicAudio(bool enable, bool silent)
{
    m_audio->EnableMicAudio(enable, silent);
}

void ConfiguringHPanel::SetNeedToInstallDorozUrazode(bool need)
{
    ::Util::applyProperty(m_systemAudioButton, "NeedToInstallSG", need);
}

void ConfiguringHPanel::SetMicrophones(const QVector<Korvel::Rv::AudioDeviceInfoEx>& devices)
{
    m_audio->SetDeviceList(devices, 0);
}

void ConfiguringHPanel::AddMicrophone(const Korvel::Rv::AudioDeviceInfoEx& device)
{
    m_audio->AddMicrophone(device);
}

void ConfiguringHPanel::RemoveMicrophone(const std::string& uid)
{
    m_audio->RemoveMicrophone(uid);
}

void ConfiguringHPanel::SelectMicrophone(const std::string& uid)
{
    m_audio->SetMicDevice(uid);
}

Korvel::Rv::AudioDeviceInfoEx ConfiguringHPanel::GetSelectedMicrophone() const
{
    return m_audio->GetSelectedMicrophone();
}

void ConfiguringHPanel::UpdateTextGlobalHotkeyStartStopCapture(const QString& text)
{
    m_hotkeyText = text;
    m_startCaptureButton->setToolTip(Tr("Start Capture (%1)").arg(m_hotkeyText));
}

void ConfiguringHPanel::showEvent(QShowEvent* event)
{
    KFrame::showEvent(event);
    emit PanelWasShown();
}

void ConfiguringHPanel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        Retranslate();
    KFrame::changeEvent(event);
}

void ConfiguringHPanel::Retranslate()
{
    m_webcamButton->setToolTip(Tr("Record webcam"));
    m_micButton->setToolTip(Tr("Record mic sound"));
    m_systemAudioButton->setToolTip(Tr("Record system audio"));
    m_closeButton->setToolTip(Tr("Close"));
    m_startCaptureButton->setToolTip(Tr("Start Capture (%1)").arg(m_hotkeyText));
}
}
