/*
 * Keeps an editable document in step with the owning group's settings and paints it inside a
 * bordered box. UpdateSettings pushes font, colour and text into the document, formats it through
 * SetupCursor and writes the measured size back. Typing goes the other way: OnTextChanged emits a
 * changed copy and leaves the shared settings alone, and Setup later applies whatever they then
 * hold. SetEditable switches between moving and editing. UpdateSettings, UpdateFontSize and the
 * placeholder swap block the document's signals, so their own edits are not reported as typing.
 */
#include <Korvel/VovudEro/VovudEroText/TextEditItem.h>

#include <Korvel/VovudEro/VovudEroText/ClipboardPaste.h>
#include <Korvel/VovudEro/VovudEroText/IObjectsConnectorID.h>
#include <Korvel/VovudEro/VovudEroText/TextMetrics.h>

#include <Korvel/VovudEro/IObjectsConnectorID.h>
#include <Korvel/VovudEro/PicKitUtil/BorderUtils.h>
#include <Korvel/VovudEro/PicKitUtil/SceneItemsConnectorID.h>

#include <Korvel/Index.h>
#include <Korvel/PhotoCore/IUndoManager.h>
#include <Korvel/Util/ObjectsConnector.h>

#include <QClipboard>
#include <QCoreApplication>
#include <QCursor>
#include <QGraphicsSceneContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextObject>

#include <algorithm>
#include <cmath>

namespace Korvel::VovudEro::VovudEroText
{
namespace
{
bool IsCloseToZero(double value)
{
    return std::abs(value) <= 0.00001;
}

// Each line of the text keeps its shaped glyphs from one paint to the next: otherwise every
// paint (every still of a painted screen) shapes the whole text again before drawing it.
void KeepShapedLines(QTextDocument& document)
{
    // Runs on each paint because typing can add blocks whose layouts do not cache yet; layouts
    // already switched are skipped.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        if (QTextLayout* layout = block.layout(); layout && !layout->cacheEnabled())
            layout->setCacheEnabled(true);
}

QColor WithAlpha(const Proc::Color& colour, int alpha)
{
    return QColor(colour.red(), colour.green(), colour.blue(), alpha);
}

// 0 is left and 1 is centred; any other value, negative ones included, means right.
Qt::Alignment AlignmentOf(int alignment)
{
    if (alignment == 0)
        return Qt::AlignLeft;
    if (alignment == 1)
        return Qt::AlignHCenter | Qt::AlignVCenter;
    return Qt::AlignRight;
}
}

TextEditItem::TextEditItem(Settings& settings, IShapeGroup* group, PhotoCore::IPhotoCoreShape& shapeStore,
                           QGraphicsItem* parent)
    : QGraphicsTextItem(parent), SceneItem(group), settings(settings), shapeStore(shapeStore),
      metrics(std::make_unique<TextMetrics>(this))
{
    using Util::ObjectsConnector;
    // These strings carry the codes of Qt's SIGNAL (2) and SLOT (1) macros and are matched at run
    // time, so they must follow any renaming of the signals and the slot.
    ObjectsConnector::registerEmitter(IObjectsConnectorID::TEXT_ITEM_FONT_SIZE_PREVIEW_TO_TAB, this,
                                      "2fontSizePreview (int)", false);
    ObjectsConnector::registerEmitter(VovudEroInt::IObjectsConnectorID::EDIT_TEXT_MODE_ACTIVATED, this,
                                      "2enableEditTextMode (bool)", false);
    ObjectsConnector::registerEmitter(PicKitShapes::IObjectsConnectorID::SHAPE_ITEM_STATE_CHANGED, this,
                                      "2itemStateChanged(PhotoCore::ShapeInfo)", false);
    ObjectsConnector::registerReceiver(VovudEroInt::IObjectsConnectorID::RESET_MODE_ACTIVATED, this,
                                       "1OnResetModeActivated(ResetMode, bool)", false);

    connect(document(), &QTextDocument::contentsChanged, this, &TextEditItem::OnTextChanged);
    // Typing is undone through the shape store, not by the document.
    document()->setUndoRedoEnabled(false);

    UpdateSettings();
    SetSelection();
    QTextCursor cursor = textCursor();
    cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, toPlainText().length());
    setTextCursor(cursor);

    auto& box = settings.Settings();
    if (IsCloseToZero(box.width) || IsCloseToZero(box.height))
    {
        box.width = TextSize().width();
        box.height = TextSize().height();
    }
    SetEditable(false);
}

TextEditItem::~TextEditItem() = default;

// The argument is not read: the item works from the reference bound in the constructor, so new
// values must be in that object before the call.
void TextEditItem::Setup(Settings&)
{
    UpdateSettings();
    SetSelection();
}

bool TextEditItem::IsEditable() const
{
    return (textInteractionFlags() & Qt::TextEditable) != 0;
}

void TextEditItem::SetEditable(bool editable)
{
    SetSelection();
    if (IsEditable() == editable)
        return;
    {
        // Taking the interaction away takes the focus away first: that focus-out is this very
        // switch, not a second one.
        const QScopedValueRollback<bool> switching(switchingMode, true);
        SwitchInteraction(editable);
    }
    // The stored text decides, not the document's: an empty one shows the placeholder while the
    // box is moved and nothing while it is edited. Unblocked, the placeholder would reach
    // OnTextChanged and be reported as typed text. The swap changes the box's size, hence the new
    // position for the group.
    if (settings.Settings().text.empty())
    {
        {
            const QSignalBlocker blocker(document());
            setPlainText(editable ? QString() : GetDefaultText());
            StoreNaturalSize();
        }
        GetGroupItem()->ResetPosition(shapeStore.GetVideoInfo(PhotoCore::NO_INDEX));
    }
    // Reached only on a real change of mode, because the early return above drops repeated calls.
    emit enableEditTextMode(editable);
}

void TextEditItem::SwitchInteraction(bool editable)
{
    if (editable)
    {
        // The flags come before setFocus, because the focus-in handler calls SetSelection, which
        // selects an empty text only when the item is already editable.
        setTextInteractionFlags(Qt::TextEditorInteraction);
        setCursor(Qt::IBeamCursor);
        setFocus(Qt::OtherFocusReason);
    }
    else
    {
        setTextInteractionFlags(Qt::NoTextInteraction);
        setCursor(Qt::SizeAllCursor);
    }
}

void TextEditItem::SetEnabled(bool on)
{
    enabled = on;
    if (!on)
    {
        // SetEditable(false) may set the moving cursor, so the cursor is removed after it, not
        // before.
        SetEditable(false);
        unsetCursor();
    }
}

void TextEditItem::SetOpacity(int opacity)
{
    // Clamping has to precede the narrowing: 300 becomes 255, whereas a bare cast to eight bits
    // would give 44.
    settings.Settings().opacity = static_cast<std::uint8_t>(std::clamp(opacity, 0, 255));
    UpdateSettings();
}

void TextEditItem::SetSelection()
{
    // textCursor returns a copy, so the change takes effect only through setTextCursor at the end.
    QTextCursor cursor = textCursor();
    if (enabled && settings.Settings().text.empty() && IsEditable())
    {
        cursor.movePosition(QTextCursor::End);
        cursor.select(QTextCursor::Document);
    }
    else
    {
        cursor.clearSelection();
    }
    setTextCursor(cursor);
}

void TextEditItem::SetupCursor()
{
    const auto& box = settings.Settings();
    const QTextCursor kept = textCursor();
    // A second cursor does the select-all, so the user's position and selection are not replaced
    // by it.
    QTextCursor all(document());
    all.select(QTextCursor::Document);

    QTextBlockFormat block;
    block.setAlignment(AlignmentOf(box.alignment));
    // An italic text gets the room that TextMetrics::MeasuredSize adds for its leaning last glyph:
    // 12 units at font size 40.
    block.setRightMargin(font().italic() ? box.fontSize * 0.3 : 0.0);

    QPen outline(Qt::SolidLine);
    if (box.outlineSize * 10 > 0)
    {
        // The outline grows with the font: outlineSize 2 at 48 points gives 2 * 10 * 48 / 96 = 10.
        // SetupCursor therefore has to run after the font is set.
        outline.setWidthF(box.outlineSize * 10 * font().pointSizeF() / 96);
        outline.setColor(WithAlpha(box.outlineColor, box.opacity));
        outline.setCapStyle(Qt::RoundCap);
        outline.setJoinStyle(Qt::RoundJoin);
    }
    else
    {
        // Merging overwrites only the properties it is given, so an earlier outline has to be
        // replaced explicitly, here by a zero-width pen in the text's colour.
        outline.setWidthF(0);
        outline.setColor(WithAlpha(box.color, box.opacity));
        outline.setCapStyle(Qt::FlatCap);
        outline.setJoinStyle(Qt::MiterJoin);
    }
    QTextCharFormat characters;
    characters.setTextOutline(outline);

    all.mergeBlockFormat(block);
    all.mergeCharFormat(characters);
    setTextCursor(kept);
}

void TextEditItem::UpdateSettings()
{
    const QSignalBlocker blocker(document());
    const auto& box = settings.Settings();

    QFont wanted(QString::fromStdString(box.font), box.fontSize, -1, false);
    // fontEffects is a set of bits: 1 bold, 2 italic, 4 underlined, 8 struck out, so 5 is bold and
    // underlined.
    wanted.setWeight((box.fontEffects & 1) ? 75 : 50);
    wanted.setItalic((box.fontEffects & 2) != 0);
    wanted.setUnderline((box.fontEffects & 4) != 0);
    wanted.setStrikeOut((box.fontEffects & 8) != 0);
    if (wanted != font())
        setFont(wanted);

    setDefaultTextColor(WithAlpha(box.color, box.opacity));

    QString text = QString::fromStdString(box.text);
    if (text.isEmpty() && !IsEditable())
        text = GetDefaultText();
    // setPlainText puts the cursor back at the start. Skipping it when the text already matches
    // keeps the user's place when typed text comes back through Setup.
    if (text != toPlainText())
        setPlainText(text);

    // Order matters: the formats need the final font and characters, and the size can be measured
    // only once both are formatted. StoreNaturalSize overwrites the box's width and height, so a
    // requested size does not survive this method; UpdateFontSize is the one that honours it.
    SetupCursor();
    StoreNaturalSize();
    metrics->init();
    setTextWidth(metrics->size().width());
}

void TextEditItem::StoreNaturalSize()
{
    // A width of -1 turns wrapping off, so the measured size is that of the unbroken lines. The
    // fixed width set at the end gives the alignment something to align to.
    setTextWidth(-1);
    const QSizeF natural = TextSize();
    // boundingRect is computed from these settings, so the scene must be told before they change.
    prepareGeometryChange();
    settings.Settings().width = natural.width();
    settings.Settings().height = natural.height();
    setTextWidth(natural.width());
}

void TextEditItem::UpdateSize()
{
    setTextWidth(-1);
    prepareGeometryChange();
    settings.Settings().width = TextSize().width();
    settings.Settings().height = TextSize().height();
    setTextWidth(settings.Settings().width);
}

void TextEditItem::UpdateFontSize()
{
    const QSignalBlocker blocker(document());
    auto& box = settings.Settings();
    const QSizeF requested(box.width, box.height);
    const QFont fitted = metrics->recalculateFont(requested);
    // SetupCursor takes the italic margin from box.fontSize and the outline width from font(), so
    // both are updated before it runs.
    box.fontSize = fitted.pointSize();
    setFont(fitted);
    SetupCursor();

    const double fittedWidth = metrics->size().width();
    // The first width lays the text out so that its height can be read; the second restores the
    // box's diagonal. A 300 by 400 box has a diagonal of 500, so text 300 high gets a width of
    // 400.
    setTextWidth(fittedWidth);
    setTextWidth(WidthKeepingDiagonal(requested, TextSize().height(), fittedWidth));
    emit fontSizePreview(fitted.pointSize());
}

void TextEditItem::UpdateLocale()
{
    // The placeholder is the only translated text in the box; a text of the user's own needs no
    // refresh.
    if (settings.Settings().text.empty())
        UpdateSettings();
}

void TextEditItem::PasteClipboard()
{
    QTextCursor cursor = textCursor();
    // The insertion goes through the document, so OnTextChanged reports a paste just as it does
    // typing. Setting the cursor back moves the visible one past the inserted text.
    if (PastePlainText(cursor, QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard)))
        setTextCursor(cursor);
}

const IMetrics& TextEditItem::GetMetrics() const
{
    return *metrics;
}

QSizeF TextEditItem::TextSize() const
{
    // The base class's rectangle is named on purpose: this class's own override returns the stored
    // box plus border, not the laid-out text.
    return QGraphicsTextItem::boundingRect().size();
}

// The class's context is spelled out: lupdate does not find the class of these two and would
// gather their texts under the bare class name.
QString TextEditItem::GetDefaultText()
{
    return QCoreApplication::translate("Korvel::VovudEro::VovudEroText::TextEditItem", "Double click to edit");
}

QString TextEditItem::GetNullText()
{
    return QCoreApplication::translate("Korvel::VovudEro::VovudEroText::TextEditItem", "<NULL>");
}

double TextEditItem::BorderWidth() const
{
    const auto& box = settings.Settings();
    // The shorter side sets the width: a 200 by 100 box with borderSize 1 gets 100 * 1 * 0.5 = 50.
    return std::min(box.width, box.height) * box.borderSize * 0.5;
}

QRectF TextEditItem::boundingRect() const
{
    const auto& box = settings.Settings();
    const double b = BorderWidth();
    return QRectF(-b, -b, box.width + 2 * b, box.height + 2 * b);
}

QPainterPath TextEditItem::shape() const
{
    QPainterPath path;
    // A filled rectangle, so clicks between the glyphs hit the box too, with one unit of slack on
    // each side.
    path.addRect(boundingRect().adjusted(-1, -1, 1, 1));
    return path;
}

void TextEditItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    const auto& box = settings.Settings();
    const QRectF area(0, 0, box.width, box.height);
    const double b = BorderWidth();

    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(WithAlpha(box.backgroundColor, box.backgroundOpacity));
    painter->drawRect(area);
    if (b > 0.00001)
    {
        QPen border(WithAlpha(box.borderColor, box.borderOpacity), b);
        border.setJoinStyle(Qt::RoundJoin);
        painter->setPen(border);
    }
    else
    {
        painter->setPen(Qt::NoPen);
    }
    painter->setBrush(Qt::NoBrush);
    // A pen is centred on its path, so moving the path out by half the width keeps the border
    // outside the box: with b = 10 it covers 0 to 10, just what boundingRect allows for.
    painter->drawRect(area.adjusted(-b / 2, -b / 2, b / 2, b / 2));
    painter->restore();

    KeepShapedLines(*document());
    QGraphicsTextItem::paint(painter, option, widget);

    if (enabled && !IsEditable())
        BorderUtils::PaintBorder(painter, boundingRect());
}

void TextEditItem::OnResetModeActivated(ResetMode, bool active)
{
    resetModeActive = active;
}

void TextEditItem::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    // The editor's own menu never opens: the group's menu does.
    QGraphicsItem::contextMenuEvent(event);
}

void TextEditItem::keyPressEvent(QKeyEvent* event)
{
    // Paste is caught before the base class sees it, since Qt's rich-text editor would also insert
    // the clipboard's formatting.
    if (IsEditable() && event->matches(QKeySequence::Paste))
    {
        PasteClipboard();
        event->accept();
        return;
    }
    QGraphicsTextItem::keyPressEvent(event);
}

void TextEditItem::focusInEvent(QFocusEvent* event)
{
    SetSelection();
    QGraphicsTextItem::focusInEvent(event);
}

void TextEditItem::focusOutEvent(QFocusEvent* event)
{
    // Losing the focus ends editing, except while reset mode is active or when SetEditable itself
    // caused the loss.
    if (!resetModeActive && !switchingMode)
        SetEditable(false);
    QGraphicsTextItem::focusOutEvent(event);
}

void TextEditItem::OnTextChanged()
{
    const std::string text = toPlainText().toStdString();
    // contentsChanged also fires for changes of format alone; those leave the text equal to the
    // stored one and stop here.
    if (text == settings.Settings().text)
        return;
    // Only the copy gets the new text, so the group's settings keep the old one until they are
    // updated from outside.
    Settings changed(settings);
    changed.Settings().text = text;
    emit itemStateChanged(PhotoCore::ShapeInfo(changed));
}
}
