#pragma once
// Which controls of template 105 belong to which station and sticker. Station index and sticker
// index are the record's (LoadModelRecord.h): stations 1 to 4, front cargo, rear cargo; the ten
// stickers in radio-button order.

#include "DialogTemplate105.h"
#include "LoadModelRecord.h"

#include <array>

struct StationControls {
    int enabledCheck;
    int nameBox;
    int capacityBox;
    int posZBox;
    int posYBox;
    int priceList;  // kNoId for the cargo holds
    int sticker;
    int radio;
};

inline constexpr std::array<StationControls, kStationCount> kStationControls = {{
    {1076, 1075, 1073, 1074, 1088, 1093, 1018, 1082},
    {1077, 1059, 1050, 1056, 1085, 1094, 1016, 1045},
    {1078, 1060, 1052, 1057, 1086, 1095, 1014, 1046},
    {1079, 1062, 1053, 1058, 1087, 1096, 1021, 1047},
    {1080, 1063, 1054, 1083, 1089, dialog105::kNoId, 1067, 1048},
    {1081, 1064, 1055, 1084, 1090, dialog105::kNoId, 1066, 1049},
}};

/// The sticker controls in sticker order (record pair i belongs to kStickerControls[i]).
inline constexpr std::array<int, kStickerCount> kStickerControls = {
    1039, 1038, 1018, 1016, 1014, 1021, 1067, 1066, 1068, 1069};

/// The stickers drawn in the bold font; sticker 0 (1039) and the picture 1038 are not.
inline constexpr std::array<int, 8> kBoldStickers = {1018, 1016, 1014, 1021, 1067, 1066, 1068, 1069};

namespace ControlId {
inline constexpr int kExit = 2;
inline constexpr int kSave = 3;
inline constexpr int kHelp = 4;
inline constexpr int kBackgroundList = 1017;
inline constexpr int kMoveIt = 1020;
inline constexpr int kPicture = dialog105::kPictureControl;
inline constexpr int kNameBox = 1051;
inline constexpr int kCoordinateReadout = 1065;
inline constexpr int kLoadExisting = 1071;
inline constexpr int kBrowseAircraft = 1072;
inline constexpr int kResultDisplay = 1091;
inline constexpr int kEstimate = 1092;
inline constexpr int kNotPressurized = 1097;
} // namespace ControlId

constexpr bool RolesNameTemplateControls()
{
    using dialog105::ControlKind;
    constexpr auto is = dialog105::IsKind;
    for (std::size_t i = 0; i < kStationCount; ++i) {
        const StationControls& s = kStationControls[i];
        if (!is(s.enabledCheck, ControlKind::CheckBox) || !is(s.nameBox, ControlKind::Edit)
            || !is(s.capacityBox, ControlKind::Edit) || !is(s.posZBox, ControlKind::Edit)
            || !is(s.posYBox, ControlKind::Edit) || !is(s.radio, ControlKind::RadioButton)
            || !is(s.sticker, ControlKind::Text))
            return false;
        if (IsCargoHold(i) != (s.priceList == dialog105::kNoId))
            return false;
        if (!IsCargoHold(i) && !is(s.priceList, ControlKind::DropDownList))
            return false;
        if (dialog105::kRadioOrder[i + 2] != s.radio || kStickerControls[i + 2] != s.sticker)
            return false;
    }
    return true;
}
static_assert(RolesNameTemplateControls(), "a station's controls do not match template 105");
