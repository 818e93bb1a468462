#pragma once

// The editable text of a text box: paints the box's background and border, applies font, colour,
// alignment and outline from the box's settings, switches between moving and editing, and reports
// typed text as a changed shape (the receiver stores it; the stored shape comes back through
// Setup) and refitted fonts as a font-size preview.

#include <Korvel/VovudEro/PicKitUtil/IShapeGroup.h>
#include <Korvel/VovudEro/VovudEroText/ResetMode.h>

#include <Korvel/PhotoCore/IPhotoCoreShape.h>
#include <Korvel/PhotoCore/ShapeKinds.h>

#include <QGraphicsTextItem>

#include <memory>

namespace Korvel::VovudEro
{
class IMetrics;
}

namespace Korvel::VovudEro::VovudEroText
{
class TextMetrics;
class TextGroupItem;

// A scene item that knows the group it belongs to.
class SceneItem : public virtual ISceneItem
{
public:
    explicit SceneItem(IShapeGroup* group) : group(group) {}
    IShapeGroup* GetGroupItem() override { return group; }

private:
    IShapeGroup* group;
};

class TextEditItem : public QGraphicsTextItem, public SceneItem
{
    Q_OBJECT
public:
    using Settings = PhotoCore::TextInfo;

    // `settings` are the owning group's; the item writes the box's size and font size into them.
    TextEditItem(Settings& settings, IShapeGroup* group, PhotoCore::IPhotoCoreShape& shapeStore, QGraphicsItem* parent);
    ~TextEditItem() override;

    void Setup(Settings& settings);
    // Editing on: the text takes the keyboard; off: the box is moved with the mouse.
    void SetEditable(bool editable);
    bool IsEditable() const;
    void SetEnabled(bool enabled);
    void SetOpacity(int opacity);
    // While an empty text is edited, all of it is selected; otherwise nothing is.
    void SetSelection();
    // Formats the whole document (alignment, outline) and keeps the user's cursor.
    void SetupCursor();
    // Applies font, colour and text from the settings and measures the box again.
    void UpdateSettings();
    // Refits the font to the box size in the settings.
    void UpdateFontSize();
    void UpdateSize();
    void UpdateLocale();
    // Inserts the clipboard's plain text at the cursor; the clipboard itself is left as it is.
    void PasteClipboard();

    const IMetrics& GetMetrics() const;
    // The unwrapped-or-wrapped size of the text as laid out now, without the border.
    QSizeF TextSize() const;

    static QString GetDefaultText();
    static QString GetNullText();

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

signals:
    void fontSizePreview(int pointSize);
    void enableEditTextMode(bool editable);
    void itemStateChanged(PhotoCore::ShapeInfo shape);

public slots:
    void OnResetModeActivated(ResetMode mode, bool active);

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private slots:
    void OnTextChanged();

private:
    friend class TextGroupItem;

    // Lays the text out unwrapped and takes its size as the box's size.
    void StoreNaturalSize();
    void SwitchInteraction(bool editable);
    double BorderWidth() const;

    Settings& settings;
    PhotoCore::IPhotoCoreShape& shapeStore;
    std::unique_ptr<TextMetrics> metrics;
    bool enabled = false;
    bool resetModeActive = false;
    bool switchingMode = false;
};
}
