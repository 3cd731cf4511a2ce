// The toolkit's file dialog for opening and saving documents, and its
// stand-in for tests (a modal dialog would wait for a click).
#pragma once

#include <functional>
#include <string>
#include <vector>

class wxWindow;

namespace plat::okna {

// The extension of each type of a filter, in order: ".txt" for a type of
// the one pattern "*.txt", empty for any other (several patterns, "*").
// `filter` holds pairs of a name and its patterns, "|" between all of them
// ("Text (*.txt)|*.txt").
std::vector<std::u16string> KoncniceTipov(const std::u16string& filter);

// A name's extension: from the last dot of its name (".txt"; "." for a
// name that ends in one), empty when the name has no dot.
std::u16string KoncnicaImena(const std::u16string& pot);

// Asks for a file to open or to save. `koncnica` (".rtf") is added to a
// saved name without an extension, unless the type the dialog closed on
// has an extension of its own, which is added instead. `tip`, when given:
// in, the filter's type the dialog shows first (out of range: the first);
// out, the type it closed on. False when the user cancelled.
bool IzberiDatoteko(bool odpri, const std::u16string& filter, const std::u16string& koncnica,
                    const std::u16string& predlog, wxWindow* stars, std::u16string* pot, int* tip = nullptr);

// Tests answer in place of the dialog (null: the dialog again): the name
// as the user left it (it starts as the suggestion) and the type shown
// when it closed (it starts as the one shown first).
using IzbiraDatoteke =
    std::function<bool(bool odpri, const std::u16string& filter, std::u16string* pot, int* tip)>;
void NastaviIzbiroDatoteke(IzbiraDatoteke izbira);

}  // namespace plat::okna
