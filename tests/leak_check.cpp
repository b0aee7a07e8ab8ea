// Linked into every program of a sanitized build, so that the leak check reports our leaks and not the
// system's.

extern "C" {

// The graphics driver keeps its caches in globals, which would look leaked once it had been unloaded.
int dlclose(void* /*library*/) {
    return 0;
}

// Both keep a little for the life of the process, behind pointers that the check cannot follow.
const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libdbus-1.so\n";
}

// The runtime's record of the dynamic thread-local storage of libraries loaded later, such as the graphics
// driver, can be stale by the time of the check at exit, and the check then crashes in its own tracer. So
// that storage is not searched for pointers: what only it held would be reported, never hidden.
const char* __lsan_default_options() {
    return "print_suppressions=0:intercept_tls_get_addr=0";
}
}
