// The root of the language library's classes that work on code-page-1250
// text with SGML entities. It has no operations of its own; its virtual
// destructor lets an owner delete any of them through this base.
#pragma once

class RSgml {
 public:
  RSgml() = default;
  RSgml(const RSgml&) = delete;
  RSgml& operator=(const RSgml&) = delete;
  virtual ~RSgml() = default;
};
