#pragma once
// The names stowmaster-cli gives the record's stations and stickers, in record order. The
// sticker names are the editor's radio-button texts, taken from its dialog template, so a user
// finds the same words in both.

#include "DialogTemplate105.h"
#include "LoadModelRecord.h"

#include <array>
#include <cstddef>
#include <string_view>

inline constexpr std::array<std::string_view, kStationCount> kStationNames = {
    "station 1", "station 2", "station 3", "station 4", "front cargo", "rear cargo"};

constexpr std::array<std::string_view, kStickerCount> StickerNamesOfTheRadioButtons()
{
    static_assert(dialog105::kRadioOrder.size() == kStickerCount);
    std::array<std::string_view, kStickerCount> names{};
    for (std::size_t i = 0; i < kStickerCount; ++i)
        names[i] = dialog105::FindControl(dialog105::kRadioOrder[i])->text;
    return names;
}

inline constexpr std::array<std::string_view, kStickerCount> kStickerNames = StickerNamesOfTheRadioButtons();
