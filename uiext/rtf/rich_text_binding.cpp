// The rich text control's side of the document: runs written with their
// own styles, pictures as image blocks holding the file's own bytes,
// paragraph formats set on the buffer's paragraphs.
#include "uiext/rtf/rich_text_binding.h"

#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/richtext/richtextctrl.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/utf8.h"
#include "platform/window/text.h"

namespace richtext {

namespace {

constexpr int kTwipsPerPixel = 15;

int TwipsToTenthsMm(int twips) {
  return static_cast<int>(std::lround(twips * 127.0 / 720.0));
}
int TenthsMmToTwips(int tenths) {
  return static_cast<int>(std::lround(tenths * 720.0 / 127.0));
}

// Text crosses to the toolkit through the window layer's UTF-8 helpers.
using plat::okna::IzWx;
using plat::okna::VWx;

wxBitmapType BitmapType(PictureType type) {
  return type == PictureType::Png ? wxBITMAP_TYPE_PNG : wxBITMAP_TYPE_JPEG;
}

void EnsureImageHandlers() {
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG)) wxImage::AddHandler(new wxJPEGHandler);
}

bool Decodes(const Picture& picture) {
  wxLogNull quiet;  // a broken picture is reported by the caller, not by a log window
  wxMemoryInputStream stream(picture.data.data(), picture.data.size());
  wxImage image;
  return image.LoadFile(stream, BitmapType(picture.type)) && image.IsOk() &&
         image.GetWidth() == picture.pixelWidth && image.GetHeight() == picture.pixelHeight;
}

wxColour ToWx(const Colour& c) { return wxColour(c.red, c.green, c.blue); }

Colour FromWx(const wxColour& c) { return Colour{c.Red(), c.Green(), c.Blue()}; }

wxRichTextAttr CharacterStyle(const CharFormat& f) {
  wxRichTextAttr attr;
  attr.SetFontWeight(f.bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
  attr.SetFontStyle(f.italic ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL);
  attr.SetFontUnderlined(f.underline);
  attr.SetTextEffectFlags(wxTEXT_ATTR_EFFECT_STRIKETHROUGH);
  attr.SetTextEffects(f.strike ? wxTEXT_ATTR_EFFECT_STRIKETHROUGH : 0);
  attr.SetFontPointSize((f.halfPoints + 1) / 2);
  if (!f.font.empty()) attr.SetFontFaceName(VWx(f.font));
  if (f.colour) attr.SetTextColour(ToWx(*f.colour));
  if (f.highlight) attr.SetBackgroundColour(ToWx(*f.highlight));
  return attr;
}

wxTextAttrAlignment ToWx(Alignment a) {
  switch (a) {
    case Alignment::Centre:
      return wxTEXT_ALIGNMENT_CENTRE;
    case Alignment::Right:
      return wxTEXT_ALIGNMENT_RIGHT;
    case Alignment::Justified:
      return wxTEXT_ALIGNMENT_JUSTIFIED;
    default:
      return wxTEXT_ALIGNMENT_LEFT;
  }
}

Alignment FromWx(wxTextAttrAlignment a) {
  switch (a) {
    case wxTEXT_ALIGNMENT_CENTRE:
      return Alignment::Centre;
    case wxTEXT_ALIGNMENT_RIGHT:
      return Alignment::Right;
    case wxTEXT_ALIGNMENT_JUSTIFIED:
      return Alignment::Justified;
    default:
      return Alignment::Left;
  }
}

// A run's text for the control: a line end inside a run would split the
// paragraph, so it becomes a line break like kLineBreak.
wxString RunText(std::u16string_view text) {
  std::u16string copy(text);
  for (char16_t& c : copy) {
    if (c == kLineBreak || c == u'\n' || c == u'\r') c = static_cast<char16_t>(wxRichTextLineBreakChar);
  }
  return VWx(copy);
}

wxRichTextImageBlock PictureBlock(const Picture& picture) {
  wxRichTextImageBlock block;
  auto* data = new unsigned char[picture.data.size()];
  std::memcpy(data, picture.data.data(), picture.data.size());
  block.SetData(data);  // the block owns it from here
  block.SetDataSize(picture.data.size());
  block.SetImageType(BitmapType(picture.type));
  return block;
}

wxRichTextAttr PictureStyle(const Run& run) {
  const Picture& picture = *run.picture;
  wxRichTextAttr attr = CharacterStyle(run.format);
  if (picture.goalWidth > 0) {
    attr.GetTextBoxAttr().GetWidth().SetValue(picture.goalWidth / kTwipsPerPixel,
                                              wxTEXT_ATTR_UNITS_PIXELS);
  }
  if (picture.goalHeight > 0) {
    attr.GetTextBoxAttr().GetHeight().SetValue(picture.goalHeight / kTwipsPerPixel,
                                               wxTEXT_ATTR_UNITS_PIXELS);
  }
  return attr;
}

void SetParagraphFormat(wxRichTextParagraph& para, const Paragraph& p) {
  wxRichTextAttr attr = para.GetAttributes();
  attr.SetAlignment(ToWx(p.alignment));
  const int first = TwipsToTenthsMm(p.firstIndent);
  attr.SetLeftIndent(TwipsToTenthsMm(p.leftIndent) + first, -first);
  attr.SetRightIndent(TwipsToTenthsMm(p.rightIndent));
  para.SetAttributes(attr);
}

CharFormat FormatOf(const wxRichTextAttr& own, const wxRichTextAttr& combined,
                    const wxString& defaultFace) {
  CharFormat f;
  f.bold = combined.HasFontWeight() && combined.GetFontWeight() >= wxFONTWEIGHT_BOLD;
  f.italic = combined.HasFontItalic() && combined.GetFontStyle() == wxFONTSTYLE_ITALIC;
  f.underline = combined.HasFontUnderlined() && combined.GetFontUnderlined();
  f.strike = combined.HasTextEffects() &&
             (combined.GetTextEffectFlags() & wxTEXT_ATTR_EFFECT_STRIKETHROUGH) &&
             (combined.GetTextEffects() & wxTEXT_ATTR_EFFECT_STRIKETHROUGH);
  if (combined.HasFontPointSize()) f.halfPoints = combined.GetFontSize() * 2;
  if (combined.HasFontFaceName() && combined.GetFontFaceName() != defaultFace) {
    f.font = IzWx(combined.GetFontFaceName());
  }
  // Only a colour of the text's own is a colour: the control's default one
  // is the automatic colour.
  if (own.HasTextColour() && own.GetTextColour().IsOk()) f.colour = FromWx(own.GetTextColour());
  if (own.HasBackgroundColour() && own.GetBackgroundColour().IsOk()) {
    f.highlight = FromWx(own.GetBackgroundColour());
  }
  return f;
}

void ReadParagraphFormat(const wxRichTextAttr& attr, Paragraph& p) {
  if (attr.HasAlignment()) p.alignment = FromWx(attr.GetAlignment());
  if (attr.HasLeftIndent()) {
    p.firstIndent = TenthsMmToTwips(-attr.GetLeftSubIndent());
    p.leftIndent = TenthsMmToTwips(attr.GetLeftIndent() + attr.GetLeftSubIndent());
  }
  if (attr.HasRightIndent()) p.rightIndent = TenthsMmToTwips(attr.GetRightIndent());
}

std::optional<Picture> PictureOf(wxRichTextImage& image) {
  wxRichTextImageBlock& block = image.GetImageBlock();
  if (!block.IsOk()) return std::nullopt;
  Picture picture;
  if (block.GetImageType() == wxBITMAP_TYPE_PNG) picture.type = PictureType::Png;
  else if (block.GetImageType() == wxBITMAP_TYPE_JPEG) picture.type = PictureType::Jpeg;
  else return std::nullopt;
  picture.data.assign(block.GetData(), block.GetData() + block.GetDataSize());
  if (!ReadPictureSize(picture.type, picture.data, picture.pixelWidth, picture.pixelHeight)) {
    return std::nullopt;
  }
  const wxTextBoxAttr& box = image.GetAttributes().GetTextBoxAttr();
  if (box.GetWidth().IsValid() && box.GetWidth().GetUnits() == wxTEXT_ATTR_UNITS_PIXELS) {
    picture.goalWidth = box.GetWidth().GetValue() * kTwipsPerPixel;
  }
  if (box.GetHeight().IsValid() && box.GetHeight().GetUnits() == wxTEXT_ATTR_UNITS_PIXELS) {
    picture.goalHeight = box.GetHeight().GetValue() * kTwipsPerPixel;
  }
  return picture;
}

bool AllPicturesDecode(const Document& document, std::size_t* badPicture) {
  EnsureImageHandlers();
  std::size_t index = 0;
  for (const Paragraph& p : document.paragraphs) {
    for (const Run& run : p.runs) {
      if (!run.picture) continue;
      if (!Decodes(*run.picture)) {
        if (badPicture) *badPicture = index;
        return false;
      }
      ++index;
    }
  }
  return true;
}

// Fills an empty buffer (one empty paragraph, as Clear leaves it) with
// the paragraphs, making the buffer's objects as the control's writing
// makes them. The control's own writing finds the insertion point and
// renumbers the whole buffer at every insertion, so a long text would take
// time in the square of its length; here the ranges are numbered once.
LoadProgress g_loadProgress = nullptr;

// A new paragraph starts from the format `base` (none: the box's own).
void BuildParagraphs(wxRichTextParagraphLayoutBox& buffer, const Document& document,
                     const wxRichTextAttr* base = nullptr) {
  wxRichTextObjectList::compatibility_iterator node = buffer.GetChildren().GetFirst();
  auto* para = node ? dynamic_cast<wxRichTextParagraph*>(node->GetData()) : nullptr;
  if (!para) return;
  for (std::size_t i = 0; i < document.paragraphs.size(); ++i) {
    if (g_loadProgress) g_loadProgress();
    if (i > 0) {
      para = new wxRichTextParagraph(&buffer);
      if (base) para->SetAttributes(*base);
      buffer.AppendChild(para);
    }
    for (const Run& run : document.paragraphs[i].runs) {
      if (run.picture) {
        auto* image = new wxRichTextImage(PictureBlock(*run.picture), para);
        image->SetAttributes(PictureStyle(run));
        para->AppendChild(image);
        continue;
      }
      if (run.text.empty()) continue;
      wxRichTextAttr style = CharacterStyle(run.format);
      para->AppendChild(new wxRichTextPlainText(RunText(run.text), para, &style));
    }
    if (para->GetChildCount() == 0) para->AppendChild(new wxRichTextPlainText(wxString(), para));
    SetParagraphFormat(*para, document.paragraphs[i]);
  }
  buffer.UpdateRanges();
  buffer.Invalidate(wxRICHTEXT_ALL);
}

}  // namespace

bool FillControl(wxRichTextCtrl& control, const Document& document, std::size_t* badPicture) {
  if (!AllPicturesDecode(document, badPicture)) return false;
  control.Freeze();
  control.BeginSuppressUndo();
  control.Clear();
  wxRichTextAttr basic = control.GetBasicStyle();
  if (!document.defaultFont.empty()) {
    basic.SetFontFaceName(VWx(document.defaultFont));
    control.SetBasicStyle(basic);
  }
  BuildParagraphs(control.GetBuffer(), document);
  control.EndSuppressUndo();
  control.SetInsertionPoint(0);
  control.Thaw();
  control.LayoutContent();
  control.Refresh();
  return true;
}

bool PasteIntoControl(wxRichTextCtrl& control, const Document& document,
                      std::size_t* badPicture) {
  if (!AllPicturesDecode(document, badPicture)) return false;
  control.BeginBatchUndo(wxString::FromUTF8("Paste"));
  if (control.HasSelection()) control.DeleteSelection();
  if (!document.paragraphs.empty()) {
    // The paragraphs are made at once, as a file's are, and go in as one
    // edit: the control's writing run by run renumbered the whole text at
    // every run. New paragraphs start from the format of the one at the
    // caret, as a line end typed there makes them.
    const long at = control.GetInsertionPoint();
    wxRichTextParagraphLayoutBox* box = control.GetFocusObject();
    const wxRichTextParagraph* here = box->GetParagraphAtPosition(at);
    const wxRichTextAttr base = here ? here->GetAttributes() : wxRichTextAttr();
    // Made in the edit's own copy (the toolkit's call copies the paragraphs
    // it is given once more).
    auto* action = new wxRichTextAction(nullptr, wxString::FromUTF8("Insert Text"), wxRICHTEXT_INSERT,
                                        &control.GetBuffer(), box, &control);
    wxRichTextParagraphLayoutBox& fragment = action->GetNewParagraphs();
    auto* first = new wxRichTextParagraph(&fragment);
    first->SetAttributes(base);
    fragment.AppendChild(first);
    BuildParagraphs(fragment, document, &base);
    // The first paragraph joins the one at the caret, which keeps its
    // format; the text after the caret ends the last one, which takes the
    // first one's format when the first's is kept: the last's is given
    // there.
    fragment.SetPartialParagraph(true);
    wxRichTextAttr flags = fragment.GetAttributes();
    flags.SetFlags(flags.GetFlags() | wxTEXT_ATTR_KEEP_FIRST_PARA_STYLE);
    fragment.SetAttributes(flags);
    if (fragment.GetChildCount() > 1) {
      auto* last = dynamic_cast<wxRichTextParagraph*>(fragment.GetChildren().GetLast()->GetData());
      if (last) first->SetAttributes(last->GetAttributes());
    }
    action->SetPosition(at);
    action->SetRange(wxRichTextRange(at, at + fragment.GetOwnRange().GetEnd() - 1));
    control.GetBuffer().SubmitAction(action);
  }
  control.EndBatchUndo();
  control.LayoutContent();
  control.Refresh();
  return true;
}

Document ReadControl(wxRichTextCtrl& control) {
  Document document;
  const wxString defaultFace = control.GetBasicStyle().GetFontFaceName();
  document.defaultFont = IzWx(defaultFace);
  wxRichTextBuffer& buffer = control.GetBuffer();
  for (wxRichTextObjectList::compatibility_iterator node = buffer.GetChildren().GetFirst(); node;
       node = node->GetNext()) {
    auto* para = dynamic_cast<wxRichTextParagraph*>(node->GetData());
    if (!para) continue;
    Paragraph& p = document.paragraphs.emplace_back();
    ReadParagraphFormat(para->GetAttributes(), p);
    for (wxRichTextObjectList::compatibility_iterator child = para->GetChildren().GetFirst();
         child; child = child->GetNext()) {
      wxRichTextObject* object = child->GetData();
      const wxRichTextAttr combined = para->GetCombinedAttributes(object->GetAttributes());
      CharFormat format = FormatOf(object->GetAttributes(), combined, defaultFace);
      if (auto* text = dynamic_cast<wxRichTextPlainText*>(object)) {
        std::u16string units = IzWx(text->GetText());
        for (char16_t& c : units) {
          if (c == static_cast<char16_t>(wxRichTextLineBreakChar)) c = kLineBreak;
        }
        document.AppendText(format, units);
      } else if (auto* image = dynamic_cast<wxRichTextImage*>(object)) {
        std::optional<Picture> picture = PictureOf(*image);
        if (!picture) continue;
        Run run;
        run.format = format;
        run.text = std::u16string(1, kPictureCharacter);
        run.picture = std::move(picture);
        p.runs.push_back(std::move(run));
      }
    }
  }
  return document;
}

LoadProgress SetLoadProgress(LoadProgress progress) {
  const LoadProgress before = g_loadProgress;
  g_loadProgress = progress;
  return before;
}

ControlLoad LoadIntoControl(wxRichTextCtrl& control, std::string_view bytes) {
  ControlLoad load;
  LoadedFile file = ReadDocumentFile(bytes);
  load.error = file.error;
  load.offset = file.offset;
  load.form = file.form;
  if (file.error != RtfError::None) return load;
  std::size_t bad = 0;
  if (!FillControl(control, file.document, &bad)) {
    load.pictureUnreadable = true;
    load.offset = bad;
  }
  return load;
}

SavedFile SaveFromControl(wxRichTextCtrl& control, const FileForm& form) {
  return WriteDocumentFile(ReadControl(control), form);
}

}  // namespace richtext
