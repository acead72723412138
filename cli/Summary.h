#pragma once
// show: a load model as a person reads it. Every station with its values as the editor's
// boxes show them, the background, the pressurisation flag, the ten sticker places, the
// estimate as the editor shows it once it has loaded the file (and the stored values' own,
// labelled, where it differs), and the full load's CG position in feet, which the add-on's CG
// value (a scaled sum of moments) does not give. Numbers are formatted as in the "C" locale, whatever the
// user's locale. Reading the file is the caller's.

#include "LoadModelRecord.h"

#include <string>

/// The summary, lines ending in line feeds. Runs the estimate, so it sets g_fCgValue.
std::string SummaryText(const LoadModelRecord& record);

/// Pos Z of the full load's centre of gravity (sum of Pos Z x weight over the total weight of
/// the stations the estimate counts), formatted "%.2f ft"; "n/a" when that weight is 0.
std::string FullLoadCgPositionText(const LoadModelRecord& record);
