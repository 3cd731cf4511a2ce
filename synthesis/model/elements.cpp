// Deep copies of the elements and the owning element list.
#include "synthesis/model/elements.h"

#include <cstring>
#include <new>
#include <utility>

#include "synthesis/model/synthesis_codes.h"

namespace {

// A new element; null when the free store refuses (or a test says it does).
template <class T, class... A>
T* Nov(A&&... argumenti) {
  // The test hook is asked before allocating, and nothrow new turns a refused allocation into a
  // null result instead of an exception.
  if (zbirke::DodelitevZavrnjena()) return nullptr;
  return new (std::nothrow) T(std::forward<A>(argumenti)...);
}

// A string's copy constructor keeps an empty text when its heap refuses:
// a copy whose length differs is no copy.
template <class T>
T* Preveri(T* kopija, bool cela) {
  // A null copy stays null and an incomplete one is deleted, so callers get either a whole copy or
  // null.
  if (kopija && !cela) {
    delete kopija;
    return nullptr;
  }
  return kopija;
}

template <class T>
bool KopirajTabelo(RDinTabela<T>& cilj, const RDinTabela<T>& izvor) {
  // The copy is a raw memcpy, so T must be trivially copyable. A failed reserve returns false
  // before anything is written, and the count is set only after the bytes are in place.
  const std::uint64_t n = izvor.Stevilo();
  if (cilj.Rezerviraj(n, true) != REZ_V_REDU) return false;
  if (n) std::memcpy(cilj.Podatki(), izvor.Podatki(), static_cast<std::size_t>(n * sizeof(T)));
  cilj.NastaviStevilo(n);
  return true;
}

}  // namespace

// Copies at most LYR_DOLZINA_OZNAKE - 1 characters and zero-fills the rest, so the result is
// always NUL-terminated; with a size of 4, "abcdef" would become "abc" and one NUL.
void KopirajOznako(char (&cilj)[LYR_DOLZINA_OZNAKE], const char* oznaka) {
  if (!oznaka) oznaka = LYR_PRAZNA_OZNAKA;
  std::size_t i = 0;
  for (; i + 1 < LYR_DOLZINA_OZNAKE && oznaka[i] != 0; ++i) cilj[i] = oznaka[i];
  for (; i < LYR_DOLZINA_OZNAKE; ++i) cilj[i] = 0;
}

// True for 'K', then four non-NUL characters, then 'r' at index 5. Each character is checked for
// NUL before the next is read, so a shorter tag such as "Kr" stops at index 2 with false.
bool JeOznakaRimskegaStevila(const char* oznaka) {
  if (!oznaka || oznaka[0] != 'K') return false;
  for (int i = 1; i < 5; ++i) {
    if (oznaka[i] == 0) return false;
  }
  return oznaka[5] == 'r';
}

RLyrElement* RLyrElement::Podvoji() const { return Nov<RLyrElement>(*this); }

bool RLyrElZvocniZapis::KopirajVzorce(const RLyrElZvocniZapis& izvor) {
  return KopirajTabelo(Vzorci, izvor.Vzorci);
}

RLyrElement* RLyrElZvocniZapis::Podvoji() const {
  auto* k = Nov<RLyrElZvocniZapis>(Zacetek, Konec);
  return Preveri(k, k && k->KopirajVzorce(*this));
}

// Samples and marks are copied after construction so that a failed copy can be seen; && stops at
// the first failure, and the half-built copy is discarded.
RLyrElement* RLyrElZvokFonema::Podvoji() const {
  auto* k = Nov<RLyrElZvokFonema>(Perioda, Zacetek, Konec);
  return Preveri(k, k && k->KopirajVzorce(*this) && KopirajTabelo(k->Tocke, Tocke));
}

RLyrElement* RLyrElFonem::Podvoji() const { return Nov<RLyrElFonem>(*this); }
RLyrElement* RLyrElZlog::Podvoji() const { return Nov<RLyrElZlog>(*this); }
RLyrElement* RLyrElStavek::Podvoji() const { return Nov<RLyrElStavek>(*this); }

RLyrElBesednaVrsta::RLyrElBesednaVrsta(const char* oznaka, std::uint64_t zacetek,
                                       std::uint64_t konec)
    : RLyrElement(zacetek, konec) {
  KopirajOznako(Oznaka, oznaka);
}

RLyrElement* RLyrElBesednaVrsta::Podvoji() const { return Nov<RLyrElBesednaVrsta>(*this); }

RLyrElement* RLyrElIzgovarjava::Podvoji() const {
  auto* k = Nov<RLyrElIzgovarjava>(*this);
  // An empty source passes the length test whether or not the copy's heap refused, since both
  // lengths are zero.
  return Preveri(k, k && k->Fonemi.Dolzina() == Fonemi.Dolzina());
}

RLyrElement* RLyrElTon::Podvoji() const { return Nov<RLyrElTon>(*this); }
RLyrElement* RLyrElGlasnost::Podvoji() const { return Nov<RLyrElGlasnost>(*this); }
RLyrElement* RLyrElHitrost::Podvoji() const { return Nov<RLyrElHitrost>(*this); }
RLyrElement* RLyrElJezik::Podvoji() const { return Nov<RLyrElJezik>(*this); }
RLyrElement* RLyrElPremor::Podvoji() const { return Nov<RLyrElPremor>(*this); }
RLyrElement* RLyrElAktiven::Podvoji() const { return Nov<RLyrElAktiven>(*this); }
RLyrElement* RLyrElPoudarek::Podvoji() const { return Nov<RLyrElPoudarek>(*this); }
RLyrElement* RLyrElBeriLocila::Podvoji() const { return Nov<RLyrElBeriLocila>(*this); }
RLyrElement* RLyrElCrkovanje::Podvoji() const { return Nov<RLyrElCrkovanje>(*this); }

RLyrElement* RLyrElBinBlok::Podvoji() const {
  auto* k = Nov<RLyrElBinBlok>(Zacetek, Konec);
  if (!k) return nullptr;
  // Reading the size and position moves nothing.
  auto& izvor = const_cast<RPomDatoteka&>(Blok);
  const std::uint64_t velikost = izvor.Velikost();
  bool cela = true;
  // An empty block skips the reserve and the write. The position is restored only on a whole copy,
  // so the copy reads on from where the source stands.
  if (velikost) {
    cela = k->Blok.Rezerviraj(velikost) == REZ_V_REDU &&
           k->Blok.Pisi(izvor.Blok(), velikost) == velikost;
  }
  if (cela) k->Blok.Premakni(static_cast<std::int64_t>(izvor.Polozaj()), 0);
  return Preveri(k, cela);
}

RLyrElement* RLyrElZaznamek::Podvoji() const {
  auto* k = Nov<RLyrElZaznamek>(*this);
  return Preveri(k, k && k->Ime.Dolzina() == Ime.Dolzina());
}

RLyrElement* RLyrElBesedilo::Podvoji() const {
  auto* k = Nov<RLyrElBesedilo>(*this);
  return Preveri(k, k && k->Besedilo.Dolzina() == Besedilo.Dolzina());
}

RLyrElement* RLyrElLocilo::Podvoji() const {
  auto* k = Nov<RLyrElLocilo>(*this);
  return Preveri(k, k && k->Besedilo.Dolzina() == Besedilo.Dolzina());
}

RLyrElement* RLyrElBeseda::Podvoji() const {
  auto* k = Nov<RLyrElBeseda>(*this);
  return Preveri(k, k && k->Besedilo.Dolzina() == Besedilo.Dolzina() &&
                        k->Oblika.Dolzina() == Oblika.Dolzina() &&
                        k->Fonemi.Dolzina() == Fonemi.Dolzina());
}

RLyrElBeseda::RLyrElBeseda(const char16_t* besedilo, std::uint64_t dolzina,
                           std::uint64_t zacetek, std::uint64_t konec)
    : RLyrElBesedilo(besedilo, dolzina, zacetek, konec) {
  KopirajOznako(Oznaka, nullptr);
}

// ---------------------------------------------------------------------------
// The element list

RLyrSeznamElementov::~RLyrSeznamElementov() {
  // The base's destructor can no longer reach this class's SprostiVozel.
  Pocisti();
}

// The list owns its elements: the element is deleted and the pointer cleared before the base frees
// the node. A null value is harmless to delete.
void RLyrSeznamElementov::SprostiVozel(T_VOZEL* vozel) {
  if (!vozel) return;
  delete vozel->Vrednost;
  vozel->Vrednost = nullptr;
  RSeznam<RLyrElement*>::SprostiVozel(vozel);
}

// Ownership passes in: when no node can be made the element is deleted, so after a null result the
// caller must not touch it.
auto RLyrSeznamElementov::VstaviElementPred(RLyrElement* element, T_VOZEL* pred) -> T_VOZEL* {
  if (!element) return nullptr;
  T_VOZEL* vozel = NovVozel(element);
  if (!vozel) {
    delete element;
    return nullptr;
  }
  return VstaviPred(vozel, pred);
}

auto RLyrSeznamElementov::VstaviElementZa(RLyrElement* element, T_VOZEL* za) -> T_VOZEL* {
  if (!element) return nullptr;
  T_VOZEL* vozel = NovVozel(element);
  if (!vozel) {
    delete element;
    return nullptr;
  }
  // Vstavi puts a node without `za` at the front; after nothing is the end.
  return za ? Vstavi(vozel, za) : VstaviPred(vozel, nullptr);
}

RLyrElement* RLyrSeznamElementov::Izloci(T_VOZEL* vozel) {
  if (!vozel) return nullptr;
  // Vrednost is cleared before Odstrani so that freeing the node through SprostiVozel deletes
  // nothing; the caller then owns the returned element.
  RLyrElement* element = vozel->Vrednost;
  vozel->Vrednost = nullptr;
  Odstrani(vozel);
  return element;
}

T_REZULTAT RLyrSeznamElementov::DodajKopije(const RLyrSeznamElementov& drugi) {
  // Copying a list into itself is refused, because the loop would walk the nodes it appends.
  if (&drugi == this) return NAP_NEVELJAVEN_PARAMETER;
  T_VOZEL* prejsnjiZadnji = Zadnji();
  for (const T_VOZEL* v = drugi.Prvi(); v; v = v->Naslednji) {
    if (!v->Vrednost) continue;
    RLyrElement* kopija = v->Vrednost->Podvoji();
    // Null values are skipped. On failure every node after the old last one is removed: with two
    // elements held and the third of three copies failing, the two copies added are removed and
    // the list holds its original two. From an empty list the old last is null, and everything
    // goes.
    if (!kopija || !DodajElement(kopija)) {
      // Back to the list as it was.
      while (Zadnji() != prejsnjiZadnji) Odstrani(Zadnji());
      return LYR_NAPAKA_POMNILNIK;
    }
  }
  return REZ_V_REDU;
}
