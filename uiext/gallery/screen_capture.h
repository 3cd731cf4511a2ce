// A picture of the screen as the X server shows it, for the programs and
// tests that look at what they drew.
#pragma once

#include <string>

#include <wx/gdicmn.h>
#include <wx/image.h>

// A failed check, said and counted by the program that links the capture.
void Napaka(const std::string& besedilo);

// A rectangle of the screen (popups over a window included), copied into a
// PNG file and into `slika` when given. Read from the X server itself: the
// toolkit's screen copy keeps showing what it read first, and a GL
// window's first picture.
bool PosnemiObmocje(const wxRect& okvir, const std::string& pot, wxImage* slika = nullptr);
