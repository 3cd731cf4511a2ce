// The reader Bralko: its one application object, with the reader's frame
// and view.
#include "reader/bralko_app.h"
#include "reader/bralko_frame.h"
#include "reader/bralko_view.h"

namespace {

CBralkoApp theApp(RUNTIME_CLASS(CBralkoFrame), RUNTIME_CLASS(CBralkoView));

}  // namespace

int main(int argc, char** argv) { return ZazeniBralka(theApp, argc, argv); }
