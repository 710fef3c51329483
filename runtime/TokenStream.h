#pragma once
// The headless host's token stream (IShTokenStream, host/interfaces/IShTokenStream.h),
// one implementation over any underlying text stream, made over memory (undo snapshots,
// tests) or over a file (scene documents).
//
// The text form, line by line (blanks are spaces or tabs; "\r" before "\n" is a blank):
//
//   Buil {
//     Vers 1.3
//     UVLe 108
//     Priv 2,5,9
//     ShDo "Glass \"blue\""
//     Leve {
//       LevH -1
//       Plan {
//         Poin {
//           Posi 0 2.5
//           Flag 1
//         }
//         Wall {
//           Inde 2 0 1
//         }
//       }
//     }
//     GrdI 0
//     FBRP "/images/front.png"
//   }
//
// - An entry starts a line (after any indentation, two blanks per open block): its
//   keyword, then its values separated by blanks. A block starts with a line "KKKK {"
//   and ends with a line "}". A "{" or "}" where a token starts is a brace wherever it
//   stands; a keyword is the first token of a line.
// - Keyword: four units, each a printable ASCII byte other than blank, '\', '"' (and, as
//   the first unit, '{' and '}'), or "\xNN" for any byte; the writer escapes blank, '\',
//   '"', '{', '}' and every byte outside 0x21..0x7e. A keyword is followed by a blank,
//   an end of line, a '"' or the end of the stream.
// - Float: the shortest decimal that reads back to the same float ("1.3", "-0",
//   "1e-45", "3.4028235e+38"); infinities and NaNs as "#" and the eight hex digits of
//   their bits ("#7f800000", "#7fc00000"). The reader takes either form for any float.
// - Int32: decimal. Int32 array: its count, then the values ("Inde 2 0 1").
// - String: double quotes, escapes \" \\ \n \r \t \xNN (TMCiostream::WriteCString).
// - Raw values written through GetIOStream follow the same rules (TMCiostream).
//
// Bounds: blocks nest at most IShTokenStream::kMaxBlockDepth deep, strings hold at most
// TMCiostream::kMaxStringBytes, numbers at most TMCiostream::kMaxNumberChars characters;
// array and path counts only ever allocate what the input actually holds. Malformed
// input gives MC_E_STREAMREAD (0x80010024) and a message "line N: what" naming the line
// of the bad token (for a truncated block: the line of the innermost unclosed "{", the
// message naming the line where the input ends).

#include <memory>
#include <string_view>

#include "host/TMCCountedPtr.h"
#include "host/interfaces/IShTokenStream.h"
#include "runtime/HostObject.h"
#include "runtime/TokenIOStreams.h"

class TokenStream : public THostObject<IShTokenStream> {
 public:
  ~TokenStream() override;

  using IShTokenStream::ReadFloat2;
  using IShTokenStream::ReadFloat3;
  using IShTokenStream::WriteFloat2;
  using IShTokenStream::WriteFloat3;

  MCResult BeginBlock(uint32 keyword) override;
  MCResult EndBlock() override;
  MCResult WriteKeyword(uint32 keyword) override;
  MCResult WriteFloat(real32 value) override;
  MCResult WriteFloat2(const real32 values[2]) override;
  MCResult WriteFloat3(const real32 values[3]) override;
  MCResult WriteInt32(int32 value) override;
  MCResult WriteInt32Entry(uint32 keyword, int32 value) override;
  MCResult WriteInt32ArrayEntry(uint32 keyword, uint32 count, const int32* values) override;
  MCResult WriteString(const TMCString& text) override;

  MCResult NextToken() override;
  EShTokenKind GetTokenKind() override { return fKind; }
  bool IsBlockStart() override { return fKind == EShTokenKind::kBlockStart; }
  bool IsBlockEnd() override { return fKind == EShTokenKind::kBlockEnd || fKind == EShTokenKind::kEndOfStream; }
  uint32 TokenKeyword() override { return fKind == EShTokenKind::kKeyword ? fKeyword : 0; }
  uint32 TokenLine() override { return fTokenLine; }
  MCResult ReadFloat(real32& value) override;
  MCResult ReadFloat2(real32 values[2]) override;
  MCResult ReadFloat3(real32 values[3]) override;
  MCResult ReadInt32(int32& value) override;
  MCResult ReadInt32Array(uint32 count, int32* values) override;
  MCResult ReadInt32ArrayAll(TMCArray<int32>& values) override;
  MCResult ReadString(TMCString& text) override;
  MCResult SkipValue() override;

  TMCiostream* GetIOStream() override { return fIO.get(); }
  MCResult StartStream() override;
  const char* GetErrorMessage() override { return fIO->GetErrorMessage(); }
  uint32 GetErrorLine() override { return fIO->GetErrorLine(); }

  // Blocks open around the read cursor.
  uint32 GetReadDepth() const { return fDepth; }

  // The text form of a float as the writer writes it (at most 15 bytes, NUL added).
  static uint32 FormatFloat(real32 value, char* text);
  // Parses a float in either form; false for anything else.
  static bool ParseFloat(std::string_view word, real32& value);

 protected:
  explicit TokenStream(std::unique_ptr<TMCiostream> io);
  // Over memory, the lexer reads the bytes through calls the compiler can inline.
  explicit TokenStream(std::unique_ptr<MemoryIOStream> memory);
  MemoryIOStream* GetMemory() const { return fMemory; }

 private:
  template <class Body>
  MCResult Guarded(Body&& body);
  MCResult Fail(MCResult code);
  MCResult ReadError(uint32 line, const char* what);
  // The end of the input inside the block whose "{" stands on `openLine`.
  MCResult UnclosedBlock(uint32 openLine);
  MCResult WriteResult(MCResult result);
  // Runs `put` on a writer that gathers the operation's text and hands it to the
  // underlying stream in one piece, over the stream's own type (see fMemory); answers
  // the stream's first failure.
  template <class Put>
  MCResult WritePiece(Put&& put);
  // The lexer, over the underlying stream's own type (see fMemory).
  template <class IO>
  MCResult LexKeyword(IO& io, uint32& keyword);
  template <class IO>
  MCResult PassValue(IO& io);
  template <class IO>
  MCResult NextTokenFrom(IO& io);
  template <class IO>
  MCResult ReadWordFrom(IO& io, const char* expected, char* word, uint32& length);
  MCResult PassValue();
  MCResult ReadWord(const char* expected, char* word, uint32& length);
  MCResult ReadInt32Value(const char* expected, int32& value);
  MCResult SkipRestOfLine();
  MCResult SkipBlock(uint32 outer);

  std::unique_ptr<TMCiostream> fIO;
  MemoryIOStream* fMemory = nullptr;  // fIO when it is over memory
  MCResult fError = MC_S_OK;  // sticky
  // Reading.
  EShTokenKind fKind = EShTokenKind::kNone;
  uint32 fKeyword = 0;
  uint32 fTokenLine = 0;
  uint32 fDepth = 0;
  uint32 fOpenLines[kMaxBlockDepth + 1] = {};  // line of each open block's "{"
  // Writing.
  uint32 fWriteDepth = 0;
  bool fWrote = false;
};

// A token stream over a growable buffer in memory.
class MemoryTokenStream final : public TokenStream {
 public:
  // A new empty stream, count 1 (held by the counted pointer).
  static TMCCountedPtr<MemoryTokenStream> Create();
  // A stream holding `text`, ready to be read.
  static TMCCountedPtr<MemoryTokenStream> CreateFromText(std::string_view text);

  // Everything written so far (an entry still open has no end of line yet).
  std::string_view GetText() const { return GetMemory()->GetText(); }

 private:
  explicit MemoryTokenStream(std::unique_ptr<MemoryIOStream> memory);
};

// A token stream over a POSIX file.
class FileTokenStream final : public TokenStream {
 public:
  using EMode = FileIOStream::EMode;
  // Null with `result` set when the file cannot be opened. Written bytes reach the file
  // on StartStream, on GetIOStream()->Flush() and when the stream goes away.
  static TMCCountedPtr<FileTokenStream> Open(const char* path, EMode mode, MCResult& result);

 private:
  explicit FileTokenStream(std::unique_ptr<FileIOStream> file);
};
