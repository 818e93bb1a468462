<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<!-- The accessibility request in the words of a Linux desktop: there is no System Preferences
     application and no list of trusted applications; assistive technologies are switched on in
     the desktop's accessibility settings. -->
<context>
    <name>AccessibilityRequestDialog</name>
    <message>
        <source>Grant the application access to your screen:</source>
        <translation>Let the application read the parts of your windows:</translation>
    </message>
    <message>
        <source>&lt;p style=&quot;%1&quot;&gt;Go to Security &amp; Privacy preferences, located in System Preferences.&lt;/p&gt;</source>
        <translation>&lt;p style=&quot;%1&quot;&gt;Turn on assistive technologies in your desktop&apos;s accessibility settings.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p style=&quot;%1&quot;&gt;Add %2 to the list of trusted applications.&lt;/p&gt;</source>
        <translation>&lt;p style=&quot;%1&quot;&gt;Restart %2 and the programs whose panes you want to select.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Open System Preferences</source>
        <translation>Open Settings</translation>
    </message>
</context>
</TS>
