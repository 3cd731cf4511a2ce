// Copies a rich text document into a rich text control's buffer and reads
// it back, and opens and saves document files through the control. Text
// crosses to the toolkit as UTF-8, never through the C locale.
//
// What the control cannot hold exactly: indents are kept in tenths of a
// millimetre and sizes in whole points, a picture's size to show in pixels
// (15 twips each); a line break is the control's line break character.
#pragma once

#include <cstddef>
#include <string_view>

#include "uiext/rtf/rich_document.h"
#include "uiext/rtf/text_file.h"

class wxRichTextCtrl;

namespace richtext {

// Replaces the control's content (without an undo step). Every picture is
// decoded first: when one cannot be, the control keeps what it had and the
// result is false, with the picture's number (from 0) in badPicture.
bool FillControl(wxRichTextCtrl& control, const Document& document,
                 std::size_t* badPicture = nullptr);

// Replaces the selection (or inserts at the caret) with the document, as
// one undo step: a paste of rich text. The first pasted paragraph joins the
// one at the caret and keeps its format. Pictures are decoded first, as in
// FillControl.
bool PasteIntoControl(wxRichTextCtrl& control, const Document& document,
                      std::size_t* badPicture = nullptr);

// The control's content; runs in the control's default face have an empty
// font, and the default face is the document's.
Document ReadControl(wxRichTextCtrl& control);

struct ControlLoad {
  RtfError error = RtfError::None;  // the file's fault, if any
  bool pictureUnreadable = false;   // a picture the toolkit could not decode
  // The byte of the file's fault, or the number of the unreadable picture.
  std::size_t offset = 0;
  FileForm form;
  bool Ok() const { return error == RtfError::None && !pictureUnreadable; }
};

// Opens a file's bytes into the control; on any fault the control keeps
// its text.
ControlLoad LoadIntoControl(wxRichTextCtrl& control, std::string_view bytes);

// Called once a paragraph while a load builds the control's buffer, on the
// loading thread, when set (nullptr: nothing): a program that must answer
// its frame's close during a long load looks for it there. Returns the one
// set before.
using LoadProgress = void (*)();
LoadProgress SetLoadProgress(LoadProgress progress);

SavedFile SaveFromControl(wxRichTextCtrl& control, const FileForm& form);

}  // namespace richtext
