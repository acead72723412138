// The JSON form of a load model, in-process: what export writes for a new model, floats that
// come back bit for bit, the forms import accepts, and one refusal line for each bad input.

#include "CliTestSupport.h"
#include "JsonExport.h"
#include "JsonImport.h"
#include "JsonText.h"
#include "TableRows.h"

#include <nlohmann/json.hpp>

#include <bit>
#include <cstring>
#include <limits>
#include <random>

namespace {

using Json = nlohmann::ordered_json;

TEST(JsonExport, NewModelIsWrittenInTheDocumentedForm)
{
    EXPECT_EQ(ExportJson(NewModelWithBackground()), R"({
  "header": "DO NOT EDIT BY HAND... USE THE EDITOR (Stowmaster.exe)\n\n",
  "background": "plane.jpg",
  "stations": [
    {"station": "station 1", "enabled": 1, "name": "Vip", "seats": 4, "posZ": 40, "posY": 0, "priceClass": 1},
    {"station": "station 2", "enabled": 1, "name": "First class", "seats": 30, "posZ": 30, "posY": 0, "priceClass": 2},
    {"station": "station 3", "enabled": 1, "name": "Business class", "seats": 84, "posZ": 20, "posY": 0, "priceClass": 3},
    {"station": "station 4", "enabled": 1, "name": "Economy class", "seats": 254, "posZ": -10, "posY": 0, "priceClass": 4},
    {"station": "front cargo", "enabled": 1, "name": "Front cargo", "maxWeight": 5000, "posZ": 30, "posY": -6},
    {"station": "rear cargo", "enabled": 1, "name": "Rear cargo", "maxWeight": 5000, "posZ": -30, "posY": -6}
  ],
  "stickers": [
    {"sticker": "Aircraft specifications", "x": 2, "y": 20},
    {"sticker": "CG red arrow", "x": 2, "y": 144},
    {"sticker": "Station 1 weight", "x": 2, "y": 60},
    {"sticker": "Station 2 weight", "x": 2, "y": 70},
    {"sticker": "Station 3 weight", "x": 2, "y": 80},
    {"sticker": "Station 4 weight", "x": 2, "y": 90},
    {"sticker": "Front cargo weight", "x": 2, "y": 100},
    {"sticker": "Rear cargo weight", "x": 2, "y": 110},
    {"sticker": "total weight", "x": 2, "y": 120},
    {"sticker": "total passengers", "x": 2, "y": 130}
  ],
  "notPressurized": 0
}
)");
}

TEST(JsonExport, HiddenBytesAppearAsHexWithoutTrailingZeros)
{
    LoadModelRecord record = NewModelWithBackground();
    std::memcpy(record.stations[0].name + 4, "ab", 2);   // behind "Vip" and its NUL
    record.stations[0].name[51] = 0x0A;
    record.stations[kFrontCargo].priceClass = 4;
    record.stations[kRearCargo].reserved[1] = 0xFF;
    record.reserved[2] = 0x1A;

    const Json document = Json::parse(ExportJson(record));
    EXPECT_EQ(document["stations"][0]["nameTail"], "6162" + std::string(45 * 2, '0') + "0A");
    EXPECT_EQ(document["stations"][4]["priceClassBytes"], "04");
    EXPECT_EQ(document["stations"][5]["reserved"], "00FF");
    EXPECT_EQ(document["reserved"], "00001A");
    EXPECT_FALSE(document.contains("headerTail"));
    EXPECT_FALSE(document["stations"][1].contains("nameTail"));
}

struct FloatText {
    const char* name;
    float value;
    const char* json;

    friend void PrintTo(const FloatText& row, std::ostream* out) { *out << row.name; }
};

class JsonFloatText : public ::testing::TestWithParam<FloatText> {};

TEST_P(JsonFloatText, IsTheShortestTextThatReadsBack)
{
    EXPECT_EQ(JsonFloat(GetParam().value), GetParam().json);
}

INSTANTIATE_TEST_SUITE_P(
    Floats, JsonFloatText,
    ::testing::Values(FloatText{"OneTenth", 0.1f, "0.1"}, FloatText{"Whole", 40.0f, "40"},
                      FloatText{"Negative", -10.5f, "-10.5"}, FloatText{"NegativeZero", -0.0f, "-0.0"},
                      FloatText{"SmallestDenormal", std::numeric_limits<float>::denorm_min(), "1e-45"},
                      FloatText{"Largest", std::numeric_limits<float>::max(), "3.4028235e+38"},
                      FloatText{"BeyondExactIntegers", 16777218.0f, "16777218"},
                      FloatText{"QuietNaN", std::numeric_limits<float>::quiet_NaN(), "\"0x7FC00000\""},
                      FloatText{"NaNPayload", std::bit_cast<float>(0xFFC12345u), "\"0xFFC12345\""},
                      FloatText{"MinusInfinity", -std::numeric_limits<float>::infinity(), "\"0xFF800000\""}),
    RowName());

// Every float field, filled with bit patterns from the whole 32-bit range (NaNs, denormals and
// all), comes back with the same bits.
TEST(JsonRoundTrip, FloatsComeBackBitForBit)
{
    std::mt19937 random(20240611);
    std::uniform_int_distribution<std::uint32_t> bits;
    for (int round = 0; round < 1500; ++round) {
        LoadModelRecord record = NewModelWithBackground();
        for (StationRecord& station : record.stations) {
            station.posZ = std::bit_cast<float>(bits(random));
            station.posY = std::bit_cast<float>(bits(random));
        }
        record.stations[kFrontCargo].capacity = static_cast<std::int32_t>(bits(random));
        record.stations[kRearCargo].capacity = static_cast<std::int32_t>(bits(random));

        LoadModelRecord read{};
        const auto refusal = ImportJson(ExportJson(record), read);
        ASSERT_FALSE(refusal) << *refusal;
        ASSERT_EQ(BytesOf(read), BytesOf(record)) << ExportJson(record);
    }
}

class JsonRoundTripOfOddRecord : public ::testing::TestWithParam<OddRecord> {};

TEST_P(JsonRoundTripOfOddRecord, GivesTheIdenticalRecord)
{
    LoadModelRecord record{};
    GetParam().make(record);
    LoadModelRecord read{};
    const auto refusal = ImportJson(ExportJson(record), read);
    ASSERT_FALSE(refusal) << *refusal;
    EXPECT_EQ(BytesOf(read), BytesOf(record)) << ExportJson(record);
}

INSTANTIATE_TEST_SUITE_P(OddRecords, JsonRoundTripOfOddRecord, ::testing::ValuesIn(OddRecords()), RowName());

// The new model's document, changed in one place.
std::string NewModelJsonWith(const std::function<void(Json&)>& change)
{
    Json document = Json::parse(ExportJson(NewModelWithBackground()));
    change(document);
    return document.dump(2);
}

struct AcceptedForm {
    const char* name;
    std::function<void(Json&)> change;
    std::function<void(LoadModelRecord&)> expected;   // applied to the new model

    friend void PrintTo(const AcceptedForm& row, std::ostream* out) { *out << row.name; }
};

class JsonImportAccepts : public ::testing::TestWithParam<AcceptedForm> {};

TEST_P(JsonImportAccepts, GivesTheExpectedRecord)
{
    LoadModelRecord expected = NewModelWithBackground();
    GetParam().expected(expected);
    LoadModelRecord read{};
    const auto refusal = ImportJson(NewModelJsonWith(GetParam().change), read);
    ASSERT_FALSE(refusal) << *refusal;
    EXPECT_EQ(BytesOf(read), BytesOf(expected));
}

INSTANTIATE_TEST_SUITE_P(
    Forms, JsonImportAccepts,
    ::testing::Values(
        AcceptedForm{"FloatAsBitsInEitherCase", [](Json& d) { d["stations"][0]["posZ"] = "0x4220000a"; },
                     [](LoadModelRecord& r) { r.stations[0].posZ = std::bit_cast<float>(0x4220000Au); }},
        AcceptedForm{"FloatWithFractionAndExponent", [](Json& d) { d["stations"][4]["maxWeight"] = 2.5e3; },
                     [](LoadModelRecord& r) { r.stations[4].SetMaxWeight(2500.0f); }},
        AcceptedForm{"UnderflowReadsAsZero", [](Json& d) { d["stations"][0]["posY"] = 1e-50; },
                     [](LoadModelRecord& r) { r.stations[0].posY = 0.0f; }},
        AcceptedForm{"HugeIntegerForAFloat",
                     [](Json& d) { d["stations"][0]["posY"] = std::numeric_limits<std::uint64_t>::max(); },
                     [](LoadModelRecord& r) { r.stations[0].posY = 18446744073709551616.0f; }},
        AcceptedForm{"TextOfAWholeField",
                     [](Json& d) { d["stations"][0]["name"] = std::string(52, 'v'); },
                     [](LoadModelRecord& r) { std::memset(r.stations[0].name, 'v', 52); }},
        AcceptedForm{"ShortTailRestZero", [](Json& d) { d["backgroundTail"] = "ab"; },
                     [](LoadModelRecord& r) { r.background[10] = static_cast<char>(0xAB); }},
        AcceptedForm{"TailFillingItsRoom",
                     [](Json& d) { d["stations"][5]["nameTail"] = std::string(41 * 2, 'F'); },
                     [](LoadModelRecord& r) { std::memset(r.stations[5].name + 11, 0xFF, 41); }},
        AcceptedForm{"EmptyTailOfAFullText",
                     [](Json& d) {
                         d["stations"][0]["name"] = std::string(52, 'v');
                         d["stations"][0]["nameTail"] = "";
                     },
                     [](LoadModelRecord& r) { std::memset(r.stations[0].name, 'v', 52); }},
        AcceptedForm{"NegativeZeroFromText", [](Json& d) { d["stations"][1]["posY"] = -0.0; },
                     [](LoadModelRecord& r) { r.stations[1].posY = -0.0f; }},
        AcceptedForm{"UnicodeEscapes", [](Json& d) { d["background"] = "\xC3\xA9t\xC3\xA9\t.jpg"; },
                     [](LoadModelRecord& r) { SetFieldText(r.background, "\xE9t\xE9\t.jpg"); }}),
    RowName());

struct RefusedInput {
    const char* name;
    std::function<std::string()> json;
    const char* message;

    friend void PrintTo(const RefusedInput& row, std::ostream* out) { *out << row.name; }
};

std::function<std::string()> Changed(std::function<void(Json&)> change)
{
    return [change] { return NewModelJsonWith(change); };
}

std::function<std::string()> Text(std::string text)
{
    return [text] { return text; };
}

// The new model's export with its first `from` replaced by `to`, for what Json cannot hold.
std::function<std::string()> Edited(std::string from, std::string to)
{
    return [from, to] {
        std::string text = ExportJson(NewModelWithBackground());
        text.replace(text.find(from), from.size(), to);
        return text;
    };
}

class JsonImportRefuses : public ::testing::TestWithParam<RefusedInput> {};

TEST_P(JsonImportRefuses, WithOneLineNamingTheKey)
{
    LoadModelRecord record{};
    std::memset(&record, 0x5A, sizeof record);
    const auto before = BytesOf(record);

    const auto refusal = ImportJson(GetParam().json(), record);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(*refusal, GetParam().message);
    EXPECT_EQ(refusal->find('\n'), std::string::npos);
    EXPECT_EQ(BytesOf(record), before);
}

INSTANTIATE_TEST_SUITE_P(
    BadInput, JsonImportRefuses,
    ::testing::Values(
        RefusedInput{"NotJson", Text("{\"header\": x"),
                     "not valid JSON at line 1, column 12: syntax error while parsing value - invalid literal; "
                     "last read: '\"header\": x'"},
        RefusedInput{"Empty", Text(""),
                     "not valid JSON at line 1, column 1: syntax error while parsing value - unexpected end of "
                     "input; expected '[', '{', or a literal"},
        RefusedInput{"NumberBeyondDouble", Edited("\"posZ\": 40", "\"posZ\": 1e400"),
                     "not valid JSON: number overflow parsing '1e400'"},
        RefusedInput{"TrailingText", Text("{} {}"),
                     "not valid JSON at line 1, column 4: syntax error while parsing value - unexpected '{'; "
                     "expected end of input"},
        RefusedInput{"NotAnObject", Text("[1, 2]"), "the document: expected an object, found an array"},
        RefusedInput{"WrongType", Changed([](Json& d) { d["stations"][2]["seats"] = "84"; }),
                     "stations[2].seats: expected an integer, found a string"},
        RefusedInput{"FractionForAnInteger", Changed([](Json& d) { d["stickers"][0]["x"] = 2.5; }),
                     "stickers[0].x: expected an integer, found a number written with a fraction or an exponent"},
        RefusedInput{"BeyondSixtyFourBits", Edited("\"x\": 2,", "\"x\": 18446744073709551616,"),
                     "stickers[0].x: 1.8446744073709552e+19 is outside the 32-bit integer range "
                     "-2147483648..2147483647"},
        RefusedInput{"BooleanForAFloat", Changed([](Json& d) { d["stations"][1]["posZ"] = true; }),
                     "stations[1].posZ: expected a number, found true"},
        RefusedInput{"StringForAFloat", Changed([](Json& d) { d["stations"][1]["posZ"] = "30"; }),
                     "stations[1].posZ: expected a number, or a float's bits as \"0x\" and 8 hex digits"},
        RefusedInput{"UnknownKey", Changed([](Json& d) { d["stations"][0]["seat"] = 4; }),
                     "stations[0].seat: unknown key"},
        RefusedInput{"PassengerKeyOnACargoHold", Changed([](Json& d) { d["stations"][4]["priceClass"] = 1; }),
                     "stations[4].priceClass: unknown key"},
        RefusedInput{"UnknownTopLevelKey", Changed([](Json& d) { d["version"] = 2; }), "version: unknown key"},
        RefusedInput{"MissingKey", Changed([](Json& d) { d["stations"][1].erase("posZ"); }),
                     "stations[1].posZ: missing key"},
        RefusedInput{"MissingTopLevelKey", Changed([](Json& d) { d.erase("notPressurized"); }),
                     "notPressurized: missing key"},
        RefusedInput{"DuplicateKey", Edited("\"seats\": 4,", "\"seats\": 4, \"seats\": 5,"),
                     "stations[0].seats: the key is given twice"},
        RefusedInput{"KeyWithALineFeedIsQuoted", Changed([](Json& d) { d["stations"][0]["x\ny"] = 3; }),
                     "stations[0].\"x\\ny\": unknown key"},
        RefusedInput{"DuplicateUnderAKeyWithAControlIsQuoted",
                     Edited("\"notPressurized\": 0", "\"notPressurized\": 0, \"\\u001b[31m\": {\"a\": 1, \"a\": 2}"),
                     "\"\\u001B[31m\".a: the key is given twice"},
        RefusedInput{"AboveInt32", Changed([](Json& d) { d["stickers"][3]["x"] = 2147483648LL; }),
                     "stickers[3].x: 2147483648 is outside the 32-bit integer range -2147483648..2147483647"},
        RefusedInput{"BelowInt32", Changed([](Json& d) { d["notPressurized"] = -2147483649LL; }),
                     "notPressurized: -2147483649 is outside the 32-bit integer range -2147483648..2147483647"},
        RefusedInput{"BeyondFloat", Edited("\"maxWeight\": 5000", "\"maxWeight\": 1e39"),
                     "stations[4].maxWeight: 1e+39 is outside the 32-bit float range"},
        RefusedInput{"TextTooLong", Changed([](Json& d) { d["stations"][3]["name"] = std::string(53, 'e'); }),
                     "stations[3].name: the text takes 53 bytes; the field holds 52"},
        RefusedInput{"TextTooLongInWindows1252",
                     Changed([](Json& d) {
                         std::string name;
                         for (int i = 0; i < 257; ++i)
                             name += "\xC3\xA9";   // two UTF-8 bytes, one Windows-1252 byte
                         d["background"] = name;
                     }),
                     "background: the text takes 257 bytes; the field holds 256"},
        RefusedInput{"CharacterOutsideWindows1252", Changed([](Json& d) { d["background"] = "\xE9\xA3\x9B.jpg"; }),
                     "background: the character U+98DB has no Windows-1252 byte"},
        RefusedInput{"NulInsideAText", Edited("\"Vip\"", "\"V\\u0000p\""),
                     "stations[0].name: a text cannot hold a NUL; the bytes behind the NUL go in \"nameTail\""},
        RefusedInput{"OddHex", Changed([](Json& d) { d["headerTail"] = "ABC"; }),
                     "headerTail: expected hex digits, two for each byte"},
        RefusedInput{"NotHex", Changed([](Json& d) { d["stations"][2]["reserved"] = "0G"; }),
                     "stations[2].reserved: expected hex digits, two for each byte"},
        RefusedInput{"HexTooLong", Changed([](Json& d) { d["stations"][4]["priceClassBytes"] = "0102030405"; }),
                     "stations[4].priceClassBytes: 5 bytes, but only 4 fit here"},
        RefusedInput{"TailTooLong", Changed([](Json& d) { d["stations"][0]["nameTail"] = std::string(49 * 2, '1'); }),
                     "stations[0].nameTail: 49 bytes, but only 48 fit here"},
        RefusedInput{"TailBehindAFullText",
                     Changed([](Json& d) {
                         d["stations"][0]["name"] = std::string(52, 'v');
                         d["stations"][0]["nameTail"] = "01";
                     }),
                     "stations[0].nameTail: no byte fits here: the text fills its field, leaving no room for a NUL"},
        RefusedInput{"HexOfWrongType", Changed([](Json& d) { d["reserved"] = 5; }),
                     "reserved: expected a string of hex digits, found a number"},
        RefusedInput{"StationsOutOfOrder",
                     Changed([](Json& d) { std::swap(d["stations"][1], d["stations"][2]); }),
                     "stations[1].station: expected \"station 2\" here (the order is fixed)"},
        RefusedInput{"StickerMissing", Changed([](Json& d) { d["stickers"].erase(9); }),
                     "stickers: expected 10 stickers, found 9"},
        RefusedInput{"StationsNotAnArray", Changed([](Json& d) { d["stations"] = Json::object(); }),
                     "stations: expected an array of 6 stations, found an object"},
        RefusedInput{"StationNotAnObject", Changed([](Json& d) { d["stations"][5] = 7; }),
                     "stations[5]: expected an object, found a number"}),
    RowName());

} // namespace
