#pragma once
// Dialog template 105, the editor's one window, as data: every control in template order,
// which is also the tab order, with its number, kind, text, style and place in dialog units.
// The dialog is built from this table alone; the checks at the end make a broken layout fail
// the build instead of showing up as a misplaced control.
//
// The layout carries meaning beyond looks: the order of the radio buttons is the sticker order
// of the record, and the picture control sits where the stored sticker coordinates put their
// origin. It does not say how a kind of control is drawn; that is the dialog builder's part.

#include <array>
#include <cstddef>
#include <string_view>

namespace dialog105 {

enum class ControlKind {
    RadioButton,    // auto radio button
    PushButton,
    CheckBox,       // auto check box
    Edit,           // border, horizontal auto-scroll, tab stop
    Text,           // static text; left-aligned unless kCentred
    GroupBox,
    Picture,        // bitmap picture
    DropDownCombo,  // editable drop-down with a list
    DropDownList,   // drop-down list, not editable
};

enum ControlStyle : unsigned {
    kGroupStart = 1u << 0,
    kCentred = 1u << 1,
    kVCentred = 1u << 2,
    kSunken = 1u << 3,
    kSorted = 1u << 4,
    kRightAligned = 1u << 5,
    kCgMarkerImage = 1u << 6,  // the picture shows bitmap 116
};

/// Group boxes and most static texts have no number of their own.
inline constexpr int kNoId = -1;

/// A rectangle in dialog units.
struct DialogRect {
    int x;
    int y;
    int w;
    int h;
};

struct ControlTemplate {
    int id;
    ControlKind kind;
    std::string_view text;
    unsigned style;
    DialogRect place;
};

// "Cabinrunners" with an s until a load model is loaded; the title after a load spells it
// without (EditorDlgBinding.cpp). Both are the window's own texts, as are the odd spellings in
// the table below ("somes stations", "totalwght"): they are not to be corrected.
inline constexpr std::string_view kCaption = "Cabinrunners  -Payload editor -";
inline constexpr std::string_view kFontFace = "Microsoft Sans Serif";
inline constexpr int kFontPoints = 8;
inline constexpr int kWidthUnits = 495;
inline constexpr int kHeightUnits = 298;

// An 8-point dialog font at 96 dpi has base units of 6 x 13 pixels; a dialog unit is a quarter
// of the width and an eighth of the height.
inline constexpr double kPixelsPerUnitX = 1.5;
inline constexpr double kPixelsPerUnitY = 1.625;

inline constexpr std::array<ControlTemplate, 91> kControls = {{
    {1043, ControlKind::RadioButton, "Aircraft specifications", kGroupStart, {385, 21, 87, 10}},
    {1044, ControlKind::RadioButton, "CG red arrow", 0, {385, 31, 87, 10}},
    {1082, ControlKind::RadioButton, "Station 1 weight", 0, {385, 41, 87, 10}},
    {1045, ControlKind::RadioButton, "Station 2 weight", 0, {385, 51, 87, 10}},
    {1046, ControlKind::RadioButton, "Station 3 weight", 0, {385, 61, 87, 10}},
    {1047, ControlKind::RadioButton, "Station 4 weight", 0, {385, 71, 87, 10}},
    {1048, ControlKind::RadioButton, "Front cargo weight", 0, {385, 81, 87, 10}},
    {1049, ControlKind::RadioButton, "Rear cargo weight", 0, {385, 91, 87, 10}},
    {1061, ControlKind::RadioButton, "total weight", 0, {385, 101, 87, 10}},
    {1070, ControlKind::RadioButton, "total passengers", 0, {385, 111, 87, 10}},
    {1020, ControlKind::PushButton, "Move it !!!   (use mouse)", kGroupStart, {384, 128, 93, 12}},
    {2, ControlKind::PushButton, "Exit", 0, {421, 277, 65, 14}},
    {1042, ControlKind::Picture, "", kSunken, {7, 155, 391, 98}},
    {1014, ControlKind::Text, "station3", kCentred|kGroupStart, {257, 219, 38, 8}},
    {1016, ControlKind::Text, "station2", kCentred|kGroupStart, {314, 219, 38, 8}},
    {1017, ControlKind::DropDownCombo, "", kSorted, {243, 15, 108, 83}},
    {kNoId, ControlKind::GroupBox, "Step 1:  Load existing ini file to edit it or select a JPG to create a new load model", 0, {7, 3, 357, 30}},
    {kNoId, ControlKind::GroupBox, "Step 3- Select and Move stickers ", 0, {370, 3, 118, 145}},
    {1021, ControlKind::Text, "station4", kCentred|kGroupStart, {153, 219, 38, 8}},
    {1038, ControlKind::Picture, "", kCgMarkerImage, {197, 194, 73, 7}},
    {1039, ControlKind::Text, "MaxWeight\nEmptyWeight\nMax fuel load", kGroupStart, {137, 171, 58, 33}},
    {kNoId, ControlKind::GroupBox, "Step 2:  Enable and choose somes stations data ( weight in Lbs distance in Feet from Center of Gravity  !!! )", 0, {7, 35, 357, 113}},
    {1050, ControlKind::Edit, "", 0, {200, 68, 27, 12}},
    {kNoId, ControlKind::Text, "Filename:", kGroupStart, {159, 279, 31, 8}},
    {1051, ControlKind::Edit, "", kRightAligned, {193, 277, 76, 14}},
    {kNoId, ControlKind::Text, ".INI", kGroupStart, {271, 279, 20, 8}},
    {1052, ControlKind::Edit, "", 0, {200, 82, 28, 12}},
    {1053, ControlKind::Edit, "", 0, {200, 95, 28, 12}},
    {1054, ControlKind::Edit, "", 0, {200, 111, 34, 12}},
    {1055, ControlKind::Edit, "", 0, {200, 128, 34, 12}},
    {1056, ControlKind::Edit, "", 0, {243, 68, 24, 12}},
    {1057, ControlKind::Edit, "", 0, {243, 82, 24, 12}},
    {1058, ControlKind::Edit, "", 0, {243, 95, 24, 12}},
    {1059, ControlKind::Edit, "", 0, {106, 68, 52, 12}},
    {1060, ControlKind::Edit, "", 0, {106, 82, 51, 12}},
    {1062, ControlKind::Edit, "", 0, {106, 95, 51, 12}},
    {kNoId, ControlKind::Text, "Station 2 Name", kVCentred|kGroupStart, {41, 68, 52, 12}},
    {kNoId, ControlKind::Text, "Station 3 Name", kVCentred|kGroupStart, {41, 82, 51, 12}},
    {kNoId, ControlKind::Text, "Station 4 Name", kVCentred|kGroupStart, {41, 95, 56, 12}},
    {kNoId, ControlKind::Text, "Max seat", kVCentred|kGroupStart, {166, 68, 30, 12}},
    {kNoId, ControlKind::Text, "Max seat", kVCentred|kGroupStart, {166, 82, 30, 12}},
    {kNoId, ControlKind::Text, "Max seat", kVCentred|kGroupStart, {166, 95, 30, 12}},
    {1063, ControlKind::Edit, "", 0, {106, 113, 51, 12}},
    {1064, ControlKind::Edit, "", 0, {106, 126, 51, 12}},
    {kNoId, ControlKind::Text, "Max weight", kGroupStart, {161, 113, 38, 8}},
    {kNoId, ControlKind::Text, "Max weight", kGroupStart, {161, 127, 38, 8}},
    {1065, ControlKind::Text, "", kCentred|kGroupStart, {430, 160, 33, 17}},
    {1066, ControlKind::Text, "rearcargo", kCentred|kGroupStart, {137, 233, 38, 8}},
    {1067, ControlKind::Text, "frontcargo", kCentred|kGroupStart, {289, 233, 38, 8}},
    {kNoId, ControlKind::Text, "\"Front cargo\" name", kVCentred|kGroupStart, {41, 113, 62, 12}},
    {kNoId, ControlKind::Text, "\"Rear cargo\" name", kVCentred|kGroupStart, {41, 126, 62, 12}},
    {1068, ControlKind::Text, "totalwght", kCentred|kGroupStart, {322, 168, 55, 8}},
    {1069, ControlKind::Text, "totalpass", kCentred|kGroupStart, {307, 163, 38, 9}},
    {3, ControlKind::PushButton, "Step 4:  Save the new INI file", 0, {7, 277, 147, 14}},
    {1071, ControlKind::PushButton, "load existing ini file", 0, {47, 15, 113, 12}},
    {kNoId, ControlKind::Text, "select a background", kGroupStart, {172, 17, 68, 8}},
    {1072, ControlKind::PushButton, "Browse FS aircraft folder", 0, {298, 277, 83, 14}},
    {1073, ControlKind::Edit, "", 0, {200, 55, 27, 12}},
    {1074, ControlKind::Edit, "", 0, {243, 55, 24, 12}},
    {1075, ControlKind::Edit, "", 0, {106, 55, 52, 12}},
    {kNoId, ControlKind::Text, "Station 1 Name", kVCentred|kGroupStart, {41, 55, 57, 12}},
    {kNoId, ControlKind::Text, "Max seat", kVCentred|kGroupStart, {166, 55, 33, 12}},
    {kNoId, ControlKind::Text, "Pos Z", kVCentred|kGroupStart, {245, 44, 24, 9}},
    {1076, ControlKind::CheckBox, "", 0, {20, 57, 16, 8}},
    {kNoId, ControlKind::Text, "enabled", kGroupStart, {12, 45, 28, 9}},
    {1077, ControlKind::CheckBox, "", 0, {20, 70, 16, 8}},
    {1078, ControlKind::CheckBox, "", 0, {20, 83, 16, 8}},
    {1079, ControlKind::CheckBox, "", 0, {20, 96, 16, 8}},
    {1080, ControlKind::CheckBox, "", 0, {20, 113, 16, 8}},
    {1081, ControlKind::CheckBox, "", 0, {20, 130, 16, 8}},
    {1083, ControlKind::Edit, "", 0, {243, 111, 24, 12}},
    {1084, ControlKind::Edit, "", 0, {243, 128, 24, 12}},
    {kNoId, ControlKind::GroupBox, "Object pos", 0, {402, 152, 86, 29}},
    {1018, ControlKind::Text, "station1", kCentred|kGroupStart, {350, 220, 38, 8}},
    {1085, ControlKind::Edit, "", 0, {280, 68, 24, 12}},
    {1086, ControlKind::Edit, "", 0, {280, 82, 24, 12}},
    {1087, ControlKind::Edit, "", 0, {280, 95, 24, 12}},
    {1088, ControlKind::Edit, "", 0, {280, 55, 24, 12}},
    {kNoId, ControlKind::Text, "Pos Y", kVCentred|kGroupStart, {282, 44, 24, 9}},
    {1089, ControlKind::Edit, "", 0, {280, 111, 24, 12}},
    {1090, ControlKind::Edit, "", 0, {280, 128, 24, 12}},
    {kNoId, ControlKind::GroupBox, "Payload weight and CG", 0, {402, 184, 85, 69}},
    {1092, ControlKind::PushButton, "Estimate", 0, {409, 239, 73, 10}},
    {1091, ControlKind::Text, "-- Lbs\n(-- kg)", kCentred|kGroupStart, {413, 195, 64, 39}},
    {1093, ControlKind::DropDownList, "", 0, {312, 55, 48, 57}},
    {kNoId, ControlKind::Text, "Price class", kGroupStart, {316, 44, 37, 8}},
    {1094, ControlKind::DropDownList, "", 0, {312, 68, 48, 57}},
    {1095, ControlKind::DropDownList, "", 0, {312, 82, 48, 61}},
    {1096, ControlKind::DropDownList, "", 0, {312, 95, 48, 62}},
    {4, ControlKind::PushButton, "Help", 0, {383, 277, 36, 14}},
    {1097, ControlKind::CheckBox, "This aircraft isn't pressurized", 0, {20, 260, 121, 10}},
}};

/// What a screen reader calls a control that has no text of its own: the label beside it,
/// with the row's station where the label alone ("Max seat", "Pos Z") would say the same for
/// every row. The two read-outs are named by their group boxes; their text is their value.
struct AccessibleName {
    int id;
    std::string_view name;
};

inline constexpr std::array<AccessibleName, 38> kAccessibleNames = {{
    {1076, "Station 1 enabled"}, {1075, "Station 1 Name"}, {1073, "Station 1 Max seat"},
    {1074, "Station 1 Pos Z"}, {1088, "Station 1 Pos Y"}, {1093, "Station 1 Price class"},
    {1077, "Station 2 enabled"}, {1059, "Station 2 Name"}, {1050, "Station 2 Max seat"},
    {1056, "Station 2 Pos Z"}, {1085, "Station 2 Pos Y"}, {1094, "Station 2 Price class"},
    {1078, "Station 3 enabled"}, {1060, "Station 3 Name"}, {1052, "Station 3 Max seat"},
    {1057, "Station 3 Pos Z"}, {1086, "Station 3 Pos Y"}, {1095, "Station 3 Price class"},
    {1079, "Station 4 enabled"}, {1062, "Station 4 Name"}, {1053, "Station 4 Max seat"},
    {1058, "Station 4 Pos Z"}, {1087, "Station 4 Pos Y"}, {1096, "Station 4 Price class"},
    {1080, "Front cargo enabled"}, {1063, "\"Front cargo\" name"}, {1054, "Front cargo Max weight"},
    {1083, "Front cargo Pos Z"}, {1089, "Front cargo Pos Y"},
    {1081, "Rear cargo enabled"}, {1064, "\"Rear cargo\" name"}, {1055, "Rear cargo Max weight"},
    {1084, "Rear cargo Pos Z"}, {1090, "Rear cargo Pos Y"},
    {1017, "select a background"}, {1051, "Filename"},
    {1065, "Object pos"}, {1091, "Payload weight and CG"},
}};

inline constexpr int kPictureControl = 1042;

constexpr const ControlTemplate* FindControl(int id)
{
    for (const ControlTemplate& control : kControls)
        if (control.id == id)
            return &control;
    return nullptr;
}

constexpr bool NumbersAreUnique()
{
    for (std::size_t i = 0; i < kControls.size(); ++i)
        for (std::size_t j = i + 1; j < kControls.size(); ++j)
            if (kControls[i].id != kNoId && kControls[i].id == kControls[j].id)
                return false;
    return true;
}

constexpr bool InsideDialog(const DialogRect& r)
{
    return r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0 && r.x + r.w <= kWidthUnits
        && r.y + r.h <= kHeightUnits;
}

constexpr bool AllInsideDialog()
{
    for (const ControlTemplate& control : kControls)
        if (!InsideDialog(control.place))
            return false;
    return true;
}

constexpr std::size_t IndexOf(int id)
{
    for (std::size_t i = 0; i < kControls.size(); ++i)
        if (kControls[i].id == id)
            return i;
    return kControls.size();
}

// The ten radio buttons in sticker order, one group from 1043 that the "Move it" button ends.
inline constexpr std::array<int, 10> kRadioOrder = {1043, 1044, 1082, 1045, 1046,
                                                    1047, 1048, 1049, 1061, 1070};

constexpr bool RadioGroupIsIntact()
{
    const std::size_t first = IndexOf(kRadioOrder[0]);
    if (first + kRadioOrder.size() >= kControls.size())
        return false;
    for (std::size_t i = 0; i < kRadioOrder.size(); ++i) {
        const ControlTemplate& control = kControls[first + i];
        if (control.id != kRadioOrder[i] || control.kind != ControlKind::RadioButton)
            return false;
        if (((control.style & kGroupStart) != 0) != (i == 0))
            return false;
    }
    const ControlTemplate& after = kControls[first + kRadioOrder.size()];
    return after.id == 1020 && (after.style & kGroupStart) != 0;
}

static_assert(NumbersAreUnique(), "two controls share a number");
static_assert(AllInsideDialog(), "a control lies outside the dialog");
static_assert(RadioGroupIsIntact(), "the sticker radio group is out of order");
constexpr bool IsKind(int id, ControlKind kind)
{
    const std::size_t index = IndexOf(id);
    return index < kControls.size() && kControls[index].kind == kind;
}

constexpr bool PictureIsInPlace()
{
    const std::size_t index = IndexOf(kPictureControl);
    return IsKind(kPictureControl, ControlKind::Picture) && kControls[index].place.x == 7
        && kControls[index].place.y == 155 && (kControls[index].style & kSunken) != 0;
}

static_assert(PictureIsInPlace(),
              "the picture control carries the sticker origin; it must stay where it is");
static_assert(IsKind(1038, ControlKind::Picture) && (kControls[IndexOf(1038)].style & kCgMarkerImage) != 0,
              "control 1038 is the CG marker picture");

// By index: GCC's UndefinedBehaviorSanitizer makes a pointer compared with null no constant.
constexpr std::size_t AccessibleNameIndex(int id)
{
    for (std::size_t i = 0; i < kAccessibleNames.size(); ++i)
        if (kAccessibleNames[i].id == id)
            return i;
    return kAccessibleNames.size();
}

constexpr const AccessibleName* FindAccessibleName(int id)
{
    const std::size_t index = AccessibleNameIndex(id);
    return index < kAccessibleNames.size() ? &kAccessibleNames[index] : nullptr;
}

// Every box, list and check box without a text of its own is named, once, and every name
// belongs to a control of the template.
constexpr bool EveryInputIsNamed()
{
    for (const ControlTemplate& control : kControls) {
        const bool input = control.kind == ControlKind::Edit || control.kind == ControlKind::CheckBox
            || control.kind == ControlKind::DropDownCombo || control.kind == ControlKind::DropDownList;
        if (input && control.text.empty() && AccessibleNameIndex(control.id) == kAccessibleNames.size())
            return false;
    }
    for (std::size_t i = 0; i < kAccessibleNames.size(); ++i) {
        if (IndexOf(kAccessibleNames[i].id) == kControls.size() || kAccessibleNames[i].name.empty())
            return false;
        for (std::size_t j = i + 1; j < kAccessibleNames.size(); ++j)
            if (kAccessibleNames[i].id == kAccessibleNames[j].id || kAccessibleNames[i].name == kAccessibleNames[j].name)
                return false;
    }
    return true;
}
static_assert(EveryInputIsNamed(), "a box, list or check box has no accessible name, or two share one");

} // namespace dialog105
