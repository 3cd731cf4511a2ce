// The toolkit's file dialog for opening and saving documents, and its
// stand-in for tests (a modal dialog would wait for a click).
#pragma once

#include <functional>
#include <string>

class wxWindow;

namespace plat::okna {

// Asks for a file to open or to save. `filter` holds pairs of a name and
// its patterns, "|" between all of them ("Text (*.txt)|*.txt"); `koncnica`
// (".rtf") is added to a saved name without one. False when the user
// cancelled.
bool IzberiDatoteko(bool odpri, const std::u16string& filter, const std::u16string& koncnica,
                    const std::u16string& predlog, wxWindow* stars, std::u16string* pot);

// Tests answer in place of the dialog (null: the dialog again).
using IzbiraDatoteke = std::function<bool(bool odpri, const std::u16string& filter, std::u16string* pot)>;
void NastaviIzbiroDatoteke(IzbiraDatoteke izbira);

}  // namespace plat::okna
