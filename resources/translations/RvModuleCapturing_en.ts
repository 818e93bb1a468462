<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<!-- English wording of the recording module where its source text is only a key. -->
<context>
    <name>CaptureControllerWrapper</name>
    <message>
        <source>Comrade through %1 you schedule recording if you will be in this moment, something to write, it will not start.</source>
        <translation>A scheduled recording starts at %1. It will not start if you are still recording then.</translation>
    </message>
    <message>
        <source>Long message about camera disconnected</source>
        <translation>The web camera has been disconnected. You can go on recording without the camera, or stop the recording now.</translation>
    </message>
</context>
<context>
    <name>Controller</name>
    <message>
        <source>The system audio source could not be found. To choose the audio source manually:</source>
        <translation>The system sound source could not be found. System sound is recorded from the monitor of the default PulseAudio output. To choose it:</translation>
    </message>
    <message>
        <source>1. Open the Sound preferences in System Preferences. 2. On the Output tab, choose the audio device that you want to record system audio from.</source>
        <translation>1. Open the sound settings of your desktop (or PulseAudio Volume Control, pavucontrol). 2. On the Output Devices tab, make the device that you want to record system sound from the default output (the fallback device).</translation>
    </message>
</context>
</TS>
