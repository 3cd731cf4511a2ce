// The font of the helpers: the toolkit measures a text and draws it white
// on black into a bitmap, whose brightness becomes the alpha of a white
// texture; the sprite draws that texture in the text's colour. The face
// goes through the window layer's font table.
#include <algorithm>
#include <cstdint>
#include <string>

// The project's headers first: the toolkit's define TRUE and FALSE.
#include "platform/window/fonts.h"
#include "platform/window/text.h"
#include "uiext/glava/d3dx/d3dx_object.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

namespace {

// The height a description of 0 asks for.
constexpr int kPrivzetaVisina = 16;
// No text texture is larger on a side.
constexpr int kNajvecjaStranica = 4096;

wxFont NarediPisavo(const D3DXFONT_DESCW& opis) {
  const WCHAR* konec = std::find(opis.FaceName, opis.FaceName + LF_FACESIZE, u'\0');
  const std::u16string_view obraz = plat::okna::NadomestniObraz({opis.FaceName, static_cast<std::size_t>(konec - opis.FaceName)});
  // A positive height is the cell's (ascent and descent), a negative one
  // the characters' alone, as the platform counts them.
  const std::int64_t visina = opis.Height == 0 ? kPrivzetaVisina : std::abs(std::int64_t{opis.Height});
  if (visina > kNajvecjaStranica) return wxFont();
  const int zelena = static_cast<int>(visina);
  const auto narejena = [&](int piksli) {
    wxFontInfo info(wxSize(0, std::max(1, piksli)));
    if (!obraz.empty()) info.FaceName(plat::okna::VWx(obraz));
    info.Weight(static_cast<int>(std::clamp<UINT>(opis.Weight ? opis.Weight : FW_NORMAL, 100, 900)));
    info.Italic(opis.Italic != FALSE);
    return wxFont(info);
  };
  wxFont pisava = narejena(zelena);
  if (!pisava.IsOk() || opis.Height < 0) return pisava;
  // The toolkit sizes the em: scale it so that the cell takes the height.
  wxBitmap bitna(1, 1, 24);
  wxMemoryDC dc(bitna);
  dc.SetFont(pisava);
  const int celica = dc.GetCharHeight();
  if (celica > 0 && celica != zelena) pisava = narejena(zelena * zelena / celica);
  return pisava;
}

class Pisava final : public d3dx::Objekt<ID3DXFont> {
 public:
  Pisava(IDirect3DDevice9* naprava, const D3DXFONT_DESCW& opis, wxFont pisava)
      : Objekt(naprava, IID_ID3DXFont), m_Opis(opis), m_Pisava(std::move(pisava)) {}
  ~Pisava() override {
    if (m_pZadnja) m_pZadnja->Release();
  }

  HRESULT GetDevice(IDirect3DDevice9** naprava) override { return DajNapravo(naprava); }
  HRESULT GetDescW(D3DXFONT_DESCW* opis) override {
    if (!opis) return D3DERR_INVALIDCALL;
    *opis = m_Opis;
    return D3D_OK;
  }

  INT DrawTextW(ID3DXSprite* sprite, LPCWSTR besedilo, INT stevilo, RECT* pravokotnik, DWORD oblika,
                D3DCOLOR barva) override {
    if (!besedilo || !pravokotnik) return 0;
    if (FAILED(d3dx::Naznani(m_pNaprava, "ID3DXFont::DrawTextW", oblika))) return 0;
    std::u16string_view tekst(besedilo);
    if (stevilo >= 0) tekst = tekst.substr(0, static_cast<std::size_t>(stevilo));
    wxString niz = plat::okna::VWx(tekst);
    if (oblika & DT_SINGLELINE) {
      niz.Replace("\r", " ");
      niz.Replace("\n", " ");
    }
    if (niz.empty()) {
      if (oblika & DT_CALCRECT) {
        pravokotnik->right = pravokotnik->left;
        pravokotnik->bottom = pravokotnik->top;
      }
      return 0;
    }
    wxBitmap mera(1, 1, 24);
    wxMemoryDC dc(mera);
    dc.SetFont(m_Pisava);
    const wxSize velikost = dc.GetMultiLineTextExtent(niz);
    const int w = velikost.x, h = velikost.y;
    if (oblika & DT_CALCRECT) {
      pravokotnik->right = pravokotnik->left + w;
      pravokotnik->bottom = pravokotnik->top + h;
      return h;
    }
    if (w <= 0 || h <= 0 || w > kNajvecjaStranica || h > kNajvecjaStranica) return 0;
    dc.SelectObject(wxNullBitmap);

    // The last text's texture serves again: a caption drawn every frame
    // (and its shadow, in another colour) is drawn into a texture once.
    const DWORD poravnava = oblika & (DT_CENTER | DT_RIGHT);
    IDirect3DTexture9* tekstura = nullptr;
    if (m_pZadnja && niz == m_sZadnji && poravnava == m_nZadnjaPoravnava) {
      tekstura = m_pZadnja;
      tekstura->AddRef();
    } else {
      tekstura = Izrisi(niz, w, h, oblika);
      if (!tekstura) return 0;
      if (m_pZadnja) m_pZadnja->Release();
      m_pZadnja = tekstura;
      m_pZadnja->AddRef();
      m_sZadnji = niz;
      m_nZadnjaPoravnava = poravnava;
    }
    int x = pravokotnik->left, y = pravokotnik->top;
    const int rw = pravokotnik->right - pravokotnik->left, rh = pravokotnik->bottom - pravokotnik->top;
    if (oblika & DT_CENTER) {
      x += (rw - w) / 2;
    } else if (oblika & DT_RIGHT) {
      x = pravokotnik->right - w;
    }
    if (oblika & DT_VCENTER) {
      y += (rh - h) / 2;
    } else if (oblika & DT_BOTTOM) {
      y = pravokotnik->bottom - h;
    }
    const D3DXVECTOR3 polozaj(static_cast<float>(x), static_cast<float>(y), 0);
    HRESULT hr;
    if (sprite) {
      hr = sprite->Draw(tekstura, nullptr, nullptr, &polozaj, barva);
    } else {
      ID3DXSprite* lasten = nullptr;
      hr = D3DXCreateSprite(m_pNaprava, &lasten);
      if (SUCCEEDED(hr)) hr = lasten->Begin(D3DXSPRITE_ALPHABLEND);
      if (SUCCEEDED(hr)) hr = lasten->Draw(tekstura, nullptr, nullptr, &polozaj, barva);
      if (lasten) {
        if (SUCCEEDED(hr)) hr = lasten->End();
        lasten->Release();
      }
    }
    tekstura->Release();
    return SUCCEEDED(hr) ? h : 0;
  }

  HRESULT OnLostDevice() override { return D3D_OK; }
  HRESULT OnResetDevice() override { return D3D_OK; }

 private:
  // The text as a white texture whose alpha is the text's coverage.
  IDirect3DTexture9* Izrisi(const wxString& niz, int w, int h, DWORD oblika) {
    wxBitmap bitna(w, h, 24);
    {
      wxMemoryDC dc(bitna);
      dc.SetBackground(*wxBLACK_BRUSH);
      dc.Clear();
      dc.SetFont(m_Pisava);
      dc.SetTextForeground(*wxWHITE);
      const int poravnava = (oblika & DT_CENTER) ? wxALIGN_CENTER_HORIZONTAL : (oblika & DT_RIGHT) ? wxALIGN_RIGHT : wxALIGN_LEFT;
      dc.DrawLabel(niz, wxRect(0, 0, w, h), poravnava);
    }
    const wxImage slika = bitna.ConvertToImage();
    IDirect3DTexture9* t = nullptr;
    if (FAILED(m_pNaprava->CreateTexture(static_cast<UINT>(w), static_cast<UINT>(h), 1, 0, D3DFMT_A8R8G8B8,
                                         D3DPOOL_MANAGED, &t, nullptr)) ||
        !t)
      return nullptr;
    D3DLOCKED_RECT z;
    if (FAILED(t->LockRect(0, &z, nullptr, 0)) || !z.pBits || z.Pitch < w * 4) {
      t->Release();
      return nullptr;
    }
    const unsigned char* rgb = slika.GetData();
    for (int y = 0; y < h; ++y) {
      BYTE* vrstica = static_cast<BYTE*>(z.pBits) + static_cast<std::ptrdiff_t>(y) * z.Pitch;
      for (int x = 0; x < w; ++x) {
        const unsigned char* p = rgb + (static_cast<std::size_t>(y) * w + x) * 3;
        vrstica[4 * x] = vrstica[4 * x + 1] = vrstica[4 * x + 2] = 0xFF;
        vrstica[4 * x + 3] = std::max({p[0], p[1], p[2]});
      }
    }
    t->UnlockRect(0);
    return t;
  }

  D3DXFONT_DESCW m_Opis;
  wxFont m_Pisava;
  // The last text drawn, its alignment and its texture (one reference).
  wxString m_sZadnji;
  DWORD m_nZadnjaPoravnava = 0;
  IDirect3DTexture9* m_pZadnja = nullptr;
};

}  // namespace

HRESULT D3DXCreateFontIndirectW(IDirect3DDevice9* naprava, const D3DXFONT_DESCW* opis, ID3DXFont** pisava) {
  if (pisava) *pisava = nullptr;
  if (!naprava || !opis || !pisava) return D3DERR_INVALIDCALL;
  if (const HRESULT hr = d3dx::Naznani(naprava, "D3DXCreateFontIndirectW", opis->Height); FAILED(hr)) return hr;
  wxFont f = NarediPisavo(*opis);
  if (!f.IsOk()) return D3DXERR_INVALIDDATA;
  *pisava = new Pisava(naprava, *opis, std::move(f));
  return D3D_OK;
}
