// Sanitizer settings compiled into every test, fuzz replay and launcher
// binary, so they hold however the program is started (ctest, by hand, gdb).
// Settings in the environment still take precedence.

extern "C" {

// The JVM handles SIGSEGV itself (implicit null checks, safepoints).
// Not intercepting __tls_get_addr: with this toolchain the leak checker's
// record of dynamic TLS blocks goes stale for libraries the GL driver loads,
// and scanning one crashes its tracer at exit ("Tracer caught signal 11").
const char* __asan_default_options() {
    return "handle_segv=0:detect_leaks=1:detect_stack_use_after_return=0:allow_user_segv_handler=1:"
           "intercept_tls_get_addr=0";
}

const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

const char* __tsan_default_options() { return "halt_on_error=1:second_deadlock_stack=1"; }

// The JVM keeps its own allocations until the process ends, and so do the
// D-Bus and X client libraries that SDL's video start-up loads.
const char* __lsan_default_suppressions() {
    return "leak:libjvm.so\nleak:libjli.so\nleak:libjava.so\nleak:libzip.so\nleak:libdbus-1.so\nleak:libX11.so\n";
}

// The JVM synchronises through primitives ThreadSanitizer cannot see.
const char* __tsan_default_suppressions() {
    return "called_from_lib:libjvm.so\nrace:libjvm.so\n"
           // Mesa's software rasteriser, uninstrumented, also syncs its threads unseen.
           "race:swrast_dri.so\n";
}

}
