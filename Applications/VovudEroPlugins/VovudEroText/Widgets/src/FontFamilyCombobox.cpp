/*
 * Fills a combo box with the installed font families in captioned groups and maintains the
 * last-used list. The constructor loads the stored names and posts the font scan to a worker,
 * which shares only an InitData with the box; CompleteSetup then moves the result into the members
 * and builds the rows. From then on an index change runs OnFontFamilyChanged, which reorders the
 * last-used list, finds the neighbours for stepping, rebuilds the rows and announces the new
 * sizes. m_currentSizes points into m_families, so that vector must stay unchanged once set-up is
 * complete.
 */
#include <Korvel/VovudEro/VovudEroText/FontFamilyCombobox.h>

#include "FontFamilyDelegate.h"

#include <Korvel/PhotoUtil/Settings.h>
#include <Korvel/App/ISettingsManager.h>
#include <Korvel/Util/AsyncService.h>
#include <Korvel/VovudEro/PicKitUtil/StyleProvider.h>
#include <Korvel/VovudEro/VovudEroText/FontsLoader.h>

#include <QAbstractItemView>
#include <QCompleter>
#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>
#include <QWheelEvent>

#include <glog/logging.h>

#include <algorithm>
#include <exception>

namespace Korvel::VovudEro::VovudEroText
{
namespace
{
// Indexed by position in FillFontsFamilyComboBox. The strings are only marked here and go through
// tr() at each fill, so a rebuild picks up a new language.
const char* const s_groupName[] = {QT_TRANSLATE_NOOP("Korvel::VovudEro::VovudEroText::FontFamilyCombobox", "LastUse"),
                                   QT_TRANSLATE_NOOP("Korvel::VovudEro::VovudEroText::FontFamilyCombobox", "Popular"),
                                   QT_TRANSLATE_NOOP("Korvel::VovudEro::VovudEroText::FontFamilyCombobox", "Other")};
const char* const ABCD = "abcABC";
const std::string SERIALIZE_FONT_LAST_USED_NAME = "lastUsedFonts";
const int MaxLastUsed = 5;
const int FirstSmoothSize = 10;
const int LastSmoothSize = 9999;
const int ExtraSizes[] = {96, 120, 144};
// Carries a bool instead of an icon; FontFamilyDelegate reads the same role to recognise the first
// caption.
const int CaptionRole = Qt::DecorationRole;

void AddRow(QListWidget& list, const QString& text, bool selectable, bool firstCaption = false)
{
    auto* item = new QListWidgetItem(text, &list);
    if (!selectable)
    {
        // The cleared enabled flag is also how the delegate tells captions and separators from
        // family rows.
        item->setFlags(item->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
        item->setData(CaptionRole, firstCaption);
    }
}
}

const QStringList& FontFamilyCombobox::PopularFamilies()
{
    // The families of the fonts the text plug-in embeds, in the order of its fonts configuration;
    // each name is the family its font file declares.
    static const QStringList popular{"League Spartan", "Dosis", "Cabin", "Bebas Neue",
                                     "Yanone Kaffeesatz", "Cabin Sketch", "Quicksand Light", "Comfortaa",
                                     "Leckerli One", "Kaushan Script", "Humor Sans", "Lobster Two"};
    return popular;
}

const QStringList& FontFamilyCombobox::DefaultLastUsed()
{
    static const QStringList lastUsed{"Courier New", "Helvetica Neue", "Lucida Grande", "Georgia", "Times New Roman"};
    return lastUsed;
}

// The fallback reads the member m_families, not the moved-from parameter, and relies on m_families
// being declared first. value(0) yields an empty string for an empty list.
FontFamilyCombobox::FontValidator::FontValidator(QStringList families, QObject* parent)
    : QValidator(parent), m_families(std::move(families)), m_fallback(m_families.value(0))
{
}

QValidator::State FontFamilyCombobox::FontValidator::validate(QString& input, int&) const
{
    // A partial name is Intermediate, not Invalid, because a line edit refuses input that would be
    // Invalid. With Georgia installed, "Geo" can be typed on the way to the acceptable "Georgia".
    return m_families.contains(input, Qt::CaseSensitive) ? Acceptable : Intermediate;
}

// The line edit calls this when editing ends on text that is not acceptable, so an unknown name
// turns into the fallback.
void FontFamilyCombobox::FontValidator::fixup(QString& input) const
{
    if (!m_families.contains(input, Qt::CaseSensitive))
        input = m_fallback;
}

FontFamilyCombobox::FontFamilyCombobox(QWidget* parent)
    : QComboBox(parent), m_lastUsed(DefaultLastUsed())
{
    m_clearButton = new QToolButton(this);
    m_clearButton->setObjectName("clearBtn");
    m_clearButton->hide();
    m_service = std::make_unique<Util::AsyncService>();

    LoadSettings();

    auto data = std::make_shared<InitData>();
    // The view's font is copied here on the GUI thread, since the worker must not touch the
    // widget.
    data->font = view()->font();
    auto task = m_service->post([data](Util::AsyncService::Reporter*) { Setup(data); });
    // The service goes before the box does and drops a completion that has not run by then.
    task->completion = [this, data] { CompleteSetup(data); };
    // Run comes after the completion is attached, so it is in place whenever the work ends.
    // LoadSettings has also run by now, as CompleteSetup filters the list it loads.
    m_service->run(task);

    connect(this, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int index) { OnFontFamilyChanged(itemText(index)); });
    connect(m_clearButton.data(), &QToolButton::clicked, this, [this] {
        if (isEditable())
            clearEditText();
    });
}

FontFamilyCombobox::~FontFamilyCombobox()
{
    try
    {
        // An exception leaving a destructor would end the program, so a failed save is logged
        // instead.
        SaveSettings();
    }
    catch (const std::exception& error)
    {
        LOG(ERROR) << "Could not save the last used fonts: " << error.what();
    }
    // Waits for the set-up work before any member goes.
    m_service.reset();
}

void FontFamilyCombobox::Setup(const std::shared_ptr<InitData>& data)
{
    try
    {
        // The embedded fonts are registered before the database is read, so that their families
        // appear in it. If loading throws, the scan goes on with the fonts already known.
        for (const std::string& path : FontsLoader::LoadPathForFonts())
            QFontDatabase::addApplicationFont(QString::fromUtf8(path.c_str()));
    }
    catch (const std::exception& error)
    {
        LOG(ERROR) << "The embedded fonts are not available: " << error.what();
    }

    QFontDatabase database;
    data->families = database.families();
    std::vector<FontFamily> families;
    families.reserve(data->families.size());
    for (const QString& name : data->families)
    {
        FontFamily family;
        family.name = name;
        const QStringList styles = database.styles(name);
        for (const QString& style : styles)
        {
            // The set sorts the sizes and drops duplicates: smooth sizes 8, 10 and 96 give 10, 96,
            // 120 and 144. A family without styles ends up with no sizes.
            for (int size : database.smoothSizes(name, style))
                if (size >= FirstSmoothSize && size <= LastSmoothSize)
                    family.sizes.insert(size);
            family.sizes.insert(std::begin(ExtraSizes), std::end(ExtraSizes));
        }
        families.push_back(std::move(family));
    }
    for (const QString& popular : PopularFamilies())
    {
        // A popular name that is not installed is skipped; families outside that list keep the
        // default kind Other.
        auto found = std::find_if(families.begin(), families.end(),
                                  [&](const FontFamily& family) { return family.name == popular; });
        if (found != families.end())
            found->kind = FontFamily::Popular;
    }

    // Names are measured in the list's font, samples in each family's own, and the widest of each
    // sets the column widths for the delegate.
    const QFontMetrics listMetrics(data->font);
    for (const QString& name : data->families)
    {
        data->nameWidth = std::max(data->nameWidth, listMetrics.horizontalAdvance(name));
        const QFontMetrics sampleMetrics(QFont(name, data->font.pointSize()));
        data->sampleWidth = std::max(data->sampleWidth, sampleMetrics.horizontalAdvance(QString::fromLatin1(ABCD)));
    }
    data->familyList = std::move(families);
}

void FontFamilyCombobox::CompleteSetup(const std::shared_ptr<InitData>& data)
{
    // Must come first, because FindFamily below searches m_families.
    m_families = std::move(data->familyList);

    QStringList installed;
    for (const QString& name : m_lastUsed)
        if (FindFamily(name))
            installed.append(name);
    m_lastUsed = installed;
    // None of the stored families is installed, so the first family of kind Other stands in. If
    // there is none either, the list stays empty and only the rows are filled.
    if (m_lastUsed.isEmpty())
    {
        auto other = std::find_if(m_families.begin(), m_families.end(),
                                  [](const FontFamily& family) { return family.kind == FontFamily::Other; });
        if (other != m_families.end())
            m_lastUsed.append(other->name);
    }

    m_validator = new FontValidator(data->families, this);
    // Calls the Impl method because showing the stored front family is not a new choice and must
    // not reorder the list.
    if (!m_lastUsed.isEmpty())
        OnFontFamilyChangedImpl(m_lastUsed.front(), true);
    else
        FillFontsFamilyComboBox();
    setMaxVisibleItems(StyleProvider::Option(StyleProvider::MaxVisibleFontsItems).toInt());
    setItemDelegate(new FontFamilyDelegate(data->nameWidth, data->sampleWidth, this));
    // Has to cover the sample area that the delegate paints. With widths 200 and 60 the list is
    // 310 wide, and the sample ends at 294.
    m_listWidth = data->nameWidth + data->sampleWidth + 50;
    view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    view()->setMinimumWidth(m_listWidth);
    view()->setMaximumWidth(m_listWidth);
}

// Builds a complete new list and swaps it in. Row 0 is the first caption and the last-used
// families start at row 1, which RowOrFirstFamily relies on. A family in the last-used group is
// left out of the other two, so name lookups find its recent row.
void FontFamilyCombobox::FillFontsFamilyComboBox()
{
    // Read before setModel, which discards the current selection.
    const QString current = currentText();
    auto list = std::make_unique<QListWidget>();
    list->hide();

    AddRow(*list, tr(s_groupName[0]), false, true);
    for (const QString& name : m_lastUsed)
        AddRow(*list, name, true);
    AddRow(*list, QString(), false);

    const auto notLastUsed = [this](const FontFamily& family) { return !m_lastUsed.contains(family.name); };
    const bool anyPopular = std::any_of(m_families.begin(), m_families.end(), [&](const FontFamily& family) {
        return family.kind == FontFamily::Popular && notLastUsed(family);
    });
    if (anyPopular)
    {
        AddRow(*list, tr(s_groupName[1]), false);
        for (const FontFamily& family : m_families)
            if (family.kind == FontFamily::Popular && notLastUsed(family))
                AddRow(*list, family.name, true);
        AddRow(*list, QString(), false);
    }
    AddRow(*list, tr(s_groupName[2]), false);
    for (const FontFamily& family : m_families)
        if (family.kind == FontFamily::Other && notLastUsed(family))
            AddRow(*list, family.name, true);

    // Without the blocker, swapping the model and setting the index would emit currentIndexChanged
    // and re-enter this method through OnFontFamilyChanged.
    const QSignalBlocker blocker(this);
    setModel(list->model());
    setCurrentIndex(RowOrFirstFamily(current));
    // The list widget owns the model the box shows, so it has to be kept. The old one is destroyed
    // only here, after the box has left its model.
    m_listWidget = std::move(list);
}

void FontFamilyCombobox::OnFontFamilyChanged(const QString& family)
{
    // An invalid index or a separator row has no text and is not a choice.
    if (family.isEmpty())
        return;
    // Removing before prepending keeps a family from appearing twice. From A, B, C, D, E, choosing
    // C gives C, A, B, D, E, while choosing F gives F, A, B, C, D.
    m_lastUsed.removeAll(family);
    m_lastUsed.prepend(family);
    while (m_lastUsed.size() > MaxLastUsed)
        m_lastUsed.removeLast();
    OnFontFamilyChangedImpl(family, true);
}

void FontFamilyCombobox::OnFontFamilyChangedImpl(const QString& family, bool rebuild)
{
    if (rebuild)
    {
        // Neighbours come from m_families, not from the grouped rows, so stepping walks the whole
        // family list and is not thrown back by the chosen family moving to the top. At either
        // end, or for an unknown family, the missing neighbour stays empty and SelectFamily
        // ignores it.
        auto found = std::find_if(m_families.begin(), m_families.end(),
                                  [&](const FontFamily& candidate) { return candidate.name == family; });
        m_previousFamily.clear();
        m_nextFamily.clear();
        if (found != m_families.end())
        {
            if (found != m_families.begin())
                m_previousFamily = std::prev(found)->name;
            if (std::next(found) != m_families.end())
                m_nextFamily = std::next(found)->name;
        }
        {
            // The index is set before the refill because FillFontsFamilyComboBox restores whatever
            // currentText() returns. On the first call there are no rows yet, and the refill falls
            // back to row 1, the front of the last-used list.
            const QSignalBlocker blocker(this);
            setCurrentIndex(RowOrFirstFamily(family));
        }
        FillFontsFamilyComboBox();
    }
    // A name the list does not know offers no sizes.
    static const std::set<int> noSizes;
    const FontFamily* current = FindFamily(family);
    m_currentSizes = current ? &current->sizes : &noSizes;
    // Emitted after the pointer is updated, so a listener calling CurrentFontSizes() gets the new
    // family's sizes.
    emit updateFontSizes();
}

void FontFamilyCombobox::SetCurrentFont(const std::string& family)
{
    // An unknown family, or the one already selected, changes nothing and emits nothing.
    const int row = FindRow(QString::fromUtf8(family.c_str()));
    if (row < 0 || row == currentIndex())
        return;
    setCurrentIndex(row);
    // The row number may be stale by now, since the index change moves the family to row 1 and
    // rebuilds, so the name is read back from the box. With the box's signals blocked that handler
    // does not run, and this call still updates m_currentSizes.
    OnFontFamilyChangedImpl(currentText(), false);
}

void FontFamilyCombobox::SelectFamily(const QString& family)
{
    if (family.isEmpty())
        return;
    // Setting the index emits currentIndexChanged, so a step counts as a choice just like a click.
    // Before the rows exist the lookup gives -1 and nothing happens.
    const int row = FindRow(family);
    if (row >= 0)
        setCurrentIndex(row);
}

int FontFamilyCombobox::FindRow(const QString& text) const
{
    return findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

int FontFamilyCombobox::RowOrFirstFamily(const QString& family) const
{
    // An empty name would match a separator row.
    const int row = family.isEmpty() ? -1 : FindRow(family);
    // Row 0 is a caption and -1 means not found, so both become row 1; row 7 stays 7.
    return row > 0 ? row : 1;
}

const FontFamilyCombobox::FontFamily* FontFamilyCombobox::FindFamily(const QString& name) const
{
    auto found = std::find_if(m_families.begin(), m_families.end(),
                              [&](const FontFamily& family) { return family.name == name; });
    return found == m_families.end() ? nullptr : &*found;
}

// Takes wheel and arrow keys before QComboBox can step by row.
bool FontFamilyCombobox::event(QEvent* e)
{
    switch (e->type())
    {
    case QEvent::Wheel: {
        const int delta = static_cast<QWheelEvent*>(e)->angleDelta().y();
        // A purely horizontal scroll is left to the base class.
        if (delta == 0)
            break;
        SelectFamily(delta > 0 ? m_previousFamily : m_nextFamily);
        // Accepted even when there is no neighbour, so the wheel at the end of the list does not
        // scroll a parent widget.
        e->accept();
        return true;
    }
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down)
        {
            SelectFamily(key == Qt::Key_Up ? m_previousFamily : m_nextFamily);
            e->accept();
            return true;
        }
        if (key == Qt::Key_Escape && isEditable())
            emit exitSearchMode();
        break;
    }
    case QEvent::FocusOut:
        if (isEditable())
            emit exitSearchMode();
        break;
    default:
        break;
    }
    return QComboBox::event(e);
}

void FontFamilyCombobox::changeEvent(QEvent* e)
{
    QComboBox::changeEvent(e);
    // The captions are translated when the rows are built, so they need a rebuild. Before the
    // first fill there is nothing to translate.
    if (e->type() == QEvent::LanguageChange && m_listWidget)
        FillFontsFamilyComboBox();
}

void FontFamilyCombobox::OnSearchModeChanged(bool on)
{
    if (!on)
    {
        setEditable(false);
        m_clearButton->hide();
        setFocusPolicy(Qt::WheelFocus);
        return;
    }
    // Turning editing on creates a new line edit, and leaving search mode deletes it, so the
    // validator and the connection are set up again on each entry.
    setEditable(true);
    QLineEdit* edit = lineEdit();
    edit->setStyleSheet("QLineEdit{}");
    if (m_validator)
    {
        // Has to precede clearEditText() below: the family current at this point is what an
        // unfinished search returns to.
        m_validator->SetFallbackFamily(currentText());
        edit->setValidator(m_validator);
    }
    connect(edit, &QLineEdit::editingFinished, this, &FontFamilyCombobox::OnExitSearchMode, Qt::UniqueConnection);
    m_clearButton->show();
    m_clearButton->raise();
    // Bottom right corner: a 16 by 16 button in a box of 200 by 24 goes to (184, 8).
    m_clearButton->move(width() - m_clearButton->width(), height() - m_clearButton->height());
    if (QCompleter* completer = this->completer())
    {
        completer->setCompletionMode(QCompleter::PopupCompletion);
        QAbstractItemView* popup = completer->popup();
        popup->setObjectName("fontFamilyCompleter");
        QScrollBar* scrollBar = popup->verticalScrollBar();
        scrollBar->setObjectName("fontFamilyCompleterScrollBar");
        // Style rules that select by object name are evaluated on polishing, so the renamed scroll
        // bar is polished again.
        scrollBar->style()->unpolish(scrollBar);
        scrollBar->style()->polish(scrollBar);
        popup->setItemDelegate(itemDelegate());
        popup->setMinimumWidth(m_listWidth);
        popup->setMaximumWidth(m_listWidth);
    }
    clearEditText();
    setFocus(Qt::OtherFocusReason);
}

void FontFamilyCombobox::OnExitSearchMode()
{
    // Editing can be reported as finished more than once; after the box has left search mode,
    // later reports are dropped.
    if (isEditable())
        emit exitSearchMode();
}

std::string FontFamilyCombobox::SettingsKey() const
{
    return PhotoUtil::Settings::Name(SERIALIZE_FONT_LAST_USED_NAME, IRestorable::VALUE, className(this));
}

void FontFamilyCombobox::LoadSettings()
{
    const QString stored = QString::fromUtf8(m_settings->GetString(SettingsKey(), std::string()).c_str());
    // Nothing stored keeps the defaults set by the constructor.
    if (stored.isEmpty())
        return;
    m_lastUsed = stored.split(';', Qt::KeepEmptyParts);
    if (m_lastUsed.isEmpty())
        m_lastUsed = DefaultLastUsed();
}

void FontFamilyCombobox::SaveSettings() const
{
    // Georgia followed by Dosis is stored as "Georgia;Dosis". The order matters, as CompleteSetup
    // selects the first installed name.
    m_settings->SetString(SettingsKey(), m_lastUsed.join(';').toUtf8().toStdString());
}
}
