/*
 * Lists a module's shown parts as text, a line for each part that holds a value: page, group, id
 * and value. ListPanel writes the tab part first and then the panel's shown pages, ListParts walks
 * down through the groups, and ValueText formats the value by the part's kind.
 */
#include "runtime/PanelListing.h"

#include "host/TMCString.h"
#include "runtime/HostTabPart.h"
#include "runtime/PropertiesModule.h"

namespace {

std::string Quoted(const std::string& text) { return std::string("\"").append(text).append("\""); }

std::string ValueText(HostPart& part) {
  TMCString1023 text;
  if (part.GetKind() == "list") {
    // Two rows A and B with current row 1 read as [A|B] row 1.
    std::string rows = "[";
    for (int32 i = 0; i < part.GetRowCount(); ++i) {
      part.GetItemText(i, text);
      rows.append(i ? "|" : "").append(text.StrGet());
    }
    return rows.append("] row ").append(std::to_string(part.GetCurrentRow()));
  }
  // This comes before the other popup cases because they read the current item, and a negative
  // index means there is none.
  if (part.GetKind() == "popup" && part.GetCurrentItem() < 0) return "none";
  if (part.GetKind() == "popup" && !part.HasOptionCodes()) {
    part.GetItemText(part.GetCurrentItem(), text);
    return Quoted(text.StrGet());
  }
  if (part.GetKind() == "popup") {
    // A popup with option codes shows its code, written like a part id, before the quoted text.
    int32 code = 0;
    part.GetPartValue(&code, kPartValueInt32);
    part.GetPartValue(&text, kPartValueString);
    return PartIdText(static_cast<uint32>(code)) + " " + Quoted(text.StrGet());
  }
  part.GetPartValue(&text, kPartValueString);
  return text.StrGet();
}

bool HoldsValue(HostPart& part) {
  return part.GetKind() == "button" || part.GetKind() == "popup" || part.GetKind() == "list" || part.GetValueType() != 0;
}

// The parts under `part` (shown all the way down), listed under the nearest group.
void ListParts(HostPart& part, const std::string& page, const std::string& group, std::string& out) {
  for (uint32 i = 0; i < part.GetChildCount(); ++i) {
    auto* child = static_cast<HostPart*>(part.GetChildNoAddRef(i));
    // A hidden part takes everything beneath it out of the listing.
    if (!child->IsShown()) continue;
    const std::string id = PartIdText(child->GetIMFPartID());
    if (child->GetKind() == "group") {
      // A group has no line of its own, and an inner group's id replaces the outer one for the
      // parts inside it.
      ListParts(*child, page, id, out);
      continue;
    }
    if (!HoldsValue(*child)) continue;
    out.append(page).append(" ").append(group).append(" ").append(id);
    if (child->GetKind() != "button") out.append("=").append(ValueText(*child));
    out.append("\n");
  }
}

}  // namespace

std::string ListPanel(PropertiesModule& module) {
  std::string out;
  if (HostPart* extra = module.GetExtraPart()) {
    // The cast gives null both when no part is found and when it is of another class; either way
    // the tab lines are left out.
    if (auto* tabs = dynamic_cast<HostTabPart*>(extra->FindPart(0x54616273))) {  // "Tabs"
      out += "Tabs Tabs tab=" + std::to_string(tabs->GetSelectedTab()) + "\n";
      ListParts(*tabs, "Tabs", "Tabs", out);
    }
  }
  HostPart* panel = module.GetPanel();
  if (!panel) return out;
  for (uint32 i = 0; i < panel->GetChildCount(); ++i) {
    auto* page = static_cast<HostPart*>(panel->GetChildNoAddRef(i));
    const std::string id = PartIdText(page->GetIMFPartID());
    // Parts directly on a page have the page as their group, so its id appears twice, as in "Main
    // Main Size=3".
    if (page->IsShown()) ListParts(*page, id, id, out);
  }
  return out;
}
