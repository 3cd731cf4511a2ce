// Container templates of the library: a growable array on the private heap
// (RDinTabela), a fixed array and an owning pointer on the free store
// (RTabela, RKazalec), and node containers whose nodes come from a heap of
// their own, 64 at a time (RZbirka, RSklad, RSeznam, RUrejenSeznam).
//
// The containers are made for plain records and pointers. Elements are
// constructed in place and destroyed when released: for a plain record that
// is a copy of its bytes, and a fresh element is value-initialised (zeros,
// or what the record's own initialisers say). The pointed-to objects of
// pointer elements are never deleted by the containers themselves.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

#include "base/block.h"
#include "base/element.h"
#include "base/result.h"
#include "platform/heap.h"
#include "platform/types.h"

namespace zbirke {

// True when the test hooks make the next free-store allocation fail.
bool DodelitevZavrnjena();

// Whether `naslov` lies inside a block of `kopica`. Off the NT family the
// answer is yes without looking.
bool KopicaVsebuje(HANDLE kopica, const void* naslov);

// The most elements of `velikost` bytes the free store is asked for: beyond
// it the byte count (with the array's bookkeeping) would not fit.
constexpr std::uint64_t NajvecElementov(std::size_t velikost) {
  return static_cast<std::uint64_t>(PTRDIFF_MAX / 2) / velikost;
}

}  // namespace zbirke

// ---------------------------------------------------------------------------
// Growable array on the library's private heap. The owner reads and writes
// the elements and sets the count; the array manages the block. The block
// moves bytewise when it grows, so the elements must be plain.
template <class T>
class RDinTabela : public RElement {
  static_assert(std::is_trivially_copyable_v<T>, "the block is moved bytewise");

 public:
  RDinTabela() = default;
  RDinTabela(const RDinTabela&) = delete;
  RDinTabela& operator=(const RDinTabela&) = delete;
  ~RDinTabela() override { SprostiBlok(m_Podatki); }

  // Exact: the capacity becomes n (0 frees the block). Otherwise nothing
  // happens below the capacity, and from it on the capacity becomes the
  // smallest multiple of 128 above n. New places are value-initialised; a
  // count above the new capacity is cut. 0, or NAP_POMNILNIK when the heap
  // refuses (the array is then unchanged).
  virtual T_REZULTAT Rezerviraj(std::uint64_t n, bool natancno);

  // Appends one element, growing in steps of 128. NAP_POMNILNIK leaves the
  // array as it was.
  T_REZULTAT Dodaj(const T& element) {
    if (m_Stevilo >= m_Kapaciteta) {
      T_REZULTAT r = Rezerviraj(m_Stevilo, false);
      if (JeNapaka(r)) return r;
    }
    m_Podatki[m_Stevilo++] = element;
    return REZ_V_REDU;
  }

  // The count of elements in use; never above the capacity.
  void NastaviStevilo(std::uint64_t n) { m_Stevilo = n < m_Kapaciteta ? n : m_Kapaciteta; }

  // Exchanges the blocks of two arrays: how a block is handed on without
  // copying its elements (both live on the same private heap).
  void Zamenjaj(RDinTabela& druga) {
    std::swap(m_Podatki, druga.m_Podatki);
    std::swap(m_Stevilo, druga.m_Stevilo);
    std::swap(m_Kapaciteta, druga.m_Kapaciteta);
  }

  T* Podatki() { return m_Podatki; }
  const T* Podatki() const { return m_Podatki; }
  std::uint64_t Stevilo() const { return m_Stevilo; }
  std::uint64_t Kapaciteta() const { return m_Kapaciteta; }
  T& operator[](std::uint64_t i) { return m_Podatki[i]; }
  const T& operator[](std::uint64_t i) const { return m_Podatki[i]; }

 protected:
  T* m_Podatki = nullptr;
  std::uint64_t m_Stevilo = 0;
  std::uint64_t m_Kapaciteta = 0;
};

template <class T>
T_REZULTAT RDinTabela<T>::Rezerviraj(std::uint64_t n, bool natancno) {
  if (!natancno) {
    if (n < m_Kapaciteta) {
      if (m_Stevilo > m_Kapaciteta) m_Stevilo = m_Kapaciteta;
      return REZ_V_REDU;
    }
    // Rounding up must not wrap round to a small block.
    if (n > UINT64_MAX - 128) return NAP_POMNILNIK;
    n = (n + 128) & ~std::uint64_t{127};
  }
  if (n != m_Kapaciteta) {
    if (n > SIZE_MAX / sizeof(T)) return NAP_POMNILNIK;
    void* blok = PrilagodiBlok(m_Podatki, static_cast<std::size_t>(n * sizeof(T)));
    if (n != 0 && !blok) return NAP_POMNILNIK;
    m_Podatki = static_cast<T*>(blok);
    if constexpr (std::is_arithmetic_v<T>) {
      // Numbers value-initialise to zero bytes: one fill for a block of samples.
      if (n > m_Kapaciteta)
        std::memset(static_cast<void*>(m_Podatki + m_Kapaciteta), 0,
                    static_cast<std::size_t>((n - m_Kapaciteta) * sizeof(T)));
    } else {
      for (std::uint64_t i = m_Kapaciteta; i < n; ++i) ::new (static_cast<void*>(m_Podatki + i)) T();
    }
    m_Kapaciteta = n;
  }
  if (m_Stevilo > m_Kapaciteta) m_Stevilo = m_Kapaciteta;
  return REZ_V_REDU;
}

// ---------------------------------------------------------------------------
// Array of fixed length from the free store, made once by Ustvari.
template <class T>
class RTabela : public RElement {
 public:
  RTabela() = default;
  RTabela(const RTabela&) = delete;
  RTabela& operator=(const RTabela&) = delete;
  ~RTabela() override { delete[] m_Podatki; }

  // n value-initialised elements in place of the ones held before (n = 0
  // leaves the table empty). NAP_POMNILNIK when the free store refuses or
  // the size cannot be expressed; the table is then unchanged.
  virtual T_REZULTAT Ustvari(std::uint64_t n);
  // Empties the table: 0, or REZ_NIC_DODELJENO when there was no array.
  virtual T_REZULTAT Sprosti();

  T* Podatki() { return m_Podatki; }
  const T* Podatki() const { return m_Podatki; }
  std::uint64_t Stevilo() const { return m_Stevilo; }
  T& operator[](std::uint64_t i) { return m_Podatki[i]; }
  const T& operator[](std::uint64_t i) const { return m_Podatki[i]; }

 protected:
  T* m_Podatki = nullptr;
  std::uint64_t m_Stevilo = 0;
};

template <class T>
T_REZULTAT RTabela<T>::Ustvari(std::uint64_t n) {
  T* nove = nullptr;
  if (n != 0) {
    if (n > zbirke::NajvecElementov(sizeof(T)) || zbirke::DodelitevZavrnjena())
      return NAP_POMNILNIK;
    nove = new (std::nothrow) T[static_cast<std::size_t>(n)]();
    if (!nove) return NAP_POMNILNIK;
  }
  // The old array goes only once the new one is had.
  delete[] m_Podatki;
  m_Podatki = nove;
  m_Stevilo = n;
  return REZ_V_REDU;
}

template <class T>
T_REZULTAT RTabela<T>::Sprosti() {
  m_Stevilo = 0;
  if (!m_Podatki) return REZ_NIC_DODELJENO;
  delete[] m_Podatki;
  m_Podatki = nullptr;
  return REZ_V_REDU;
}

// ---------------------------------------------------------------------------
// Owning pointer to one value-initialised record from the free store; the
// record is made at construction.
template <class T>
class RKazalec : public RElement {
 public:
  RKazalec() { RKazalec::Ustvari(); }
  RKazalec(const RKazalec&) = delete;
  RKazalec& operator=(const RKazalec&) = delete;
  ~RKazalec() override { delete m_Kazalec; }

  // A fresh record in place of the one held before: 0, or NAP_POMNILNIK
  // (the old record is then kept).
  virtual T_REZULTAT Ustvari();
  // 0, or REZ_NIC_DODELJENO when there was no record.
  virtual T_REZULTAT Sprosti();

  T* Kazalec() const { return m_Kazalec; }
  T* operator->() const { return m_Kazalec; }
  T& operator*() const { return *m_Kazalec; }

 protected:
  T* m_Kazalec = nullptr;
};

template <class T>
T_REZULTAT RKazalec<T>::Ustvari() {
  if (zbirke::DodelitevZavrnjena()) return NAP_POMNILNIK;
  T* nov = new (std::nothrow) T();
  if (!nov) return NAP_POMNILNIK;
  delete m_Kazalec;
  m_Kazalec = nov;
  return REZ_V_REDU;
}

template <class T>
T_REZULTAT RKazalec<T>::Sprosti() {
  if (!m_Kazalec) return REZ_NIC_DODELJENO;
  delete m_Kazalec;
  m_Kazalec = nullptr;
  return REZ_V_REDU;
}

// ---------------------------------------------------------------------------
// Nodes: the payload first, then the links. The pool makes the payload when
// it hands a node out and ends it when the node comes back, so a free node
// holds no payload and is chained through Naslednji.
template <class T>
struct T_VOZELSKLADA {
  union {
    T Vrednost;
  };
  T_VOZELSKLADA* Naslednji;

  T_VOZELSKLADA() {}
  ~T_VOZELSKLADA() {}
};

template <class T>
struct T_VOZELSEZNAMA {
  union {
    T Vrednost;
  };
  T_VOZELSEZNAMA* Naslednji;
  T_VOZELSEZNAMA* Prejsnji;

  T_VOZELSEZNAMA() {}
  ~T_VOZELSEZNAMA() {}
};

// Node container: a pool of nodes on a heap of the container's own. Nodes
// are carved from the heap 64 at a time, reused from the free list and
// given back all at once when the heap is destroyed. The heap is not shared
// with other threads: a container belongs to one thread at a time.
template <class T, class V>
class RZbirka : public RElement {
  static_assert(alignof(V) <= alignof(std::max_align_t), "heap blocks are max_align_t aligned");

 public:
  using T_VOZEL = V;

  RZbirka() : m_Kopica(plat::HeapCreate()) {}
  RZbirka(const RZbirka&) = delete;
  RZbirka& operator=(const RZbirka&) = delete;
  // Every node and block goes with the heap.
  ~RZbirka() override {
    if (m_Kopica) plat::HeapDestroy(m_Kopica);
  }

  // Links a node in; returns it (null when given none).
  virtual V* Dodaj(V* vozel) = 0;
  // Unlinks every node, handing each to SprostiVozel.
  virtual void Pocisti() = 0;
  // An unlinked node holding a copy of `vrednost`; null when the pool
  // cannot grow.
  virtual V* NovVozel(const T& vrednost) = 0;
  // An unlinked node holding a value-initialised payload.
  virtual V* NovVozel() = 0;
  // Ends an unlinked node's payload and puts the node on the free list. A
  // derived container may first release what the payload points to.
  virtual void SprostiVozel(V* vozel) = 0;
  // One more block of nodes on the free list: 0, or NAP_POMNILNIK.
  virtual T_REZULTAT PovecajZalogo() = 0;
  // Whether the address lies in one of this container's node blocks.
  virtual bool Vsebuje(const void* naslov) const = 0;

  std::uint64_t Stevilo() const { return m_Stevilo; }
  bool Prazen() const { return m_Stevilo == 0; }
  HANDLE Kopica() const { return m_Kopica; }

 protected:
  HANDLE m_Kopica;
  V* m_Prost = nullptr;
  std::uint64_t m_Blok = 64;
  std::uint64_t m_Stevilo = 0;
};

// ---------------------------------------------------------------------------
// Stack: Naslednji points from the top towards the bottom.
template <class T, class V = T_VOZELSKLADA<T>>
class RSklad : public RZbirka<T, V> {
 public:
  RSklad() = default;
  ~RSklad() override {
    if (m_Prvi) RSklad::Pocisti();
  }

  // On top.
  V* Dodaj(V* vozel) override;
  void Pocisti() override;
  V* NovVozel(const T& vrednost) override;
  V* NovVozel() override;
  void SprostiVozel(V* vozel) override;
  T_REZULTAT PovecajZalogo() override;
  bool Vsebuje(const void* naslov) const override {
    return zbirke::KopicaVsebuje(this->m_Kopica, naslov);
  }
  // After `za`; at the top when `za` is null.
  virtual V* Vstavi(V* vozel, V* za);
  // Unlinks the top node and releases it; the caller reads it before.
  virtual void Odvzemi();

  V* Prvi() const { return m_Prvi; }

 protected:
  V* m_Prvi = nullptr;

 private:
  V* VzemiIzZaloge();
};

template <class T, class V>
V* RSklad<T, V>::Dodaj(V* vozel) {
  if (!vozel) return nullptr;
  vozel->Naslednji = m_Prvi;
  m_Prvi = vozel;
  ++this->m_Stevilo;
  return vozel;
}

template <class T, class V>
void RSklad<T, V>::Pocisti() {
  while (m_Prvi) Odvzemi();
  this->m_Stevilo = 0;
}

template <class T, class V>
V* RSklad<T, V>::VzemiIzZaloge() {
  if (!this->m_Prost && JeNapaka(PovecajZalogo())) return nullptr;
  V* vozel = this->m_Prost;
  if (!vozel) return nullptr;
  this->m_Prost = vozel->Naslednji;
  vozel->Naslednji = nullptr;
  if constexpr (requires { vozel->Prejsnji; }) vozel->Prejsnji = nullptr;
  return vozel;
}

template <class T, class V>
V* RSklad<T, V>::NovVozel(const T& vrednost) {
  // A payload that cannot be copied is made in place with NovVozel().
  if constexpr (!std::is_copy_constructible_v<T>) {
    static_cast<void>(vrednost);
    return nullptr;
  } else {
    V* vozel = VzemiIzZaloge();
    if (vozel) ::new (static_cast<void*>(std::addressof(vozel->Vrednost))) T(vrednost);
    return vozel;
  }
}

template <class T, class V>
V* RSklad<T, V>::NovVozel() {
  if constexpr (!std::is_default_constructible_v<T>) {
    return nullptr;
  } else {
    V* vozel = VzemiIzZaloge();
    if (vozel) ::new (static_cast<void*>(std::addressof(vozel->Vrednost))) T();
    return vozel;
  }
}

template <class T, class V>
void RSklad<T, V>::SprostiVozel(V* vozel) {
  if (!vozel) return;
  std::destroy_at(std::addressof(vozel->Vrednost));
  vozel->Naslednji = this->m_Prost;
  this->m_Prost = vozel;
}

template <class T, class V>
T_REZULTAT RSklad<T, V>::PovecajZalogo() {
  if (!this->m_Kopica) return NAP_POMNILNIK;
  void* blok = plat::HeapAlloc(this->m_Kopica, static_cast<std::size_t>(this->m_Blok * sizeof(V)));
  if (!blok) return NAP_POMNILNIK;
  // Chained so that the block's nodes are handed out in address order.
  V* vozli = static_cast<V*>(blok);
  for (std::uint64_t i = this->m_Blok; i-- > 0;) {
    V* vozel = ::new (static_cast<void*>(vozli + i)) V;
    vozel->Naslednji = this->m_Prost;
    this->m_Prost = vozel;
  }
  return REZ_V_REDU;
}

template <class T, class V>
V* RSklad<T, V>::Vstavi(V* vozel, V* za) {
  if (!vozel) return nullptr;
  if (!za) return RSklad::Dodaj(vozel);
  vozel->Naslednji = za->Naslednji;
  za->Naslednji = vozel;
  ++this->m_Stevilo;
  return vozel;
}

template <class T, class V>
void RSklad<T, V>::Odvzemi() {
  V* vozel = m_Prvi;
  if (!vozel) return;
  m_Prvi = vozel->Naslednji;
  SprostiVozel(vozel);
  --this->m_Stevilo;
}

// ---------------------------------------------------------------------------
// Doubly linked list: Naslednji from the first node towards the last,
// Prejsnji the other way.
template <class T>
class RSeznam : public RSklad<T, T_VOZELSEZNAMA<T>> {
 public:
  using V = T_VOZELSEZNAMA<T>;

  RSeznam() = default;
  ~RSeznam() override {
    if (this->m_Prvi) RSeznam::Pocisti();
  }

  // After the last node.
  V* Dodaj(V* vozel) override { return RSeznam::VstaviPred(vozel, nullptr); }
  void Pocisti() override;
  // After `za`; at the front when `za` is null.
  V* Vstavi(V* vozel, V* za) override;
  // Unlinks the first node and releases it.
  void Odvzemi() override { Odstrani(this->m_Prvi); }
  // Before `pred`; at the end when `pred` is null.
  virtual V* VstaviPred(V* vozel, V* pred);
  // Unlinks a node of this list and releases it.
  virtual void Odstrani(V* vozel);

  V* Zadnji() const { return m_Zadnji; }

 protected:
  V* m_Zadnji = nullptr;
};

template <class T>
void RSeznam<T>::Pocisti() {
  while (this->m_Prvi) Odvzemi();
  m_Zadnji = nullptr;
  this->m_Stevilo = 0;
}

template <class T>
auto RSeznam<T>::Vstavi(V* vozel, V* za) -> V* {
  if (!vozel) return nullptr;
  if (za) {
    vozel->Prejsnji = za;
    vozel->Naslednji = za->Naslednji;
    if (za->Naslednji) za->Naslednji->Prejsnji = vozel;
    else m_Zadnji = vozel;
    za->Naslednji = vozel;
  } else {
    vozel->Prejsnji = nullptr;
    vozel->Naslednji = this->m_Prvi;
    if (this->m_Prvi) this->m_Prvi->Prejsnji = vozel;
    else m_Zadnji = vozel;
    this->m_Prvi = vozel;
  }
  ++this->m_Stevilo;
  return vozel;
}

template <class T>
auto RSeznam<T>::VstaviPred(V* vozel, V* pred) -> V* {
  if (!vozel) return nullptr;
  if (pred) {
    vozel->Naslednji = pred;
    vozel->Prejsnji = pred->Prejsnji;
    if (pred->Prejsnji) pred->Prejsnji->Naslednji = vozel;
    else this->m_Prvi = vozel;
    pred->Prejsnji = vozel;
  } else {
    vozel->Naslednji = nullptr;
    vozel->Prejsnji = m_Zadnji;
    if (m_Zadnji) m_Zadnji->Naslednji = vozel;
    else this->m_Prvi = vozel;
    m_Zadnji = vozel;
  }
  ++this->m_Stevilo;
  return vozel;
}

template <class T>
void RSeznam<T>::Odstrani(V* vozel) {
  // An empty list holds no node to unlink.
  if (!vozel || this->m_Stevilo == 0) return;
  if (vozel->Prejsnji) vozel->Prejsnji->Naslednji = vozel->Naslednji;
  else this->m_Prvi = vozel->Naslednji;
  if (vozel->Naslednji) vozel->Naslednji->Prejsnji = vozel->Prejsnji;
  else m_Zadnji = vozel->Prejsnji;
  --this->m_Stevilo;
  this->SprostiVozel(vozel);
}

// ---------------------------------------------------------------------------
// List kept in ascending order of Primerjaj, which the derived class
// supplies. Insertion searches from the end, so appending in order is cheap.
template <class T>
class RUrejenSeznam : public RSeznam<T> {
 public:
  using V = T_VOZELSEZNAMA<T>;

  // In order. Among equal keys the new node goes after the old ones, except
  // that a key equal to the last node's goes directly in front of it.
  V* Dodaj(V* vozel) override { return Uvrsti(vozel, false); }
  // As Dodaj, unless a node with an equal key is met: then nothing is
  // linked in and that node is returned (the caller releases its own).
  virtual V* VstaviUrejeno(V* vozel) { return Uvrsti(vozel, true); }
  // From `zacetek` forwards or backwards: the first node equal to `kljuc`;
  // null when the walk passes the key's place (a node sorting after it going
  // forwards, before it going backwards) or runs off the list.
  virtual V* Najdi(V* zacetek, const T& kljuc, bool naprej);
  // Negative when a sorts before b, 0 when equal, positive when after.
  virtual int Primerjaj(const T& a, const T& b) = 0;

 private:
  V* Uvrsti(V* vozel, bool enkratno);
};

template <class T>
auto RUrejenSeznam<T>::Uvrsti(V* vozel, bool enkratno) -> V* {
  if (!vozel) return nullptr;
  V* tu = this->m_Zadnji;
  if (!tu) return RSeznam<T>::VstaviPred(vozel, nullptr);
  int c = Primerjaj(tu->Vrednost, vozel->Vrednost);
  if (c < 0) return RSeznam<T>::VstaviPred(vozel, nullptr);
  if (c == 0 && enkratno) return tu;
  while (V* pred = tu->Prejsnji) {
    c = Primerjaj(vozel->Vrednost, pred->Vrednost);
    if (c == 0 && enkratno) return pred;
    if (c >= 0) break;
    tu = pred;
  }
  return RSeznam<T>::VstaviPred(vozel, tu);
}

template <class T>
auto RUrejenSeznam<T>::Najdi(V* zacetek, const T& kljuc, bool naprej) -> V* {
  for (V* vozel = zacetek; vozel; vozel = naprej ? vozel->Naslednji : vozel->Prejsnji) {
    int c = Primerjaj(vozel->Vrednost, kljuc);
    if (c == 0) return vozel;
    // Past the key in the direction of travel: it is not in the list.
    if (naprej ? c > 0 : c < 0) return nullptr;
  }
  return nullptr;
}
