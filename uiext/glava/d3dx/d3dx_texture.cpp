// Textures of the helpers: a PNG or JPEG file (raw data or a bundle's
// picture) decoded by the project's pixel buffer and copied into a new
// 32-bit texture of the device.
#include <cstring>
#include <span>

#include "platform/module.h"
#include "platform/resource_bundle.h"
#include "platform/resource_formats.h"
#include "uiext/glava/d3dx/d3dx_object.h"
#include "uiext/pixels.h"

namespace {

// No texture is larger on a side (the devices' limit).
constexpr int kNajvecjaStranica = 4096;

// Needs at least eight bytes but compares only the first four: 0x89 followed by the letters P, N,
// G.
bool JePng(std::span<const BYTE> d) { return d.size() >= 8 && d[0] == 0x89 && d[1] == 'P' && d[2] == 'N' && d[3] == 'G'; }
// A JPEG file begins with the start-of-image marker FF D8, followed by the FF that opens the next
// marker.
bool JeJpeg(std::span<const BYTE> d) { return d.size() >= 3 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF; }

// The decoder is chosen by the leading bytes, with PNG tested first. Any other content fails, and
// the reason lands in `napaka` for the caller to record.
bool DekodirajDatoteko(std::span<const BYTE> datoteka, SlikovniMedpomnilnik* slika, std::string* napaka) {
  if (JePng(datoteka)) return DekodirajPng(datoteka, slika, napaka);
  if (JeJpeg(datoteka)) return DekodirajJpeg(datoteka, slika, napaka);
  *napaka = "neither a PNG nor a JPEG file";
  return false;
}

// The picture into a new texture: 24-bit pictures become opaque.
HRESULT VTeksturo(IDirect3DDevice9* naprava, const SlikovniMedpomnilnik& slika, IDirect3DTexture9** izhod) {
  // Nothing reaches the device unless it is non-empty, at most 4096 pixels on each side, and 24 or
  // 32 bits. For example, a 5000 x 10 picture fails here with "picture of 5000 x 10 pixels".
  if (slika.Prazen() || slika.sirina > kNajvecjaStranica || slika.visina > kNajvecjaStranica ||
      (slika.bitov != 24 && slika.bitov != 32)) {
    d3dx::NastaviNapako("picture of " + std::to_string(slika.sirina) + " x " + std::to_string(slika.visina) +
                        " pixels");
    return D3DXERR_INVALIDDATA;
  }
  IDirect3DTexture9* t = nullptr;
  // Creates one level (the third argument) with no usage flags, in the A8R8G8B8 format the header
  // promises.
  HRESULT hr = naprava->CreateTexture(static_cast<UINT>(slika.sirina), static_cast<UINT>(slika.visina), 1, 0,
                                      D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &t, nullptr);
  if (FAILED(hr) || !t) {
    d3dx::NastaviNapako("the device made no texture");
    // A success code that comes with a null texture is turned into D3DERR_INVALIDCALL, so the
    // caller always sees a failure.
    return FAILED(hr) ? hr : D3DERR_INVALIDCALL;
  }
  D3DLOCKED_RECT z;
  hr = t->LockRect(0, &z, nullptr, 0);
  // Each row needs four bytes per pixel; for example, width 100 needs a pitch of at least 400. On
  // a failed lock the texture is released first, so no reference is left behind.
  if (FAILED(hr) || !z.pBits || z.Pitch < slika.sirina * 4) {
    t->Release();
    d3dx::NastaviNapako("the texture did not lock");
    return FAILED(hr) ? hr : D3DERR_INVALIDCALL;
  }
  // Rows are copied one at a time because the texture's pitch may be longer than the picture's
  // row; row y starts at y * Pitch.
  for (int y = 0; y < slika.visina; ++y) {
    const BYTE* vir = slika.Vrstica(y);
    BYTE* cilj = static_cast<BYTE*>(z.pBits) + static_cast<std::ptrdiff_t>(y) * z.Pitch;
    if (slika.bitov == 32) {
      // The 32-bit rows go over byte for byte, so the buffer's channel order is kept unchanged.
      std::memcpy(cilj, vir, static_cast<std::size_t>(slika.sirina) * 4);
    } else {
      for (int x = 0; x < slika.sirina; ++x) {
        // Each 24-bit pixel keeps its three bytes in order and gains 0xFF as the fourth; for
        // example, 10 20 30 becomes 10 20 30 FF, which is opaque.
        cilj[4 * x] = vir[3 * x];
        cilj[4 * x + 1] = vir[3 * x + 1];
        cilj[4 * x + 2] = vir[3 * x + 2];
        cilj[4 * x + 3] = 0xFF;
      }
    }
  }
  // The reference from CreateTexture passes to the caller through `izhod`.
  t->UnlockRect(0);
  *izhod = t;
  // An empty reason marks the success for D3DXZadnjaNapaka.
  d3dx::NastaviNapako({});
  return D3D_OK;
}

}  // namespace

HRESULT D3DXCreateTextureFromFileInMemory(IDirect3DDevice9* naprava, const void* podatki, UINT velikost,
                                          IDirect3DTexture9** tekstura) {
  // The output is set to null first, so every failure below leaves it null, even one from an
  // invalid later argument.
  if (tekstura) *tekstura = nullptr;
  if (!naprava || !tekstura || !podatki) return D3DERR_INVALIDCALL;
  // The helper's name and the byte size go to d3dx::Naznani. A failed answer is returned before
  // any decoding.
  if (const HRESULT hr = d3dx::Naznani(naprava, "D3DXCreateTextureFromFileInMemory", velikost); FAILED(hr))
    return hr;
  SlikovniMedpomnilnik slika;
  std::string napaka;
  // The span views the caller's bytes without copying them.
  if (!DekodirajDatoteko({static_cast<const BYTE*>(podatki), velikost}, &slika, &napaka)) {
    d3dx::NastaviNapako(napaka);
    return D3DXERR_INVALIDDATA;
  }
  return VTeksturo(naprava, slika, tekstura);
}

HRESULT D3DXCreateTextureFromResourceW(IDirect3DDevice9* naprava, HMODULE modul, LPCWSTR vir,
                                       IDirect3DTexture9** tekstura) {
  if (tekstura) *tekstura = nullptr;
  // Only integer names are taken: a pointer value above 0xFFFF, such as a string name, is an
  // invalid call.
  if (!naprava || !tekstura || !IS_INTRESOURCE(vir)) return D3DERR_INVALIDCALL;
  // The id is the pointer's value; for example, MAKEINTRESOURCEW(101) gives 101.
  const auto id = static_cast<WORD>(reinterpret_cast<std::uintptr_t>(vir));
  if (const HRESULT hr = d3dx::Naznani(naprava, "D3DXCreateTextureFromResourceW", id); FAILED(hr)) return hr;
  SlikovniMedpomnilnik slika;
  std::string napaka;
  std::span<const BYTE> blok;
  // A language-neutral raw-data resource is looked up first, and only when it is missing is a
  // bitmap of the same id tried.
  if (plat::FindResourceBlock(modul, plat::RT_RCDATA, id, plat::LANG_NEUTRAL, &blok)) {
    if (!DekodirajDatoteko(blok, &slika, &napaka)) {
      // The decoder's reason is prefixed with the id, e.g. "resource 101: neither a PNG nor a JPEG
      // file".
      d3dx::NastaviNapako("resource " + std::to_string(id) + ": " + napaka);
      return D3DXERR_INVALIDDATA;
    }
  } else if (plat::FindResourceBlock(modul, plat::RT_BITMAP, id, plat::LANG_NEUTRAL, &blok)) {
    plat::Picture slikaVira;
    SlikovniMedpomnilnik surova;
    // If DecodePicture fails, `napaka` is still empty, so "not a picture" is reported instead.
    if (!plat::DecodePicture(blok, &slikaVira) || !DekodirajSliko(slikaVira, &surova, &napaka)) {
      d3dx::NastaviNapako("resource " + std::to_string(id) + ": " + (napaka.empty() ? "not a picture" : napaka));
      return D3DXERR_INVALIDDATA;
    }
    // A 24-bit bundle picture keeps the bundles' transparent key colour.
    slika = surova.bitov == 24 ? V32(surova, slikaVira.keyColour) : std::move(surova);
  } else {
    d3dx::NastaviNapako("resource " + std::to_string(id) + " not found");
    // Neither kind exists under this id.
    return D3DERR_NOTFOUND;
  }
  // Both kinds of resource end in the same checks and copy.
  return VTeksturo(naprava, slika, tekstura);
}
