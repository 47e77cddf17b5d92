#include "core/ErrorHandler.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <unistd.h>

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
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    for (const int s : {6, 11, 7, 31, 2, 15, 24, 25, 4}) sigaction(s, &action, nullptr);
}

void errorHandler_signalHandler(int signal, siginfo_t*, void*) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%d-%d-%d-%d-%d-%d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                  local.tm_hour, local.tm_min, local.tm_sec);
    const std::string path = DataStorage::getWritablePath() + stamp;

    if (std::FILE* file = std::fopen(path.c_str(), "w")) {
        void* frames[kMaxFrames];
        const int count = backtrace(frames, kMaxFrames);
        std::fputs("stack trace:\n", file);
        for (int i = 0; i < count; ++i) {
            if (reinterpret_cast<uintptr_t>(frames[i]) < 2) break;
            const char* symbol = "";
            char* demangled = nullptr;
            Dl_info info{};
            if (dladdr(frames[i], &info) != 0 && info.dli_sname != nullptr) {
                int status = 0;
                demangled = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
                symbol = status == 0 && demangled != nullptr ? demangled : info.dli_sname;
            }
            std::fprintf(file, "#%d: %p  %s\n", i, frames[i], symbol);
            std::free(demangled);
        }
        std::fclose(file);
    }
    _exit(signal);
}

} // namespace zl
