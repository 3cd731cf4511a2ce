// lyrovec-zjv: compiles UI-language bundle sources, describes bundles, and
// shows which bundle a program would choose.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/system.h"
#include "platform/file_problem.h"
#include "platform/locale.h"
#include "platform/resource_bundle.h"
#include "platform/utf8.h"
#include "tools/zjv/bundle_source.h"
#include "uiext/app_base.h"
#include "uiext/izdelek_app.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: lyrovec-zjv compile SOURCE -o FILE.zjv [-d FILE.d] [-I FOLDER]...\n"
               "       lyrovec-zjv dump FILE.zjv [TYPE ID]\n"
               "       lyrovec-zjv choose FOLDER PROFILE\n"
               "       lyrovec-zjv embed FILE.zjv OUT.cpp SYMBOL\n"
               "TYPE: string dialog menu accelerators toolbar bitmap icon cursor data, or a number\n");
  return 2;
}

// The whole file, or false after a message naming it and the reason (only
// a regular file is read: a pipe would wait for a writer).
bool ReadAll(const std::string& path, std::string* text) {
  const std::string problem = plat::ReadDataFile(path, text);
  if (problem.empty()) return true;
  std::fprintf(stderr, "lyrovec-zjv: %s %s\n", path.c_str(), problem.c_str());
  return false;
}

bool WriteAll(const std::string& path, const void* data, std::size_t size) {
  const std::string temporary = path + ".tmp";
  std::FILE* f = std::fopen(temporary.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(data, 1, size, f) == size;
  if (std::fclose(f) != 0 || !ok || std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

std::string Hex4(unsigned v) {
  char b[8];
  std::snprintf(b, sizeof b, "0x%04X", v);
  return b;
}

// A make-style rule naming every file the source read, for the build to
// compile the bundle again when one of them changes.
std::string DependencyRule(const std::string& output, const std::vector<std::string>& files) {
  auto escaped = [](const std::string& path) {
    std::string out;
    for (char c : path) {
      if (c == ' ' || c == '#' || c == '\\') out += '\\';
      if (c == '$') out += '$';
      out += c;
    }
    return out;
  };
  std::string rule = escaped(output) + ":";
  for (const std::string& f : files) rule += " \\\n  " + escaped(f);
  return rule + "\n";
}

int Compile(int argc, char** argv) {
  if (argc < 5 || std::strcmp(argv[3], "-o") != 0) return Usage();
  const char* dependencies = nullptr;
  std::vector<std::string> more;  // folders of files the build made
  for (int i = 5; i < argc; i += 2) {
    if (i + 1 >= argc) return Usage();
    if (std::strcmp(argv[i], "-d") == 0 && !dependencies) dependencies = argv[i + 1];
    else if (std::strcmp(argv[i], "-I") == 0) more.push_back(argv[i + 1]);
    else return Usage();
  }
  const std::string source = argv[2];
  std::string text, error;
  if (!ReadAll(source, &text)) return 1;
  const std::size_t slash = source.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : source.substr(0, slash);
  plat::BundleWriter writer;
  std::vector<BYTE> file;
  std::vector<std::string> read;
  if (!zjv::CompileSource(text, source, folder, &writer, &error, &read, more)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  if (!writer.Write(&file) || !WriteAll(argv[4], file.data(), file.size())) {
    std::fprintf(stderr, "lyrovec-zjv: cannot write %s\n", argv[4]);
    return 1;
  }
  if (dependencies) {
    // The source itself first: a rule with no file at all leaves the build
    // tool no dependency file to keep, and the bundle is made at every build.
    read.insert(read.begin(), source);
    const std::string rule = DependencyRule(argv[4], read);
    if (!WriteAll(dependencies, rule.data(), rule.size())) {
      std::fprintf(stderr, "lyrovec-zjv: cannot write %s\n", dependencies);
      return 1;
    }
  }
  return 0;
}

std::unique_ptr<plat::BundleModule> Open(const char* path) {
  std::string reason;
  auto bundle = plat::BundleModule::FromFile(plat::Utf16FromUtf8(path), &reason);
  if (!bundle) std::fprintf(stderr, "lyrovec-zjv: %s: %s\n", path, reason.c_str());
  return bundle;
}

int Dump(int argc, char** argv) {
  if (argc != 3 && argc != 5) return Usage();
  auto bundle = Open(argv[2]);
  if (!bundle) return 1;
  if (argc == 3) {
    std::fputs(zjv::DumpBundle(*bundle).c_str(), stdout);
    return 0;
  }
  WORD type = zjv::TypeOfName(argv[3]);
  char* end = nullptr;
  if (type == 0) type = static_cast<WORD>(std::strtoul(argv[3], &end, 0));
  const unsigned long id = std::strtoul(argv[4], &end, 0);
  if (type == 0 || id > 0xFFFF || !end || *end) return Usage();
  std::string text;
  if (!zjv::DumpResource(*bundle, type, static_cast<WORD>(id), &text)) {
    std::fprintf(stderr, "lyrovec-zjv: %s has no %s %lu\n", argv[2], zjv::NameOfType(type).c_str(), id);
    return 1;
  }
  std::fputs(text.c_str(), stdout);
  return 0;
}

// The choice of a program whose module lies in the folder.
class Izbira : public CWinAppEx {
 public:
  using CWinAppEx::CWinAppEx;
};

int Choose(int argc, char** argv) {
  if (argc != 4) return Usage();
  ZacniKnjiznico();
  int code = 0;
  {
    const std::u16string profile = plat::Utf16FromUtf8(argv[3]);
    Izbira app(profile.c_str());
    app.NastaviRegistrskiKljuc(kRegistrskiKljuc);
    app.m_pszModuleDir = plat::Utf16FromUtf8(argv[2]);
    if (app.m_pszModuleDir.empty() || app.m_pszModuleDir.back() != u'/') app.m_pszModuleDir += u'/';
    const UINT wanted = app.GetProfileInt(u"ZMFC", u"UILanguage", 1024);
    std::printf("%s: wanted 0x%04X, user 0x%04X (%s), system 0x%04X\n", argv[3], wanted,
                plat::GetUserDefaultLangID(), plat::UserLocaleName().c_str(),
                plat::GetSystemDefaultUILanguage());
    HMODULE chosen = app.LoadAppLangResourceDLL();
    for (const _RESOURCEDLL& e : app.m_aResourceDLLs) {
      const std::string path = plat::Utf8FromUtf16(e.path);
      std::printf("found %s: language %s, code page %u, \"%s\"\n",
                  path.substr(path.find_last_of('/') + 1).c_str(), Hex4(e.language).c_str(),
                  e.codePage, plat::Utf8FromUtf16(e.name).c_str());
    }
    const _RESOURCEDLL* entry = nullptr;
    for (const _RESOURCEDLL& e : app.m_aResourceDLLs) {
      if (chosen && e.module == chosen) entry = &e;
    }
    if (entry) {
      const std::string path = plat::Utf8FromUtf16(entry->path);
      std::printf("chosen %s: language %s, code page %u\n",
                  path.substr(path.find_last_of('/') + 1).c_str(), Hex4(app.m_wUILanguage).c_str(),
                  app.m_wUICodePage);
    } else {
      std::printf("chosen none: the program's own resources, code page %u\n", app.m_wUICodePage);
      code = 3;
    }
    app.ExitInstance();
  }
  KoncajKnjiznico();
  return code;
}

int Embed(int argc, char** argv) {
  if (argc != 5) return Usage();
  auto bundle = Open(argv[2]);
  std::string bytes;
  if (!bundle || !ReadAll(argv[2], &bytes)) return 1;
  std::string out = "// Generated by lyrovec-zjv embed from " +
                    std::string(std::strrchr(argv[2], '/') ? std::strrchr(argv[2], '/') + 1 : argv[2]) +
                    "; do not edit.\n#include <cstddef>\n\nextern const unsigned char " + argv[4] +
                    "[];\nextern const std::size_t " + argv[4] + "_size;\nconst unsigned char " + argv[4] +
                    "[] = {";
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i % 16 == 0) out += "\n ";
    char b[8];
    std::snprintf(b, sizeof b, " %u,", static_cast<unsigned char>(bytes[i]));
    out += b;
  }
  out += "\n};\nconst std::size_t " + std::string(argv[4]) + "_size = sizeof " + argv[4] + ";\n";
  if (!WriteAll(argv[3], out.data(), out.size())) {
    std::fprintf(stderr, "lyrovec-zjv: cannot write %s\n", argv[3]);
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string command = argv[1];
  if (command == "compile") return Compile(argc, argv);
  if (command == "dump") return Dump(argc, argv);
  if (command == "choose") return Choose(argc, argv);
  if (command == "embed") return Embed(argc, argv);
  return Usage();
}
