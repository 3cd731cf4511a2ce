// The rich-edit document: its contents live in its rich-edit view, and its
// files are read and written through the project's rich text reader and
// writer (rich text, or plain text in the encoding and line ends it came
// in). A file that cannot be read or does not parse is reported and the
// view keeps its text.
#pragma once

// The project's headers first: the toolkit's define TRUE and FALSE.
#include "platform/window/document.h"
#include "uiext/rtf/text_file.h"

class CRichEditView;

// Files above this size are refused unread.
inline constexpr std::size_t kNajvecjiDokument = 256u << 20;

class CRichEditDoc : public CDocument {
  LYR_DYNAMIC(CRichEditDoc)

  // The first view that is a rich-edit view; null when none is.
  CRichEditView* GetView() const;

  // Empties the view's text (without an undo step), back to the view's
  // own default format.
  void DeleteContents() override;
  // Loads the file into the view; on any fault the error box and FALSE,
  // and the view's text stays.
  BOOL OnOpenDocument(const std::u16string& pot) override;
  // Writes the view's text in the form its file came in (a new text as
  // rich text) through a file beside the target that replaces it, so a
  // failed save leaves the old file whole.
  BOOL OnSaveDocument(const std::u16string& pot) override;
  // The filter's type of the text's form: rich text "*.rtf", plain text
  // "*.txt".
  int TipZaShranjevanje() const override;
  // The type chosen in the save dialog, or else the name's extension,
  // decides the form: ".rtf" rich text, ".txt" plain text (in the view's
  // plain form); any other keeps the text's form. Once written, the next
  // saves write that form.
  BOOL ShraniKotTip(const std::u16string& pot, const std::u16string& koncnicaTipa) override;

 private:
  BOOL Shrani(const std::u16string& pot, const richtext::FileForm& oblika);
};
