// The text .x reader: a small tokenizer (separators and comments dropped,
// lines counted), a recursive reader of the data objects it knows that
// skips the others by their braces, and the merge of every mesh into one
// drawable mesh.
#include "uiext/glava/x_mesh.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <map>
#include <string_view>
#include <unordered_map>

#include "uiext/glava/d3dx_math.h"

namespace {

constexpr std::size_t kGlava = 16;  // "xof 0303txt 0032"

// ---------------------------------------------------------------- tokens

enum class Vrsta { Konec, Ime, Stevilo, Niz, Odprta, Zaprta, Drugo };

struct Zeton {
  Vrsta vrsta = Vrsta::Konec;
  std::string_view besedilo;
  int vrstica = 0;
};

bool JeCrkaImena(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
         c == '.' || c >= 0x80;
}

class Rezalnik {
 public:
  explicit Rezalnik(std::string_view besedilo) : b_(besedilo) { Naprej(); }

  const Zeton& Pogled() const { return trenutni_; }
  Zeton Vzemi() {
    Zeton z = trenutni_;
    Naprej();
    return z;
  }
  std::size_t Preostanek() const { return b_.size() - i_; }

 private:
  void Preskoci() {
    while (i_ < b_.size()) {
      const char c = b_[i_];
      if (c == '\n') {
        ++vrstica_;
        ++i_;
      } else if (c == ' ' || c == '\t' || c == '\r' || c == ',' || c == ';') {
        ++i_;
      } else if (c == '#' || (c == '/' && i_ + 1 < b_.size() && b_[i_ + 1] == '/')) {
        while (i_ < b_.size() && b_[i_] != '\n') ++i_;
      } else if (c == '<') {  // a GUID
        while (i_ < b_.size() && b_[i_] != '>') {
          if (b_[i_] == '\n') ++vrstica_;
          ++i_;
        }
        if (i_ < b_.size()) ++i_;
      } else {
        return;
      }
    }
  }

  void Naprej() {
    Preskoci();
    trenutni_ = Zeton{Vrsta::Konec, {}, vrstica_};
    if (i_ >= b_.size()) return;
    const std::size_t zacetek = i_;
    const unsigned char c = static_cast<unsigned char>(b_[i_]);
    if (c == '{' || c == '}') {
      ++i_;
      trenutni_.vrsta = c == '{' ? Vrsta::Odprta : Vrsta::Zaprta;
    } else if (c == '"') {
      const std::size_t konec = b_.find('"', i_ + 1);
      if (konec == std::string_view::npos || b_.substr(i_, konec - i_).find('\n') != std::string_view::npos) {
        ++i_;
        trenutni_.vrsta = Vrsta::Drugo;  // a string left open
      } else {
        trenutni_.vrsta = Vrsta::Niz;
        trenutni_.besedilo = b_.substr(i_ + 1, konec - i_ - 1);
        i_ = konec + 1;
        return;
      }
    } else if ((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.') {
      while (i_ < b_.size() && std::strchr("0123456789+-.eE", b_[i_]) != nullptr && b_[i_] != '\0') ++i_;
      trenutni_.vrsta = Vrsta::Stevilo;
    } else if (JeCrkaImena(c)) {
      while (i_ < b_.size() && JeCrkaImena(static_cast<unsigned char>(b_[i_]))) ++i_;
      trenutni_.vrsta = Vrsta::Ime;
    } else {
      ++i_;
      trenutni_.vrsta = Vrsta::Drugo;
    }
    trenutni_.besedilo = b_.substr(zacetek, i_ - zacetek);
  }

  std::string_view b_;
  std::size_t i_ = 0;
  int vrstica_ = 1;
  Zeton trenutni_;
};

// ---------------------------------------------------------------- objects

struct SurovaMreza {
  std::vector<std::array<float, 3>> polozaji;
  std::vector<std::uint32_t> zacetki;  // face f's corners: koti[zacetki[f] .. zacetki[f + 1])
  std::vector<std::uint32_t> koti;
  std::vector<std::array<float, 3>> normale;
  std::vector<std::uint32_t> kotiNormal;  // beside koti, empty without normals
  std::vector<std::array<float, 2>> tekstura[2];
  std::vector<XMaterial> materiali;
  std::vector<std::uint32_t> materialPloskve;
  std::size_t okvir = 0;
  int vrstica = 0;  // of the mesh's header, for errors found in the merge
  std::uint32_t Ploskev() const { return static_cast<std::uint32_t>(zacetki.size() - 1); }
};

struct Okvir {
  std::size_t stars = 0;  // the root is its own parent
  D3DXMATRIX lokalna;
};

std::string Prikaz(const Zeton& z) {
  switch (z.vrsta) {
    case Vrsta::Konec:
      return "the end of the text";
    case Vrsta::Niz:
      return "a string";
    default: {
      std::string s(z.besedilo.substr(0, 24));
      for (char& c : s)
        if (static_cast<unsigned char>(c) < 0x20) c = '?';
      return "\"" + s + "\"";
    }
  }
}

class BralnikX {
 public:
  explicit BralnikX(std::string_view besedilo) : r_(besedilo) {
    okvirji_.push_back({});
    D3DXMatrixIdentity(&okvirji_[0].lokalna);
  }

  bool Beri() {
    while (r_.Pogled().vrsta != Vrsta::Konec)
      if (!Objekt(0, 0, nullptr)) return false;
    if (mreze_.empty()) return Napaka(r_.Pogled().vrstica, "the file holds no mesh");
    return true;
  }

  const std::vector<SurovaMreza>& Mreze() const { return mreze_; }
  const std::vector<Okvir>& Okvirji() const { return okvirji_; }
  const std::string& Sporocilo() const { return napaka_; }

 private:
  bool Napaka(int vrstica, const std::string& s) {
    if (napaka_.empty()) napaka_ = "line " + std::to_string(vrstica) + ": " + s;
    return false;
  }
  bool Pricakovano(const std::string& kaj) {
    return Napaka(r_.Pogled().vrstica, "expected " + kaj + ", found " + Prikaz(r_.Pogled()));
  }

  bool Odpri(int& globina) {
    if (r_.Pogled().vrsta != Vrsta::Odprta) return Pricakovano("\"{\"");
    if (++globina > kNajvecjaGlobinaX)
      return Napaka(r_.Pogled().vrstica, "objects nested deeper than " + std::to_string(kNajvecjaGlobinaX));
    r_.Vzemi();
    return true;
  }
  bool Zapri(const char* kaj) {
    if (r_.Pogled().vrsta != Vrsta::Zaprta) return Pricakovano(std::string("the end of ") + kaj);
    r_.Vzemi();
    return true;
  }

  // The rest of an object whose "{" was taken, braces balanced.
  bool PreskociTelo(int globina) {
    int odprtih = 1;
    while (odprtih > 0) {
      const Zeton z = r_.Vzemi();
      if (z.vrsta == Vrsta::Konec) return Napaka(z.vrstica, "the text ends inside an object");
      if (z.vrsta == Vrsta::Odprta && globina + odprtih >= kNajvecjaGlobinaX)
        return Napaka(z.vrstica, "objects nested deeper than " + std::to_string(kNajvecjaGlobinaX));
      if (z.vrsta == Vrsta::Odprta) ++odprtih;
      if (z.vrsta == Vrsta::Zaprta) --odprtih;
    }
    return true;
  }

  bool Celo(std::uint32_t& v, const char* kaj) {
    const Zeton& z = r_.Pogled();
    const char* k = z.besedilo.data() + z.besedilo.size();
    if (z.vrsta != Vrsta::Stevilo || std::from_chars(z.besedilo.data(), k, v).ptr != k)
      return Pricakovano(std::string("a whole number (") + kaj + ")");
    r_.Vzemi();
    return true;
  }
  bool Realno(float& v, const char* kaj) {
    const Zeton& z = r_.Pogled();
    std::string_view t = z.besedilo;
    if (!t.empty() && t[0] == '+') t.remove_prefix(1);
    const char* k = t.data() + t.size();
    const auto [p, ec] = std::from_chars(t.data(), k, v);
    if (z.vrsta != Vrsta::Stevilo || t.empty() || ec != std::errc() || p != k || !std::isfinite(v))
      return Pricakovano(std::string("a number (") + kaj + ")");
    r_.Vzemi();
    return true;
  }
  bool Realna(float* v, int n, const char* kaj) {
    for (int i = 0; i < n; ++i)
      if (!Realno(v[i], kaj)) return false;
    return true;
  }
  // A count of items, each at least one byte of what is left.
  bool Stevec(std::uint32_t& v, const char* kaj) {
    const int vrstica = r_.Pogled().vrstica;
    if (!Celo(v, kaj)) return false;
    if (v > r_.Preostanek())
      return Napaka(vrstica, std::to_string(v) + " " + kaj + " announced, more than the text holds");
    return true;
  }

  // Type and optional name, then dispatch on the type.
  bool Objekt(int globina, std::size_t okvir, SurovaMreza* mreza) {
    if (r_.Pogled().vrsta == Vrsta::Odprta) {  // a reference by name: nothing of ours
      if (!Odpri(globina)) return false;
      return PreskociTelo(globina);
    }
    if (r_.Pogled().vrsta != Vrsta::Ime) return Pricakovano("an object");
    const Zeton vrsta = r_.Vzemi();
    const bool predloga = vrsta.besedilo == "template";
    std::string ime;
    if (r_.Pogled().vrsta == Vrsta::Ime) ime = r_.Vzemi().besedilo;
    if (!Odpri(globina)) return false;
    const std::string_view t = vrsta.besedilo;
    if (predloga) return PreskociTelo(globina);
    if (t == "Frame") return Frame(globina, okvir);
    if (t == "Mesh") return Mesh(globina, okvir);
    if (t == "FrameTransformMatrix" && mreza == nullptr && okvir != 0) return Matrika(okvir);
    if (t == "Material" && mreza == nullptr) {
      XMaterial m;
      if (!Material(globina, m)) return false;
      if (!ime.empty()) imenovani_[ime] = m;
      return true;
    }
    if (mreza != nullptr) {
      if (t == "MeshNormals") return Normale(globina, *mreza);
      if (t == "MeshTextureCoords") return Koordinate(*mreza);
      if (t == "DeclData") return Deklaracija(*mreza);
      if (t == "MeshMaterialList") return Materiali(globina, *mreza);
    }
    return PreskociTelo(globina);
  }

  bool Frame(int globina, std::size_t stars) {
    okvirji_.push_back({stars, {}});
    const std::size_t okvir = okvirji_.size() - 1;
    D3DXMatrixIdentity(&okvirji_[okvir].lokalna);
    while (r_.Pogled().vrsta != Vrsta::Zaprta) {
      if (r_.Pogled().vrsta == Vrsta::Konec) return Pricakovano("the end of a frame");
      if (!Objekt(globina, okvir, nullptr)) return false;
    }
    r_.Vzemi();
    return true;
  }

  bool Matrika(std::size_t okvir) {
    D3DXMATRIX m;
    if (!Realna(&m.m[0][0], 16, "matrix")) return false;
    okvirji_[okvir].lokalna = m;
    return Zapri("a matrix");
  }

  bool Mesh(int globina, std::size_t okvir) {
    SurovaMreza m;
    m.okvir = okvir;
    m.vrstica = r_.Pogled().vrstica;
    std::uint32_t n = 0;
    if (!Stevec(n, "vertices")) return false;
    m.polozaji.resize(n);
    for (auto& p : m.polozaji)
      if (!Realna(p.data(), 3, "vertex")) return false;
    std::uint32_t ploskev = 0;
    if (!Stevec(ploskev, "faces")) return false;
    m.zacetki.reserve(std::size_t{ploskev} + 1);
    m.zacetki.push_back(0);
    for (std::uint32_t f = 0; f < ploskev; ++f) {
      const int vrstica = r_.Pogled().vrstica;
      std::uint32_t kotov = 0;
      if (!Stevec(kotov, "corners")) return false;
      if (kotov < 3) return Napaka(vrstica, "face " + std::to_string(f) + " has fewer than 3 corners");
      for (std::uint32_t k = 0; k < kotov; ++k) {
        const int v = r_.Pogled().vrstica;
        std::uint32_t i = 0;
        if (!Celo(i, "face corner")) return false;
        if (i >= n)
          return Napaka(v, "face " + std::to_string(f) + " names vertex " + std::to_string(i) + " of " +
                               std::to_string(n));
        m.koti.push_back(i);
      }
      m.zacetki.push_back(static_cast<std::uint32_t>(m.koti.size()));
    }
    while (r_.Pogled().vrsta != Vrsta::Zaprta) {
      if (r_.Pogled().vrsta == Vrsta::Konec) return Pricakovano("the end of a mesh");
      if (!Objekt(globina, okvir, &m)) return false;
    }
    r_.Vzemi();
    mreze_.push_back(std::move(m));
    return true;
  }

  bool Normale(int globina, SurovaMreza& m) {
    std::uint32_t n = 0;
    if (!Stevec(n, "normals")) return false;
    m.normale.resize(n);
    for (auto& p : m.normale)
      if (!Realna(p.data(), 3, "normal")) return false;
    const int vrstica = r_.Pogled().vrstica;
    std::uint32_t ploskev = 0;
    if (!Stevec(ploskev, "normal faces")) return false;
    if (ploskev != m.Ploskev())
      return Napaka(vrstica, std::to_string(ploskev) + " normal faces for " + std::to_string(m.Ploskev()) +
                                 " faces");
    m.kotiNormal.clear();
    for (std::uint32_t f = 0; f < ploskev; ++f) {
      const int v = r_.Pogled().vrstica;
      std::uint32_t kotov = 0;
      if (!Celo(kotov, "corners")) return false;
      if (kotov != m.zacetki[f + 1] - m.zacetki[f])
        return Napaka(v, "normal face " + std::to_string(f) + " has another number of corners than its face");
      for (std::uint32_t k = 0; k < kotov; ++k) {
        const int vk = r_.Pogled().vrstica;
        std::uint32_t i = 0;
        if (!Celo(i, "normal index")) return false;
        if (i >= n)
          return Napaka(vk, "normal face " + std::to_string(f) + " names normal " + std::to_string(i) + " of " +
                                std::to_string(n));
        m.kotiNormal.push_back(i);
      }
    }
    return ZapriMedOstalimi(globina, "normals");
  }

  // Children of an object we read but do not need are skipped.
  bool ZapriMedOstalimi(int globina, const char* kaj) {
    while (r_.Pogled().vrsta != Vrsta::Zaprta) {
      if (r_.Pogled().vrsta == Vrsta::Konec) return Pricakovano(std::string("the end of the ") + kaj);
      if (r_.Pogled().vrsta == Vrsta::Stevilo)
        return Napaka(r_.Pogled().vrstica, std::string("more numbers than the ") + kaj + " announce");
      int g = globina;
      if (r_.Pogled().vrsta == Vrsta::Ime) r_.Vzemi();
      if (r_.Pogled().vrsta == Vrsta::Ime) r_.Vzemi();
      if (!Odpri(g) || !PreskociTelo(g)) return false;
    }
    r_.Vzemi();
    return true;
  }

  bool Koordinate(SurovaMreza& m) {
    const int vrstica = r_.Pogled().vrstica;
    std::uint32_t n = 0;
    if (!Stevec(n, "texture coordinates")) return false;
    if (n != m.polozaji.size())
      return Napaka(vrstica, std::to_string(n) + " texture coordinates for " + std::to_string(m.polozaji.size()) +
                                 " vertices");
    m.tekstura[0].resize(n);
    for (auto& t : m.tekstura[0])
      if (!Realna(t.data(), 2, "texture coordinate")) return false;
    return Zapri("the texture coordinates");
  }

  // A vertex declaration's data: elements, then every vertex's DWORDs.
  // The texture coordinates of usage indices 0 and 1 are taken.
  bool Deklaracija(SurovaMreza& m) {
    static constexpr std::uint32_t kVelikost[] = {1, 2, 3, 4, 1, 1, 1, 2, 1, 1, 2, 1, 2, 1, 1, 1, 2};
    constexpr std::uint32_t kTexcoord = 5, kFloat2 = 1;
    std::uint32_t n = 0;
    if (!Stevec(n, "declaration elements")) return false;
    struct Element {
      std::uint32_t vrsta, metoda, raba, indeks;
    };
    std::vector<Element> elementi(n);
    std::uint64_t korak = 0;
    for (auto& e : elementi) {
      const int vrstica = r_.Pogled().vrstica;
      if (!Celo(e.vrsta, "element type") || !Celo(e.metoda, "element method") || !Celo(e.raba, "element usage") ||
          !Celo(e.indeks, "usage index"))
        return false;
      if (e.vrsta >= std::size(kVelikost))
        return Napaka(vrstica, "unknown declaration type " + std::to_string(e.vrsta));
      if (e.raba == kTexcoord && e.indeks < 2 && e.vrsta != kFloat2)
        return Napaka(vrstica, "texture coordinates must be two floats");
      korak += kVelikost[e.vrsta];
    }
    const int vrstica = r_.Pogled().vrstica;
    std::uint32_t besed = 0;
    if (!Stevec(besed, "declaration values")) return false;
    if (besed != korak * m.polozaji.size())
      return Napaka(vrstica, std::to_string(besed) + " declaration values for " + std::to_string(m.polozaji.size()) +
                                 " vertices of " + std::to_string(korak));
    std::vector<std::uint32_t> podatki(besed);
    for (auto& b : podatki)
      if (!Celo(b, "declaration value")) return false;
    std::uint64_t odmik = 0;
    for (const Element& e : elementi) {
      if (e.raba == kTexcoord && e.indeks < 2) {
        auto& t = m.tekstura[e.indeks];
        t.resize(m.polozaji.size());
        for (std::size_t v = 0; v < t.size(); ++v)
          for (int k = 0; k < 2; ++k) {
            std::memcpy(&t[v][k], &podatki[v * korak + odmik + k], sizeof(float));
            if (!std::isfinite(t[v][k])) return Napaka(vrstica, "a texture coordinate is not a finite number");
          }
      }
      odmik += kVelikost[e.vrsta];
    }
    return Zapri("the declaration data");
  }

  bool Materiali(int globina, SurovaMreza& m) {
    std::uint32_t n = 0, indeksov = 0;
    if (!Stevec(n, "materials")) return false;
    const int vrstica = r_.Pogled().vrstica;
    if (!Stevec(indeksov, "face materials")) return false;
    if (indeksov > m.Ploskev() || (indeksov == 0 && m.Ploskev() > 0))
      return Napaka(vrstica, std::to_string(indeksov) + " face materials for " + std::to_string(m.Ploskev()) +
                                 " faces");
    m.materialPloskve.resize(indeksov);
    for (std::uint32_t f = 0; f < indeksov; ++f) {
      const int v = r_.Pogled().vrstica;
      if (!Celo(m.materialPloskve[f], "face material")) return false;
      if (m.materialPloskve[f] >= n)
        return Napaka(v, "face " + std::to_string(f) + " names material " + std::to_string(m.materialPloskve[f]) +
                             " of " + std::to_string(n));
    }
    m.materiali.clear();
    while (r_.Pogled().vrsta != Vrsta::Zaprta) {
      const Zeton z = r_.Pogled();
      if (z.vrsta == Vrsta::Konec) return Pricakovano("the end of a material list");
      if (z.vrsta == Vrsta::Odprta) {  // { name } of a material given before
        int g = globina;
        if (!Odpri(g)) return false;
        if (r_.Pogled().vrsta != Vrsta::Ime) return Pricakovano("a material's name");
        const auto it = imenovani_.find(std::string(r_.Vzemi().besedilo));
        if (it == imenovani_.end()) return Napaka(z.vrstica, "no material of that name");
        m.materiali.push_back(it->second);
        if (!Zapri("a material reference")) return false;
      } else if (z.vrsta == Vrsta::Ime && z.besedilo == "Material") {
        r_.Vzemi();
        std::string ime;
        if (r_.Pogled().vrsta == Vrsta::Ime) ime = r_.Vzemi().besedilo;
        int g = globina;
        if (!Odpri(g)) return false;
        m.materiali.emplace_back();
        if (!Material(g, m.materiali.back())) return false;
        if (!ime.empty()) imenovani_[ime] = m.materiali.back();  // later meshes may name it
      } else if (z.vrsta == Vrsta::Ime) {
        if (!Objekt(globina, 0, &m)) return false;
      } else {
        return Pricakovano("a material");
      }
      if (m.materiali.size() > n)
        return Napaka(z.vrstica, "more materials than the " + std::to_string(n) + " announced");
    }
    if (m.materiali.size() != n)
      return Napaka(r_.Pogled().vrstica,
                    std::to_string(n) + " materials announced, " + std::to_string(m.materiali.size()) + " given");
    r_.Vzemi();
    return true;
  }

  bool Material(int globina, XMaterial& m) {
    if (!Realna(m.barva, 4, "material colour") || !Realno(m.moc, "material power") ||
        !Realna(m.zrcalna, 3, "specular colour") || !Realna(m.sij, 3, "emissive colour"))
      return false;
    while (r_.Pogled().vrsta != Vrsta::Zaprta) {
      const Zeton z = r_.Pogled();
      if (z.vrsta == Vrsta::Konec) return Pricakovano("the end of a material");
      if (z.vrsta == Vrsta::Ime && (z.besedilo == "TextureFilename" || z.besedilo == "TextureFileName")) {
        r_.Vzemi();
        if (r_.Pogled().vrsta == Vrsta::Ime) r_.Vzemi();
        int g = globina;
        if (!Odpri(g)) return false;
        if (r_.Pogled().vrsta != Vrsta::Niz) return Pricakovano("a texture file name in quotes");
        m.tekstura = r_.Vzemi().besedilo;
        if (!Zapri("a texture file name")) return false;
      } else if (z.vrsta == Vrsta::Ime || z.vrsta == Vrsta::Odprta) {
        int g = globina;
        if (z.vrsta == Vrsta::Ime) r_.Vzemi();
        if (r_.Pogled().vrsta == Vrsta::Ime) r_.Vzemi();
        if (!Odpri(g) || !PreskociTelo(g)) return false;
      } else {
        return Pricakovano("the end of a material");
      }
    }
    r_.Vzemi();
    return true;
  }

  Rezalnik r_;
  std::string napaka_;
  std::vector<SurovaMreza> mreze_;
  std::vector<Okvir> okvirji_;
  std::map<std::string, XMaterial> imenovani_;
};

// ---------------------------------------------------------------- merge

D3DXMATRIX Svetovna(const std::vector<Okvir>& okvirji, std::size_t okvir) {
  D3DXMATRIX m;
  D3DXMatrixIdentity(&m);
  // Parents are made before their children, so the walk ends at the root.
  while (okvir != 0) {
    D3DXMatrixMultiply(&m, &m, &okvirji[okvir].lokalna);
    okvir = okvirji[okvir].stars;
  }
  return m;
}

// Normals go through the inverse transpose of the upper 3 x 3, which is
// its cofactor matrix over the determinant; only the sign of the
// determinant matters, the result is normalised.
D3DXMATRIX ZaNormale(const D3DXMATRIX& m) {
  D3DXMATRIX c;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      const int i1 = (i + 1) % 3, i2 = (i + 2) % 3, j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      c.m[i][j] = m.m[i1][j1] * m.m[i2][j2] - m.m[i1][j2] * m.m[i2][j1];
    }
  const float det = m.m[0][0] * c.m[0][0] + m.m[0][1] * c.m[0][1] + m.m[0][2] * c.m[0][2];
  if (det < 0)
    for (auto& vrstica : c.m)
      for (float& x : vrstica) x = -x;
  return c;
}

bool Koncen(const XVrh& v) {
  for (float x : {v.polozaj[0], v.polozaj[1], v.polozaj[2], v.normala[0], v.normala[1], v.normala[2]})
    if (!std::isfinite(x)) return false;
  return true;
}

bool Sestavi(const BralnikX& b, XMreza& izhod, std::string& napaka) {
  for (const SurovaMreza& m : b.Mreze()) {
    const D3DXMATRIX svet = Svetovna(b.Okvirji(), m.okvir);
    const D3DXMATRIX zaNormale = ZaNormale(svet);
    const auto prviMaterial = static_cast<std::uint32_t>(izhod.materiali.size());
    if (m.materiali.empty()) {
      XMaterial privzet;  // white, as a mesh without materials is drawn
      std::fill(std::begin(privzet.barva), std::end(privzet.barva), 1.0f);
      izhod.materiali.push_back(privzet);
    } else {
      izhod.materiali.insert(izhod.materiali.end(), m.materiali.begin(), m.materiali.end());
    }
    const bool normale = !m.kotiNormal.empty();
    izhod.imaNormale |= normale;
    izhod.imaTeksturo0 |= !m.tekstura[0].empty();
    izhod.imaTeksturo1 |= !m.tekstura[1].empty();
    // One drawn vertex per pair of position and normal.
    std::unordered_map<std::uint64_t, std::uint32_t> vrhovi;
    bool ven = false;  // a vertex or normal the frames carried out of range
    auto Vrh = [&](std::uint32_t kot) {
      const std::uint32_t p = m.koti[kot];
      const std::uint32_t n = normale ? m.kotiNormal[kot] : 0;
      const std::uint64_t kljuc = (std::uint64_t{p} << 32) | n;
      const auto [it, nov] = vrhovi.emplace(kljuc, static_cast<std::uint32_t>(izhod.vrhovi.size()));
      if (nov) {
        XVrh v;
        D3DXVECTOR3 t{m.polozaji[p][0], m.polozaji[p][1], m.polozaji[p][2]};
        D3DXVec3TransformCoord(&t, &t, &svet);
        v.polozaj[0] = t.x, v.polozaj[1] = t.y, v.polozaj[2] = t.z;
        if (normale) {
          D3DXVECTOR3 nn{m.normale[n][0], m.normale[n][1], m.normale[n][2]};
          D3DXVec3TransformNormal(&nn, &nn, &zaNormale);
          D3DXVec3Normalize(&nn, &nn);
          v.normala[0] = nn.x, v.normala[1] = nn.y, v.normala[2] = nn.z;
        }
        if (!m.tekstura[0].empty()) std::copy_n(m.tekstura[0][p].data(), 2, v.tekstura0);
        if (!m.tekstura[1].empty()) std::copy_n(m.tekstura[1][p].data(), 2, v.tekstura1);
        izhod.vrhovi.push_back(v);
        if (!Koncen(v)) ven = true;
      }
      return it->second;
    };
    for (std::uint32_t f = 0; f < m.Ploskev(); ++f) {
      std::uint32_t material = 0;
      if (!m.materialPloskve.empty())
        material = m.materialPloskve[std::min<std::size_t>(f, m.materialPloskve.size() - 1)];
      const std::uint32_t prvi = Vrh(m.zacetki[f]);
      for (std::uint32_t k = m.zacetki[f] + 1; k + 1 < m.zacetki[f + 1]; ++k) {
        XTrikotnik t;
        t.vrh[0] = prvi;
        t.vrh[1] = Vrh(k);
        t.vrh[2] = Vrh(k + 1);
        t.atribut = prviMaterial + material;
        izhod.trikotniki.push_back(t);
      }
    }
    if (ven) {
      napaka = "line " + std::to_string(m.vrstica) + ": the frames' transforms carry this mesh out of the number range";
      return false;
    }
  }
  std::stable_sort(izhod.trikotniki.begin(), izhod.trikotniki.end(),
                   [](const XTrikotnik& a, const XTrikotnik& b) { return a.atribut < b.atribut; });
  std::uint32_t t = 0;
  for (std::uint32_t a = 0; a < izhod.materiali.size(); ++a) {
    XPodmnozica p;
    p.atribut = a;
    p.prviTrikotnik = t;
    while (t < izhod.trikotniki.size() && izhod.trikotniki[t].atribut == a) ++t;
    p.steviloTrikotnikov = t - p.prviTrikotnik;
    izhod.podmnozice.push_back(p);
  }
  return true;
}

bool PreveriGlavo(std::string_view b, std::string& napaka) {
  if (b.size() < kGlava || b.substr(0, 4) != "xof ") {
    napaka = "line 1: not a mesh file (no \"xof\" header)";
    return false;
  }
  const std::string_view razlicica = b.substr(4, 4), oblika = b.substr(8, 4), plavajoce = b.substr(12, 4);
  if (oblika == "bin ") {
    napaka = "line 1: the binary form of the mesh file is not read, only the text form";
  } else if (oblika == "tzip" || oblika == "bzip") {
    napaka = "line 1: the compressed form of the mesh file is not read, only the text form";
  } else if (oblika != "txt ") {
    napaka = "line 1: unknown mesh file form";
  } else if (razlicica != "0302" && razlicica != "0303") {
    napaka = "line 1: unknown mesh file version";
  } else if (plavajoce != "0032" && plavajoce != "0064") {
    napaka = "line 1: unknown number size in the mesh file header";
  } else {
    return true;
  }
  return false;
}

}  // namespace

bool PreberiMrezoX(std::span<const std::uint8_t> datoteka, XMreza& mreza, std::string& napaka) {
  mreza = XMreza{};
  napaka.clear();
  const std::string_view b(reinterpret_cast<const char*>(datoteka.data()), datoteka.size());
  if (!PreveriGlavo(b, napaka)) return false;
  BralnikX bralnik(b.substr(kGlava));
  if (!bralnik.Beri()) {
    napaka = bralnik.Sporocilo();
    return false;
  }
  XMreza izhod;
  if (!Sestavi(bralnik, izhod, napaka)) return false;
  mreza = std::move(izhod);
  return true;
}
