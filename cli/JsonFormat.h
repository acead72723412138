#pragma once
// The keys of stowmaster-cli's JSON form of a load model, shared by export and import.

namespace json_keys {

inline constexpr char kHeader[] = "header";
inline constexpr char kHeaderTail[] = "headerTail";
inline constexpr char kBackground[] = "background";
inline constexpr char kBackgroundTail[] = "backgroundTail";
inline constexpr char kStations[] = "stations";
inline constexpr char kStickers[] = "stickers";
inline constexpr char kNotPressurized[] = "notPressurized";
inline constexpr char kReserved[] = "reserved";

inline constexpr char kStation[] = "station";
inline constexpr char kEnabled[] = "enabled";
inline constexpr char kName[] = "name";
inline constexpr char kNameTail[] = "nameTail";
inline constexpr char kSeats[] = "seats";
inline constexpr char kMaxWeight[] = "maxWeight";
inline constexpr char kPosZ[] = "posZ";
inline constexpr char kPosY[] = "posY";
inline constexpr char kPriceClass[] = "priceClass";
inline constexpr char kPriceClassBytes[] = "priceClassBytes";

inline constexpr char kSticker[] = "sticker";
inline constexpr char kX[] = "x";
inline constexpr char kY[] = "y";

} // namespace json_keys
