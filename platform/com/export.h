// Marks what the shared COM library (liblyrcom) exports. Everything else in
// it is hidden, so that one copy of the class table, the registry view and
// the task allocator serves the whole process.
#pragma once

#define LYRCOM_API __attribute__((visibility("default")))
