// The toolkit's walks counted (see toolkit_walk_count.h). The library is
// linked without binding its own calls to itself, so its virtual calls and
// ours both reach these definitions; each finds the library's own by name
// through the dynamic linker and calls it.
#include "uiext/okna/tests/toolkit_walk_count.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

// The project's headers first: the toolkit's define TRUE and FALSE.
#include <wx/richtext/richtextbuffer.h>

#include <dlfcn.h>

namespace {

std::unordered_map<const void*, std::size_t>& Stevci() {
  static std::unordered_map<const void*, std::size_t> stevci;
  return stevci;
}

using Okvir = const wxRichTextParagraphLayoutBox*;

// A walk that calls another (a line found through its paragraph) counts
// once: the paragraphs from the first to the one where it stops (all of
// them when none stops it).
int g_globina = 0;
template <class Stoj>
void Hoja(Okvir okvir, Stoj&& stoj) {
  if (g_globina != 0) return;
  std::size_t n = 0;
  for (wxRichTextObjectList::compatibility_iterator c = okvir->GetChildren().GetFirst(); c; c = c->GetNext()) {
    ++n;
    if (stoj(c->GetData())) break;
  }
  Stevci()[okvir] += n;
}
void Na(Okvir okvir, long mesto) {
  Hoja(okvir, [&](const wxRichTextObject* o) { return o->GetRange().Contains(mesto); });
}
void DoVrstice(Okvir okvir, wxRichTextLine* vrstica) {
  Hoja(okvir, [&](const wxRichTextObject* o) { return vrstica && vrstica->GetParent() == o; });
}
struct Globlje {
  Globlje() { ++g_globina; }
  ~Globlje() { --g_globina; }
  Globlje(const Globlje&) = delete;
  Globlje& operator=(const Globlje&) = delete;
};

template <class F>
F Izvirna(const char* ime) {
  void* naslov = dlsym(RTLD_NEXT, ime);
  if (!naslov) {
    std::fprintf(stderr, "the toolkit's library has no %s\n", ime);
    std::abort();
  }
  F f;
  static_assert(sizeof f == sizeof naslov);
  std::memcpy(&f, &naslov, sizeof f);
  return f;
}

}  // namespace

wxRichTextParagraph* wxRichTextParagraphLayoutBox::GetParagraphAtPosition(long pos, bool caretPosition) const {
  static const auto izvirna = Izvirna<wxRichTextParagraph* (*)(Okvir, long, bool)>(
      "_ZNK28wxRichTextParagraphLayoutBox22GetParagraphAtPositionElb");
  Na(this, caretPosition ? pos + 1 : pos);
  const Globlje g;
  return izvirna(this, pos, caretPosition);
}

wxRichTextLine* wxRichTextParagraphLayoutBox::GetLineAtPosition(long pos, bool caretPosition) const {
  static const auto izvirna =
      Izvirna<wxRichTextLine* (*)(Okvir, long, bool)>("_ZNK28wxRichTextParagraphLayoutBox17GetLineAtPositionElb");
  Na(this, caretPosition ? pos + 1 : pos);
  const Globlje g;
  return izvirna(this, pos, caretPosition);
}

wxRichTextObject* wxRichTextParagraphLayoutBox::GetLeafObjectAtPosition(long position) const {
  static const auto izvirna =
      Izvirna<wxRichTextObject* (*)(Okvir, long)>("_ZNK28wxRichTextParagraphLayoutBox23GetLeafObjectAtPositionEl");
  Na(this, position);
  const Globlje g;
  return izvirna(this, position);
}

long wxRichTextParagraphLayoutBox::GetVisibleLineNumber(long pos, bool caretPosition, bool startOfLine) const {
  static const auto izvirna =
      Izvirna<long (*)(Okvir, long, bool, bool)>("_ZNK28wxRichTextParagraphLayoutBox20GetVisibleLineNumberElbb");
  Na(this, caretPosition ? pos + 1 : pos);
  const Globlje g;
  return izvirna(this, pos, caretPosition, startOfLine);
}

wxRichTextLine* wxRichTextParagraphLayoutBox::GetLineForVisibleLineNumber(long lineNumber) const {
  static const auto izvirna = Izvirna<wxRichTextLine* (*)(Okvir, long)>(
      "_ZNK28wxRichTextParagraphLayoutBox27GetLineForVisibleLineNumberEl");
  wxRichTextLine* vrstica = nullptr;
  {
    const Globlje g;
    vrstica = izvirna(this, lineNumber);
  }
  DoVrstice(this, vrstica);
  return vrstica;
}

int wxRichTextParagraphLayoutBox::GetLineCount() const {
  static const auto izvirna = Izvirna<int (*)(Okvir)>("_ZNK28wxRichTextParagraphLayoutBox12GetLineCountEv");
  DoVrstice(this, nullptr);
  const Globlje g;
  return izvirna(this);
}

wxRichTextParagraph* wxRichTextParagraphLayoutBox::GetParagraphForLine(wxRichTextLine* line) const {
  static const auto izvirna = Izvirna<wxRichTextParagraph* (*)(Okvir, wxRichTextLine*)>(
      "_ZNK28wxRichTextParagraphLayoutBox19GetParagraphForLineEP14wxRichTextLine");
  DoVrstice(this, line);
  const Globlje g;
  return izvirna(this, line);
}

namespace hoje {

std::size_t Odstavkov(const wxRichTextParagraphLayoutBox& okvir) {
  const auto i = Stevci().find(&okvir);
  return i == Stevci().end() ? 0 : i->second;
}

}  // namespace hoje
