#pragma once
// What reading a document reports to the exception log, with the line of the document it
// concerns, so that the user learns what was not taken in.

#include "host/interfaces/IShTokenStream.h"

// Skips the value of the entry or block at the cursor, an entry no reader knows, and
// reports it: "READER: line N: unknown entry "KKKK" skipped".
MCResult SkipUnknownEntry(IShTokenStream* stream, const char* reader);

// Reports "READER: line N: WHAT was dropped".
void ReportDropped(const char* reader, uint32 line, const char* what);
