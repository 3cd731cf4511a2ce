// What the helpers' objects share: a reference count, the device each
// holds, and the announcement of a step to a device that records them.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "uiext/glava/d3dx9.h"

namespace d3dx {

// Tells a recording device about a step; S_OK from any other device.
HRESULT Naznani(IDirect3DDevice9* naprava, const char* korak, std::int64_t argument);

// Sets the reason D3DXZadnjaNapaka gives ("" clears it).
void NastaviNapako(std::string razlog);

// A counted object of one interface, holding its device.
template <class Vmesnik>
class Objekt : public Vmesnik {
 public:
  explicit Objekt(IDirect3DDevice9* naprava, const IID& iid) : m_pNaprava(naprava), m_iid(iid) {
    if (m_pNaprava) m_pNaprava->AddRef();
  }
  Objekt(const Objekt&) = delete;
  Objekt& operator=(const Objekt&) = delete;

  HRESULT QueryInterface(REFIID iid, void** objekt) override {
    if (!objekt) return E_POINTER;
    if (iid == IID_IUnknown || iid == m_iid) {
      *objekt = static_cast<Vmesnik*>(this);
      AddRef();
      return S_OK;
    }
    *objekt = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++m_nReferenc; }
  ULONG Release() override {
    const ULONG ostane = --m_nReferenc;
    if (ostane == 0) delete this;
    return ostane;
  }

 protected:
  virtual ~Objekt() {
    if (m_pNaprava) m_pNaprava->Release();
  }
  HRESULT DajNapravo(IDirect3DDevice9** naprava) {
    if (!naprava) return D3DERR_INVALIDCALL;
    *naprava = m_pNaprava;
    if (m_pNaprava) m_pNaprava->AddRef();
    return D3D_OK;
  }

  IDirect3DDevice9* m_pNaprava;

 private:
  const IID m_iid;
  std::atomic<ULONG> m_nReferenc{1};
};

}  // namespace d3dx
