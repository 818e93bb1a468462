/*
 * Drives the Effects page of the settings dialog with simulated input and checks what reaches the
 * settings objects and the store file. A test presets values through the shared cursor and
 * keyboard objects, opens the page with OnEffects, edits widgets found by object name, and then
 * compares the objects, the file or both with what it expects. File checks on single keys poll,
 * while checks for an untouched file compare its bytes before and after the run. A
 * ScopedModalResponder has to exist before the click that opens a chooser or alert, since it
 * supplies the answer.
 */
#include "SettingsPageRun.h"

#include "Korvel/Rv/CaptureSettings/CaptureCursorSettings.h"
#include "Korvel/Rv/CaptureSettings/CaptureKeyboardSettings.h"
#include "RvUiWidgets/ClickSoundComboBox.h"
#include "RvUiWidgets/ColorButton.h"
#include "RvUiWidgets/CursorHighlightPreviewWidget.h"

#include <QCheckBox>
#include <QDataStream>
#include <QLabel>
#include <QRadioButton>
#include <QSettings>
#include <QSlider>
#include <QTemporaryDir>

#include <cmath>

namespace
{
using namespace CommonModuleTesting;

// The file is read by these literal keys, apart from the settings classes, so a key renamed in the
// program makes the waits below run out.
const char SIZE_KEY[] = "Settings/CaptureCursor/CursorHighlightSize";
const char HIGHLIGHT_KEY[] = "Settings/CaptureCursor/CursorHighlightEnabled";
const char KEYSTROKES_KEY[] = "Settings/CaptureKeyboard/TypeRecordKeystrokes";

// Builds a QSettings for each call instead of keeping one, so a polling caller does not depend on
// one object's view of the file. A missing key gives an invalid QVariant.
QVariant StoredValue(const char* key)
{
    return QSettings(ApplicationStoreFile(), QSettings::IniFormat).value(key);
}

// Polls for up to WAIT_MS while events are processed, so a write made from the event loop is seen
// too. Both sides are compared as text because an INI file holds text: 50 matches "50" and true
// matches "true". A missing key reads as an empty string.
bool StoredValueIs(const char* key, const QVariant& expected)
{
    return QTest::qWaitFor([&] { return StoredValue(key).toString() == expected.toString(); }, WAIT_MS);
}

// A short mono 16-bit PCM WAV file.
void WriteWave(const QString& path)
{
    // 800 samples at 8000 per second last 0.1 s and take 1600 bytes at two bytes a sample.
    constexpr int rate = 8000;
    constexpr int samples = 800;
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QDataStream out(&file);
    // WAV fields are little-endian, while QDataStream writes big-endian by default.
    out.setByteOrder(QDataStream::LittleEndian);
    // Writes the four characters alone; streaming a char pointer with << would put a length before
    // them and break the header.
    const auto tag = [&](const char* text) { out.writeRawData(text, 4); };
    tag("RIFF");
    // The RIFF size counts what follows this field: 4 bytes for "WAVE", 24 for the fmt chunk, 8
    // for the data chunk's header, then the samples. Here that is 36 + 1600 = 1636.
    out << quint32(36 + samples * 2);
    tag("WAVE");
    tag("fmt ");
    // In order: chunk length 16, format 1 (PCM), one channel, 8000 samples a second, 16000 bytes a
    // second, 2 bytes per frame, 16 bits per sample.
    out << quint32(16) << quint16(1) << quint16(1) << quint32(rate) << quint32(rate * 2) << quint16(2)
        << quint16(16);
    tag("data");
    out << quint32(samples * 2);
    // A 440 Hz sine with a peak of 8000, well inside the range of qint16.
    for (int i = 0; i < samples; ++i)
        out << qint16(std::lround(8000.0 * std::sin(i * 2.0 * M_PI * 440.0 / rate)));
}

// Holds the settings objects through which the tests both prepare a state and see whether an edit
// is still pending or has been applied.
class EffectsPage : public SettingsPageRun
{
protected:
    void SetUp() override
    {
        // The base goes first, as the settings are fetched only once its set-up is done.
        SettingsPageRun::SetUp();
        cursor = CaptureSettings()->GetCursorSettings();
        keyboard = CaptureSettings()->GetKeyboardSettings();
    }

    void OnEffects(const std::function<void(Rv::UI::SettingsDialog*, QWidget*)>& whileShown)
    {
        OnPage(Rv::UI::Effects, whileShown);
    }

    // Stores a known, non-default state and waits until the file holds it.
    void StoreKnownState()
    {
        cursor->SetCursorHighlightEnabled(true);
        cursor->SetCursorHighlightSize(50);
        cursor->SetUseClickSounds(true);
        keyboard->SetTypeRecordKeystrokes(Rv::RecordKeystrokesAll);
        // Waiting here keeps a late write of these presets from being taken for a change made by
        // the dialog. The keystroke mode is stored as a number, and RecordKeystrokesAll is 1.
        ASSERT_TRUE(StoredValueIs(SIZE_KEY, 50));
        ASSERT_TRUE(StoredValueIs(KEYSTROKES_KEY, 1));
    }

    std::shared_ptr<Rv::CaptureCursorSettings> cursor;
    std::shared_ptr<Rv::CaptureKeyboardSettings> keyboard;
};

template <class Widget>
Widget* Child(QWidget* page, const char* name)
{
    // EXPECT is used because the ASSERT macros return without a value and so cannot stand in a
    // function that returns a pointer. The streamed name tells which widget was not found.
    auto* widget = page->findChild<Widget*>(name);
    EXPECT_TRUE(widget) << name;
    return widget;
}

void Click(QWidget* widget)
{
    // Real mouse events serve labels as well as buttons; a QLabel has no click() to call.
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(widget->width() / 2, widget->height() / 2));
}

TEST_F(EffectsPage, OkPutsTheEditsIntoTheStoreFile)
{
    // Starts from off, so that the single click on the check box below turns the highlight on.
    cursor->SetCursorHighlightEnabled(false);
    // Qt reads the colour as #AARRGGBB: alpha 255, red 0, green 0, blue 255. The alpha expected at
    // the end is 204, which is 0.8 * 255.
    Util::ScopedModalResponder responder(ChooserAnswers({{"ColorDialog", "#ff0000ff"}}));
    OnEffects([&](Rv::UI::SettingsDialog* dialog, QWidget* page) {
        Click(Child<QCheckBox>(page, "highlighCursorCheckBox"));
        Click(Child<Rv::ColorButton>(page, "highligtColorButton"));
        auto* slider = Child<QSlider>(page, "highlightSizeSlider");
        slider->setFocus();
        QTest::keyClick(slider, Qt::Key_Home);
        // Home and End go to the ends of the slider's range, which pins the permitted sizes to 6
        // through 80.
        EXPECT_EQ(slider->value(), 6);
        QTest::keyClick(slider, Qt::Key_End);
        EXPECT_EQ(slider->value(), 80);
        Click(Child<QLabel>(page, "keystrokesShortcutsOnlyLabel"));
        // Nothing is applied before OK.
        EXPECT_FALSE(cursor->IsCursorHighlightEnabled());
        ClickDialogButton(dialog, QDialogButtonBox::Ok);
    });
    EXPECT_TRUE(StoredValueIs(HIGHLIGHT_KEY, true));
    EXPECT_TRUE(StoredValueIs(SIZE_KEY, 80));
    EXPECT_TRUE(StoredValueIs(KEYSTROKES_KEY, 2));
    // Opaque blue, limited to the highlight's 0.8 alpha.
    EXPECT_EQ(cursor->GetCursorHighlightColor(), QColor(0, 0, 255, 204));
}

TEST_F(EffectsPage, CancelLeavesTheStoreFileAsItWas)
{
    StoreKnownState();
    const QByteArray before = ApplicationStoreFileBytes();
    // An empty result here would let the comparison at the end pass without proving anything.
    ASSERT_FALSE(before.isEmpty());

    Util::ScopedModalResponder responder(ChooserAnswers({{"ColorDialog", "#80102030"}}));
    OnEffects([&](Rv::UI::SettingsDialog* dialog, QWidget* page) {
        Click(Child<QCheckBox>(page, "enableCursorEffects"));
        Click(Child<QCheckBox>(page, "highlightClicksCheckBox"));
        Click(Child<Rv::ColorButton>(page, "highlightClicksLeftButton"));
        Click(Child<QLabel>(page, "disableCaptureKeystrokesLabel"));
        ClickDialogButton(dialog, QDialogButtonBox::Cancel);
    });
    // Comparing the whole file also catches a write to a key that the test did not touch.
    EXPECT_EQ(ApplicationStoreFileBytes(), before);
}

// Reset writes the cursor-effect defaults at once: Cancel does not undo it, edits made before
// it are gone, and the keystroke mode is not part of it.
TEST_F(EffectsPage, ResetTakesEffectAtOnceAndCancelKeepsIt)
{
    StoreKnownState();
    OnEffects([&](Rv::UI::SettingsDialog* dialog, QWidget* page) {
        auto* slider = Child<QSlider>(page, "highlightSizeSlider");
        // This edit is pending when Reset is clicked. The slider showing 30 afterwards, not 70,
        // shows that Reset dropped it.
        slider->setValue(70);
        Click(Child<QLabel>(page, "disableCaptureKeystrokesLabel"));
        Click(Child<QPushButton>(page, "resetToDefaultButton"));
        EXPECT_FALSE(Child<QCheckBox>(page, "highlighCursorCheckBox")->isChecked());
        EXPECT_EQ(slider->value(), 30);
        // The dialog is still open here, so the 30 in the settings object comes from Reset itself
        // and not from OK.
        EXPECT_EQ(cursor->GetCursorHighlightSize(), 30);
        EXPECT_FALSE(cursor->IsCursorHighlightEnabled());
        ClickDialogButton(dialog, QDialogButtonBox::Cancel);
    });
    // The file held 50 before the run and 70 was pending, so 30 can only be the default that Reset
    // wrote.
    EXPECT_TRUE(StoredValueIs(SIZE_KEY, 30));
    EXPECT_FALSE(cursor->IsCursorHighlightEnabled());
    EXPECT_FALSE(cursor->IsUseClickSoundsEnabled());
    // The click on the disable label was only pending, so Cancel discards it and the mode set by
    // StoreKnownState remains.
    EXPECT_EQ(keyboard->GetTypeRecordKeystrokes(), Rv::RecordKeystrokesAll);

    // An edit after the reset is pending as usual; OK commits it.
    OnEffects([&](Rv::UI::SettingsDialog* dialog, QWidget* page) {
        Click(Child<QPushButton>(page, "resetToDefaultButton"));
        Child<QSlider>(page, "highlightSizeSlider")->setValue(40);
        // The slider shows 40, but the object keeps the value from Reset until OK.
        EXPECT_EQ(cursor->GetCursorHighlightSize(), 30);
        ClickDialogButton(dialog, QDialogButtonBox::Ok);
    });
    EXPECT_TRUE(StoredValueIs(SIZE_KEY, 40));
}

TEST_F(EffectsPage, ThePreviewShowsTheChosenColourAndDiameter)
{
    cursor->SetCursorHighlightEnabled(true);
    Util::ScopedModalResponder responder(ChooserAnswers({{"ColorDialog", "#ff00ff00"}}));
    OnEffects([&](Rv::UI::SettingsDialog*, QWidget* page) {
        auto* preview = Child<Rv::UI::CursorHighlightPreviewWidget>(page, "cursorHighlighPreview");
        auto* slider = Child<QSlider>(page, "highlightSizeSlider");
        Click(Child<Rv::ColorButton>(page, "highligtColorButton"));
        slider->setFocus();
        QTest::keyClick(slider, Qt::Key_End);
        ASSERT_TRUE(preview->isEnabled());

        const QPoint centre(preview->width() / 2, preview->height() / 2);
        // Left of the cursor's tip, inside an 80-point disc but outside a 6-point one.
        const QPoint inside = centre - QPoint(35, 0);
        // At size 80 the disc's radius is 40, so 35 to the left lies within it and 44 beyond it.
        const QPoint outside = centre - QPoint(44, 0);
        const QImage large = preview->grab().toImage();
        // Green at 0.8 alpha over the white background.
        const QColor disc = large.pixelColor(inside);
        // Red and blue keep 0.2 of the white behind them, 0.2 * 255 = 51, while green is 255 in
        // both layers. The tolerance of 3 allows for rounding in the blend.
        EXPECT_NEAR(disc.green(), 255, 3);
        EXPECT_NEAR(disc.red(), 51, 3);
        EXPECT_NEAR(disc.blue(), 51, 3);
        EXPECT_EQ(large.pixelColor(outside), QColor(Qt::white));

        QTest::keyClick(slider, Qt::Key_Home);
        const QImage small = preview->grab().toImage();
        // At size 6 the radius is 3: the point at 35 is now background, and the one 2 to the left
        // is still covered.
        EXPECT_EQ(small.pixelColor(inside), QColor(Qt::white));
        EXPECT_NEAR(small.pixelColor(centre - QPoint(2, 0)).green(), 255, 3);
        EXPECT_NEAR(small.pixelColor(centre - QPoint(2, 0)).red(), 51, 3);

        // Saves a picture of the whole dialog when the variable names a folder. Unset or empty
        // skips this, and no check depends on it.
        if (const QByteArray folder = qgetenv("LUMETRA_SCREENSHOT_DIR"); !folder.isEmpty())
            page->window()->grab().save(QString::fromLocal8Bit(folder) + "/effects-page.png");
    });
}

TEST_F(EffectsPage, AnAddedSoundLandsBeforeTheSeparatorAndCanBeDeleted)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString wave = folder.filePath("click.wav");
    WriteWave(wave);
    const QString notSound = folder.filePath("notes.wav");
    {
        // The inner scope closes the file, so its text is on disk before the dialog reads it.
        QFile text(notSound);
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write("these are words, not sound\n");
    }
    cursor->SetUseClickSounds(true);
    // With no custom sounds the box starts with just its fixed entries, which the row numbers
    // below rely on.
    cursor->SetCustomClickDownSoundList({});
    cursor->SetCustomClickDownSound(QString());

    OnEffects([&](Rv::UI::SettingsDialog* dialog, QWidget* page) {
        auto* box = Child<Rv::UI::ClickSoundComboBox>(page, "mouseClickSoundBox");
        auto* remove = Child<QPushButton>(page, "deleteCustomAudio");
        ASSERT_EQ(box->count(), 3); // Default, separator, Add sound...
        EXPECT_FALSE(remove->isVisible());
        {
            Util::ScopedModalResponder responder(ChooserAnswers({{"FileDialog", wave}}));
            // The last row is the entry that opens the file chooser, so selecting it stands for a
            // user's request to add a sound.
            box->setCurrentIndex(box->count() - 1);
            ASSERT_TRUE(QTest::qWaitFor([&] { return box->currentText() == "click.wav"; }, WAIT_MS));
        }
        // The rows are now Default 0, click.wav 1, separator 2 and Add sound 3.
        EXPECT_EQ(box->currentIndex(), 1);
        EXPECT_EQ(box->count(), 4);
        EXPECT_EQ(box->itemText(box->count() - 1), "Add sound...");
        EXPECT_TRUE(remove->isVisible());

        // A file the media platform finds no sound in is refused with an alert.
        QStringList asked;
        {
            Util::ScopedModalResponder responder(
                ChooserAnswers({{"FileDialog", notSound}, {"AlertBox", QString()}}, &asked));
            box->setCurrentIndex(box->count() - 1);
            // The wait stays inside the responder's scope, because the alert may come after
            // setCurrentIndex has returned and still needs its answer.
            ASSERT_TRUE(QTest::qWaitFor([&] { return asked.contains("AlertBox"); }, WAIT_MS));
        }
        // After the refusal the selection is back on the earlier sound instead of resting on the
        // add entry.
        EXPECT_EQ(box->currentText(), "click.wav");
        EXPECT_EQ(box->count(), 4);
        ClickDialogButton(dialog, QDialogButtonBox::Ok);
    });
    // The box shows only the file name, but the settings hold the full path.
    EXPECT_EQ(cursor->GetCustomClickDownSoundList(), QStringList{wave});
    EXPECT_EQ(cursor->GetCustomClickDownSound(), wave);

    OnEffects([&](Rv::UI::SettingsDialog* dialog, QWidget* page) {
        auto* box = Child<Rv::UI::ClickSoundComboBox>(page, "mouseClickSoundBox");
        ASSERT_EQ(box->currentText(), "click.wav");
        Click(Child<QPushButton>(page, "deleteCustomAudio"));
        EXPECT_EQ(box->currentIndex(), 0);
        EXPECT_EQ(box->count(), 3);
        ClickDialogButton(dialog, QDialogButtonBox::Ok);
    });
    EXPECT_TRUE(cursor->GetCustomClickDownSoundList().isEmpty());
    EXPECT_TRUE(cursor->GetCustomClickDownSound().isEmpty());
}

TEST_F(EffectsPage, AStoredSoundMissingFromTheListIsListedAndKept)
{
    cursor->SetUseClickSounds(true);
    cursor->SetCustomClickDownSoundList({"/sounds/kept.wav"});
    cursor->SetCustomClickDownSound("/sounds/lost.wav");
    // This key is set last; the bytes are taken once it is in the file.
    ASSERT_TRUE(QTest::qWaitFor([] { return StoredValue("Settings/CaptureCursor/CustomClickDownSound").isValid(); },
                                WAIT_MS));
    const QByteArray before = ApplicationStoreFileBytes();
    OnEffects([&](Rv::UI::SettingsDialog* dialog, QWidget* page) {
        auto* box = Child<Rv::UI::ClickSoundComboBox>(page, "mouseClickSoundBox");
        EXPECT_EQ(box->currentText(), "lost.wav");
        EXPECT_EQ(box->itemText(1), "kept.wav");
        EXPECT_TRUE(Child<QPushButton>(page, "deleteCustomAudio")->isVisible());
        ClickDialogButton(dialog, QDialogButtonBox::Ok);
    });
    EXPECT_EQ(cursor->GetCustomClickDownSound(), "/sounds/lost.wav");
    // OK without edits writes nothing new: the missing sound is shown in the box but not added to
    // the stored list.
    EXPECT_EQ(ApplicationStoreFileBytes(), before);
}

TEST_F(EffectsPage, EachKeystrokeModeIsCommitted)
{
    // Neighbouring rows have different modes, so from the second row on each OK has a real change
    // to commit.
    const std::pair<const char*, Rv::TypeRecordKeystrokes> table[] = {
        {"keystrokesShortcutsOnlyLabel", Rv::RecordKeystrokesHotkeysOnly},
        {"disableCaptureKeystrokesLabel", Rv::RecordKeystrokesNone},
        {"allKeystrokesLabel", Rv::RecordKeystrokesAll},
    };
    for (const auto& [label, mode] : table)
    {
        SCOPED_TRACE(label);
        OnEffects([&](Rv::UI::SettingsDialog* dialog, QWidget* page) {
            Click(Child<QLabel>(page, label));
            ClickDialogButton(dialog, QDialogButtonBox::Ok);
        });
        EXPECT_TRUE(StoredValueIs(KEYSTROKES_KEY, static_cast<int>(mode)));
        EXPECT_EQ(keyboard->GetTypeRecordKeystrokes(), mode);
    }
}
}
