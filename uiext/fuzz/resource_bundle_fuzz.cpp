// Drives the bundle loader as the language choice meets an outside file:
// the checks of the whole image, every look-up and decoder over what it
// accepts, the strings as the application base reads them, and a rewrite
// that must read back to the same directory. The first byte also picks a
// typed decoder to run over the rest directly.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "base/rstring.h"
#include "platform/resource_bundle.h"
#include "platform/resource_formats.h"
#include "uiext/string_resources.h"

namespace {

void Preveri(bool pogoj) {
  if (!pogoj) std::abort();
}

void Dekodiraj(WORD type, std::span<const BYTE> blok) {
  switch (type % 6) {
    case 0: {
      plat::DialogTemplate d;
      if (plat::DecodeDialog(blok, &d)) Preveri(plat::EncodeDialog(d).size() == blok.size());
      break;
    }
    case 1: {
      std::vector<plat::MenuItem> m;
      if (plat::DecodeMenu(blok, &m)) Preveri(plat::EncodeMenu(m).size() == blok.size());
      break;
    }
    case 2: {
      std::vector<plat::Accelerator> a;
      if (plat::DecodeAccelerators(blok, &a)) Preveri(plat::EncodeAccelerators(a).size() == blok.size());
      break;
    }
    case 3: {
      plat::Toolbar t;
      if (plat::DecodeToolbar(blok, &t)) Preveri(plat::EncodeToolbar(t).size() == blok.size());
      break;
    }
    case 4: {
      plat::Picture p;
      if (plat::DecodePicture(blok, &p)) {
        Preveri(p.width > 0 && p.width <= plat::kPictureMaxSide && p.hotX < p.width && p.hotY < p.height);
        Preveri(p.image.data() >= blok.data() && p.image.data() + p.image.size() <= blok.data() + blok.size());
      }
      break;
    }
    default: {
      RNizU niz;
      BYTE z = 0;
      std::vector<char16_t> besedilo(blok.size() / 2);
      for (std::size_t i = 0; i < besedilo.size(); ++i)
        besedilo[i] = static_cast<char16_t>(blok[2 * i] | (blok[2 * i + 1] << 8));
      PretvoriVPredznacenoStevilo(besedilo.data(), besedilo.size(), blok.empty() ? 0 : blok[0] % 40, &z);
      Preveri(z <= 3);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<BYTE> slika(data, data + size);  // exactly the input's size
  if (size > 0) Dekodiraj(data[0], std::span<const BYTE>(slika).subspan(1));

  auto m = plat::BundleModule::FromBytes(slika);
  if (!m) return 0;
  Preveri(m->Translations().size() == m->TranslationBytes() / 4);
  plat::BundleWriter w;
  std::vector<BYTE> vrednost;
  Preveri(m->VersionTranslationValue(&vrednost) && vrednost.size() == m->TranslationBytes());
  w.SetTranslationValue(vrednost);
  for (const plat::BundleModule::Entry& e : m->Entries()) {
    Preveri(e.offset <= size && e.length <= size - e.offset);
    Preveri(plat::BlockDecodes(e.type, m->Block(e)));
    std::span<const BYTE> blok;
    Preveri(m->FindResource(e.type, e.id, e.language, &blok) && blok.size() == e.length);
    Preveri(m->FindResource(e.type, e.id, plat::LANG_NEUTRAL, &blok));
    if (e.type == plat::RT_STRING && e.id > 0) {
      // Every string of the block, as the application base reads them.
      for (UINT i = 0; i < 16; ++i) {
        const UINT id = (e.id - 1u) * 16u + i;
        RNizU niz, dodan;
        niz.PreberiVir(m.get(), id, e.language);
        DodajVir(dodan, m.get(), id);
        Preveri(niz.Dolzina() <= e.length / 2);
        Preveri(dodan.Dolzina() <= e.length / 2);
      }
    }
    w.AddResource(e.type, e.id, e.language, std::vector<BYTE>(m->Block(e).begin(), m->Block(e).end()));
  }
  // What was accepted writes back to a bundle with the same directory.
  std::vector<BYTE> znova;
  Preveri(w.Write(&znova));
  auto n = plat::BundleModule::FromBytes(znova);
  Preveri(n && n->Entries().size() == m->Entries().size() && n->Rejected() == 0);
  return 0;
}
