/*
 * Turns one line of text into one edit of a building. The line is split into words, Run matches
 * the first word against the known verbs, parses the remaining words and calls the building. The
 * result says whether the edit was done, was refused with a printed reason, or could not be read.
 * The level verb stores a selector in the session, and later verbs that take a selector use it.
 * BuildingPrim::RunEditVerb keeps that selector in the building between calls and reports an
 * exception as a refusal.
 */
#include "building/primitive/PEditVerbs.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "building/elements/PRoom.h"
#include "building/elements/PRoomSubObject.h"
#include "building/elements/PWall.h"
#include "building/elements/PWallSubObject.h"
#include "building/primitive/ExceptionLog.h"
#include "building/primitive/PPoint.h"
#include "building/primitive/PPrepareUnfoldUV.h"
#include "host/interfaces/I3DShObject.h"
#include "host/interfaces/I3DShScene.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// The words of a line, split at blanks; the tail from word i on keeps its inner blanks.
class Words {
 public:
  // Keeps the pointer to the line, and Tail points into it, so the line must outlive this object.
  // A null line reads as an empty one. For "set name front  wall" there are four words, and
  // Tail(2) is "front  wall" with both blanks.
  explicit Words(const char* line) : fLine(line ? line : "") {
    const char* p = fLine;
    while (*p) {
      while (*p == ' ' || *p == '\t') ++p;
      // Blanks at the end of the line lead here; without the break they would add an empty last
      // word.
      if (!*p) break;
      const char* start = p;
      while (*p && *p != ' ' && *p != '\t') ++p;
      TMCString255 word;
      word.Append(start, static_cast<uint32>(p - start));
      fStarts.AddElem(static_cast<uint32>(start - fLine));
      fWords.AddElem(word);
    }
  }
  uint32 Count() const { return fWords.GetElemCount(); }
  // An index past the end gives an empty string, so callers can compare or parse a word before
  // they have checked the count.
  const char* operator[](uint32 i) const { return i < Count() ? fWords[i].StrGet() : ""; }
  const char* Tail(uint32 i) const { return i < Count() ? fLine + fStarts[i] : ""; }

 private:
  const char* fLine;
  TMCClassArray<TMCString255> fWords;
  TMCArray<uint32> fStarts;
};

// Takes the text only when all of it is one finite number: "1.5" passes, "1.5x" stops at the x and
// fails, and "inf" and "nan" fail the finite test.
bool ReadFloat(const char* text, float& value) {
  if (!text || !*text) return false;
  char* end = nullptr;
  // The library sets errno on a range error but does not clear it on success, so an old value has
  // to be wiped first.
  errno = 0;
  const double v = std::strtod(text, &end);
  if (end == text || *end || errno == ERANGE || !std::isfinite(v)) return false;
  value = static_cast<float>(v);
  // A number such as 1e300 is finite as a double but not as a float, so the narrowed value is
  // tested again. In that case value has already been overwritten although the result is false.
  return std::isfinite(value);
}

bool ReadInt(const char* text, int32& value) {
  if (!text || !*text) return false;
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(text, &end, 10);
  // The explicit bounds matter where long has 64 bits, and ERANGE covers the rest. The range is
  // symmetric, so -2147483648 is turned down.
  if (end == text || *end || errno == ERANGE || v < -2147483647L || v > 2147483647L) return false;
  value = static_cast<int32>(v);
  return true;
}

// "x,y".
bool ReadPair(const char* text, TVector2& value) {
  const char* comma = std::strchr(text, ',');
  if (!comma) return false;
  TMCString63 first;
  first.Append(text, static_cast<uint32>(comma - text));
  // The second part runs to the end of the text, so "1,2,3" fails on the rest "2,3". When y cannot
  // be read, x has already been written, so callers drop the pair on false.
  return ReadFloat(first.StrGet(), value.x) && ReadFloat(comma + 1, value.y);
}

// "i,j,k".
bool ReadIndices(const char* text, TMCArray<int32>& indices) {
  const char* p = text;
  // Takes one item per round: "0,2" appends 0, then 2. An empty item fails, so "0,,2" and "0,2,"
  // are both turned down. Items read before a failure stay in the array, and repeated indices are
  // kept.
  while (true) {
    const char* comma = std::strchr(p, ',');
    TMCString63 item;
    item.Append(p, static_cast<uint32>(comma ? comma - p : std::strlen(p)));
    int32 index = 0;
    if (!ReadInt(item.StrGet(), index) || index < 0) return false;
    indices.AddElem(index);
    if (!comma) return true;
    p = comma + 1;
  }
}

// The range itself is dropped; what counts is whether the building can resolve the selector at
// all.
bool IsSelector(const BuildingPrim& building, int32 selector) {
  int32 first = 0;
  int32 end = 0;
  return building.GetLevelRange(selector, first, end);
}

// Integers come through here as doubles, which hold every int32 exactly, so their formats use
// %.0f.
void Print(TMCString& output, const char* format, double value) {
  TMCString255 line;
  line.Format(format, value);
  output += line;
  output += "\n";
}

void PrintLine(TMCString& output, const char* text) {
  output += text;
  output += "\n";
}

// Serves the float values and the uint8 flags alike, since each item is cast to double. Nine
// significant digits are enough to get the same float back when the text is read again.
template <typename T>
void PrintOld(TMCString& output, const char* name, const TMCArray<T>& old) {
  TMCString255 line;
  line.Format("old %s:", name);
  for (const T& value : old) {
    TMCString31 item;
    item.Format(" %.9g", static_cast<double>(value));
    line += item;
  }
  PrintLine(output, line.StrGet());
}

// The centre of the selection's box, the default centre of scales, rotations and flips.
TVector2 SelectionCentre(BuildingPrim& building) {
  TBBox3D box;
  building.GetBoundingBox(box, 0, 1);
  // A minimum above the maximum marks a box that took in nothing, and the origin stands in for its
  // centre. Otherwise a box from 1,2 to 5,4 gives 3,3.
  if (box.fMin.x > box.fMax.x) return TVector2(0, 0);
  return TVector2((box.fMin.x + box.fMax.x) / 2, (box.fMin.y + box.fMax.y) / 2);
}

// Reads an optional last word at index and also turns down words after it. With index 2, "scale
// 2,2" has two words and takes the selection's centre, "scale 2,2 0,0" reads 0,0, and a fourth
// word fails. Callers check that the words before index are there.
bool ReadCentre(BuildingPrim& building, const Words& words, uint32 index, TVector2& centre) {
  if (words.Count() <= index) {
    centre = SelectionCentre(building);
    return true;
  }
  return words.Count() == index + 1 && ReadPair(words[index], centre);
}

// The edit after points moved: their walls and rooms follow.
void AfterMove(BuildingPrim& building, int32 selector) {
  // The callers build the extended selection before their edit, so the invalidation comes first
  // here and the set is built anew afterwards.
  building.InvalidateExtendedSelection(selector);
  building.BuildExtendedSelection();
}

// Packs four characters with the first in the highest byte: "XAXI" becomes 0x58415849. It reads
// four bytes without looking for the end, so the caller must make sure they are there. The uint8
// cast keeps a negative char from spreading its sign over the higher bytes.
uint32 FourCC(const char* text) {
  uint32 code = 0;
  for (int32 i = 0; i < 4; ++i) code = (code << 8) | static_cast<uint8>(text[i]);
  return code;
}

// The list argument picks which of the plan's arrays the indices refer to. Everything is checked
// before the old selection is cleared, so a line that is refused or unreadable leaves the
// selection as it was.
template <typename List>
EEditVerbResult SelectIndices(BuildingPrim& building, int32 selector, const char* text, List list,
                              TMCString& output) {
  TMCArray<int32> indices;
  if (!ReadIndices(text, indices)) return kEditVerbUnparsed;
  int32 first = 0;
  int32 end = 0;
  // Indices count within one plan, so the selector must cover exactly one level. The end is
  // exclusive: first 2 and end 3 is one level, 0 and 3 are three and are refused.
  if (!building.GetLevelRange(selector, first, end) || end - first != 1) {
    PrintLine(output, "choose one level first");
    return kEditVerbRefused;
  }
  const auto& elements = list(building.GetLevel(static_cast<uint32>(first))->GetPlan());
  for (const int32 index : indices) {
    // ReadIndices has already turned down negative numbers, so the upper bound is what remains to
    // be tested.
    if (index >= static_cast<int32>(elements.GetElemCount())) {
      Print(output, "no element %.0f on the level", index);
      return kEditVerbRefused;
    }
  }
  // The new indices replace the selection and do not add to it. This call is not given the
  // selector, while the flags below are set on the chosen level's elements.
  building.SetSelection(0);
  for (const int32 index : indices) elements[static_cast<uint32>(index)]->SetSelection(true);
  building.BuildExtendedSelection();
  // The selection has changed, so the status worked out for the old one no longer holds.
  building.GetData().fStatusValid = 0;
  return kEditVerbDone;
}

// Sets one property and prints the values it replaced. The name is handled first because it takes
// free text; the other properties take exactly one number.
EEditVerbResult RunSetter(BuildingPrim& building, int32 selector, const Words& words, TMCString& output) {
  const char* what = words[1];
  if (std::strcmp(what, "name") == 0) {
    if (words.Count() < 3) return kEditVerbUnparsed;
    TMCClassArray<TMCDynamicString> old;
    // The name runs from the third word to the end of the line, so it may hold blanks.
    building.SetSelectionName(TMCString255(words.Tail(2)), old, selector);
    TMCString255 line("old name:");
    for (const TMCDynamicString& name : old) {
      line += " \"";
      line += name;
      line += "\"";
    }
    PrintLine(output, line.StrGet());
    return kEditVerbDone;
  }
  float value = 0;
  if (words.Count() != 3 || !ReadFloat(words[2], value)) return kEditVerbUnparsed;
  TMCArray<float> old;
  TMCArray<uint8> bits;
  // For the flag properties a number other than zero means on, so 0.5 counts as 1.
  const uint8 on = value != 0 ? 1 : 0;
  if (std::strcmp(what, "wall-height") == 0) {
    building.SetWallHeight(value, old, selector);
  } else if (std::strcmp(what, "wall-thickness") == 0) {
    building.SetWallThickness(value, old, selector);
  } else if (std::strcmp(what, "floor-thickness") == 0) {
    building.SetFloorThickness(value, old, selector);
  } else if (std::strcmp(what, "ceiling-thickness") == 0) {
    building.SetCeilingThickness(value, old, selector);
  } else if (std::strcmp(what, "roof-max") == 0) {
    building.SetRoofMax(value, old, selector);
  } else if (std::strcmp(what, "roof-min") == 0) {
    building.SetRoofMin(value, old, selector);
  } else if (std::strcmp(what, "no-ceiling") == 0) {
    building.SetNoCeiling(on, bits, selector);
  } else if (std::strcmp(what, "extra-height") == 0) {
    building.SetWallExtraHeight(on, bits, selector);
  } else if (std::strcmp(what, "auto-flip") == 0) {
    building.SetAutoFlipObjects(on, bits, selector);
  } else if (std::strcmp(what, "wall-offset") == 0) {
    // This setter hands back no old values, so the branch leaves before the printing below and
    // does its own invalidation.
    building.SetWallOffset(value, 1, selector);
    building.InvalidateExtendedSelection(selector);
    return kEditVerbDone;
  } else {
    return kEditVerbUnparsed;
  }
  // The flag setters fill bits and the others fill old, so the property decides which array is
  // printed; the other one stays empty.
  const bool flag = std::strcmp(what, "no-ceiling") == 0 || std::strcmp(what, "extra-height") == 0 ||
                    std::strcmp(what, "auto-flip") == 0;
  if (flag)
    PrintOld(output, what, bits);
  else
    PrintOld(output, what, old);
  building.InvalidateSelection(1, selector);
  return kEditVerbDone;
}

EEditVerbResult Attach(BuildingPrim& building, int32 selector, const char* name, TMCString& output) {
  TMCCountedPtr<I3DShScene> scene;
  building.GetScene(&scene);
  TMCCountedPtr<I3DShObject> object;
  // The order of the tests matters: the scene must be there before it is asked, and the object is
  // tested even after a successful lookup. Each of the three failures is reported as a missing
  // object.
  if (!scene || scene->GetMasterObjectByName(TMCString255(name), &object) != MC_S_OK || !object) {
    TMCString255 line;
    line.Format("no object \"%s\" in the document", name);
    PrintLine(output, line.StrGet());
    return kEditVerbRefused;
  }
  TMCClassArray<TMCDynamicString> old;
  building.AttachObjectToSelection(object, selector, old);
  TMCString255 line("old objects:");
  for (const TMCDynamicString& text : old) {
    line += " \"";
    line += text;
    line += "\"";
  }
  PrintLine(output, line.StrGet());
  return kEditVerbDone;
}

// Each selector-taking verb applies to the session's levels.
EEditVerbResult Run(BuildingPrim& building, EditSession& session, const Words& words, TMCString& output) {
  const char* verb = words[0];
  const uint32 n = words.Count();
  const int32 selector = session.fSelector;
  // The branches below are tried in turn and a matching one normally returns. A verb with the
  // wrong number of words gives kEditVerbUnparsed, either in its branch or at the end of the
  // function.
  const auto is = [verb](const char* name) { return std::strcmp(verb, name) == 0; };
  TVector2 a;
  TVector2 b;
  float value = 0;
  int32 number = 0;
  if (is("level")) {
    if (n != 2) return kEditVerbUnparsed;
    if (std::strcmp(words[1], "all") == 0) {
      number = kAllLevels;
    } else if (!ReadInt(words[1], number)) {
      return kEditVerbUnparsed;
    }
    // Checked before it is stored, so a refused level leaves the session on its former selector.
    if (!IsSelector(building, number)) {
      PrintLine(output, "no such level");
      return kEditVerbRefused;
    }
    session.fSelector = number;
    return kEditVerbDone;
  }
  if (is("select-all") || is("select-none")) {
    if (n != 1) return kEditVerbUnparsed;
    building.SetSelection(is("select-all") ? 1 : 0);
    building.BuildExtendedSelection();
    building.GetData().fStatusValid = 0;
    return kEditVerbDone;
  }
  // A wrong word count falls through to the end, where it is unparsed. The list must hold no
  // blanks: "0, 2" makes three words. The lambda's reference return type avoids copying the plan's
  // array.
  if (is("select-walls") && n == 2)
    return SelectIndices(building, selector, words[1], [](Plan& plan) -> const auto& { return plan.GetWalls(); }, output);
  if (is("select-rooms") && n == 2)
    return SelectIndices(building, selector, words[1], [](Plan& plan) -> const auto& { return plan.GetRooms(); }, output);
  if (is("select-points") && n == 2)
    return SelectIndices(building, selector, words[1], [](Plan& plan) -> const auto& { return plan.GetPoints(); }, output);
  if (is("select-roofs") && n == 2)
    return SelectIndices(building, selector, words[1], [](Plan& plan) -> const auto& { return plan.GetRoofs(); }, output);
  if (is("select-name")) {
    if (n < 2) return kEditVerbUnparsed;
    building.SelectByName(TMCString255(words.Tail(1)), 1, selector);
    return kEditVerbDone;
  }
  if (is("select-domain")) {
    if (n != 2 || !ReadInt(words[1], number)) return kEditVerbUnparsed;
    building.SelectByDomain(number, 1, selector);
    return kEditVerbDone;
  }
  if (is("invert")) {
    if (n != 1) return kEditVerbUnparsed;
    building.InvertSelection(selector);
    building.BuildExtendedSelection();
    return kEditVerbDone;
  }
  if (is("marquee")) {
    // The two points are opposite corners in either order.
    if (n != 3 || !ReadPair(words[1], a) || !ReadPair(words[2], b)) return kEditVerbUnparsed;
    // A pane validates the objects' centres when it draws them; the marquee reads them.
    int32 first = 0;
    int32 end = 0;
    if (building.GetLevelRange(selector, first, end)) {
      for (int32 i = first; i < end; ++i) {
        Plan& plan = building.GetLevel(static_cast<uint32>(i))->GetPlan();
        for (Wall* wall : plan.GetWalls())
          for (WallSubObject* object : wall->GetObjects()) object->Validate();
        for (Room* room : plan.GetRooms())
          for (RoomSubObject* object : room->GetObjects()) object->Validate();
      }
    }
    // Sorts the corners: "4,3 0,0" gives x from 0 to 4 and y from 0 to 3, the same as "0,0 4,3".
    const float x0 = a.x < b.x ? a.x : b.x;
    const float x1 = a.x < b.x ? b.x : a.x;
    const float y0 = a.y < b.y ? a.y : b.y;
    const float y1 = a.y < b.y ? b.y : a.y;
    // Four upright planes, given as a point and a normal, with the normals pointing into the
    // rectangle. For x from 0 to 4, a point at x 5 lies on the outer side of the second plane, as
    // (5 - 4) * -1 is negative. No plane limits z, so height plays no part.
    TMCArray<Plane> planes;
    planes.AddElem(Plane{TVector3(x0, 0, 0), TVector3(1, 0, 0)});
    planes.AddElem(Plane{TVector3(x1, 0, 0), TVector3(-1, 0, 0)});
    planes.AddElem(Plane{TVector3(0, y0, 0), TVector3(0, 1, 0)});
    planes.AddElem(Plane{TVector3(0, y1, 0), TVector3(0, -1, 0)});
    building.InitMarqueeSelection(selector);
    building.SetMarquee(planes, 0, selector);
    return kEditVerbDone;
  }
  if (is("offset")) {
    if (n != 2 || !ReadPair(words[1], a)) return kEditVerbUnparsed;
    // select-name, select-domain and marquee do not build the extended selection in their
    // branches, so it is built here before the edit and the invalidation that follows. The line is
    // parsed first, so an unreadable one changes nothing.
    building.BuildExtendedSelection();
    building.OffsetSelection(a, selector);
    AfterMove(building, selector);
    return kEditVerbDone;
  }
  if (is("scale")) {
    // Without a centre the default comes from the selection as it stands before scaling. The word
    // count is tested first, as ReadCentre would take a lone "scale" for a line with the centre
    // left out.
    if (n < 2 || !ReadPair(words[1], a) || !ReadCentre(building, words, 2, b)) return kEditVerbUnparsed;
    building.BuildExtendedSelection();
    building.ScaleSelection(a, b, kScaleAboutCentre, selector);
    AfterMove(building, selector);
    return kEditVerbDone;
  }
  if (is("rotate")) {
    if (n < 2 || !ReadFloat(words[1], value) || !ReadCentre(building, words, 2, b)) return kEditVerbUnparsed;
    // The angle is in degrees. The building takes the rotation as a cosine and sine pair: 90
    // degrees gives about 0,1. The sum is done in double and narrowed at the end.
    const double radians = value * kPi / 180;
    building.BuildExtendedSelection();
    building.RotateSelection(TVector2(static_cast<float>(std::cos(radians)), static_cast<float>(std::sin(radians))), b,
                             selector);
    AfterMove(building, selector);
    return kEditVerbDone;
  }
  if (is("flip")) {
    if (n < 2 || !ReadCentre(building, words, 2, b)) return kEditVerbUnparsed;
    const char* axis = words[1];
    // Maps the axis word to its four-character code; a word other than x, y or z leaves null and
    // the line unparsed.
    const char* code = std::strcmp(axis, "x") == 0 ? "XAXI" : std::strcmp(axis, "y") == 0 ? "YAXI"
                                                          : std::strcmp(axis, "z") == 0 ? "ZAXI"
                                                                                        : nullptr;
    if (!code) return kEditVerbUnparsed;
    building.BuildExtendedSelection();
    building.FlipSelection(b, static_cast<int32>(FourCC(code)), selector);
    AfterMove(building, selector);
    return kEditVerbDone;
  }
  if (is("move-objects")) {
    if (n != 2 || !ReadPair(words[1], a)) return kEditVerbUnparsed;
    building.OffsetObj(a, selector);
    building.InvalidateExtendedSelection(selector);
    return kEditVerbDone;
  }
  // These verbs share their word check and the final invalidation. The verb equals just one of the
  // names, so one of the four edits runs.
  if (is("consistency") || is("split") || is("merge") || is("delete")) {
    if (n != 1) return kEditVerbUnparsed;
    if (is("consistency")) building.CheckSelectionConsistency(selector);
    if (is("split")) building.Split(selector);
    if (is("merge")) building.Merge(selector);
    // After a delete the extended selection is neither invalidated nor rebuilt here; the
    // InvalidateAll below covers the selector's levels.
    if (is("delete")) {
      building.DeleteSelection(selector);
    } else {
      building.InvalidateExtendedSelection(selector);
      building.BuildExtendedSelection();
    }
    building.InvalidateAll(selector);
    return kEditVerbDone;
  }
  if (is("room")) {
    if (n != 1) return kEditVerbUnparsed;
    if (building.BuildRoomFromSelection(selector)) return kEditVerbDone;
    PrintLine(output, "the selection closes no room");
    return kEditVerbRefused;
  }
  if (is("roof")) {
    if (n != 2 || !ReadInt(words[1], number)) return kEditVerbUnparsed;
    // The number is checked against the first and last roof type before the cast, so no value
    // outside them reaches the building.
    if (number < kHipRoof || number > kRimRoof) return kEditVerbUnparsed;
    if (building.BuildRoof(static_cast<ERoofType>(number))) {
      // A new roof can reach beyond the old bounding box, so the stored box must not be used
      // again.
      building.InvalidateBoundingBox();
      return kEditVerbDone;
    }
    PrintLine(output, "no outline of three points for a roof");
    return kEditVerbRefused;
  }
  if (is("chain-end")) {
    if (n != 1) return kEditVerbUnparsed;
    const VPoint* end = building.GetWallChainEnd();
    if (!end) {
      PrintLine(output, "no wall chain is open");
      return kEditVerbRefused;
    }
    TMCString255 line;
    // Printed as a comma pair with nine digits, so the point can be given back to another verb
    // unchanged.
    line.Format("chain end %.9g,%.9g", end->GetPosition().x, end->GetPosition().y);
    PrintLine(output, line.StrGet());
    return kEditVerbDone;
  }
  if (is("roof-profile")) {
    int32 top = 0;
    int32 inside = 0;
    // The last two numbers are flags, and a value other than zero sets them.
    if (n != 4 || !ReadInt(words[1], number) || !ReadInt(words[2], top) || !ReadInt(words[3], inside))
      return kEditVerbUnparsed;
    if (number < kEmptyProfile || number > kRimProfile) return kEditVerbUnparsed;
    building.SetRoofProfile(static_cast<ERoofProfileID>(number), top != 0, inside != 0, selector);
    return kEditVerbDone;
  }
  if (is("set")) {
    if (n < 2) return kEditVerbUnparsed;
    return RunSetter(building, selector, words, output);
  }
  if (is("domain")) {
    int32 face = 0;
    // The face must be from 0 to 3; the domain number goes to the building without a range check
    // here.
    if (n != 3 || !ReadInt(words[1], face) || !ReadInt(words[2], number) || face < 0 || face > 3)
      return kEditVerbUnparsed;
    building.SetShadingDomain(number, face);
    return kEditVerbDone;
  }
  if (is("del-domain")) {
    if (n != 2 || !ReadInt(words[1], number)) return kEditVerbUnparsed;
    // The built-in domains take the lowest indices and cannot be deleted. With a default count of
    // 4 and 6 domains in all, 4 and 5 would pass. The counts are cast to signed so that a negative
    // number fails the first test and does not turn into a huge unsigned one.
    if (number < static_cast<int32>(kDefaultShadingDomainCount) ||
        number >= static_cast<int32>(building.GetUVSpaceCount())) {
      PrintLine(output, "no user domain at that index");
      return kEditVerbRefused;
    }
    building.DelShadingDomain(number, -2);
    return kEditVerbDone;
  }
  if (is("add-domain")) {
    if (n < 2) return kEditVerbUnparsed;
    // The name is the rest of the line and may hold blanks; the number the building returns for
    // the new domain is printed.
    Print(output, "domain %.0f", building.AddShadingDomain(TMCString31(words.Tail(1))));
    return kEditVerbDone;
  }
  if (is("show-hide")) {
    if (n != 2 || !ReadInt(words[1], number) || number < 0 || number > 10) return kEditVerbUnparsed;
    building.ShowHide(number);
    // ShowHide is not given the session's selector, so all levels are invalidated whatever level
    // is chosen.
    building.InvalidateAll(kAllLevels);
    return kEditVerbDone;
  }
  if (is("insert-level")) {
    int32 above = 0;
    int32 mode = 0;
    if (n != 4 || !ReadInt(words[1], number) || !ReadInt(words[2], above) || !ReadInt(words[3], mode))
      return kEditVerbUnparsed;
    if (mode != -1 && mode != -2 && mode != -3) return kEditVerbUnparsed;
    // The top and bottom selectors pass without a range lookup; other values must resolve to
    // existing levels.
    if (number != kTopLevel && number != kBottomLevel && !IsSelector(building, number)) {
      PrintLine(output, "no such level");
      return kEditVerbRefused;
    }
    if (building.InsertNewLevel(number, above != 0, mode)) return kEditVerbDone;
    PrintLine(output, "the walls around the level cannot be made");
    return kEditVerbRefused;
  }
  if (is("attach")) {
    if (n < 2) return kEditVerbUnparsed;
    return Attach(building, selector, words.Tail(1), output);
  }
  if (is("placement")) {
    if (n != 2 || !ReadInt(words[1], number) || number < kPlacementFill || number > kPlacementKeepTransform)
      return kEditVerbUnparsed;
    building.SetPlacementType(static_cast<EPlacementType>(number), selector);
    return kEditVerbDone;
  }
  if (is("place")) {
    // FourCC reads four bytes, so the word's length is checked before it is packed.
    if (n != 3 || std::strlen(words[1]) != 4 || !ReadFloat(words[2], value)) return kEditVerbUnparsed;
    building.SetPlacement(value, static_cast<int32>(FourCC(words[1])), selector);
    return kEditVerbDone;
  }
  if (is("unfold-uv")) {
    if (n != 1) return kEditVerbUnparsed;
    building.GetData().fUVMode = 1;
    PrepareUnfoldedTextures(&building);
    return kEditVerbDone;
  }
  // Unknown verbs end here, as do the index selections with a wrong word count.
  return kEditVerbUnparsed;
}

// Counts and measures share this overload. The %.9g format drops trailing zeros, so a count of 12
// prints as 12 and a height of 2.5 as 2.5.
void Field(TMCString& text, const char* name, double value) {
  TMCString255 line;
  line.Format("%s %.9g\n", name, value);
  text += line;
}

// The quotes keep an empty name visible and mark where a name with blanks ends.
void Field(TMCString& text, const char* name, const TMCString& value) {
  TMCString255 line;
  line.Format("%s \"%s\"\n", name, value.StrGet());
  text += line;
}

}  // namespace

EEditVerbResult RunEditVerb(BuildingPrim& building, EditSession& session, const char* line, TMCString& output) {
  const Words words(line);
  // A null or blank line is reported by the result alone, without a message. This also means that
  // line is not null when the message below is formatted.
  if (words.Count() == 0) return kEditVerbUnparsed;
  const EEditVerbResult result = Run(building, session, words, output);
  // The message for unreadable lines is written here once, so the branches of Run just return the
  // code. It quotes the whole line, not just the first word.
  if (result == kEditVerbUnparsed) {
    TMCString255 message;
    message.Format("cannot read the verb \"%s\"", line);
    PrintLine(output, message.StrGet());
  }
  return result;
}

void DescribeStatus(BuildingPrim& building, TMCString& text) {
  // The status is fetched once, so all the lines below describe the same state.
  const PrimitiveStatus& s = *building.GetStatus();
  Field(text, "levels", s.fLevels);
  Field(text, "walls", s.fWalls);
  Field(text, "rooms", s.fRooms);
  Field(text, "roofs", s.fRoofs);
  Field(text, "wall-objects", s.fWallObjects);
  Field(text, "room-objects", s.fRoomObjects);
  Field(text, "plan-points", s.fPlanPoints);
  Field(text, "selected-levels", s.fSelectedLevels);
  Field(text, "levels-with-selection", s.fLevelsWithSelection);
  Field(text, "selected-walls", s.fSelectedWalls);
  Field(text, "selected-plain-walls", s.fSelectedPlainWalls);
  Field(text, "selected-crenellated-walls", s.fSelectedCrenelWalls);
  Field(text, "selected-rooms", s.fSelectedRooms);
  Field(text, "selected-roofs", s.fSelectedRoofs);
  Field(text, "selected-wall-objects", s.fSelectedWallObjects);
  Field(text, "selected-room-objects", s.fSelectedRoomObjects);
  Field(text, "selected-points", s.fSelectedPoints);
  Field(text, "segment-selected", s.fSegmentSelected);
  Field(text, "wall-thickness", s.fWallThickness);
  Field(text, "wall-height", s.fWallHeight);
  Field(text, "room-floor-thickness", s.fRoomFloorThickness);
  Field(text, "room-ceiling-thickness", s.fRoomCeilingThickness);
  Field(text, "roof-top-height", s.fRoofTopHeight);
  Field(text, "roof-base-height", s.fRoofBaseHeight);
  Field(text, "object-placement-type", s.fObjectPlacementType);
  Field(text, "wall-name", s.fWallName);
  Field(text, "room-name", s.fRoomName);
  Field(text, "roof-name", s.fRoofName);
  Field(text, "point-name", s.fPointName);
  Field(text, "object-name", s.fObjectName);
}

int32 BuildingPrim::RunEditVerb(const char* line, TMCString& output) {
  EditSession session;
  session.fSelector = fEditSelector;
  // Stays in force when the verb throws, so the caller then sees a refusal.
  EEditVerbResult result = kEditVerbRefused;
  try {
    // The leading colons reach the free function; the member of the same name would hide it
    // otherwise.
    result = ::RunEditVerb(*this, session, line, output);
  } catch (...) {
    HandleCurrentException("BuildingPrim::RunEditVerb");
    output += "the building could not carry the verb out\n";
  }
  // Done after a throw as well. What the verb changed before the throw is not rolled back here.
  fEditSelector = session.fSelector;
  return result;
}

void BuildingPrim::DescribeStatus(TMCString& text) { ::DescribeStatus(*this, text); }
