/*
 * Stores a grid of effect lists, one per cell, with two further lists beside it, and copies,
 * compares and serializes the whole. The grid is a vector of equally wide rows that SetSize
 * rebuilds with empty cells. In storage the cells form one flat collection in row order, so
 * reading needs the width and height to put each back. Deserialize gathers lists and grid in
 * locals and swaps them in only after everything was read and checked.
 */
#include <Korvel/PhotoCore/PhotoCoreException.h>
#include <Korvel/PhotoCore/TileSettings.h>

namespace Korvel::PhotoCore
{
const std::string TileSettings::KEY_PRE = "keyTileSettingsPre";
const std::string TileSettings::KEY_POST = "keyTileSettingsPost";
const std::string TileSettings::KEY_WIDTH = "keyTileSettingsWidth";
const std::string TileSettings::KEY_HEIGHT = "keyTileSettingsHeight";

namespace
{
bool CellListsEqual(const IEffectSettings::List& a, const IEffectSettings::List& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        // Compares the effects themselves, not the pointers, so separately cloned lists can be
        // equal. Order counts, and no entry may be null.
        if (!(*a[i] == *b[i]))
            return false;
    }
    return true;
}

[[noreturn]] void ThrowBadGrid(const std::string& text)
{
    boost::throw_exception(AddStack(PhotoCoreException() << TagDescription(text)), BOOST_CURRENT_LOCATION);
}
}

TileSettings::TileSettings(std::uint32_t width, std::uint32_t height)
{
    SetSize(width, height);
}

TileSettings::TileSettings(const TileSettings& other) : EffectSettingsOneInput(other)
{
    CopyFrom(other);
}

TileSettings& TileSettings::operator=(const TileSettings& other)
{
    if (this != &other)
    {
        EffectSettingsOneInput::operator=(other);
        CopyFrom(other);
    }
    return *this;
}

// Drops the contents of all cells, even when the size stays the same. A width of 0 with a height
// of 3 gives three rows without cells.
void TileSettings::SetSize(std::uint32_t width, std::uint32_t height)
{
    // Without rows no row is built, whatever the width.
    m_grid.assign(height, height == 0 ? Row() : Row(width));
}

void TileSettings::CopyFrom(const TileSettings& other)
{
    // Copying from itself would have SetSize empty the cells before they are read.
    if (this == &other)
        return;
    CloneList(other.m_pre, m_pre);
    CloneList(other.m_post, m_post);
    // Must come before the loop, which takes its bounds from m_grid and uses the same indices in
    // the other grid.
    SetSize(other.GetWidth(), other.GetHeight());
    for (std::size_t row = 0; row < m_grid.size(); ++row)
    {
        for (std::size_t column = 0; column < m_grid[row].size(); ++column)
            CloneList(other.m_grid[row][column], m_grid[row][column]);
    }
}

bool TileSettings::operator==(const TileSettings& other) const
{
    // The sizes are compared before the cells, so the loops below cannot index past the other
    // grid.
    if (!CellListsEqual(m_pre, other.m_pre) || !CellListsEqual(m_post, other.m_post) || GetWidth() != other.GetWidth()
        || GetHeight() != other.GetHeight())
        return false;
    for (std::size_t row = 0; row < m_grid.size(); ++row)
    {
        for (std::size_t column = 0; column < m_grid[row].size(); ++column)
        {
            if (!CellListsEqual(m_grid[row][column], other.m_grid[row][column]))
                return false;
        }
    }
    return true;
}

// Takes no values over. The cast to a reference only checks the type and throws std::bad_cast if
// it does not match.
void TileSettings::SetEffectSettings(const Proc::Settings& settings)
{
    (void)dynamic_cast<const TileSettingsStub&>(settings);
}

void TileSettings::Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const
{
    EffectSettings::Serialize(serializer);
    EffectSettings::Serialize(serializer, KEY_PRE, m_pre);
    EffectSettings::Serialize(serializer, KEY_POST, m_post);
    serializer->Set(KEY_WIDTH, GetWidth());
    serializer->Set(KEY_HEIGHT, GetHeight());
    // Empty cells get an item too, so the item count equals width times height, which Deserialize
    // insists on.
    const auto cells = serializer->SetCollection(EFFECTS);
    for (const Row& row : m_grid)
    {
        for (const Cell& cell : row)
            EffectSettings::Serialize(cells->AddItem(), EFFECT, cell);
    }
}

void TileSettings::Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer)
{
    EffectSettings::Deserialize(serializer);
    // Reading into locals keeps the present lists and grid intact if a later step throws; the base
    // class part has been read by then.
    List pre;
    List post;
    EffectSettings::Deserialize(serializer, KEY_PRE, pre);
    EffectSettings::Deserialize(serializer, KEY_POST, post);

    const auto width = static_cast<std::uint32_t>(serializer->Get(KEY_WIDTH, 0LL));
    const auto height = static_cast<std::uint32_t>(serializer->Get(KEY_HEIGHT, 0LL));
    // Each side is bounded on its own: a grid without rows still names a row width, and one
    // without columns still has its rows.
    const std::uint64_t cellCount = std::uint64_t(width) * height;
    // Checked before the grid is allocated. The product is formed in 64 bits, since 65536 x 65536
    // would wrap to 0 in 32 bits.
    if (width > MAX_CELLS || height > MAX_CELLS || cellCount > MAX_CELLS)
        ThrowBadGrid("The tile grid " + std::to_string(width) + " x " + std::to_string(height) + " is too large");

    std::vector<Row> grid(height, height == 0 ? Row() : Row(width));
    // Without a stored collection the grid keeps the stored size with empty cells.
    if (const auto cells = serializer->GetCollection(EFFECTS))
    {
        if (cells->Count() != cellCount)
            ThrowBadGrid("The tile grid " + std::to_string(width) + " x " + std::to_string(height) + " holds "
                         + std::to_string(cells->Count()) + " cells");
        // Turns the flat index into row and column: at width 3, item 5 goes to row 1, column 2.
        // With a width of 0 the count is 0 too, so the division is never reached.
        for (std::uint64_t i = 0; i < cellCount; ++i)
            EffectSettings::Deserialize((*cells)[i], EFFECT, grid[i / width][i % width]);
    }
    m_pre.swap(pre);
    m_post.swap(post);
    m_grid.swap(grid);
}
}
