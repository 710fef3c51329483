// The properties panel in a session: listed, and edited part by part as a person would.

#include <cstdio>

#include "host/TMCString.h"
#include "plughost/Session.h"
#include "runtime/PanelListing.h"
#include "runtime/PropertiesModule.h"

HostPart& Session::RequirePanelPart(const std::string& id) {
  PropertiesModule& module = fEnvironment.Shell3D().Properties();
  if (!module.GetPanel()) throw SessionError("the room shows no properties panel");
  HostPart* part = module.FindPanelPart(ParseFourCC(id));
  if (!part) throw SessionError("the properties panel has no part " + id);
  return *part;
}

void Session::ListPanel() {
  const std::string text = ::ListPanel(fEnvironment.Shell3D().Properties());
  std::fputs(text.c_str(), stdout);
  std::size_t from = 0;
  for (std::size_t end; (end = text.find('\n', from)) != std::string::npos; from = end + 1)
    fEnvironment.Log().Record("panel " + text.substr(from, end - from));
}

void Session::SetPanelPart(const ScriptLine& line) {
  const auto& [id, value] = line.fValues[0];
  HostPart& part = RequirePanelPart(id);
  const bool button = part.GetKind() == "button";
  if (button == line.fFlag)
    throw SessionError(button ? "the button " + id + " takes no value" : "set " + id + " needs a value (set " + id + "=VALUE)");
  if (!button) {
    // A popup's value is one of its option codes ("Opt2"), else the option's text.
    const uint32 code = part.HasOptionCodes() && value.size() == 4 ? ParseFourCC(value) : 0;
    const int32 option = static_cast<int32>(code);
    const bool taken = code ? part.IsOptionCode(code) && part.SetPartValue(&option, kPartValueInt32, 0, 1) == MC_S_OK
                            : part.SetFromText(value);
    if (!taken) throw SessionError("the part " + id + " takes no value \"" + value + "\"");
  }
  fEnvironment.Log().Record("set " + id + (button ? "" : "=" + value));
  fEnvironment.Shell3D().Properties().PartEdited(part);
}

void Session::ChoosePanelItem(const ScriptLine& line) {
  const auto& [id, text] = line.fValues[0];
  HostPart& part = RequirePanelPart(id);
  if ((part.GetKind() != "popup" && part.GetKind() != "list") || !part.SetFromText(text))
    throw SessionError("the part " + id + " has no item \"" + text + "\"");
  const int32 item = part.GetCurrentItem();
  if (part.GetKind() == "popup" && !part.IsItemEnabled(item))
    throw SessionError("the item \"" + text + "\" of " + id + " is disabled");
  fEnvironment.Log().Record("choose " + id + " \"" + text + "\"");
  // A chosen item's command goes to the modeler's menu dispatch; an item without one, or
  // one whose command the module does not take (the linked-object popup numbers its items
  // by scene index), is an edit of the part.
  const int32 command = part.GetKind() == "popup" ? part.GetItemActionNumber(item) : 0;
  if (command != 0 && fModeler) {
    // Not a command of the menu bar: the popup hands it to the module as it is.
    fEnvironment.Log().Record("popup " + id + " command " + std::to_string(command));
    if (GuardBundleCall(fEnvironment.Log(), "I3DExModule::SelfMenuAction", int32(0),
                        [&] { return fModeler->SelfMenuAction(command); }) != 0)
      return;
  }
  fEnvironment.Shell3D().Properties().PartEdited(part);
}
