/*
 * Builds a tree of parts from templates, keeps each part's value, items and state, and carries
 * value changes to the bundle's extensions. Build makes a part, its children and then its
 * extension link, and PrepareToDestroy undoes the extension links before the tree goes. One
 * number, fNumber, serves both as a plain value and as the index of the current item, so the value
 * methods, the menu methods and the row methods all work on the same state. fOptions and fItems
 * run in parallel and must change together. SetPartValue and Click send a message up the parents
 * until an extension takes it, while RunModal fills parts from a queued answer without sending
 * one.
 */
#include "runtime/HostPart.h"

#include <cmath>
#include <cstdlib>

#include "host/TMCString.h"
#include "host/interfaces/IMFExPart.h"
#include "host/interfaces/InterfaceIds.h"
#include "runtime/HostEditorPart.h"
#include "runtime/HostTabPart.h"
#include "runtime/ResourceFile.h"
#include "runtime/HostPane.h"

// Reads the id from its highest byte down, so 0x56616C75 gives "Valu". One byte outside printable
// ASCII turns the whole id into a decimal number: 1501 has a zero top byte and gives "1501".
std::string PartIdText(uint32 id) {
  std::string text;
  for (int shift = 24; shift >= 0; shift -= 8) {
    const char c = static_cast<char>((id >> shift) & 0xff);
    if (c < 0x20 || c > 0x7e) return std::to_string(id);
    text += c;
  }
  return text;
}

namespace {

// Accepts a finite number that fills the whole text and leaves `number` untouched otherwise.
// "12px" fails because strtod stops at the "p", and "1e999" fails because it overflows to
// infinity. Empty text needs its own test, since strtod would stop right at the terminator and the
// text would pass as 0.
bool ParseNumber(const std::string& text, double& number) {
  if (text.empty()) return false;
  char* end = nullptr;
  const double parsed = std::strtod(text.c_str(), &end);
  if (*end != '\0' || !std::isfinite(parsed)) return false;
  number = parsed;
  return true;
}

// What a text field holds when the host reads it as a number: the whole text in C's number
// syntax, "nan" and "inf" included, as a person may type them.
bool ParseTypedNumber(const std::string& text, double& number) {
  if (text.empty()) return false;
  char* end = nullptr;
  const double parsed = std::strtod(text.c_str(), &end);
  if (*end != '\0') return false;
  number = parsed;
  return true;
}

// Whole-number types drop the fraction. Other numbers get nine significant digits, enough to bring
// a float back exactly: the float nearest 0.1 becomes "0.100000001".
std::string NumberText(double number, uint32 type) {
  if (type == kPartValueInt32 || type == kPartValueBool) return std::to_string(static_cast<long long>(number));
  TMCString255 text;
  text.Format("%.9g", number);
  return text.StrGet();
}

}  // namespace

// Works from the bottom up after the constructor: a child is built, linked to its extension and
// finished before it joins its parent. While a child's extension gets SetHostPart and
// FinishCreateFromResource, that child therefore has no parent yet, though its own subtree is
// whole.
TMCCountedPtr<HostPart> HostPart::Build(const PartTemplate& part, const PartContextPtr& context, int32 resourceId) {
  TMCCountedPtr<HostPart> made;
  if (part.fKind == "pane")
    made.Adopt(new HostPane(part, context, resourceId));
  else if (part.fKind == "host")
    made.Adopt(new HostEditorPart(part, context, resourceId));
  else if (part.fKind == "tabs")
    made.Adopt(new HostTabPart(part, context, resourceId));
  else
    made.Adopt(new HostPart(part, context, resourceId));
  for (const PartTemplate& child : part.fChildren) made->AddChild(Build(child, context, resourceId).get());
  made->AttachExtension();
  // Its subtree is complete: the extension may look for the parts below its own.
  TMCCountedPtr<IMFExPart> extension;
  if (made->fExtension && made->fExtension->QueryInterface(IID_IMFExPart, extension.AsSlot()) == MC_S_OK && extension)
    GuardBundleCall(context->fLog, "IMFExPart::FinishCreateFromResource", MC_E_FAIL,
                    [&] { return extension->FinishCreateFromResource(); });
  return made;
}

// The frame is made directly, without Build, so neither AttachExtension nor
// FinishCreateFromResource runs for it.
TMCCountedPtr<HostPart> HostPart::MakeFrame(const PartContextPtr& context) {
  PartTemplate frame;
  frame.fKind = "frame";
  TMCCountedPtr<HostPart> made;
  made.Adopt(new HostPart(frame, context, 0));
  return made;
}

HostPart::HostPart(const PartTemplate& part, const PartContextPtr& context, int32 resourceId)
    : fContext(context),
      fId(part.fId),
      fKind(part.fKind),
      fResourceId(resourceId),
      fValueType(part.fValueType),
      fNumber(part.fNumber),
      fText(part.fText),
      fOptions(part.fOptions),
      fOptionCodes(part.fOptionCodes),
      fItems(part.fOptions.size()),
      fField(part.fField),
      fShown(part.fShown ? 1 : 0),
      fEnabled(part.fEnabled ? 1 : 0),
      fBounds(part.fBounds),
      fTitle(part.fTitle) {
  // The extension is made here but not yet told about its part: that waits for AttachExtension,
  // when the object, including a derived kind such as HostPane, is fully constructed. If the maker
  // fails, the failure is logged and the part is still built.
  if (!part.fClass.empty() && context->fMakeExtension) {
    if (context->fMakeExtension(part.fClass, &fExtension) != MC_S_OK)
      fContext->fLog.Record("part " + PartIdText(fId) + ": no extension " + part.fClass);
  }
}

HostPart::~HostPart() {
  // Children may be held from elsewhere and outlive this part. Their parent pointer is not
  // counted, so it is cleared here or it would dangle.
  for (const TMCCountedPtr<HostPart>& child : fChildren) child->fParent = nullptr;
}

void HostPart::AttachExtension() {
  TMCCountedPtr<IMFExPart> part;
  if (!fExtension || fExtension->QueryInterface(IID_IMFExPart, part.AsSlot()) != MC_S_OK || !part) return;
  GuardBundleCall(fContext->fLog, "IMFExPart::SetHostPart", MC_E_FAIL,
                  [&] { return part->SetHostPart(static_cast<IMFPart*>(this)); });
}

// Goes through the children first, so extensions further down let go before the ones above them.
// The part itself and its children stay in place. A second call finds no extension here and does
// nothing more for this part.
void HostPart::PrepareToDestroy() {
  for (const TMCCountedPtr<HostPart>& child : fChildren) child->PrepareToDestroy();
  TMCCountedPtr<IMFExPart> part;
  if (fExtension && fExtension->QueryInterface(IID_IMFExPart, part.AsSlot()) == MC_S_OK && part)
    GuardBundleCall(fContext->fLog, "IMFExPart::SelfPrepareToDestroy", MC_E_FAIL, [&] { return part->SelfPrepareToDestroy(); });
  // The queried interface is released before the extension pointer, so no reference taken in this
  // method outlasts the part's own.
  part = nullptr;
  fExtension = nullptr;
}

// The class inherits all the interfaces, but the part's kind decides which it admits to. Each cast
// must name its interface, because the bases sit at different addresses and the void pointer
// returned loses the type. IMCUnknown and IMFPart give the same pointer.
void* HostPart::FindInterface(const MCGUID& riid) {
  if (riid == IID_IMCUnknown || riid == IID_IMFPart) return static_cast<IMFPart*>(this);
  if (riid == IID_IMFResponder) return static_cast<IMFResponder*>(this);
  const bool window = fKind == "window" || fKind == "dialog";
  if (riid == IID_IMFWindow && window) return static_cast<IMFWindow*>(this);
  if (riid == IID_IMFDialogPart && fKind == "dialog") return static_cast<IMFDialogPart*>(this);
  if (riid == IID_IMFTextPopupPart && fKind == "popup") return static_cast<IMFTextPopupPart*>(this);
  if (riid == IID_IMFListPart && fKind == "list") return static_cast<IMFListPart*>(this);
  return nullptr;
}

void HostPart::RecordCall(const std::string& call) { fContext->fLog.Record("part " + PartIdText(fId) + "." + call); }

MCResult HostPart::SetIMFPartID(uint32 id) {
  fId = id;
  return MC_S_OK;
}

// Tests a child before that child's own subtree, and never tests the part asked. Where ids repeat,
// the first match in this order wins.
HostPart* HostPart::FindPart(uint32 id) {
  for (const TMCCountedPtr<HostPart>& child : fChildren) {
    if (child->fId == id) return child.get();
    if (HostPart* deeper = child->FindPart(id)) return deeper;
  }
  return nullptr;
}

IMFPart* HostPart::FindChildNoAddRef(uint32 id) { return FindPart(id); }

// A miss is MC_S_FALSE, which is not an error code, so a caller has to compare with MC_S_OK or
// look at the pointer.
MCResult HostPart::FindChildPart(IMFPart** part, uint32 id) {
  IMFPart* found = FindPart(id);
  FillCountedSlot(reinterpret_cast<void**>(part), found);
  return found ? MC_S_OK : MC_S_FALSE;
}

IMFPart* HostPart::GetChildNoAddRef(uint32 index) {
  return index < fChildren.size() ? fChildren[index].get() : nullptr;
}

MCResult HostPart::AddChild(IMFPart* child) {
  // Only our own parts join a tree of ours.
  HostPart* own = dynamic_cast<HostPart*>(child);
  if (!own || own == this) return MC_E_INVALIDARG;
  // Leaving the old parent may drop the last other reference, so this one keeps the part alive
  // until it is in the new list. A part that is already a child here moves to the end.
  TMCCountedPtr<HostPart> keep(own);
  own->RemoveFromParent();
  own->fParent = this;
  fChildren.push_back(keep);
  return MC_S_OK;
}

MCResult HostPart::RemoveFromParent() {
  HostPart* parent = fParent;
  if (!parent) return MC_S_FALSE;
  // Cleared before the erase below, since the part may no longer exist after it.
  fParent = nullptr;
  for (auto child = parent->fChildren.begin(); child != parent->fChildren.end(); ++child)
    if (child->get() == this) {
      parent->fChildren.erase(child);  // may release this part: nothing touches it after
      break;
    }
  return MC_S_OK;
}

MCResult HostPart::GetPartValue(void* value, uint32 type) {
  if (!value) return MC_E_INVALIDARG;
  // Popups and lists without option codes are answered from their items, even when their value
  // type is 0. An index read gives -1 while nothing is current. A popup with codes goes on to the
  // switch below, where an integer read gives the code instead of the index.
  if (IsItemList() && (type == kPartValueInt32 || type == kPartValueString) && fOptionCodes.empty()) {
    // The current item (row): its index, or its text; no text while none is current.
    const int32 current = GetCurrentItem();
    if (type == kPartValueInt32) {
      *static_cast<int32*>(value) = current;
      return MC_S_OK;
    }
    if (current < 0) return MC_E_INVALIDARG;
    *static_cast<TMCString*>(value) = fOptions[static_cast<std::size_t>(current)].c_str();
    return MC_S_OK;
  }
  if (fValueType == 0) return MC_E_INVALIDARG;
  const bool textual = fValueType == kPartValueString;
  const bool popup = !fOptions.empty();
  double number = fNumber;
  // A text field read as a number is parsed anew at each read, so text that is no number makes the
  // read fail and leaves the caller's value alone.
  if (textual && type != kPartValueString && !ParseTypedNumber(fText, number)) return MC_E_INVALIDARG;
  switch (type) {
    case kPartValueReal32:
      *static_cast<float*>(value) = static_cast<float>(number);
      return MC_S_OK;
    case kPartValueInt32:
      if (!fOptionCodes.empty()) {
        const int32 current = GetCurrentItem();
        *static_cast<int32*>(value) =
            current < 0 ? fUnmatchedCode : static_cast<int32>(fOptionCodes[static_cast<std::size_t>(current)]);
        return MC_S_OK;
      }
      // Written as a negated "less than" so that NaN fails too, as any comparison with NaN is
      // false. It keeps the conversion below within int32: -3.7 gives -3, and 3e9 is refused.
      if (!(std::fabs(number) < 2147483648.0)) return MC_E_INVALIDARG;
      *static_cast<int32*>(value) = static_cast<int32>(std::trunc(number));
      return MC_S_OK;
    case kPartValueBool:
      *static_cast<uint8*>(value) = number != 0 ? 1 : 0;
      return MC_S_OK;
    case kPartValueString: {
      TMCString& text = *static_cast<TMCString*>(value);
      if (textual)
        text = fText.c_str();
      else if (popup && GetCurrentItem() >= 0)
        text = fOptions[static_cast<std::size_t>(GetCurrentItem())].c_str();
      else if (popup)
        return MC_E_INVALIDARG;  // no text while no item is current
      else
        text = NumberText(fNumber, fValueType).c_str();
      return MC_S_OK;
    }
    default:
      return MC_E_INVALIDARG;
  }
}

MCResult HostPart::SetPartValue(const void* value, uint32 type, uint8 notify, uint8 redraw) {
  if (!value) return MC_E_INVALIDARG;
  // Only the current row's text is replaced; the row stays current. Rows are thus filled by making
  // each one current and then setting its text.
  if (fKind == "list" && type == kPartValueString) {
    // A list's text value is the current row's text.
    const int32 current = GetCurrentItem();
    if (current < 0) return MC_E_INVALIDARG;
    fOptions[static_cast<std::size_t>(current)] = static_cast<const TMCString*>(value)->StrGet();
    if (redraw) ++fRedraws;
    if (notify) NotifyValueChanged();
    return MC_S_OK;
  }
  if (fValueType == 0) return MC_E_INVALIDARG;
  double number = 0;
  switch (type) {
    case kPartValueReal32:
      number = *static_cast<const float*>(value);
      break;
    case kPartValueInt32:
      number = *static_cast<const int32*>(value);
      // The caller passes a code, but the part stores its index. With three codes, the second one
      // stores 1. A code not found stores -1, so GetCurrentItem finds no item and GetPartValue
      // hands back fUnmatchedCode.
      if (!fOptionCodes.empty()) {
        // A code that names no option leaves the popup without a current item, as the
        // plug-in asks when it wants the same option to be chosen again.
        const int32 code = *static_cast<const int32*>(value);
        std::size_t index = 0;
        while (index < fOptionCodes.size() && static_cast<int32>(fOptionCodes[index]) != code) ++index;
        fUnmatchedCode = code;
        number = index == fOptionCodes.size() ? -1 : static_cast<double>(index);
      }
      break;
    case kPartValueBool:
      number = *static_cast<const uint8*>(value) ? 1 : 0;
      break;
    case kPartValueString:
      // SetFromText has already stored the value in the part's own type, so this case returns
      // without the numeric storing below.
      if (!SetFromText(static_cast<const TMCString*>(value)->StrGet())) return MC_E_INVALIDARG;
      if (notify) NotifyValueChanged();
      return MC_S_OK;
    default:
      return MC_E_INVALIDARG;
  }
  // A text field keeps the number as text, formatted by the type the caller passed: integer 7
  // becomes "7" and real 2.5 becomes "2.5". An integer part cuts toward zero, so 2.9 is stored as
  // 2 and -2.9 as -2.
  if (fValueType == kPartValueString)
    fText = NumberText(number, type);
  else
    fNumber = fValueType == kPartValueInt32 ? std::trunc(number) : number;
  if (redraw) ++fRedraws;
  if (notify) NotifyValueChanged();
  return MC_S_OK;
}

void HostPart::NotifyValueChanged() {
  // An extension may drop the tree while it handles the message, so the part holds itself until
  // the walk ends.
  TMCCountedPtr<HostPart> keep(this);
  // Starts with the part's own extension and climbs. The source given to Receive stays this part
  // at every level, so a handler higher up can tell which part changed. Only MC_S_OK ends the
  // climb; any other result passes the message on.
  for (HostPart* part = this; part; part = part->fParent) {
    TMCCountedPtr<IMFExResponder> responder;
    if (!part->fExtension || part->fExtension->QueryInterface(IID_IMFExResponder, responder.AsSlot()) != MC_S_OK ||
        !responder)
      continue;
    const MCResult handled = GuardBundleCall(fContext->fLog, "IMFExResponder::Receive", MC_E_FAIL, [&] {
      return responder->Receive(kPartValueChangedMessage, static_cast<IMFResponder*>(this), nullptr);
    });
    if (handled == MC_S_OK) return;
  }
}

bool HostPart::SetFromText(const std::string& text) {
  if (fValueType == 0) return false;
  if (fValueType == kPartValueString) {
    fText = text;
    return true;
  }
  // Option texts come before numbers, so a popup with the options "1", "2" and "3" takes the text
  // "2" as its second item, index 1, and not as index 2. Separators are passed over, or an empty
  // text would pick one.
  for (std::size_t i = 0; i < fOptions.size(); ++i)
    if (fOptions[i] == text && !fItems[i].fSeparator) {
      fNumber = static_cast<double>(i);
      return true;
    }
  if (fValueType == kPartValueBool && (text == "true" || text == "false")) {
    fNumber = text == "true" ? 1 : 0;
    return true;
  }
  double number = 0;
  if (!ParseNumber(text, number)) return false;
  // For a part with options the number is an index and must be whole and in range: with three
  // options "0" to "2" pass, while "3", "-1" and "1.5" are refused and the old value stays.
  if (!fOptions.empty() && (number < 0 || number >= static_cast<double>(fOptions.size()) || number != std::trunc(number)))
    return false;
  fNumber = fValueType == kPartValueInt32 ? std::trunc(number) : fValueType == kPartValueBool ? (number != 0) : number;
  return true;
}

bool HostPart::IsOptionCode(uint32 code) const {
  for (const uint32 option : fOptionCodes)
    if (option == code) return true;
  return false;
}

MCResult HostPart::ShowPart(uint8 show, uint8 redraw) {
  fShown = show ? 1 : 0;
  if (redraw) ++fRedraws;
  return MC_S_OK;
}

MCResult HostPart::EnablePart(uint8 enable, uint8 redraw) {
  fEnabled = enable ? 1 : 0;
  if (redraw) ++fRedraws;
  return MC_S_OK;
}

MCResult HostPart::GetBounds(TMCRect& bounds) {
  bounds = fBounds;
  return MC_S_OK;
}

MCResult HostPart::SetBounds(const TMCRect& bounds, uint8 redraw) {
  fBounds = bounds;
  if (redraw) ++fRedraws;
  return MC_S_OK;
}

MCResult HostPart::Redraw() {
  ++fRedraws;
  return MC_S_OK;
}

// A missing cursor is only logged; the id is stored all the same, and GetCursor returns it.
MCResult HostPart::SetCursor(uint32 cursorId) {
  // Cursors of 1501 and above are the bundle's own resources.
  if (cursorId >= 1501 && cursorId < 10000 && fContext->fResources && !fContext->fResources->HasCursor(cursorId))
    RecordCall("SetCursor " + std::to_string(cursorId) + ": the resource file has no such cursor");
  fCursor = cursorId;
  return MC_S_OK;
}

MCResult HostPart::SetResponder(IMFResponder* responder) {
  fResponder = responder;
  return MC_S_OK;
}

uint32 HostPart::HostMouseDown(const TMCPoint&, const TMCPlatformEvent&) { return 0; }

MCResult HostPart::GetExtension(IMCUnknown** extension) {
  FillCountedSlot(reinterpret_cast<void**>(extension), fExtension.get());
  return fExtension ? MC_S_OK : MC_S_FALSE;
}

MCResult HostPart::Prepare() { return MC_S_OK; }

MCResult HostPart::Show(uint8 show, uint8 select) {
  RecordCall(std::string("Show ") + std::to_string(show) + " " + std::to_string(select));
  fShown = show ? 1 : 0;
  return MC_S_OK;
}

MCResult HostPart::SetTitle(const TMCString& title) {
  fTitle = title.StrGet();
  RecordCall("SetTitle \"" + fTitle + "\"");
  return MC_S_OK;
}

MCResult HostPart::GetTitle(TMCString& title) {
  title = fTitle.c_str();
  return MC_S_OK;
}

// Only marks the part as closed and hidden. Children and extension remain until PrepareToDestroy.
MCResult HostPart::Close() {
  RecordCall("Close");
  fClosed = true;
  fShown = 0;
  return MC_S_OK;
}

// Takes the first queued answer for this dialog's resource id and leaves answers for other dialogs
// in the queue. Values are set before the result is returned, for a cancel as well as for a
// confirm, and without notifying extensions. A value that does not fit is logged and the rest
// still apply. With no answer the dialog counts as cancelled.
uint8 HostPart::RunModal() {
  for (auto answer = fContext->fDialogAnswers.begin(); answer != fContext->fDialogAnswers.end(); ++answer) {
    if (answer->fDialogId != fResourceId) continue;
    // Copied first, because the erase destroys the queued entry and invalidates the iterator.
    const DialogAnswer taken = *answer;
    fContext->fDialogAnswers.erase(answer);
    for (const auto& [id, text] : taken.fValues) {
      HostPart* part = FindPart(id);
      if (!part || !part->SetFromText(text))
        RecordCall("RunModal: part " + PartIdText(id) + " takes no value \"" + text + "\"");
    }
    RecordCall(std::string("RunModal ") + (taken.fConfirm ? "ok" : "cancel"));
    return taken.fConfirm ? 1 : 0;
  }
  RecordCall("RunModal: no answer queued, cancelled");
  return 0;
}

// The index must lie between 0 and the item count, which the callers ensure. The current index is
// not moved here; InsertMenuItem does that itself.
void HostPart::InsertItem(std::size_t index, const std::string& text, bool separator) {
  fOptions.insert(fOptions.begin() + static_cast<std::ptrdiff_t>(index), text);
  ItemState item;
  item.fSeparator = separator;
  fItems.insert(fItems.begin() + static_cast<std::ptrdiff_t>(index), item);
  // The items' own codes no longer line up once the plug-in edits the list.
  fOptionCodes.clear();
  // A part without a value type becomes an integer part once it has items, so SetPartValue and
  // SetFromText stop refusing it.
  if (fValueType == 0) fValueType = kPartValueInt32;
}

MCResult HostPart::RemoveAll() {
  fOptions.clear();
  fItems.clear();
  fOptionCodes.clear();
  if (fValueType == 0) fValueType = kPartValueInt32;
  // Without this the old index would select an item again as soon as the list is refilled.
  fNumber = -1;
  return MC_S_OK;
}

MCResult HostPart::AppendMenuItem(const TMCString& text) {
  InsertItem(fOptions.size(), text.StrGet(), false);
  return MC_S_OK;
}

MCResult HostPart::InsertMenuItem(int32 index, const TMCString& text) {
  if (index < 0 || index > GetItemCount()) return MC_E_INVALIDARG;
  // Read before the list grows, because GetCurrentItem checks the index against the present item
  // count.
  const int32 current = GetCurrentItem();
  InsertItem(static_cast<std::size_t>(index), text.StrGet(), false);
  // Keeps the same item current. With A, B, C and B current at 1, inserting X at 1 gives A, X, B,
  // C and moves the index to 2.
  if (current >= index) fNumber = current + 1;
  return MC_S_OK;
}

MCResult HostPart::RemoveMenuItem(int32 index) {
  if (!IsItem(index)) return MC_E_INVALIDARG;
  const int32 current = GetCurrentItem();
  fOptions.erase(fOptions.begin() + index);
  fItems.erase(fItems.begin() + index);
  fOptionCodes.clear();
  // Keeps the same item current, or none if it was the one removed. With A, B, C and C current at
  // 2, removing index 0 gives 1, still C, and removing index 2 gives -1.
  fNumber = current == index ? -1 : current > index ? current - 1 : current;
  return MC_S_OK;
}

// A separator takes up an index like any other item: in A, separator, B the index of B is 2.
MCResult HostPart::AppendSeparator() {
  InsertItem(fOptions.size(), std::string(), true);
  return MC_S_OK;
}

MCResult HostPart::EnableMenuItem(int32 index, uint8 enable) {
  if (!IsItem(index)) return MC_E_INVALIDARG;
  fItems[static_cast<std::size_t>(index)].fEnabled = enable != 0;
  return MC_S_OK;
}

MCResult HostPart::SetItemActionNumber(int32 index, int32 command) {
  if (!IsItem(index)) return MC_E_INVALIDARG;
  fItems[static_cast<std::size_t>(index)].fCommand = command;
  return MC_S_OK;
}

MCResult HostPart::SetCurrentItem(int32 index, uint8 redraw) {
  // -1 is allowed and means no current item. Beyond that only the range is checked, not whether
  // the item is enabled or a separator.
  if (index != -1 && !IsItem(index)) return MC_E_INVALIDARG;
  fNumber = index;
  // Forgets an earlier unmatched code, so a popup with codes that is set to -1 here reads back 0
  // and not the old code.
  fUnmatchedCode = 0;
  if (redraw) ++fRedraws;
  return MC_S_OK;
}

// The stored number counts as an index only while it names an existing item: a stored 5 with three
// items gives -1. Callers can index fOptions and fItems with any result that is not negative.
int32 HostPart::GetCurrentItem() {
  const int32 current = static_cast<int32>(fNumber);
  return IsItem(current) ? current : -1;
}

MCResult HostPart::GetItemText(int32 index, TMCString& text) {
  if (!IsItem(index)) return MC_E_INVALIDARG;
  text = fOptions[static_cast<std::size_t>(index)].c_str();
  return MC_S_OK;
}

// 0 stands both for an index out of range and for an item that was given no command.
int32 HostPart::GetItemActionNumber(int32 index) {
  return IsItem(index) ? fItems[static_cast<std::size_t>(index)].fCommand : 0;
}

uint8 HostPart::IsItemEnabled(int32 index) { return IsItem(index) && fItems[static_cast<std::size_t>(index)].fEnabled; }

uint8 HostPart::IsSeparator(int32 index) { return IsItem(index) && fItems[static_cast<std::size_t>(index)].fSeparator; }

// A row equal to the count appends, and a count of 0 succeeds without change. The blank rows all
// go in at the same index, each pushing the one before it down, so they end up as one block
// starting at `row`.
MCResult HostPart::InsertRows(int32 row, int32 count) {
  if (row < 0 || row > GetItemCount() || count < 0) return MC_E_INVALIDARG;
  for (int32 i = 0; i < count; ++i) InsertItem(static_cast<std::size_t>(row), std::string(), false);
  return MC_S_OK;
}
