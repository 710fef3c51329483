/*
 * Builds one line of text naming the reader and the document line, and passes it to the exception
 * log with no exception attached.
 */
#include "building/primitive/ReadReports.h"

#include "building/primitive/ExceptionLog.h"
#include "host/TMCString.h"

MCResult SkipUnknownEntry(IShTokenStream* stream, const char* reader) {
  const uint32 keyword = stream->TokenKeyword();
  char word[5] = {};
  for (int i = 0; i < 4; ++i) {
    const char c = static_cast<char>((keyword >> (24 - 8 * i)) & 0xff);
    // Spaces and unprintable bytes become '?', so the reported word always has four visible
    // characters.
    word[i] = c > 0x20 && c < 0x7f ? c : '?';
  }
  TMCDynamicString text;
  text.Format("%s: line %u: unknown entry \"%s\" skipped", reader, static_cast<unsigned>(stream->TokenLine()), word);
  HandleException(nullptr, text);
  // Comes last because it moves the stream on, after keyword and line were taken.
  return stream->SkipValue();
}

void ReportDropped(const char* reader, uint32 line, const char* what) {
  TMCDynamicString text;
  text.Format("%s: line %u: %s was dropped", reader, static_cast<unsigned>(line), what);
  HandleException(nullptr, text);
}
