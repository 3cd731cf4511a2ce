// lyrovec-poslji: sends a message to the windows of a Lyrovec program as
// another program would, an X11 client message (platform/window/
// foreign_messages.h). The reader takes 0x411 (volume, 0 to 100) and
// 0x412 (rate, -10 to 10) this way and nothing else.
//
//   lyrovec-poslji [--name NAME] MESSAGE WPARAM
//
// MESSAGE and WPARAM are decimal or 0x hexadecimal, WPARAM may be
// negative. Every top-level window whose "_LYROVEC_OKNO" property is NAME
// ("Bralko" by default) gets it. Exit code 0 when some window got it, 1
// when none was found or the display cannot be opened, 2 for bad
// arguments.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

bool Stevilo(const char* besedilo, long long* vrednost) {
  errno = 0;
  char* konec = nullptr;
  *vrednost = std::strtoll(besedilo, &konec, 0);
  return errno == 0 && konec != besedilo && *konec == '\0';
}

// The window's "_LYROVEC_OKNO" property, or empty.
std::string Ime(Display* zaslon, Window okno, Atom lastnost) {
  Atom vrsta = None;
  int oblika = 0;
  unsigned long stevilo = 0, ostanek = 0;
  unsigned char* podatki = nullptr;
  if (XGetWindowProperty(zaslon, okno, lastnost, 0, 256, False, AnyPropertyType, &vrsta, &oblika, &stevilo, &ostanek,
                         &podatki) != Success || !podatki)
    return {};
  std::string ime = oblika == 8 ? std::string(reinterpret_cast<const char*>(podatki), stevilo) : std::string();
  XFree(podatki);
  return ime;
}

// The root's children and, for a window manager's frames, their children.
void Najdi(Display* zaslon, Window okno, Atom lastnost, const std::string& ime, int globina, std::vector<Window>* najdena) {
  Window koren = 0, stars = 0, *otroci = nullptr;
  unsigned int stevilo = 0;
  if (!XQueryTree(zaslon, okno, &koren, &stars, &otroci, &stevilo)) return;
  for (unsigned int i = 0; i < stevilo; ++i) {
    if (Ime(zaslon, otroci[i], lastnost) == ime) najdena->push_back(otroci[i]);
    else if (globina > 0) Najdi(zaslon, otroci[i], lastnost, ime, globina - 1, najdena);
  }
  if (otroci) XFree(otroci);
}

}  // namespace

int main(int argc, char** argv) {
  std::string ime = "Bralko";
  int i = 1;
  if (i + 1 < argc && std::strcmp(argv[i], "--name") == 0) {
    ime = argv[i + 1];
    i += 2;
  }
  long long sporocilo = 0, wParam = 0;
  if (argc - i != 2 || !Stevilo(argv[i], &sporocilo) || !Stevilo(argv[i + 1], &wParam) || sporocilo < 0 ||
      sporocilo > 0xFFFFFFFFLL || wParam < INT32_MIN || wParam > UINT32_MAX) {
    std::fprintf(stderr, "usage: lyrovec-poslji [--name NAME] MESSAGE WPARAM\n");
    return 2;
  }
  Display* zaslon = XOpenDisplay(nullptr);
  if (!zaslon) {
    std::fprintf(stderr, "lyrovec-poslji: cannot open the display\n");
    return 1;
  }
  const Atom lastnost = XInternAtom(zaslon, "_LYROVEC_OKNO", False);
  const Atom vrsta = XInternAtom(zaslon, "_LYROVEC_SPOROCILO", False);
  std::vector<Window> okna;
  Najdi(zaslon, DefaultRootWindow(zaslon), lastnost, ime, 2, &okna);
  for (Window okno : okna) {
    XEvent dogodek{};
    dogodek.xclient.type = ClientMessage;
    dogodek.xclient.window = okno;
    dogodek.xclient.message_type = vrsta;
    dogodek.xclient.format = 32;
    dogodek.xclient.data.l[0] = static_cast<long>(static_cast<std::uint32_t>(sporocilo));
    dogodek.xclient.data.l[1] = static_cast<long>(static_cast<std::uint32_t>(wParam));
    XSendEvent(zaslon, okno, False, NoEventMask, &dogodek);
  }
  XCloseDisplay(zaslon);
  if (okna.empty()) {
    std::fprintf(stderr, "lyrovec-poslji: no window of %s\n", ime.c_str());
    return 1;
  }
  return 0;
}
