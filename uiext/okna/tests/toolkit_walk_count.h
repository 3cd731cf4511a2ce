// How far the toolkit's lookups that walk a text's paragraphs from the
// first went on a container: a paragraph, a line or a leaf at a position,
// a line's number, a line by its number, a line's paragraph and the number
// of lines, each counting the paragraphs from the first to the one where
// it stops (in a long text, the walk of the whole text that the view's
// index spares). The test program's own definitions of them count, the
// outermost call only, and go on to the library's.
#pragma once

#include <cstddef>

class wxRichTextParagraphLayoutBox;

namespace hoje {

// The paragraphs walked on that container since the program started.
std::size_t Odstavkov(const wxRichTextParagraphLayoutBox& okvir);

}  // namespace hoje
