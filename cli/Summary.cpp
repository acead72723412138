#include "Summary.h"

#include "Ansi.h"
#include "CNumbers.h"
#include "Estimate.h"
#include "JsonText.h"
#include "RecordNames.h"
#include "TextTable.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace {

std::string Quoted(const char* field, std::size_t size)
{
    return JsonQuoted(AnsiToUtf8(FieldText(field, size)));
}

std::string EnabledText(std::int32_t enabled, bool& footnote)
{
    if (enabled == 1)
        return "yes";
    if (enabled == 0)
        return "no";
    footnote = true;
    return FormatInt(enabled) + "*";
}

std::string PriceClassText(PriceClass priceClass)
{
    if (priceClass >= 0 && static_cast<std::size_t>(priceClass) < kPriceClassCount)
        return kPriceClassNames[priceClass];
    return FormatInt(priceClass);
}

std::string StationTable(const LoadModelRecord& record, bool& footnote)
{
    std::vector<std::vector<std::string>> rows;
    for (std::size_t i = 0; i < kStationCount; ++i) {
        const StationRecord& station = record.stations[i];
        const bool cargo = IsCargoHold(i);
        rows.push_back({
            std::string(kStationNames[i]),
            EnabledText(station.enabled, footnote),
            Quoted(station.name, sizeof station.name),
            cargo ? FormatFixed(station.MaxWeight(), 1) + " lbs" : FormatInt(station.capacity) + " seats",
            FormatFixed(station.posZ, 1),
            FormatFixed(station.posY, 1),
            cargo ? std::string() : PriceClassText(station.priceClass),
        });
    }
    return TextTable({{"Station"}, {"Enabled"}, {"Name"}, {"Seats / max weight"}, {"Pos Z", true}, {"Pos Y", true},
                  {"Price class"}},
                 rows);
}

std::string StickerTable(const LoadModelRecord& record)
{
    std::vector<std::vector<std::string>> rows;
    for (std::size_t i = 0; i < kStickerCount; ++i)
        rows.push_back({std::string(kStickerNames[i]), FormatInt(record.stickers[i].x), FormatInt(record.stickers[i].y)});
    return TextTable({{"Sticker"}, {"x", true}, {"y", true}}, rows);
}

std::string FlagText(std::int32_t flag)
{
    if (flag == 0)
        return "no";
    if (flag == 1)
        return "yes";
    return FormatInt(flag);
}

// "Good CG" or "Bad CG", without the estimate text's line feed.
std::string Verdict(const EstimateResult& estimate)
{
    std::string label = estimate.label;
    if (!label.empty() && label.front() == '\n')
        label.erase(0, 1);
    return label;
}

} // namespace

std::string FullLoadCgPositionText(const LoadModelRecord& record)
{
    double moment = 0;
    double weight = 0;
    for (std::size_t i = 0; i < kStationCount; ++i) {
        const StationRecord& station = record.stations[i];
        if (!IsEnabledForChecks(station))
            continue;
        const double stationWeight = IsCargoHold(i) ? double{station.MaxWeight()} : double{kPoundsPerPassenger} * station.capacity;
        moment += double{station.posZ} * stationWeight;
        weight += stationWeight;
    }
    if (weight == 0)
        return "n/a";
    return FormatFixed(moment / weight, 2) + " ft";
}

std::string SummaryText(const LoadModelRecord& record)
{
    std::string text;
    text += "Background        " + Quoted(record.background, sizeof record.background) + "\n";
    text += "Not pressurized   " + FlagText(record.notPressurized) + "\n\n";

    bool footnote = false;
    text += StationTable(record, footnote);
    if (footnote)
        text += "* neither 0 nor 1: the editor ticks the station, stores 1 and counts it; only the stored values leave "
                "it out\n";
    text += "\n" + StickerTable(record) + "\n";

    // The figures the editor shows once it has loaded the file; the stored values' own only
    // where they differ, and said to be theirs.
    const EstimateResult estimate = EstimateAfterLoading(record);
    text += "Full load         " + FormatInt(estimate.pounds) + " lbs ( " + FormatInt(estimate.kilograms) + " Kg )\n";
    text += "CG value          " + FormatFixed(estimate.cgValue, 2) + " " + Verdict(estimate)
          + " (the add-on's scaled sum of moments)\n";
    text += "CG position       " + FullLoadCgPositionText(RecordAsTheEditorReadsItBack(record))
          + " (Pos Z of the full load)\n";
    const EstimateResult stored = ComputeEstimate(record, CapacityTextsOf(record));
    if (stored.text != estimate.text)
        text += "Stored values     " + FormatInt(stored.pounds) + " lbs ( " + FormatInt(stored.kilograms)
              + " Kg ), CG value " + FormatFixed(stored.cgValue, 2) + " " + Verdict(stored)
              + " (before the editor rounds its boxes and ticks its stations)\n";
    return text;
}
