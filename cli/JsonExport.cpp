#include "JsonExport.h"

#include "Ansi.h"
#include "JsonFormat.h"
#include "JsonText.h"
#include "RecordNames.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace {

std::span<const std::uint8_t> BytesOf(const void* data, std::size_t size)
{
    return {static_cast<const std::uint8_t*>(data), size};
}

// Builds the members of one object; `separator` goes between them.
class MemberList {
public:
    explicit MemberList(std::string separator) : m_separator(std::move(separator)) {}

    void Add(std::string_view key, const std::string& jsonValue)
    {
        if (!m_text.empty())
            m_text += m_separator;
        m_text += JsonQuoted(key);
        m_text += ": ";
        m_text += jsonValue;
    }
    void AddInt(std::string_view key, std::int32_t value) { Add(key, std::to_string(value)); }
    void AddFloat(std::string_view key, float value) { Add(key, JsonFloat(value)); }
    void AddString(std::string_view key, std::string_view utf8) { Add(key, JsonQuoted(utf8)); }

    // Raw bytes, left out when all zero; trailing zero bytes are implied.
    void AddHidden(std::string_view key, std::span<const std::uint8_t> bytes)
    {
        const auto significant = WithoutTrailingZeros(bytes);
        if (!significant.empty())
            AddString(key, HexBytes(significant));
    }

    // The text up to its NUL (a field without NUL: all of it), then what lies behind the NUL.
    void AddText(std::string_view key, std::string_view tailKey, const char* field, std::size_t size)
    {
        const std::string text = FieldText(field, size);
        AddString(key, AnsiToUtf8(text));
        if (text.size() < size)
            AddHidden(tailKey, BytesOf(field + text.size() + 1, size - text.size() - 1));
    }

    const std::string& Text() const { return m_text; }

private:
    std::string m_separator;
    std::string m_text;
};

std::string StationJson(const StationRecord& station, std::size_t index)
{
    MemberList members(", ");
    members.AddString(json_keys::kStation, kStationNames[index]);
    members.AddInt(json_keys::kEnabled, station.enabled);
    members.AddText(json_keys::kName, json_keys::kNameTail, station.name, sizeof station.name);
    if (IsCargoHold(index))
        members.AddFloat(json_keys::kMaxWeight, station.MaxWeight());
    else
        members.AddInt(json_keys::kSeats, station.capacity);
    members.AddFloat(json_keys::kPosZ, station.posZ);
    members.AddFloat(json_keys::kPosY, station.posY);
    members.AddHidden(json_keys::kReserved, BytesOf(station.reserved, sizeof station.reserved));
    if (IsCargoHold(index))
        members.AddHidden(json_keys::kPriceClassBytes, BytesOf(&station.priceClass, sizeof station.priceClass));
    else
        members.AddInt(json_keys::kPriceClass, station.priceClass);
    return "{" + members.Text() + "}";
}

std::string StickerJson(const StickerPos& sticker, std::size_t index)
{
    MemberList members(", ");
    members.AddString(json_keys::kSticker, kStickerNames[index]);
    members.AddInt(json_keys::kX, sticker.x);
    members.AddInt(json_keys::kY, sticker.y);
    return "{" + members.Text() + "}";
}

template <typename T, std::size_t N, typename ElementJson>
std::string ArrayJson(const T (&elements)[N], ElementJson elementJson)
{
    std::string text = "[\n";
    for (std::size_t i = 0; i < N; ++i) {
        text += "    " + elementJson(elements[i], i);
        text += i + 1 < N ? ",\n" : "\n";
    }
    return text + "  ]";
}

} // namespace

std::string ExportJson(const LoadModelRecord& record)
{
    MemberList members(",\n  ");
    members.AddText(json_keys::kHeader, json_keys::kHeaderTail, record.header, sizeof record.header);
    members.AddText(json_keys::kBackground, json_keys::kBackgroundTail, record.background,
                    sizeof record.background);
    members.Add(json_keys::kStations, ArrayJson(record.stations, StationJson));
    members.Add(json_keys::kStickers, ArrayJson(record.stickers, StickerJson));
    members.AddInt(json_keys::kNotPressurized, record.notPressurized);
    members.AddHidden(json_keys::kReserved, BytesOf(record.reserved, sizeof record.reserved));
    return "{\n  " + members.Text() + "\n}\n";
}
