#pragma once

#include <Korvel/PhotoCore/EffectSettingsImpl.h>
#include <Korvel/Proc/SettingsT.h>

#include <cstdint>
#include <vector>

namespace Korvel::PhotoCore
{
// The processing settings of a tiled effect: none of its own.
class TileSettingsStub : public Proc::SettingsT<TileSettingsStub>
{
public:
    static const std::string CLASS_ID; // "effectSettingsTileStub"
    friend bool operator==(const TileSettingsStub&, const TileSettingsStub&) { return true; }
};

// Effects applied to the whole frame (pre), then to each tile of a grid, then to the whole frame
// again (post). Copies clone every element.
class TileSettings : public EffectSettingsOneInput<TileSettingsStub, TileSettings>
{
public:
    using Cell = List;
    using Row = std::vector<Cell>;

    static const std::string KEY_PRE;    // "keyTileSettingsPre"
    static const std::string KEY_POST;   // "keyTileSettingsPost"
    static const std::string KEY_WIDTH;  // "keyTileSettingsWidth"
    static const std::string KEY_HEIGHT; // "keyTileSettingsHeight"
    // A document may ask for at most this many cells (and rows).
    static constexpr std::uint64_t MAX_CELLS = 65536;

    TileSettings() = default;
    TileSettings(std::uint32_t width, std::uint32_t height);
    TileSettings(const TileSettings& other);
    TileSettings& operator=(const TileSettings& other);

    static Ptr CreateBase() { return Ptr(new TileSettings()); }
    static Ptr Create(const TileSettingsStub&) = delete;

    // Height rows of width empty cells; a width of 0 keeps the rows, a height of 0 has none.
    void SetSize(std::uint32_t width, std::uint32_t height);
    std::uint32_t GetWidth() const { return m_grid.empty() ? 0 : static_cast<std::uint32_t>(m_grid.front().size()); }
    std::uint32_t GetHeight() const { return static_cast<std::uint32_t>(m_grid.size()); }
    void CopyFrom(const TileSettings& other);

    List& Pre() { return m_pre; }
    const List& Pre() const { return m_pre; }
    List& Post() { return m_post; }
    const List& Post() const { return m_post; }
    Cell& At(std::uint32_t row, std::uint32_t column) { return m_grid.at(row).at(column); }
    const Cell& At(std::uint32_t row, std::uint32_t column) const { return m_grid.at(row).at(column); }

    using EffectSettingsOneInput::operator==;
    bool operator==(const TileSettings& other) const override;
    // Only checks that the settings are a TileSettingsStub.
    void SetEffectSettings(const Proc::Settings& settings) override;

    void Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const override;
    // A document asking for more than MAX_CELLS cells, rows or columns, or whose grid collection does not
    // hold exactly width x height cells, throws PhotoCoreException and leaves the lists and the
    // grid unchanged.
    void Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer) override;

private:
    List m_pre;
    List m_post;
    std::vector<Row> m_grid;
};
}
