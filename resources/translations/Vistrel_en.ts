<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>AboutBoxDialog</name>
    <message>
        <source>About %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AccessibilityRequestDialog</name>
    <message>
        <source>&lt;a href=&quot;stub&quot; style=&quot;%1&quot;&gt;Learn more about access permissions&lt;/a&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;p style=&quot;%1&quot;&gt;We&apos;ve noticed you are trying to select a part of the window.&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;div style=&quot;%1&quot;&gt;%2 can automatically select main window panes only (no frames, menus or browser tabs).&lt;/div&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grant the application access to your screen:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;p style=&quot;%1&quot;&gt;Go to Security &amp; Privacy preferences, located in System Preferences.&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;p style=&quot;%1&quot;&gt;Add %2 to the list of trusted applications.&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;p style=&quot;%1&quot;&gt;Try selecting window panes again!&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deny</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open System Preferences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AlertBox</name>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AreaInfoWidget</name>
    <message>
        <source>Width:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AuthWidget</name>
    <message>
        <source>You are signed in as &lt;a href=&quot;%1&quot;&gt;%2&lt;/a&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AutoSwitchCaptureMethod</name>
    <message>
        <source>Tech support: &lt;a href=&quot;%1&quot; style=&quot;%2&quot;&gt;%3&lt;/a&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please note:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;div style=&quot;%1&quot;&gt;The program has automatically switched to the &lt;font style=&quot;%2&quot;&gt;alternative capture mode&lt;/font&gt; because your graphics card settings are not defined correctly. Maybe you have two graphics cards?&lt;/div&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It&apos;s not difficult to fix this:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;p style=&quot;%1&quot;&gt;Read and follow the full troubleshooting instruction.&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;p style=&quot;%1&quot;&gt;Go to the Video tab in Preferences and disable the &quot;Use alternative capture mode&quot; option.&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Troubleshooting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video Preferences</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BaloonWidget</name>
    <message>
        <source>Tray-Menu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use menu on information center or hotkeys for quick access to main functions.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Understood</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CaptureControllerWrapper</name>
    <message>
        <source>You have set a custom keyboard shortcut that is already registered as a system shortcut and cannot be used. Click Change Shortcuts to set a different shortcut. If you click Continue, the custom shortcut will be inactive.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>hh:mm:ss</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comrade through %1 you schedule recording if you will be in this moment, something to write, it will not start.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Capture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not start recording because there is not enough disk space. Free more disk space and try again. Or set a different disk drive for storing output videos in %1File Preferences%2. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Preferences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not Enough Disk Space. Free more disk space and try again. Or set a different disk drive for storing output videos in File Preferences. </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CapturePresetManager</name>
    <message>
        <source>Repeat last capture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Web-page screenshot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fullscreen recording</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Repeat last recording</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CapturingMenu</name>
    <message>
        <source>Capture</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CapturingModule</name>
    <message>
        <source>yyyy-MM-dd hh.mm.ss</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screenshot</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CapturingModuleMenu</name>
    <message>
        <source>Start record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop Recording</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Take screenshot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Library Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Capture Area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hotkeys only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All keystrokes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Cursor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Highlight Clicks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use Mouse Click Sound</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Effects Preferences...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Highlight Cursor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back To Launcher</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ColorButton</name>
    <message>
        <source>Select Color</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ColorPickerWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PushButton</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CommonActions</name>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preferences...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check for Updates...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FAQ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contact Support</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send Feedback...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Facebook</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Instagram</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>YouTube</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Odnoklassniki</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System Audio Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide Others</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Get More Software</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Style Sheet Editor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write a Review</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Install System Audio Component</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uninstall System Audio Component</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record Keystrokes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record Cursor</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CommonMenu</name>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Application</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CommonModule</name>
    <message>
        <source>The settings could not be shown.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Some settings could not be saved: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The about box could not be shown.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConfiguringCapturePanel</name>
    <message>
        <source>Highlight hotkeys</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Highlight cursor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Highlight clicks</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConfiguringMenu</name>
    <message>
        <source>Capture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Effects</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record Cursor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record Keystrokes</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConfiguringVPanel</name>
    <message>
        <source>Highlight any key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Highlight hotkeys only</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Controller</name>
    <message>
        <source>System Audio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The system audio source could not be found. To choose the audio source manually:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1. Open the Sound preferences in System Preferences. 2. On the Output tab, choose the audio device that you want to record system audio from.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Audio Devices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No audio devices are available.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Try checking if the devices are connected and that all drivers are up-to-date.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConvertDialog</name>
    <message>
        <source>Save to</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConvertationDialog</name>
    <message>
        <source>Time Elapsed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time Remaining: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View in folder</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConverterWrapper</name>
    <message>
        <source>This recording cannot be saved as an audio file, as it was captured without sound</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The selected audio codec is not supported. Please choose a different audio codec.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not Enough Disk Space. Free more disk space and try again. Or set a different disk drive for storing output videos in %1File Preferences%2. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conversion failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Preferences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save as: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to cancel conversion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No acceleration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Using Velocopy acceleration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Using Intel HW acceleration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Using Intel SW acceleration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Using Cuda acceleration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Using Nvenc acceleration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Using AMD acceleration</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Converting</name>
    <message>
        <source>Your video was succesfully saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>After saving we will upload your file to %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Coordiantor</name>
    <message>
        <source>No camera found.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CountdownWindow</name>
    <message>
        <source>Pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screenshot</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CoverterWrapper</name>
    <message>
        <source>Always cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CreateRecordTaskWidget</name>
    <message>
        <source>Need select task name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Task with this title already exist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Curent capture time intersect with other capture time in the list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New record:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duration:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Capture:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Action on finish:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selected area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selected area tooltip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dd.MM.yyyy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>hh:mm:ss</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CustomTitleBar</name>
    <message>
        <source>Minimize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DirectoryUtilsValidPath</name>
    <message>
        <source>%1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder path is empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder path is not absolute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The path names a file, not a folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder cannot be created</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder is on a read-only disk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have no permission to write to the folder</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EditingMenubar</name>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Capture</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EditorWindow</name>
    <message>
        <source>Do you want to save your changes?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to open project %1. The file may be corrupted or inaccessible.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open in editor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EffectsTabWidget</name>
    <message>
        <source>Default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add sound...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a click down sound file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sounds (*.wav *.wave *.mp3 *.aiff *.aif *.aifc *.au *.snd);; WAV (*.wav *.wave);; MP3 (*.mp3);; AIFF (*.aiff *.aif *.aifc);; AU (*.au *.snd)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be used as a click sound: it holds no sound that can be played.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cursor options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show cursor on recording</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Highlight cursor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Highlight clicks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mouse click sound</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keystroke recording opetions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do not capture keystrokes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keyboard shortcuts only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All keystrokes</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FeedbackDialog</name>
    <message>
        <source>Hello from the %1 development team!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please share your thoughts about our program. We accept and appreciate all forms of critisism and will also be happy to know you&apos;re having a great time using our product.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Who is your message for?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Developers (wishes, ideas, requests)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tech support (bug reports)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your email:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>name@example.com</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Message:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This is the best program I have ever used!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rate our program:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write a review on Trustpilot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>By providing an email, you consent to receive emails from us for feedback purposes and agree to Korvel sing your personal data in accordance with our Privacy Policy.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read our Privacy Policy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FileSize</name>
    <message>
        <source>KB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>B</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FilesTabWidget</name>
    <message>
        <source>Select capture folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Directory for saving output files:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete temporary files after saving captured video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default screenshot format:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quality:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FloatingPalette</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>R:%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>G:%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>B:%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>#BBBBBB</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FormatHelperQt</name>
    <message>
        <source>All Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FullscreenTipWidget</name>
    <message>
        <source>To select full screen, press &lt;font color=&apos;%1&apos;&gt;%2&lt;/font&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GeneralSettingsTab</name>
    <message>
        <source>Tooltip about enabling will allow %1 to send statistic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Basic settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Advanced settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Interface language:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automaticaly check for updates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download updates in the background</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>We will notify you when the updates are ready to be installed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I give consent to send anonymous usage stats to Korvel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disable countdown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide control panel above capture area frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disable capture frame blinking</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allow selecting window panes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write streams into separate files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use sound notifications</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tooltip about sound notifications</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Launch application at startup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use software OpenGL implementation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tooltip about using software OpenGL realization</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save extended logs for troubleshooting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Learn more</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GoogleDriveSharing</name>
    <message>
        <source>Title contains forbidden symbols: &apos;&lt;&apos;, &apos;&gt;&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uploading to Google Drive</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GoogleDriveSharingDialog</name>
    <message>
        <source>Only me</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Get shareable link after finish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save to</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HistoryPanelItem</name>
    <message>
        <source>Delete from disk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show in folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove project</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HistoryPanelWidget</name>
    <message>
        <source>Select capture folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screenshot</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HotkeyRecordButton</name>
    <message>
        <source>Press a key combination</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImageProjectEditor</name>
    <message>
        <source>Save File</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InfoTipWidget</name>
    <message>
        <source>TextLabel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t show anymore</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Korvel::App::UpdateDialog</name>
    <message>
        <source>A new version is available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version %1 is available. You have version %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Later</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Korvel::Gui::PipetteButton</name>
    <message>
        <source>Pipette</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Korvel::Rv::UI::ScreenshotPanel</name>
    <message>
        <source>Take a screenshot to the clipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Take a screenshot and save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Share</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drag area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paint text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paint arrow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paint line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paint marker</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paint frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Thickness</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Korvel::Rv::UI::TextSettingsPanel</name>
    <message>
        <source>Fill background</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Outline color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Italic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Strikethrough</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Underline</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Korvel::Util::AlertBox</name>
    <message>
        <source>Continue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change Shortcuts</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Korvel::VovudEro::AbstractSliderWidget</name>
    <message>
        <source>Thickness:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opacity:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Outline Thickness:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text Rotation:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Background Opacity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Border Thickness:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Border Opacity:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Korvel::VovudEro::DrawingToolLassoMagnetic</name>
    <message>
        <source>DeletePoint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DeletePolygon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CloseOutline</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Korvel::VovudEro::QtUtils</name>
    <message>
        <source>Open File</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Korvel::VovudEro::ShapeGroupBase</name>
    <message>
        <source>Move Forward</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move to Front</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Backward</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move to Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset size</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Korvel::VovudEro::VovudEroShape::ShapePresetListWidget</name>
    <message>
        <source>Classic Arrows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shaped Arrows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Markers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frames</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Korvel::VovudEro::VovudEroShape::ShapeToolsWidget</name>
    <message>
        <source>Add arrow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add marker</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add frame</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Korvel::VovudEro::VovudEroText::FontFamilyCombobox</name>
    <message>
        <source>LastUse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Popular</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Korvel::VovudEro::VovudEroText::TextEditItem</name>
    <message>
        <source>Double click to edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;NULL&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>KorvelCloudSharing</name>
    <message>
        <source>Screenshot link saved to Clipboard.
(click %1 to paste)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LassoInfoToolTipWidget</name>
    <message>
        <source>To close the Lasso path, bring the cursor to the end circle</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LauncherMenu</name>
    <message>
        <source>Preview Recorded Videos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configure and start record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scheduler Preferences...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Take Screenshot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Capture</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NotificationHelper</name>
    <message>
        <source>A recording is scheduled for %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Onboarding</name>
    <message>
        <source>Hello there!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>We want everything to work out for you. Learn all the program&apos;s features using our short tips.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Let&apos;s Go</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Control Panel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The compact sidebar contains everything you need to work with the program. Pin the panel to any side of your screen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1/4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screenshot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Take a screenshot, edit it and send it to your colleagues and friends.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2/4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screen Recording</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record what&apos;s happening on your computer screen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3/4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Widget Management</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add your most used program features to the control panel.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4/4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Got It</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OpenglSwitcher</name>
    <message>
        <source>OpenGL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The application must restart to change the OpenGL mode. Restart now?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PowerActionComboBox</name>
    <message>
        <source>Do Nothing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Go to sleep</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turn off computer</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PowerActions</name>
    <message>
        <source>The computer could not be put to sleep.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The computer could not be turned off.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PresetButton</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PresetWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Probably %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RColorPicker</name>
    <message>
        <source>Select color</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecordSchedulerWidget</name>
    <message>
        <source>The task hasn&apos;t been saved. Would you like to add this task to the recording schedule?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All tasks will be permanently deleted from the recording schedule. Are you sure you want to continue?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Continue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do not schedule capture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop capture after</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Capture duration in limited capture:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When capture ends:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record on schedule</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add record event</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>hh:mm:ss</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RemoveProjectErrorPopup</name>
    <message>
        <source>&lt;b&gt;You do not have permission to delete this file.&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ScheduleRecordTableWidget</name>
    <message>
        <source>File name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The task will be permanently deleted from the recording schedule. Are you sure you want to delete the task?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Always delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Task </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Scheduler</name>
    <message>
        <source>A recording is scheduled for %1 on %2</source>
        <comment>%1 - time; %2 - date</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>hh:mm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dd/MM/yyyy</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ScreenshotFolderNotification</name>
    <message>
        <source>Screenshot saved to folder
%1.
Click to open screenshot destination folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The screenshot could not be saved to folder
%1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ScreenshotNotification</name>
    <message>
        <source>Screenshot saved to Clipboard.
(click %1 to paste)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The screenshot could not be taken.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ScreenshotingModule</name>
    <message>
        <source>yyyy-MM-dd hh.mm.ss</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screenshot</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsDialog</name>
    <message>
        <source>General</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keyboard
Shortcuts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Web Camera</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Effects</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Timer
Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sharing</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ShapePresetItemWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ShapeSettings</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Color:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fill Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Thickness:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opacity:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Outline Color:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Outline Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Outline Thickness:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ShapeToolsWidget</name>
    <message>
        <source>Add element</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>darkButton</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SharingService</name>
    <message>
        <source>Get link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WhatsApp</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Telegram</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mail To</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Google Drive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>YouTube</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ShortcutsTabWidget</name>
    <message>
        <source>The key combination you have entered is already used as a %1 shortcut. Please choose a different combination.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The key combination you have entered is already used as a system shortcut. Please choose a different combination.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have set a custom keyboard shortcut that is already registered as a system shortcut and cannot be used. Click Change Shortcuts to set a different shortcut. If you click Continue, the custom shortcut will be inactive.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click in the Keyboard Shortcut field and press the key combination that you want to assign to the menu command.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Common</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start/Stop capture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause/Resume capture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Take a screenshot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screenshot presets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Capture presets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The key combination you have entered is invalid. You must use at least one modifier key with one alphanumeric key.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disable hotkeys</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset to Default</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Sidebar</name>
    <message>
        <source>Expand</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compact</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SignInNotSetUp</name>
    <message>
        <source>Signing in is not set up in this copy of Lumetra: no client id (or no address) of this online service is configured, so the service cannot be asked.&lt;br&gt;&lt;br&gt;Whoever installed Lumetra can set it; the README tells how, under &quot;Online services&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SocialProtocol</name>
    <message>
        <source>You can close this page and return to %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Signing in failed. Close this page and try again in %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SocialTabWidget</name>
    <message>
        <source>Exporting to YouTube via %1 signifies your agreement to &lt;a href=&quot;%2&quot;&gt;Google Privacy Policy&lt;/a&gt;, the use of YouTube API Services and &lt;a href=&quot;%3&quot;&gt;YouTube&apos;s Terms of Services&lt;/a&gt;. When deleting stored data, you can revoke the API Client&apos;s access to your data via the Google security settings &lt;a href=&quot;%4&quot;&gt;page&lt;/a&gt;.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TextToolsWidget</name>
    <message>
        <source>Bold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Italic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Underline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Align Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Align Center</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Center</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Align Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create a new text area.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>darkButton</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>B</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>U</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>textToolButton</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>#FF80AB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text Rotation:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Background</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fill Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Outline Thickness:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Outline Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Background Opacity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Border Thickness:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Border Opacity:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete all text blocks from the image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>reset</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UpdateManager</name>
    <message>
        <source>There is no address to check for updates.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The update information is too large.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The update information could not be read (%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have the latest version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not check for updates: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VideoTabWidget</name>
    <message>
        <source>Use an alternative method of capture (not recommended)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Try this option if you get an error message when you start or stop recording.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disable Aero during capture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use DirectX for capturing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tooltip about using DirectX for capture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>22.05 kHz, mono, 16-bit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>22.05 kHz, stereo, 16-bit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>44.1 kHz, mono, 16-bit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>44.1 kHz, stereo, 16-bit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>48 kHz, mono, 16-bit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>48 kHz, stereo, 16-bit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Learn more</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your driver version is outdated.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum capture frame rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scale down Retina video recordings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable Velocopy conversion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable Intel® hardware acceleration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable NVIDIA GPU acceleration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable AMD video codec acceleration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio quality:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enabling this option will reduce video file size, but may also result in text and graphics appearing less crisp. Disable this option if video quality is a concern.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WebCameraTabWidget</name>
    <message>
        <source>No camera found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No camera</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upper Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lower Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lower Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upper Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Web camera:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Capture presets:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frequency:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PiP size:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Position:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>YouTubeSharing</name>
    <message>
        <source>Uploading to YouTube</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>YouTubeSharingDialog</name>
    <message>
        <source>%1x%2</source>
        <comment>resolution</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>-</source>
        <comment>resolution no video</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>YouTubeSharingWidget</name>
    <message>
        <source>Save to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Created with %1
%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, %1 %2</source>
        <comment>Tags template</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Access to this YouTube account is restricted. Please, choose another account.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Too short title name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Incorrect symbols in filename</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>core</name>
    <message>
        <source>Unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mono</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stereo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2.1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quadraphonic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>5.0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>5.1 Surround</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>7.1 Surround</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>H.264</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>H.265 (HEVC)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VP8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Motion JPEG</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GIF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AAC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MP3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vorbis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FLAC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PCM</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>English</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deutsch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Español</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Français</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Italiano</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Português (Brasil)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Русский</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>日本語</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>简体中文</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>presets</name>
    <message>
        <source>1080p (Full HD)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>480p</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>720p (HD)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AVI (MJPEG, PCM)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FLAC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GIF animation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>M4A (AAC)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MKV (H.264, AAC)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MOV (H.264, AAC)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MP3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MP4 (H.264, AAC)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OGG (Vorbis)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WAV (PCM)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WebM (VP8, Vorbis)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
