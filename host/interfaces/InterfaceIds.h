/*
 * Defines the four-word ids by which QueryInterface callers and the GetInterface overrides name an
 * interface, and three class ids that name components to make. Asker and answerer must hold equal
 * values, so an id changed on one side alone leaves its queries unanswered. Within a group the
 * fourth word is shared, and the low digits of the first word recur in the third: 0x5048000b goes
 * with 0x8a00000b. Being inline constexpr, each id is one object across the program however many
 * sources include the header.
 */
#pragma once
// Interface ids of every host interface, ours and the host's, in one place so that no
// two can collide. The ids are this SDK's own.

#include "host/MCGUID.h"

// Stands outside the numbering of the groups below: these are the digits of COM's well-known
// IUnknown id, written as four 32-bit words.
inline constexpr MCGUID IID_IMCUnknown{0x00000000, 0x00000000, 0xc0000000, 0x00000046};

// Host services, queried from the root at initialisation.
inline constexpr MCGUID IID_IMCMemoryService{0x50480001, 0x4d454d53, 0x8a000001, 0x53455256};
// MCAcquireHostServices asks the root for each id of this group and keeps the answer in a global
// pointer. It passes the id and the pointer separately, so an id paired with the wrong global
// would still compile.
inline constexpr MCGUID IID_IShResourceUtilities{0x50480002, 0x52534355, 0x8a000002, 0x53455256};
inline constexpr MCGUID IID_IMFPartUtilities{0x50480003, 0x50525455, 0x8a000003, 0x53455256};
inline constexpr MCGUID IID_IShActionManager{0x50480004, 0x4143544d, 0x8a000004, 0x53455256};
inline constexpr MCGUID IID_IShMenuUtilities{0x50480005, 0x4d4e5555, 0x8a000005, 0x53455256};
inline constexpr MCGUID IID_IShChangeManager{0x50480006, 0x43484e4d, 0x8a000006, 0x53455256};
// The answer to this id also decides gIsRenderingNode, which is false when the root does not offer
// the service.
inline constexpr MCGUID IID_I3DShUtilities{0x50480007, 0x33445555, 0x8a000007, 0x53455256};
inline constexpr MCGUID IID_IShUtilities{0x50480008, 0x53484c55, 0x8a000008, 0x53455256};
inline constexpr MCGUID IID_IShFileUtilities{0x50480009, 0x46494c55, 0x8a000009, 0x53455256};
inline constexpr MCGUID IID_IShFileFormatUtilities{0x5048000a, 0x46464d55, 0x8a00000a, 0x53455256};
inline constexpr MCGUID IID_IShComponentUtilities{0x5048000b, 0x434f4d55, 0x8a00000b, 0x53455256};
inline constexpr MCGUID IID_IShClipboardUtilities{0x5048000c, 0x434c5055, 0x8a00000c, 0x53455256};
inline constexpr MCGUID IID_IShDragAndDropUtilities{0x5048000d, 0x44524455, 0x8a00000d, 0x53455256};

// Host objects handed to the plug-ins.
inline constexpr MCGUID IID_IMCFile{0x50480101, 0x46494c45, 0x8b000001, 0x4f424a54};
inline constexpr MCGUID IID_IMCClassFactory{0x50480102, 0x46414354, 0x8b000002, 0x4f424a54};
inline constexpr MCGUID IID_IShTokenStream{0x50480103, 0x544f4b53, 0x8b000003, 0x4f424a54};

// Shaders.
inline constexpr MCGUID IID_I3DExShader{0x50480201, 0x53484458, 0x8c000001, 0x53484452};
inline constexpr MCGUID IID_I3DShShader{0x50480202, 0x53485348, 0x8c000002, 0x53484452};
inline constexpr MCGUID IID_IShParameterComponent{0x50480203, 0x50524d43, 0x8c000003, 0x53484452};
// Numbered with the shaders, but TBasicModule and TBasicPart answer it too. The grouping only
// keeps values apart and has no effect on a query.
inline constexpr MCGUID IID_IMFResponder{0x50480204, 0x52535044, 0x8c000004, 0x53484452};

// Primitives.
inline constexpr MCGUID IID_IExDataExchanger{0x50480301, 0x44415845, 0x8d000001, 0x5052494d};
// TBasicPrimitive answers this id itself and passes others on to TBasicDataExchanger, so one
// primitive object can be reached through both interfaces.
inline constexpr MCGUID IID_I3DExGeometricPrimitive{0x50480302, 0x47454f50, 0x8d000002, 0x5052494d};
inline constexpr MCGUID IID_IExStreamIO{0x50480303, 0x5354494f, 0x8d000003, 0x5052494d};
inline constexpr MCGUID IID_IStreamContext{0x50480304, 0x53544358, 0x8d000004, 0x5052494d};
inline constexpr MCGUID IID_I3DShPrimitiveComponent{0x50480305, 0x5052434f, 0x8d000005, 0x5052494d};
inline constexpr MCGUID IID_I3DShObject{0x50480306, 0x53484f42, 0x8d000006, 0x5052494d};
inline constexpr MCGUID IID_I3DEditorHostPanePart{0x50480307, 0x45445050, 0x8d000007, 0x5052494d};
// Private to the building plug-in and our headless host: the building's edit verbs.
inline constexpr MCGUID IID_IBuildingEditor{0x50480308, 0x42454454, 0x8d000008, 0x5052494d};
// Private to the building modeler and our headless host: the panel's typed position edits.
inline constexpr MCGUID IID_IBuildingPositionEdits{0x50480309, 0x42504f53, 0x8d000009, 0x5052494d};

// The host's scene.
inline constexpr MCGUID IID_I3DShScene{0x50480401, 0x53434e45, 0x8e000001, 0x53434e45};
inline constexpr MCGUID IID_I3DShSceneDocument{0x50480402, 0x53434e44, 0x8e000002, 0x53434e45};
inline constexpr MCGUID IID_I3DShTreeElement{0x50480403, 0x54524545, 0x8e000003, 0x53434e45};
inline constexpr MCGUID IID_I3DShGroup{0x50480404, 0x47525550, 0x8e000004, 0x53434e45};
// The number 0x30 is out of sequence here, so the next free number cannot be read off the
// neighbouring line.
inline constexpr MCGUID IID_I3DShMasterGroup{0x50480430, 0x4d475250, 0x8e000030, 0x53434e45};
inline constexpr MCGUID IID_I3DShInstance{0x50480405, 0x494e5354, 0x8e000005, 0x53434e45};
inline constexpr MCGUID IID_I3DShExternalPrimitive{0x50480406, 0x45585450, 0x8e000006, 0x53434e45};
inline constexpr MCGUID IID_I3DShSceneSelection{0x50480407, 0x53454c53, 0x8e000007, 0x53434e45};

// The host's standard scene components, made through gComponentUtilities.
inline constexpr MCGUID CLSID_StandardGroup{0x50480501, 0x47525550, 0x8f000001, 0x53544443};
// A class id names what to create, an interface id what to ask of an existing object. This one
// shares its second word, 0x494e5354, with IID_I3DShInstance, and the other three words keep the
// two apart.
inline constexpr MCGUID CLSID_StandardInstance{0x50480502, 0x494e5354, 0x8f000002, 0x53544443};
inline constexpr MCGUID CLSID_StandardSceneInstance{0x50480503, 0x53494e53, 0x8f000003, 0x53544443};

// The building's modeler view, for hosts that draw the modeler's panes.
inline constexpr MCGUID IID_IBuildingModelerView{0x50480601, 0x424d5657, 0x90000001, 0x4d4f444c};

// The user-interface side: parts, windows, modules, channels, panes, drawing, actions,
// clipboard and drag and drop.
inline constexpr MCGUID IID_IMFPart{0x50480601, 0x50415254, 0x90000001, 0x55494f42};
// This group restarts at 0x50480601, the first word that IID_IBuildingModelerView also has.
// IID_IMFPart and that id agree in the first and third words and differ only in the second and
// fourth, so a comparison has to cover all four words.
inline constexpr MCGUID IID_IMFWindow{0x50480602, 0x57494e44, 0x90000002, 0x55494f42};
inline constexpr MCGUID IID_IMFDialogPart{0x50480603, 0x444c4f47, 0x90000003, 0x55494f42};
inline constexpr MCGUID IID_IMFTextPopupPart{0x50480630, 0x54504f50, 0x90000030, 0x55494f42};
// Has the same second and fourth words as IID_IChangeListener; 0x50480631 against 0x50480607, and
// the matching third words, tell them apart.
inline constexpr MCGUID IID_IMFListPart{0x50480631, 0x4c495354, 0x90000031, 0x55494f42};
inline constexpr MCGUID IID_IMFDocument{0x50480604, 0x444f4355, 0x90000004, 0x55494f42};
// TBasicModule::SetHostModule queries the object it is given for this id and refuses one that does
// not answer.
inline constexpr MCGUID IID_I3DShModule{0x50480605, 0x4d4f4455, 0x90000005, 0x55494f42};
// TBasicModule asks its host module object for this id, and the channel it gets is where its
// change listener is registered.
inline constexpr MCGUID IID_IChangeChannel{0x50480606, 0x4348414e, 0x90000006, 0x55494f42};
inline constexpr MCGUID IID_IChangeListener{0x50480607, 0x4c495354, 0x90000007, 0x55494f42};
inline constexpr MCGUID IID_I3DEditorHostPart{0x50480608, 0x45444850, 0x90000008, 0x55494f42};
inline constexpr MCGUID IID_I3DShWorkingBox{0x50480609, 0x574b4258, 0x90000009, 0x55494f42};
inline constexpr MCGUID IID_I3DShGridPlane{0x5048060a, 0x47524944, 0x9000000a, 0x55494f42};
inline constexpr MCGUID IID_I3DShDisplayObject{0x5048060b, 0x44495350, 0x9000000b, 0x55494f42};
inline constexpr MCGUID IID_IMCGraphicContext{0x5048060c, 0x47434f4e, 0x9000000c, 0x55494f42};
inline constexpr MCGUID IID_I3DShRenderable{0x5048060d, 0x52454e44, 0x9000000d, 0x55494f42};
inline constexpr MCGUID IID_IShAction{0x5048060e, 0x41435449, 0x9000000e, 0x55494f42};
// A drag tool answers this id and IID_IShAction, a plain command only the latter, so querying for
// this one tells the two apart.
inline constexpr MCGUID IID_IShMouseAction{0x5048060f, 0x4d414354, 0x9000000f, 0x55494f42};
inline constexpr MCGUID IID_IMFClipping{0x50480610, 0x434c4950, 0x90000010, 0x55494f42};
// TBasicDropCandidate answers this besides the part ids, because it is built on TBasicPart;
// TBasicDropArea is not a part and answers no part id.
inline constexpr MCGUID IID_IMFDropCandidate{0x50480611, 0x44524f43, 0x90000011, 0x55494f42};
inline constexpr MCGUID IID_IMFDropArea{0x50480612, 0x44524f41, 0x90000012, 0x55494f42};
inline constexpr MCGUID IID_IMFExPart{0x50480613, 0x45585041, 0x90000013, 0x55494f42};
inline constexpr MCGUID IID_IMFExResponder{0x5048062a, 0x45585253, 0x9000002a, 0x55494f42};
inline constexpr MCGUID IID_IEx3DEditorHostPanePart{0x50480614, 0x45585050, 0x90000014, 0x55494f42};
inline constexpr MCGUID IID_I3DExModule{0x50480615, 0x45584d4f, 0x90000015, 0x55494f42};
inline constexpr MCGUID IID_I3DShSceneChannels{0x50480616, 0x53434348, 0x90000016, 0x55494f42};
inline constexpr MCGUID IID_I3DShPrimitive{0x50480617, 0x5052494d, 0x90000017, 0x55494f42};
inline constexpr MCGUID IID_I3DExMiniModeler{0x50480618, 0x45584d4d, 0x90000018, 0x55494f42};
inline constexpr MCGUID IID_IPropertiesModule{0x50480640, 0x50524f50, 0x90000040, 0x55494f42};
inline constexpr MCGUID IID_IPropertiesClient{0x50480641, 0x50524f43, 0x90000041, 0x55494f42};
// The numbers jump from 0x41 to 0x44, and 0x2a and 0x30 appear earlier in the list. Check a new id
// against the whole group before choosing its number.
inline constexpr MCGUID IID_IMFTabPart{0x50480644, 0x54414253, 0x90000044, 0x55494f42};
