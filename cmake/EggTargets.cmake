# Helpers shared by the folders of the build.

# Warnings for our own code; outside headers are included as system headers.
add_library(egg_warnings INTERFACE)
target_compile_options(egg_warnings INTERFACE -Wall -Wextra)
# Two-step construction names every initialiser init, so a node's init(args)
# hiding the base's init() is the pattern, not a slip.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  target_compile_options(egg_warnings INTERFACE -Wno-overloaded-virtual)
endif()

# Sources of one folder tree (headers are listed so IDEs show them).
function(egg_collect_sources out dir)
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS
       "${dir}/*.cpp" "${dir}/*.cc" "${dir}/*.c" "${dir}/*.h" "${dir}/*.hpp")
  set(${out} ${_srcs} PARENT_SCOPE)
endfunction()

# Targets that load libjvm.so find it through their build RPATH.
function(egg_use_jvm target)
  target_link_libraries(${target} PRIVATE JNI::JNI)
  set_property(TARGET ${target} APPEND PROPERTY BUILD_RPATH "${EGG_JVM_LIBDIR}")
endfunction()

# A stand-in under platform/<name>: a static library of every source in the
# folder.  Stand-ins do not link each other; they all meet in the system's
# shared library, which takes each of them whole (see Classes/CMakeLists.txt),
# so a singleton of the engine exists exactly once in every process.
function(egg_platform_library name)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  egg_collect_sources(_srcs "${CMAKE_CURRENT_SOURCE_DIR}")
  list(FILTER _srcs INCLUDE REGEX "\\.(c|cc|cpp)$")
  if(NOT _srcs)
    return()  # a folder whose first class has not landed yet
  endif()
  egg_collect_sources(_srcs "${CMAKE_CURRENT_SOURCE_DIR}")
  add_library(egg_${name} STATIC ${_srcs})
  target_include_directories(egg_${name} PUBLIC "${PROJECT_SOURCE_DIR}/platform")
  target_link_libraries(egg_${name} PUBLIC egg_deps ${A_DEPS} PRIVATE egg_warnings)
  set_property(GLOBAL APPEND PROPERTY EGG_PLATFORM_LIBS egg_${name})
endfunction()

# Sanitizer options and the JVM's leak suppressions, compiled into every test,
# fuzz replay and launcher binary.  Linked as objects: nothing references
# these hooks (the sanitizer runtime looks them up), so an archive member
# holding them would never be pulled in.
add_library(egg_sanitizer_defaults OBJECT "${PROJECT_SOURCE_DIR}/tests/support/SanitizerDefaults.cpp")
