#include "language/lexicon/tag_lock.h"

RNevarenOdsek* LnZaklepOznak() {
  // Made on first use: the handle table it enters is made before it and so
  // outlives it at the process's end.
  static RNevarenOdsek zaklep;
  return &zaklep;
}
