// Buffers and meshes of the helpers: a text .x file read into one vertex
// array and one index array ordered by material, drawn a subset at a time
// from the helper's own memory.
#include <cstring>
#include <span>
#include <vector>

#include "platform/module.h"
#include "platform/resource_bundle.h"
#include "uiext/glava/d3dx/d3dx_object.h"
#include "uiext/glava/x_mesh.h"

namespace d3dx {

namespace {

// Each thread keeps its own reason, and D3DXZadnjaNapaka hands out a pointer into this string.
// That pointer stays valid until the same thread sets a new reason.
thread_local std::string t_napaka;

}  // namespace

// A null device, or one that doesn't answer to IID_IZapisKorakov, lets every step go ahead with
// S_OK. Otherwise the recorder's result is returned, and callers give up on a failure, so a
// recording device can make any announced step fail. The interface from QueryInterface is released
// before returning.
HRESULT Naznani(IDirect3DDevice9* naprava, const char* korak, std::int64_t argument) {
  if (!naprava) return S_OK;
  void* vmesnik = nullptr;
  if (FAILED(naprava->QueryInterface(IID_IZapisKorakov, &vmesnik)) || !vmesnik) return S_OK;
  auto* zapis = static_cast<IZapisKorakov*>(vmesnik);
  const HRESULT hr = zapis->Korak(korak, argument);
  zapis->Release();
  return hr;
}

void NastaviNapako(std::string razlog) { t_napaka = std::move(razlog); }

namespace {

// A buffer tied to no device that owns its bytes in a vector, so they start zeroed.
class Medpomnilnik final : public Objekt<ID3DXBuffer> {
 public:
  explicit Medpomnilnik(DWORD velikost) : Objekt(nullptr, IID_ID3DXBuffer), m_aBajti(velikost) {}
  // A zero-sized buffer reports a null pointer rather than a pointer to nothing.
  void* GetBufferPointer() override { return m_aBajti.empty() ? nullptr : m_aBajti.data(); }
  DWORD GetBufferSize() override { return static_cast<DWORD>(m_aBajti.size()); }

 private:
  std::vector<BYTE> m_aBajti;
};

// The vertex of D3DXMESH_FVF.
struct Vrh {
  float polozaj[3];
  float normala[3];
  float tekstura0[2];
  float tekstura1[2];
};
// Ten floats with no padding, in the order position, normal, first and second texture point. That
// order and the 40-byte stride are what DrawIndexedPrimitiveUP reads under D3DXMESH_FVF.
static_assert(sizeof(Vrh) == 40);

// Its fields are in the order of D3DXATTRIBUTERANGE, into which GetAttributeTable copies them one
// for one.
struct Podmnozica {
  DWORD atribut = 0;
  DWORD prvi = 0, stevilo = 0;         // triangles
  DWORD najmanjsi = 0, vrhov = 0;      // the vertex range the indices use
};

class Mreza final : public Objekt<ID3DXMesh> {
 public:
  // The parsed file is copied once: vertices into Vrh, each triangle's three indices appended to
  // one 32-bit array, and each subset's vertex range computed here, so drawing does no work per
  // call.
  Mreza(IDirect3DDevice9* naprava, DWORD moznosti, const XMreza& x) : Objekt(naprava, IID_ID3DXMesh), m_nMoznosti(moznosti) {
    m_aVrhovi.reserve(x.vrhovi.size());
    for (const XVrh& v : x.vrhovi) {
      Vrh n;
      std::memcpy(n.polozaj, v.polozaj, sizeof n.polozaj);
      std::memcpy(n.normala, v.normala, sizeof n.normala);
      std::memcpy(n.tekstura0, v.tekstura0, sizeof n.tekstura0);
      std::memcpy(n.tekstura1, v.tekstura1, sizeof n.tekstura1);
      m_aVrhovi.push_back(n);
    }
    m_aIndeksi.reserve(x.trikotniki.size() * 3);
    for (const XTrikotnik& t : x.trikotniki) m_aIndeksi.insert(m_aIndeksi.end(), t.vrh, t.vrh + 3);
    for (const XPodmnozica& p : x.podmnozice) {
      // A subset with no triangles keeps a vertex range of 0 and 0, and DrawSubset skips it.
      Podmnozica n{p.atribut, p.prviTrikotnik, p.steviloTrikotnikov, 0, 0};
      if (p.steviloTrikotnikov > 0) {
        // The range runs from the smallest to the largest index the subset's triangles use. For
        // example, triangles 2 and 3 cover indices 6 to 11; if these hold 4,5,6,5,6,7, then
        // najmanjsi is 4 and vrhov is 7-4+1 = 4.
        DWORD najmanjsi = ~DWORD{0}, najvecji = 0;
        for (DWORD i = p.prviTrikotnik * 3; i < (p.prviTrikotnik + p.steviloTrikotnikov) * 3; ++i) {
          najmanjsi = std::min(najmanjsi, m_aIndeksi[i]);
          najvecji = std::max(najvecji, m_aIndeksi[i]);
        }
        n.najmanjsi = najmanjsi;
        n.vrhov = najvecji - najmanjsi + 1;
      }
      m_aPodmnozice.push_back(n);
    }
  }

  // Only the first subset with this attribute and at least one triangle is drawn. If none matches,
  // D3D_OK is returned with nothing drawn.
  HRESULT DrawSubset(DWORD atribut) override {
    if (const HRESULT hr = Naznani(m_pNaprava, "DrawSubset", atribut); FAILED(hr)) return hr;
    for (const Podmnozica& p : m_aPodmnozice) {
      if (p.atribut != atribut || p.stevilo == 0) continue;
      // The FVF is set on every draw because other drawing on the device may have changed it since
      // the last one.
      m_pNaprava->SetFVF(D3DXMESH_FVF);
      // The vertices and indices are read straight from this object's memory. The first index is
      // prvi*3, and najmanjsi and vrhov bound the vertices the device has to process.
      return m_pNaprava->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, p.najmanjsi, p.vrhov, p.stevilo,
                                                m_aIndeksi.data() + std::size_t{p.prvi} * 3, D3DFMT_INDEX32,
                                                m_aVrhovi.data(), sizeof(Vrh));
    }
    return D3D_OK;
  }
  DWORD GetNumFaces() override { return static_cast<DWORD>(m_aIndeksi.size() / 3); }
  DWORD GetNumVertices() override { return static_cast<DWORD>(m_aVrhovi.size()); }
  DWORD GetFVF() override { return D3DXMESH_FVF; }
  // D3DXMESH_32BIT is always added, whatever options were requested, because the indices are
  // stored as DWORD.
  DWORD GetOptions() override { return m_nMoznosti | D3DXMESH_32BIT; }
  HRESULT GetDevice(IDirect3DDevice9** naprava) override { return DajNapravo(naprava); }
  // Two-call pattern: with a null table only the count is returned. Otherwise *stevilo must be at
  // least the number of subsets, and on return it holds the number written.
  HRESULT GetAttributeTable(D3DXATTRIBUTERANGE* tabela, DWORD* stevilo) override {
    if (!stevilo) return D3DERR_INVALIDCALL;
    if (!tabela) {
      *stevilo = static_cast<DWORD>(m_aPodmnozice.size());
      return D3D_OK;
    }
    if (*stevilo < m_aPodmnozice.size()) return D3DERR_INVALIDCALL;
    for (std::size_t i = 0; i < m_aPodmnozice.size(); ++i) {
      const Podmnozica& p = m_aPodmnozice[i];
      tabela[i] = D3DXATTRIBUTERANGE{p.atribut, p.prvi, p.stevilo, p.najmanjsi, p.vrhov};
    }
    *stevilo = static_cast<DWORD>(m_aPodmnozice.size());
    return D3D_OK;
  }

 private:
  DWORD m_nMoznosti;
  std::vector<Vrh> m_aVrhovi;
  std::vector<DWORD> m_aIndeksi;
  std::vector<Podmnozica> m_aPodmnozice;
};

// The file gives three components for these colours, and the caller chooses the alpha.
D3DCOLORVALUE Barva(const float (&c)[3], float a) { return {c[0], c[1], c[2], a}; }

// The materials as one buffer: the records, then the texture names they
// point to.
HRESULT Materiali(const XMreza& x, ID3DXBuffer** izhod) {
  // Size example: two materials, one with the texture "a.bmp", take 2*sizeof(D3DXMATERIAL) + 6
  // bytes. A material without a texture adds nothing.
  std::size_t velikost = x.materiali.size() * sizeof(D3DXMATERIAL);
  for (const XMaterial& m : x.materiali) {
    if (!m.tekstura.empty()) velikost += m.tekstura.size() + 1;
  }
  ID3DXBuffer* b = nullptr;
  if (const HRESULT hr = D3DXCreateBuffer(static_cast<DWORD>(velikost), &b); FAILED(hr)) return hr;
  auto* zapisi = static_cast<D3DXMATERIAL*>(b->GetBufferPointer());
  // The names start right after the last record, so each pTextureFilename points into the same
  // buffer and lives as long as it does.
  char* imena = reinterpret_cast<char*>(zapisi + x.materiali.size());
  for (std::size_t i = 0; i < x.materiali.size(); ++i) {
    const XMaterial& m = x.materiali[i];
    D3DXMATERIAL& z = *new (zapisi + i) D3DXMATERIAL;
    // Only the diffuse colour takes its alpha from the file.
    z.MatD3D.Diffuse = {m.barva[0], m.barva[1], m.barva[2], m.barva[3]};
    z.MatD3D.Specular = Barva(m.zrcalna, 1);
    z.MatD3D.Emissive = Barva(m.sij, 1);
    z.MatD3D.Power = m.moc;
    if (!m.tekstura.empty()) {
      std::memcpy(imena, m.tekstura.c_str(), m.tekstura.size() + 1);
      z.pTextureFilename = imena;
      imena += m.tekstura.size() + 1;
    }
  }
  *izhod = b;
  return D3D_OK;
}

// Runs after the caller has cleared the outputs. A parse failure stores the parser's reason and
// returns D3DXERR_INVALIDDATA. If the material buffer cannot be made, nothing else is set and no
// mesh is created.
HRESULT NaloziMrezo(std::span<const BYTE> datoteka, DWORD moznosti, IDirect3DDevice9* naprava,
                    ID3DXBuffer** sosednost, ID3DXBuffer** materiali, ID3DXBuffer** ucinki, DWORD* steviloMaterialov,
                    ID3DXMesh** mreza) {
  XMreza x;
  std::string napaka;
  if (!PreberiMrezoX(datoteka, x, napaka)) {
    NastaviNapako(napaka);
    return D3DXERR_INVALIDDATA;
  }
  ID3DXBuffer* buf = nullptr;
  if (materiali) {
    if (const HRESULT hr = Materiali(x, &buf); FAILED(hr)) return hr;
    *materiali = buf;
  }
  // Neither adjacency nor effects are made.
  if (sosednost) *sosednost = nullptr;
  if (ucinki) *ucinki = nullptr;
  // The count is given even when no material buffer was asked for.
  if (steviloMaterialov) *steviloMaterialov = static_cast<DWORD>(x.materiali.size());
  *mreza = new Mreza(naprava, moznosti, x);
  // Success clears any earlier reason, so D3DXZadnjaNapaka then gives an empty string.
  NastaviNapako({});
  return D3D_OK;
}

// Both loaders call this first, so every output the caller passed is null or zero on each failure
// path.
void Pocisti(ID3DXBuffer** sosednost, ID3DXBuffer** materiali, ID3DXBuffer** ucinki, DWORD* stevilo, ID3DXMesh** mreza) {
  for (ID3DXBuffer** b : {sosednost, materiali, ucinki}) {
    if (b) *b = nullptr;
  }
  if (stevilo) *stevilo = 0;
  if (mreza) *mreza = nullptr;
}

}  // namespace

}  // namespace d3dx

HRESULT D3DXCreateBuffer(DWORD velikost, ID3DXBuffer** izhod) {
  if (!izhod) return D3DERR_INVALIDCALL;
  *izhod = new d3dx::Medpomnilnik(velikost);
  return D3D_OK;
}

// The pointer is invalidated the next time this thread sets or clears its reason.
const char* D3DXZadnjaNapaka() { return d3dx::t_napaka.c_str(); }

HRESULT D3DXLoadMeshFromXInMemory(const void* podatki, DWORD velikost, DWORD moznosti, IDirect3DDevice9* naprava,
                                  ID3DXBuffer** sosednost, ID3DXBuffer** materiali, ID3DXBuffer** ucinki,
                                  DWORD* steviloMaterialov, ID3DXMesh** mreza) {
  d3dx::Pocisti(sosednost, materiali, ucinki, steviloMaterialov, mreza);
  // A null data pointer is accepted only together with a size of 0.
  if (!naprava || !mreza || (!podatki && velikost)) return D3DERR_INVALIDCALL;
  if (const HRESULT hr = d3dx::Naznani(naprava, "D3DXLoadMeshFromXInMemory", velikost); FAILED(hr)) return hr;
  return d3dx::NaloziMrezo({static_cast<const BYTE*>(podatki), velikost}, moznosti, naprava, sosednost, materiali,
                           ucinki, steviloMaterialov, mreza);
}

HRESULT D3DXLoadMeshFromXResource(HMODULE modul, LPCSTR ime, LPCSTR vrsta, DWORD moznosti,
                                  IDirect3DDevice9* naprava, ID3DXBuffer** sosednost, ID3DXBuffer** materiali,
                                  ID3DXBuffer** ucinki, DWORD* steviloMaterialov, ID3DXMesh** mreza) {
  d3dx::Pocisti(sosednost, materiali, ucinki, steviloMaterialov, mreza);
  // Bundles name resources by number only.
  if (!naprava || !mreza || !IS_INTRESOURCE(ime) || !IS_INTRESOURCE(vrsta)) return D3DERR_INVALIDCALL;
  // The id is the low word of the pointer value, where an integer resource name carries it.
  const auto id = static_cast<WORD>(reinterpret_cast<std::uintptr_t>(ime));
  if (const HRESULT hr = d3dx::Naznani(naprava, "D3DXLoadMeshFromXResource", id); FAILED(hr)) return hr;
  std::span<const BYTE> blok;
  // Only the neutral-language block of the resource is looked up.
  if (!plat::FindResourceBlock(modul, static_cast<WORD>(reinterpret_cast<std::uintptr_t>(vrsta)), id,
                               plat::LANG_NEUTRAL, &blok)) {
    d3dx::NastaviNapako("resource " + std::to_string(id) + " not found");
    return D3DERR_NOTFOUND;
  }
  return d3dx::NaloziMrezo(blok, moznosti, naprava, sosednost, materiali, ucinki, steviloMaterialov, mreza);
}
