/*
 * Names the plug-in's components by constant ids of four 32-bit words, which the table in
 * ShaderRegistration.cpp pairs with the functions that make the objects. The constants are
 * constexpr so that the table can itself be built at compile time, and inline so that several
 * source files can include them and still share one definition of each. Two equal ids would make a
 * lookup ambiguous, so a new component needs a value of its own.
 */
#pragma once
// The class ids of the shader plug-in's components, in the order the factory tests them.

#include "host/MCGUID.h"

// The plain shader and its Global companion are separate classes with separate ids, so an id alone
// settles which of the two is made.
inline constexpr MCGUID CLSID_TilingShader1{0xaafe9c33, 0x436257cf, 0xfd1e2db8, 0x629f87a7};
inline constexpr MCGUID CLSID_GlobalTilingShader1{0xea565842, 0x41052d1f, 0x297a2299, 0x40c7f9f4};
inline constexpr MCGUID CLSID_TilingShader2{0x8d3c7ec2, 0x4edc7f1a, 0xeb7f10aa, 0xb7a80120};
inline constexpr MCGUID CLSID_GlobalTilingShader2{0x82f22e23, 0x4a1fd11b, 0xd006988a, 0x3da18a9a};
inline constexpr MCGUID CLSID_TilingShader3{0x20bc9d11, 0x448dce37, 0xb5ad4099, 0xa73f789f};
inline constexpr MCGUID CLSID_GlobalTilingShader3{0x1e0a986c, 0x448efda3, 0xe32faa8d, 0x843b1e19};
inline constexpr MCGUID CLSID_TilingShader4{0xa4a4fc44, 0x44be9a34, 0xe2373fa9, 0x2f4cdf75};
inline constexpr MCGUID CLSID_GlobalTilingShader4{0x4a015c48, 0x4bdfae76, 0xf88ab5a6, 0x22d2a03f};
inline constexpr MCGUID CLSID_RoofShader1{0xe0926946, 0x46c17631, 0xaccf7581, 0xf61f58b8};
inline constexpr MCGUID CLSID_GlobalRoofShader1{0x62327eb3, 0x4a77edf7, 0xe08c2faf, 0xc82c4a64};
inline constexpr MCGUID CLSID_BumpNoise2DShader{0x98b56420, 0x409007c2, 0xbcb90c8d, 0xf9a7a0a9};
inline constexpr MCGUID CLSID_BumpNoise3DShader{0x36dcc213, 0x4b25fca8, 0x4d3bcd89, 0x0baa3a44};
inline constexpr MCGUID CLSID_FilterShader{0xe8c5afa0, 0x4bb953bb, 0x8aa6d28a, 0x3f605b29};
inline constexpr MCGUID CLSID_PerturbationShader{0xc8a62318, 0x4732e810, 0x41b3f1b0, 0xf704e0a4};
inline constexpr MCGUID CLSID_Gradient2DShader{0xbc64b8f9, 0x4bc24cda, 0x70a08dbd, 0xaf7d35fe};
inline constexpr MCGUID CLSID_Gradient3DShader{0x2cc28a8f, 0x4c0e7a55, 0xed4e739b, 0x7163fd43};
// The choosers are user-interface parts, not shaders: the factory makes them through MakeChooser,
// which reaches their unknown through TBasicPart.
inline constexpr MCGUID CLSID_TParamChooserPart1{0xc8172704, 0x4d364b92, 0xc0c3a292, 0x6c3a720b};
inline constexpr MCGUID CLSID_TParamChooserPart2{0xf857316b, 0x45954246, 0x00935b99, 0xd7bc055d};
inline constexpr MCGUID CLSID_TParamChooserPart3{0x4546b4be, 0x4447a151, 0xa11c6ca0, 0x4236eb3d};
inline constexpr MCGUID CLSID_GridShader1{0x89948abe, 0x4c003d4c, 0x7d237cb7, 0xd2cec714};
inline constexpr MCGUID CLSID_GlobalGridShader1{0xc789bde4, 0x4dc8aa7f, 0xf2fcc9a9, 0x9d3344dc};
inline constexpr MCGUID CLSID_GridShader2{0x2017b518, 0x4d5758a3, 0x9d4ec98c, 0xf1b0c614};
inline constexpr MCGUID CLSID_GlobalGridShader2{0x9dbc7adf, 0x49704f69, 0x6cd0688d, 0xf747e84e};
inline constexpr MCGUID CLSID_GridShader3{0xf72e7ded, 0x49bf72e1, 0xfce41db4, 0xb4f2ebf1};
inline constexpr MCGUID CLSID_GlobalGridShader3{0x5c057d51, 0x43fa47b1, 0x453052a0, 0x86b37001};
inline constexpr MCGUID CLSID_GridShader4{0x49681200, 0x44080d9f, 0x90767c98, 0x4ee71ef7};
inline constexpr MCGUID CLSID_GlobalGridShader4{0x37a2d10c, 0x47244e45, 0xd3a858bd, 0x72993eae};
inline constexpr MCGUID CLSID_WeaveShader1{0x12282966, 0x43afff1e, 0x794a5e9d, 0x62668f0e};
inline constexpr MCGUID CLSID_GlobalWeaveShader1{0xefcf8c87, 0x41040030, 0x570645b7, 0x99bc01a4};
inline constexpr MCGUID CLSID_RandomLines2DShader{0x6a8ff24d, 0x4f9fbc4a, 0xb18566af, 0x05b61317};
inline constexpr MCGUID CLSID_RandomLines3DShader{0x65737d49, 0x45456a81, 0xa73ca382, 0x65fefde7};
// The fourth chooser stands apart from the first three because the list keeps the order of the
// factory's table, where it is the last row too.
inline constexpr MCGUID CLSID_TParamChooserPart4{0x955f77bf, 0x4532d01e, 0xb99413be, 0xa39091b3};
