/*
 * Installs one handler for a list of signals; when one arrives, the handler writes a symbolised
 * stack trace to a file and ends the process. The folder comes from DataStorage, so the handler
 * takes that store's lock on its way. The program counter saved in the signal context decides at
 * which frame the printed trace begins.
 */
#include "core/ErrorHandler.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <ucontext.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "core/DataStorage.h"

namespace zl {

namespace {
constexpr int kMaxFrames = 15;
}

void registerErrorHandler() {
    struct sigaction action {};
    action.sa_sigaction = errorHandler_signalHandler;
    // SA_SIGINFO selects the three-argument handler form, which is what delivers the context
    // holding the interrupted registers.
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    for (const int s : {6, 11, 7, 31, 2, 15, 24, 25, 4}) sigaction(s, &action, nullptr);
}

namespace {

// The program counter the signal interrupted, or null where it is not known.
void* interruptedAt(void* context) {
    if (context == nullptr) return nullptr;
    auto* uc = static_cast<ucontext_t*>(context);
#if defined(__x86_64__)
    return reinterpret_cast<void*>(uc->uc_mcontext.gregs[REG_RIP]);
#elif defined(__aarch64__)
    return reinterpret_cast<void*>(uc->uc_mcontext.pc);
#elif defined(__arm__)
    return reinterpret_cast<void*>(uc->uc_mcontext.arm_pc);
#else
    (void)uc;
    return nullptr;
#endif
}

} // namespace

void errorHandler_signalHandler(int signal, siginfo_t*, void* context) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[64];
    // tm counts years from 1900 and months from 0, hence the two corrections.
    std::snprintf(stamp, sizeof stamp, "%d-%d-%d-%d-%d-%d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                  local.tm_hour, local.tm_min, local.tm_sec);
    const std::string path = DataStorage::getWritablePath() + stamp;

    if (std::FILE* file = std::fopen(path.c_str(), "w")) {
        // The handler's own frames come first; the trace starts where the
        // signal struck when that frame can be found.
        void* all[kMaxFrames + 8];
        // The 8 spare slots make up for handler frames dropped below. With 20 frames captured and
        // the interrupted one at index 3, 17 remain and the first 15 are printed. If it is not
        // found, first stays 0 and the handler's frames are printed too.
        const int got = backtrace(all, kMaxFrames + 8);
        int first = 0;
        if (void* pc = interruptedAt(context)) {
            for (int i = 0; i < got; ++i)
                if (all[i] == pc) {
                    first = i;
                    break;
                }
        }
        void** frames = all + first;
        const int count = std::min(got - first, kMaxFrames);
        std::fputs("stack trace:\n", file);
        for (int i = 0; i < count; ++i) {
            if (reinterpret_cast<uintptr_t>(frames[i]) < 2) break;
            const char* symbol = "";
            char* demangled = nullptr;
            Dl_info info{};
            if (dladdr(frames[i], &info) != 0 && info.dli_sname != nullptr) {
                int status = 0;
                // Names that are not mangled C++, such as plain C functions, fail here and are
                // printed raw. The result is allocated with malloc, so it is released with free,
                // which accepts null.
                demangled = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
                symbol = status == 0 && demangled != nullptr ? demangled : info.dli_sname;
            }
            std::fprintf(file, "#%d: %p  %s\n", i, frames[i], symbol);
            std::free(demangled);
        }
        std::fclose(file);
    }
    // _exit runs no destructors or exit handlers and flushes no stdio buffers, so the report must
    // be closed before this point.
    _exit(signal);
}

} // namespace zl
