// SDL, libglvnd and Mesa load the GL driver and desktop libraries at run time and unload them
// on shutdown. Allocations those libraries keep until exit would then be reported by the leak
// checker from an unnamed module, so they could neither be told apart from ours nor suppressed
// by name (tests/frontend/lsan.supp). Loaded libraries therefore stay loaded in the test
// process; nothing in the tests depends on a library going away.
#include <dlfcn.h>

extern "C" int dlclose(void*) {
    return 0;
}
