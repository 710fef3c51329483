// The shading-domain handlers and the curve import, which only shows its dialog.

#include "building/modeler/BuildingModeler.h"
#include "building/modeler/MDialogs.h"
#include "building/modeler/MPropertyPopups.h"
#include "building/modeler/MenuCommandActions.h"
#include "building/modeler/MenuCommandPost.h"
#include "building/primitive/ResourceContext.h"

namespace {

constexpr uint32 kNewDomainDialog = 5300;
constexpr uint32 kImportCurveDialog = 5350;
constexpr uint32 kNamePart = 0x4E616D65;  // "Name"
constexpr int32 kStringList = 157;
constexpr int32 kNewDomainName = 26;
constexpr int32 kDelShadingDomainCommand = 9420;
// Cannot collide with a decoded domain: SetShadingDomain takes a remainder of an offset that is at
// least 0, which is never negative.
constexpr int32 kNewDomainIndex = -2;

// What the person names a new domain: the offered name is the list's text followed by
// the domain count. False when the dialog is cancelled or its name cannot be read.
bool AskDomainName(BuildingPrim* building, TMCString& name) {
  TMCString255 offered;
  {
    // The inner scope ends the resource context before the dialog session begins.
    const ResourceContext context;
    context.LoadString(offered, kStringList, kNewDomainName);
  }
  TMCString31 count;
  // With 3 domains in the building the offered name ends in 3.
  count.Format("%u", building->GetUVSpaceCount());
  offered += count;
  DialogSession dialog(kNewDomainDialog);
  if (!dialog.IsOpen()) return false;
  SetDialogString(dialog.Get(), offered, kNamePart);
  // Run comes first, so a cancelled dialog leaves the caller's name as it was.
  return dialog.Run() && GetDialogString(dialog.Get(), name, kNamePart);
}

}  // namespace

namespace MenuAction {

bool SetShadingDomain(BuildingModeler* modeler, int32 command) {
  BuildingPrim* building = modeler ? modeler->GetBuildingNoAddRef() : nullptr;
  if (!building || !IsAnythingSelected(modeler)) return false;
  // The four ids from kNewDomainCommand to kNewDomainCommand + 3 ask for a new domain, for part
  // classes 0 to 3; lower ids name an existing one.
  if (command < kDomainCommandBase || command > kNewDomainCommand + 3) return false;
  if (command >= kNewDomainCommand) {
    TMCString255 name;
    if (!AskDomainName(building, name)) return false;
    return ShadingDomain(modeler, command, kNewDomainIndex, command - kNewDomainCommand, name);
  }
  // Ids lie in blocks of kDomainCommandStep, one block per part class: the quotient is the class
  // and the remainder the domain. Base + 2 * step is therefore domain 0 of class 2, and a domain
  // index has to stay below the step or it would read as the next class.
  const int32 offset = command - kDomainCommandBase;
  return ShadingDomain(modeler, command, offset % kDomainCommandStep, offset / kDomainCommandStep, TMCString255());
}

bool ShadingDomain(BuildingModeler* modeler, int32 command, int32 domain, int32 partClass, const TMCString& name) {
  MenuCommandArgs args;
  args.command = command;
  args.index = domain;
  args.kind = partClass;
  args.name = name;
  return PostMenuCommand(modeler, MenuCommand::ShadingDomain, args, command);
}

bool DelShadingDomain(BuildingModeler* modeler, int32 domain) {
  // Refuses the -2 of a new domain as well as -1; an upper bound is not tested here.
  if (domain < 0) return false;
  MenuCommandArgs args;
  args.index = domain;
  return PostMenuCommand(modeler, MenuCommand::DelShadingDomain, args, kDelShadingDomainCommand);
}

bool ImportCurve(BuildingModeler*) {
  DialogSession dialog(kImportCurveDialog);
  return dialog.Run();
}

}  // namespace MenuAction
