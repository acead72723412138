#pragma once
// The names stowmaster-cli gives the record's stations and stickers, in record order. The
// sticker names are the editor's radio-button texts, so a user finds the same words in both.

#include "LoadModelRecord.h"

#include <array>
#include <string_view>

inline constexpr std::array<std::string_view, kStationCount> kStationNames = {
    "station 1", "station 2", "station 3", "station 4", "front cargo", "rear cargo"};

inline constexpr std::array<std::string_view, kStickerCount> kStickerNames = {
    "Aircraft specifications", "CG red arrow",       "Station 1 weight", "Station 2 weight",
    "Station 3 weight",        "Station 4 weight",   "Front cargo weight", "Rear cargo weight",
    "total weight",            "total passengers"};
