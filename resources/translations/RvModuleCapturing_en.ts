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
</context>
</TS>
