// The text form of a resource bundle: a UTF-8 source, one statement a line
// (docs/bundles.md, "Sources"), compiled into a bundle, and a bundle
// described back as text.
#pragma once

#include <string>
#include <vector>

#include "platform/resource_bundle.h"

namespace zjv {

// Compiles a source; files named in it are read relative to `folder` (or
// by their absolute path), else relative to the first of `more` that holds
// them (files the build makes), and their paths added to *files when
// given. False with "NAME:LINE: what" in *error.
bool CompileSource(const std::string& text, const std::string& name, const std::string& folder,
                   plat::BundleWriter* writer, std::string* error, std::vector<std::string>* files = nullptr,
                   const std::vector<std::string>& more = {});

// Type names of the source and of the dump ("string", "dialog", ...);
// 0 for an unknown name.
WORD TypeOfName(const std::string& name);
std::string NameOfType(WORD type);

// The whole bundle as text: header, translations, every resource with its
// decoded contents (strings one by one).
std::string DumpBundle(const plat::BundleModule& bundle);
// One resource: a string by its own id, or any other type by its id.
// False when the bundle has none.
bool DumpResource(const plat::BundleModule& bundle, WORD type, WORD id, std::string* text);

}  // namespace zjv
