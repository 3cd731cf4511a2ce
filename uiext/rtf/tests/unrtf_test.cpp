// Another program reads our files: Debian's unrtf, as HTML (its one output
// that keeps every character), gives back the document's text.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "platform/utf8.h"
#include "uiext/rtf/rtf_writer.h"
#include "uiext/rtf/tests/rtf_test_support.h"

namespace richtext {
namespace {

bool HaveUnrtf() { return std::system("unrtf --version >/dev/null 2>&1") == 0; }

std::string RunUnrtf(const std::string& rtf) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("lyr-unrtf-" + std::to_string(getpid()) + ".rtf");
  std::ofstream(file, std::ios::binary) << rtf;
  // -n: pictures are not written out as files.
  std::string command = "unrtf -n --html '" + file.string() + "' 2>/dev/null";
  std::string html;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) html.append(buffer, n);
    pclose(pipe);
  }
  std::filesystem::remove(file);
  return html;
}

// The body's text: source line ends dropped, "<br>" a line end, other tags
// dropped, character references decoded (a surrogate pair joined).
std::u16string BodyText(const std::string& html) {
  static const std::map<std::string, char16_t> kNamed = {
      {"amp", u'&'},       {"lt", u'<'},        {"gt", u'>'},        {"quot", u'"'},
      {"nbsp", u'\u00A0'}, {"euro", u'€'},      {"scaron", u'š'},    {"Scaron", u'Š'},
      {"zcaron", u'ž'},    {"Zcaron", u'Ž'},    {"bdquo", u'„'},     {"ldquo", u'“'},
      {"rdquo", u'”'},     {"lsquo", u'‘'},     {"rsquo", u'’'},     {"ndash", u'–'},
      {"mdash", u'—'},     {"bull", u'•'},      {"hellip", u'…'},    {"rarr", u'→'},
  };
  std::size_t begin = html.find("<body>");
  std::size_t end = html.find("</body>");
  if (begin == std::string::npos || end == std::string::npos) return u"(no body)";
  std::string body = html.substr(begin + 6, end - begin - 6);
  std::u16string text;
  for (std::size_t i = 0; i < body.size();) {
    if (body[i] == '\n' || body[i] == '\r') {
      ++i;
    } else if (body.compare(i, 4, "<br>") == 0) {
      text += u'\n';
      i += 4;
    } else if (body[i] == '<') {
      i = body.find('>', i) + 1;
    } else if (body[i] == '&') {
      std::size_t semi = body.find(';', i);
      std::string name = body.substr(i + 1, semi - i - 1);
      if (name[0] == '#') {
        text += static_cast<char16_t>(std::stoi(name.substr(1)));
      } else if (auto at = kNamed.find(name); at != kNamed.end()) {
        text += at->second;
      } else {
        text += u"[&" + plat::Utf16FromUtf8(name) + u";]";
      }
      i = semi + 1;
    } else {
      std::size_t next = body.find_first_of("<&\r\n", i);
      text += plat::Utf16FromUtf8(body.substr(i, next - i));
      i = next;
    }
  }
  return text;
}

// What unrtf shows of a document: each paragraph and line ended by a line
// end, pictures left out.
std::u16string Expected(const Document& d) {
  std::u16string text;
  for (char16_t c : d.Text() + u'\n') {
    if (c == kPictureCharacter) continue;
    text += c == kLineBreak ? u'\n' : c;
  }
  return text;
}

TEST(Unrtf, ReadsOurFilesBackToTheSameText) {
  if (!HaveUnrtf()) GTEST_SKIP() << "unrtf is not installed";
  Document sample = testing::SloveneSample(testing::PngHeader(3, 2), 3, 2);
  // unrtf shows a tab as spaces of its own.
  for (Paragraph& p : sample.paragraphs) {
    for (richtext::Run& r : p.runs) std::replace(r.text.begin(), r.text.end(), u'\t', u' ');
  }
  Document symbols;
  symbols.paragraphs = {
      Paragraph{.runs = {testing::TextRun(u"č š ž € „ “ Č Š Ž ć đ")}},
      Paragraph{.runs = {testing::TextRun(u"\U0001F600 → ‘a’ – b — c • {d} \\e")}},
  };
  for (const Document& d : {sample, symbols}) {
    std::string html = RunUnrtf(WriteRtf(d));
    EXPECT_EQ(plat::Utf8FromUtf16(BodyText(html)), plat::Utf8FromUtf16(Expected(d))) << html;
  }
}

}  // namespace
}  // namespace richtext
