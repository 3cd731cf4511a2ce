// Pictures of the screen for the gallery's cases and the screen tests.
#include <filesystem>
#include <string>

#include "uiext/gallery/screen_capture.h"

#include <wx/image.h>

// Xlib last: its macros (True, None, Status) would clash with the others.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

bool PosnemiObmocje(const wxRect& okvir, const std::string& pot, wxImage* slika) {
  wxImage podoba(okvir.width, okvir.height);
  // Opens a connection of its own to the display named by DISPLAY, so reading the screen does not
  // depend on the toolkit's connection; a failure here and a failed read end at the same error.
  Display* zaslon = XOpenDisplay(nullptr);
  // Coordinates are the root window's, i.e. the screen's; per Xlib, a rectangle reaching past the
  // root window makes XGetImage fail.
  XImage* slikaX = zaslon ? XGetImage(zaslon, DefaultRootWindow(zaslon), okvir.x, okvir.y,
                                      static_cast<unsigned>(okvir.width), static_cast<unsigned>(okvir.height),
                                      AllPlanes, ZPixmap)
                          : nullptr;
  if (!slikaX) {
    if (zaslon) XCloseDisplay(zaslon);
    Napaka("cannot read the screen for " + pot);
    return false;
  }
  // Shifts the mask down to its lowest set bit and scales that field to 0–255; for example, a
  // 5-6-5 green mask 0x07E0 shifts by 5 to 0x3F, so 32 becomes 32*255/63 = 129.
  auto kanal = [](unsigned long piksel, unsigned long maska) {
    int premik = 0;
    while (maska && !(maska & 1)) {
      maska >>= 1;
      ++premik;
    }
    return static_cast<unsigned char>(maska ? ((piksel >> premik) & maska) * 255 / maska : 0);
  };
  for (int y = 0; y < okvir.height; ++y)
    for (int x = 0; x < okvir.width; ++x) {
      const unsigned long p = XGetPixel(slikaX, x, y);
      podoba.SetRGB(x, y, kanal(p, slikaX->red_mask), kanal(p, slikaX->green_mask), kanal(p, slikaX->blue_mask));
    }
  XDestroyImage(slikaX);
  XCloseDisplay(zaslon);
  std::filesystem::create_directories(std::filesystem::path(pot).parent_path());
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  // Filled before saving, so a failed save still hands back the picture while returning false.
  if (slika) *slika = podoba;
  if (podoba.SaveFile(wxString::FromUTF8(pot), wxBITMAP_TYPE_PNG)) return true;
  Napaka("cannot save " + pot);
  return false;
}

