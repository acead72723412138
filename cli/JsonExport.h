#pragma once
// export: a load model as JSON that names every field and keeps every byte, so that importing
// it gives the identical record. Texts are UTF-8 (from Windows-1252), numbers are numbers,
// and the bytes no field carries (behind a text's NUL, reserved ranges, a cargo hold's unused
// price-class slot) are hex keys written only when they are not all zero. Reading the file and
// printing the text are the caller's; JsonImport.h reads the same form back.

#include "LoadModelRecord.h"

#include <string>

/// The JSON text of `record`, ending with a line feed.
std::string ExportJson(const LoadModelRecord& record);
