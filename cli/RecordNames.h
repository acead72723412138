#pragma once
// The names stowmaster-cli gives the record's stickers, in record order; the stations' are
// kStationNames of LoadModelRecord.h. The sticker names are the editor's radio-button texts,
// taken from its dialog template, so a user finds the same words in both.

#include "DialogTemplate105.h"
#include "LoadModelRecord.h"

#include <array>
#include <cstddef>
#include <string_view>

constexpr std::array<std::string_view, kStickerCount> StickerNamesOfTheRadioButtons()
{
    static_assert(dialog105::kRadioOrder.size() == kStickerCount);
    std::array<std::string_view, kStickerCount> names{};
    for (std::size_t i = 0; i < kStickerCount; ++i)
        names[i] = dialog105::FindControl(dialog105::kRadioOrder[i])->text;
    return names;
}

inline constexpr std::array<std::string_view, kStickerCount> kStickerNames = StickerNamesOfTheRadioButtons();
