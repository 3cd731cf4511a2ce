// The 3D helpers the windows call beside the device: the matrix and vector
// functions (d3dx_math.h), meshes read from text .x files with one subset
// per material, textures decoded from PNG or JPEG, a sprite that draws
// textured rectangles in screen pixels, and a font whose text the toolkit
// draws into an alpha texture. They work through the IDirect3DDevice9
// interface only, so they run on any device, the recording one of the
// tests included; a device that also answers IZapisKorakov hears each of
// their steps and may refuse one.
//
// Every object is counted (AddRef, Release) and holds a reference on its
// device. Meshes, textures and resources come from bundles, which are
// outside input: every failure is an HRESULT, never a crash. The font
// needs the toolkit's running application (it draws with it); the rest
// needs no toolkit.
#pragma once

#include <cstdint>

#include "platform/types.h"
#include "uiext/glava/d3d9.h"
#include "uiext/glava/d3dx_math.h"

inline constexpr HRESULT D3DXERR_INVALIDMESH = MakeHresult(0x88760B54);
inline constexpr HRESULT D3DXERR_INVALIDDATA = MakeHresult(0x88760B59);

// Resource names as integers, the way the windows name their resources.
inline LPCSTR MAKEINTRESOURCEA(WORD id) { return reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(id)); }
inline LPCWSTR MAKEINTRESOURCEW(WORD id) { return reinterpret_cast<LPCWSTR>(static_cast<std::uintptr_t>(id)); }
inline bool IS_INTRESOURCE(const void* ime) { return reinterpret_cast<std::uintptr_t>(ime) <= 0xFFFF; }

// Text formats of ID3DXFont::DrawTextW.
inline constexpr DWORD DT_TOP = 0x0, DT_LEFT = 0x0, DT_CENTER = 0x1, DT_RIGHT = 0x2, DT_VCENTER = 0x4,
                       DT_BOTTOM = 0x8, DT_WORDBREAK = 0x10, DT_SINGLELINE = 0x20, DT_NOCLIP = 0x100,
                       DT_CALCRECT = 0x400;

// Font description values.
inline constexpr UINT FW_NORMAL = 400, FW_BOLD = 700;
inline constexpr BYTE DEFAULT_CHARSET = 1, EASTEUROPE_CHARSET = 238;
inline constexpr int LF_FACESIZE = 32;

// Mesh options (the memory kind is only recorded: everything is drawn
// from the caller's memory).
inline constexpr DWORD D3DXMESH_32BIT = 0x001;
inline constexpr DWORD D3DXMESH_SYSTEMMEM = 0x110;
inline constexpr DWORD D3DXMESH_MANAGED = 0x220;

// Sprite flags of Begin.
inline constexpr DWORD D3DXSPRITE_DONOTSAVESTATE = 0x1;
inline constexpr DWORD D3DXSPRITE_DONOTMODIFY_RENDERSTATE = 0x2;
inline constexpr DWORD D3DXSPRITE_OBJECTSPACE = 0x4;
inline constexpr DWORD D3DXSPRITE_ALPHABLEND = 0x10;

inline constexpr IID IID_ID3DXBuffer = {0x932e10b7, 0x4a5f, 0x4d3c, {0x8e, 0x61, 0x2b, 0x70, 0xd4, 0x19, 0xaf, 0x05}};
inline constexpr IID IID_ID3DXMesh = {0x57c2e1f4, 0x0b8d, 0x4f93, {0xa6, 0x1c, 0x84, 0x3e, 0x2d, 0x70, 0x59, 0xb1}};
inline constexpr IID IID_ID3DXSprite = {0xe8a14d30, 0x62c9, 0x4b07, {0x95, 0xdf, 0x0c, 0x3a, 0x7b, 0x48, 0x16, 0xe2}};
inline constexpr IID IID_ID3DXFont = {0x1a7f93c6, 0xd5e2, 0x4c8a, {0xb0, 0x37, 0x6e, 0x91, 0x2f, 0x0d, 0x84, 0x5c}};
inline constexpr IID IID_IZapisKorakov = {0x7c3e5a19, 0x28f4, 0x4d6b, {0x9a, 0x02, 0xe1, 0x5b, 0x73, 0xc8, 0x4f, 0x90}};

// A device that records what is done to it hears the helpers' steps: the
// step's name (the helper's, e.g. "D3DXCreateSprite") and its resource id
// or 0. A failed answer makes the helper fail with that answer before it
// does anything.
class IZapisKorakov : public IUnknown {
 public:
  virtual HRESULT Korak(const char* ime, std::int64_t argument) = 0;

 protected:
  ~IZapisKorakov() = default;
};

class ID3DXBuffer : public IUnknown {
 public:
  virtual void* GetBufferPointer() = 0;
  virtual DWORD GetBufferSize() = 0;

 protected:
  ~ID3DXBuffer() = default;
};

// One material of a loaded mesh; the texture's name points into the same
// buffer (null when the material names none).
struct D3DXMATERIAL {
  D3DMATERIAL9 MatD3D;
  char* pTextureFilename = nullptr;
};

struct D3DXATTRIBUTERANGE {
  DWORD AttribId = 0;
  DWORD FaceStart = 0;
  DWORD FaceCount = 0;
  DWORD VertexStart = 0;
  DWORD VertexCount = 0;
};

// The vertex layout of a loaded mesh: position, normal, two texture
// coordinate sets (the second for maps that need their own).
inline constexpr DWORD D3DXMESH_FVF = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX2;

class ID3DXMesh : public IUnknown {
 public:
  // Draws the triangles of subset (= material) `attribute` with the
  // device's current states; an empty or unknown subset draws nothing.
  virtual HRESULT DrawSubset(DWORD attribute) = 0;
  virtual DWORD GetNumFaces() = 0;
  virtual DWORD GetNumVertices() = 0;
  virtual DWORD GetFVF() = 0;
  virtual DWORD GetOptions() = 0;
  virtual HRESULT GetDevice(IDirect3DDevice9** device) = 0;  // counted
  // With a null table only the count; otherwise the table must hold
  // *count entries (D3DERR_INVALIDCALL when it holds fewer).
  virtual HRESULT GetAttributeTable(D3DXATTRIBUTERANGE* table, DWORD* count) = 0;

 protected:
  ~ID3DXMesh() = default;
};

// Draws textured rectangles in the back buffer's pixels (origin top left)
// between Begin and End, in that order; text of ID3DXFont goes through it.
class ID3DXSprite : public IUnknown {
 public:
  virtual HRESULT GetDevice(IDirect3DDevice9** device) = 0;  // counted
  virtual HRESULT Begin(DWORD flags) = 0;
  // The texture's `source` rectangle (null: all of it) with its `centre`
  // (null: top left) at `position` (null: the origin), its colour
  // modulated by `colour`.
  virtual HRESULT Draw(IDirect3DTexture9* texture, const RECT* source, const D3DXVECTOR3* centre,
                       const D3DXVECTOR3* position, D3DCOLOR colour) = 0;
  virtual HRESULT Flush() = 0;
  virtual HRESULT End() = 0;
  // Around a device reset; nothing is held that a reset loses, so both
  // only end a drawing under way.
  virtual HRESULT OnLostDevice() = 0;
  virtual HRESULT OnResetDevice() = 0;

 protected:
  ~ID3DXSprite() = default;
};

struct D3DXFONT_DESCW {
  INT Height = 0;  // pixels; 0 takes a default
  UINT Width = 0;
  UINT Weight = FW_NORMAL;
  UINT MipLevels = 0;
  BOOL Italic = FALSE;
  BYTE CharSet = DEFAULT_CHARSET;
  BYTE OutputPrecision = 0;
  BYTE Quality = 0;
  BYTE PitchAndFamily = 0;
  WCHAR FaceName[LF_FACESIZE] = {};
};

// A font whose texts the toolkit draws; the face goes through the window
// layer's font table ("Arial" is drawn in Liberation Sans).
class ID3DXFont : public IUnknown {
 public:
  virtual HRESULT GetDevice(IDirect3DDevice9** device) = 0;  // counted
  virtual HRESULT GetDescW(D3DXFONT_DESCW* desc) = 0;
  // `count` -1: up to the NUL. With DT_CALCRECT only measures: the
  // rectangle's right and bottom grow to hold the text from its top left.
  // Otherwise draws through `sprite` (null: an own one), placed in the
  // rectangle by DT_CENTER, DT_RIGHT, DT_VCENTER, DT_BOTTOM. Returns the
  // text's height, 0 on failure.
  virtual INT DrawTextW(ID3DXSprite* sprite, LPCWSTR text, INT count, RECT* rect, DWORD format,
                        D3DCOLOR colour) = 0;
  virtual HRESULT OnLostDevice() = 0;
  virtual HRESULT OnResetDevice() = 0;

 protected:
  ~ID3DXFont() = default;
};

using LPD3DXBUFFER = ID3DXBuffer*;
using LPD3DXMESH = ID3DXMesh*;
using LPD3DXSPRITE = ID3DXSprite*;
using LPD3DXFONT = ID3DXFont*;

// A mesh from the raw-data resource `name` of `type` (integer names,
// MAKEINTRESOURCEA) in `module`, read as a text .x file: its materials
// (a buffer of D3DXMATERIAL, one per subset) and their count. Adjacency
// and effects are not made: outputs given for them get null. D3DERR_NOTFOUND
// for a missing resource, D3DXERR_INVALIDDATA for a file that does not
// read (the reader's reason goes to D3DXZadnjaNapaka).
HRESULT D3DXLoadMeshFromXResource(HMODULE module, LPCSTR name, LPCSTR type, DWORD options,
                                  IDirect3DDevice9* device, ID3DXBuffer** adjacency, ID3DXBuffer** materials,
                                  ID3DXBuffer** effectInstances, DWORD* numMaterials, ID3DXMesh** mesh);
HRESULT D3DXLoadMeshFromXInMemory(const void* data, DWORD size, DWORD options, IDirect3DDevice9* device,
                                  ID3DXBuffer** adjacency, ID3DXBuffer** materials, ID3DXBuffer** effectInstances,
                                  DWORD* numMaterials, ID3DXMesh** mesh);

// A texture (D3DFMT_A8R8G8B8, one level) from a resource: raw data
// holding a PNG or JPEG file, else a bundle's picture (bitmap).
HRESULT D3DXCreateTextureFromResourceW(IDirect3DDevice9* device, HMODULE module, LPCWSTR resource,
                                       IDirect3DTexture9** texture);
HRESULT D3DXCreateTextureFromFileInMemory(IDirect3DDevice9* device, const void* data, UINT size,
                                          IDirect3DTexture9** texture);

HRESULT D3DXCreateSprite(IDirect3DDevice9* device, ID3DXSprite** sprite);
// D3DXERR_INVALIDDATA for a description the toolkit cannot make a font of.
HRESULT D3DXCreateFontIndirectW(IDirect3DDevice9* device, const D3DXFONT_DESCW* desc, ID3DXFont** font);

HRESULT D3DXCreateBuffer(DWORD size, ID3DXBuffer** buffer);

// Why the last mesh or texture of this thread did not load ("" after a
// success): for logs and tests.
const char* D3DXZadnjaNapaka();
