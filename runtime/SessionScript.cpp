/*
 * Turns the text of a session script into a list of checked commands, one for each line that holds
 * more than blanks and a comment. A line is split into words, the first word picks a branch, and
 * the branch takes the words after it from left to right through a parser that keeps the position.
 * A syntax error is thrown with its line number, so a script with one bad line gives no commands
 * at all. Nothing is run here: names of panes, preferences and panel steps are checked, while
 * scenes, objects and tool ids are only stored.
 */
#include "runtime/SessionScript.h"

#include "runtime/HostModule.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <tuple>

namespace {

const char* const kPaneNames[4] = {"top", "front", "right", "persp"};

// A # ends the line wherever it stands, even within a word: "save a#b" gives the words save and a.
// Without one, find answers npos and substr takes the whole text.
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text.substr(0, text.find('#')));
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

class LineParser {
 public:
  LineParser(std::vector<std::string> words, int line) : fWords(std::move(words)), fLine(line) {}

  [[noreturn]] void Fail(const std::string& message) const { throw ScriptSyntaxError(fLine, message); }
  bool AtEnd() const { return fNext >= fWords.size(); }
  // Does not check for the end, so AtEnd must be asked first.
  const std::string& Peek() const { return fWords[fNext]; }
  std::string Take(const char* what) {
    if (AtEnd()) Fail(std::string("missing ") + what);
    return fWords[fNext++];
  }
  // Refuses words left over; a branch that takes a fixed number of words calls this last.
  void End() const {
    if (!AtEnd()) Fail("unexpected \"" + fWords[fNext] + "\"");
  }

  double Number(const std::string& text, const char* what) const {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // An empty text needs its own test, because strtod then stops at the terminator as if all had
    // been read. "1.5x" fails on the x, and isfinite refuses infinities and NaN. The bound of ten
    // million also keeps whole numbers exact when they are narrowed to float, which holds them up
    // to 16777216.
    if (text.empty() || *end != '\0' || !std::isfinite(value) || std::fabs(value) > 1e7)
      Fail(std::string("\"") + text + "\" is no " + what);
    return value;
  }
  int32 Integer(const std::string& text, const char* what) const {
    const double value = Number(text, what);
    // The value counts, not the spelling: "1e3" is taken as 1000, "2.5" is refused.
    if (value != std::trunc(value) || std::fabs(value) > 2147483647.0) Fail(std::string("\"") + text + "\" is no " + what);
    return static_cast<int32>(value);
  }
  int32 Count(const char* what) {
    // The count may be left out: "undo" is the same as "undo 1".
    if (AtEnd()) return 1;
    const int32 count = Integer(Take(what), what);
    if (count < 1 || count > 10000) Fail(std::string("a ") + what + " is 1 to 10000");
    return count;
  }

  // The comma alone decides, so "3,x" counts as a point here and fails later in Point.
  bool IsPoint(const std::string& text) const { return text.find(',') != std::string::npos; }
  ScriptPoint Point(const std::string& text) const {
    ScriptPoint point;
    std::string rest = text;
    if (rest.rfind("px:", 0) == 0) {
      point.fKind = ScriptPoint::kPixel;
      rest = rest.substr(3);
    }
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t comma; (comma = rest.find(',', from)) != std::string::npos; from = comma + 1)
      parts.push_back(rest.substr(from, comma - from));
    parts.push_back(rest.substr(from));
    // Three numbers make a projected point only without the px: prefix; "px:1,2,3" stays a pixel
    // and fails the count below. An empty part, as in "1,,2", passes the count but is refused by
    // Number.
    if (parts.size() == 3 && point.fKind == ScriptPoint::kViewPlane) point.fKind = ScriptPoint::kProjected;
    if (parts.size() != (point.fKind == ScriptPoint::kProjected ? 3u : 2u)) Fail("\"" + text + "\" is no point");
    point.fX = static_cast<float>(Number(parts[0], "point"));
    point.fY = static_cast<float>(Number(parts[1], "point"));
    if (parts.size() == 3) point.fZ = static_cast<float>(Number(parts[2], "point"));
    if (point.fKind == ScriptPoint::kPixel && (point.fX != std::trunc(point.fX) || point.fY != std::trunc(point.fY)))
      Fail("\"" + text + "\" is no pixel");
    return point;
  }
  void Modifiers(ScriptLine& line) {
    while (!AtEnd()) {
      const std::string word = Take("modifier");
      if (word == "extend")
        line.fModifiers.fExtend = 1;
      else if (word == "double")
        line.fDouble = true;
      else if (word == "free")
        line.fModifiers.fFreeMove = 1;
      else if (word == "direction")
        line.fModifiers.fDirectionSnap = 1;
      else if (word == "alternate")
        line.fModifiers.fAlternate = 1;
      else
        Fail("\"" + word + "\" is no modifier (extend double free direction alternate)");
    }
  }
  // "A,B": two numbers.
  void Pair(const std::string& text, const char* what, float (&out)[2]) const {
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos) Fail("\"" + text + "\" is no " + what);
    // A second comma stays in the second part, where Number stops at it, so "1,2,3" is refused.
    out[0] = static_cast<float>(Number(text.substr(0, comma), what));
    out[1] = static_cast<float>(Number(text.substr(comma + 1), what));
  }
  std::pair<std::string, std::string> Assignment(const std::string& text) const {
    const std::size_t equals = text.find('=');
    // Splits at the first =, so "A=b=c" gives A and "b=c". The value may be empty, the name may
    // not.
    if (equals == std::string::npos || equals == 0) Fail("\"" + text + "\" is no NAME=VALUE");
    return {text.substr(0, equals), text.substr(equals + 1)};
  }

 private:
  std::vector<std::string> fWords;
  std::size_t fNext = 0;
  int fLine;
};

// A name the session writes its files under: it stays inside the output folder.
bool IsPlainStem(const std::string& stem) {
  // With slashes refused by the character test below and a leading dot refused here, neither a
  // folder nor ".." can be named.
  if (stem.empty() || stem.size() > 100 || stem[0] == '.' || stem[0] == '-') return false;
  // The cast is needed because isalnum is undefined for negative values, which a plain char may
  // have.
  for (const char c : stem)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.')) return false;
  return true;
}

}  // namespace

int PaneIndex(const std::string& name) {
  for (int i = 0; i < 4; ++i)
    if (name == kPaneNames[i]) return i;
  return -1;
}

// Answers false for a line without words and leaves `line` as it was. Otherwise it fills `line`
// from scratch and answers true, or throws at the first word that does not fit.
bool ParseScriptLine(const std::string& text, int lineNumber, ScriptLine& line) {
  std::vector<std::string> words = Words(text);
  if (words.empty()) return false;
  LineParser p(words, lineNumber);
  line = ScriptLine();
  line.fLine = lineNumber;
  const std::string command = p.Take("command");
  // Reads one point, and with `many` goes on until a word without a comma: "drag 0,0 5,5 extend"
  // takes two points and leaves extend for Modifiers.
  const auto pointed = [&](ScriptLine::EKind kind, bool many) {
    line.fKind = kind;
    line.fPoints.push_back(p.Point(p.Take("point")));
    while (many && !p.AtEnd() && p.IsPoint(p.Peek())) line.fPoints.push_back(p.Point(p.Take("point")));
  };
  if (command == "open") {
    line.fKind = ScriptLine::kOpen;
    line.fWords.push_back(p.Take("scene"));
    if (!p.AtEnd()) line.fWords.push_back(p.Take("object"));
    p.End();
  } else if (command == "pref") {
    line.fKind = ScriptLine::kPref;
    if (p.AtEnd()) p.Fail("missing FIELD=VALUE");
    while (!p.AtEnd()) {
      const auto value = p.Assignment(p.Take("FIELD=VALUE"));
      bool known = false;
      for (const PreferenceField& field : ModelerPreferenceFields()) known = known || value.first == field.fName;
      if (!known) p.Fail("no preference is named " + value.first);
      // The number is only checked here; the value is kept as its text.
      p.Number(value.second, "preference value");
      line.fValues.push_back(value);
    }
  } else if (command == "view") {
    line.fKind = ScriptLine::kView;
    const std::string pane = p.Take("pane");
    if (PaneIndex(pane) < 0) p.Fail("\"" + pane + "\" is no pane (top front right persp)");
    line.fWords.push_back(pane);
    while (!p.AtEnd()) {
      const std::string setting = p.Take("setting");
      if (setting == "camera") {
        line.fCamera = p.Integer(p.Take("camera type"), "camera type");
        if (line.fCamera < 0 || line.fCamera > 6) p.Fail("a camera type is 0 to 6");
      } else if (setting == "mode") {
        line.fMode = p.Integer(p.Take("display mode"), "display mode");
      } else if (setting == "scale") {
        line.fScale = static_cast<float>(p.Number(p.Take("scale"), "scale"));
        // Tested after narrowing to float, so a value such as 1e-60, which becomes 0, is refused
        // too.
        if (!(line.fScale > 0)) p.Fail("a scale is above 0");
      } else if (setting == "centre") {
        line.fHasCentre = true;
        line.fPoints.push_back(p.Point(p.Take("centre")));
      } else {
        p.Fail("\"" + setting + "\" is no view setting (camera mode scale centre)");
      }
    }
  } else if (command == "pane") {
    line.fKind = ScriptLine::kPane;
    const std::string pane = p.Take("pane");
    if (PaneIndex(pane) < 0) p.Fail("\"" + pane + "\" is no pane (top front right persp)");
    line.fWords.push_back(pane);
    p.End();
  } else if (command == "tool" || command == "menu") {
    line.fKind = command == "tool" ? ScriptLine::kTool : ScriptLine::kMenu;
    line.fNumber = p.Integer(p.Take("id"), "id");
    p.End();
  } else if (command == "move" || command == "click" || command == "press") {
    pointed(command == "move" ? ScriptLine::kMove : command == "click" ? ScriptLine::kClick : ScriptLine::kPress, false);
    // Only one point has been taken, so a second one is refused as an unknown modifier.
    p.Modifiers(line);
  } else if (command == "drag") {
    pointed(ScriptLine::kDrag, true);
    if (line.fPoints.size() < 2) p.Fail("a drag goes through two points or more");
    p.Modifiers(line);
  } else if (command == "release") {
    pointed(ScriptLine::kRelease, false);
    p.End();
  } else if (command == "key") {
    line.fKind = ScriptLine::kKey;
    const std::string key = p.Take("key");
    // -1 marks a key without a name, which must then be given as a number: a lone letter such as
    // "a" is refused.
    line.fNumber = key == "esc" ? 27 : key == "backspace" ? 8 : key == "delete" ? 127 : -1;
    if (line.fNumber < 0) {
      line.fNumber = p.Integer(key, "key code");
      if (line.fNumber < 1 || line.fNumber > 0x10ffff) p.Fail("a key code is 1 to 1114111");
    }
    p.End();
  } else if (command == "answer") {
    const std::string what = p.Take("dialog or question");
    if (what == "dialog") {
      line.fKind = ScriptLine::kAnswerDialog;
      line.fNumber = p.Integer(p.Take("dialog id"), "dialog id");
      const std::string answer = p.Take("ok or cancel");
      if (answer != "ok" && answer != "cancel") p.Fail("a dialog is answered ok or cancel");
      line.fFlag = answer == "ok";
      while (!p.AtEnd()) {
        const auto value = p.Assignment(p.Take("PART=VALUE"));
        if (value.first.size() != 4) p.Fail("\"" + value.first + "\" is no four-character part id");
        line.fValues.push_back(value);
      }
    } else if (what == "question") {
      line.fKind = ScriptLine::kAnswerQuestion;
      const std::string answer = p.Take("yes or no");
      if (answer != "yes" && answer != "no") p.Fail("a question is answered yes or no");
      line.fFlag = answer == "yes";
      p.End();
    } else {
      p.Fail("\"" + what + "\" is neither dialog nor question");
    }
  } else if (command == "nodrag") {
    line.fKind = ScriptLine::kNoDrag;
    const std::string state = p.Take("on or off");
    if (state != "on" && state != "off") p.Fail("nodrag is on or off");
    line.fFlag = state == "on";
    p.End();
  } else if (command == "undo" || command == "redo") {
    line.fKind = command == "undo" ? ScriptLine::kUndo : ScriptLine::kRedo;
    line.fNumber = p.Count("count");
    p.End();
  } else if (command == "save") {
    line.fKind = ScriptLine::kSave;
    const std::string stem = p.Take("name");
    if (!IsPlainStem(stem)) p.Fail("\"" + stem + "\" is no plain file name (letters, digits, - _ .)");
    line.fWords.push_back(stem);
    p.End();
  } else if (command == "offset" || command == "scale") {
    line.fKind = command == "offset" ? ScriptLine::kOffset : ScriptLine::kScaleBy;
    p.Pair(p.Take(command == "offset" ? "DX,DY" : "FX,FY"), command == "offset" ? "offset" : "pair of factors",
           line.fAmount);
    p.End();
  } else if (command == "rotate") {
    line.fKind = ScriptLine::kRotate;
    line.fAmount[0] = static_cast<float>(p.Number(p.Take("degrees"), "angle"));
    p.End();
  } else if (command == "close") {
    line.fKind = ScriptLine::kClose;
    p.End();
  } else if (command == "panel") {
    line.fKind = ScriptLine::kPanel;
    p.End();
  } else if (command == "set" || command == "choose") {
    line.fKind = command == "set" ? ScriptLine::kSetPart : ScriptLine::kChoose;
    std::string part = p.Take(command == "set" ? "PART=VALUE" : "part");
    std::string value;
    // The flag tells a part given a value from a part named alone: "set Abcd=" sets it with an
    // empty value, "set Abcd" leaves it unset. Assignment returns copies, so `part` may be both
    // its argument and its target.
    if (command == "set" && part.find('=') != std::string::npos) {
      std::tie(part, value) = p.Assignment(part);
      line.fFlag = true;
    }
    if (part.size() != 4) p.Fail("\"" + part + "\" is no four-character part id");
    // Words are joined by single blanks, so a run of blanks within the item's text shrinks to one.
    if (command == "choose") {
      // The item's text is the rest of the line.
      value = p.Take("item text");
      while (!p.AtEnd()) value += " " + p.Take("item text");
      line.fFlag = true;
    }
    line.fValues.emplace_back(part, value);
    p.End();
  } else if (command == "drop") {
    line.fKind = ScriptLine::kDrop;
    line.fNumber = p.Integer(p.Take("tool id"), "tool id");
    line.fPoints.push_back(p.Point(p.Take("point")));
    p.End();
  } else if (command == "assemble") {
    line.fKind = ScriptLine::kAssemble;
    std::string step = p.Take("step");
    std::string object;
    // With two words the first is the object. The step is stored first all the same: "assemble
    // House ShUp" gives ShUp, House, and "assemble ShUp" gives ShUp alone.
    if (!p.AtEnd()) {
      object = step;
      step = p.Take("step");
    }
    p.End();
    if (step != "ShAO=Opt0" && step != "ShAO=Opt1" && step != "ShUp" && step != "ShDn")
      p.Fail("\"" + step + "\" is no panel step (ShAO=Opt0 ShAO=Opt1 ShUp ShDn)");
    line.fWords.push_back(step);
    if (!object.empty()) line.fWords.push_back(object);
  } else {
    p.Fail("unknown command \"" + command + "\"");
  }
  return true;
}

std::vector<ScriptLine> ParseScript(const std::string& text) {
  std::vector<ScriptLine> lines;
  std::istringstream in(text);
  int number = 0;
  for (std::string raw; std::getline(in, raw);) {
    // Counted before parsing, so that blank and comment lines are included and an error names the
    // line as it stands in the text.
    ++number;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    ScriptLine line;
    if (ParseScriptLine(raw, number, line)) lines.push_back(std::move(line));
  }
  return lines;
}
