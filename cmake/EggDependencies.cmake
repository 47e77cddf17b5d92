# Every outside library the system and its stand-ins use; all come from Debian
# packages that scripts/setup installs.
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)

find_package(Boost 1.74 REQUIRED COMPONENTS thread system filesystem iostreams serialization date_time chrono)
find_package(OpenSSL REQUIRED)
find_package(Freetype REQUIRED)
find_package(PNG REQUIRED)
find_package(pugixml REQUIRED)
find_package(SDL2 REQUIRED)
find_package(RapidJSON QUIET)
find_package(nlohmann_json 3 QUIET)
find_package(CURL QUIET)

pkg_check_modules(EGL REQUIRED IMPORTED_TARGET egl)
pkg_check_modules(GLESV2 REQUIRED IMPORTED_TARGET glesv2)
pkg_check_modules(MPG123 REQUIRED IMPORTED_TARGET libmpg123)
pkg_check_modules(FRIBIDI REQUIRED IMPORTED_TARGET fribidi)

# Java: pin JDK 17 (another JDK may sit beside Debian's).  CMake's FindJNI needs
# JAVA_HOME for JDK 17, so derive it when the environment leaves it unset.
if(NOT DEFINED ENV{JAVA_HOME})
  file(GLOB _egg_jdk17 "/usr/lib/jvm/java-17-openjdk-*")
  if(_egg_jdk17)
    list(GET _egg_jdk17 0 _egg_java_home)
  else()
    find_program(_egg_javac javac REQUIRED)
    file(REAL_PATH "${_egg_javac}" _egg_javac_real)
    get_filename_component(_egg_java_home "${_egg_javac_real}" DIRECTORY)
    get_filename_component(_egg_java_home "${_egg_java_home}" DIRECTORY)
  endif()
  set(ENV{JAVA_HOME} "${_egg_java_home}")
endif()
set(JAVA_HOME "$ENV{JAVA_HOME}")
find_package(Java 17 REQUIRED COMPONENTS Development)
find_package(JNI REQUIRED COMPONENTS JVM)
get_filename_component(EGG_JVM_LIBDIR "${JAVA_JVM_LIBRARY}" DIRECTORY)

if(EGG_BUILD_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(EGG_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()

# One target that carries every outside library; the stand-ins, the system and
# the programs built on them all link it.  They are all shared libraries, so
# naming them more than once costs nothing.
add_library(egg_deps INTERFACE)
target_link_libraries(egg_deps INTERFACE
  Threads::Threads ${CMAKE_DL_LIBS}
  Boost::thread Boost::system Boost::filesystem Boost::iostreams Boost::serialization Boost::date_time Boost::chrono
  OpenSSL::SSL OpenSSL::Crypto
  Freetype::Freetype PNG::PNG pugixml::pugixml SDL2::SDL2
  PkgConfig::EGL PkgConfig::GLESV2 PkgConfig::MPG123 PkgConfig::FRIBIDI
  JNI::JNI ${JAVA_JVM_LIBRARY})
if(RapidJSON_FOUND AND DEFINED RAPIDJSON_INCLUDE_DIRS)
  target_include_directories(egg_deps SYSTEM INTERFACE ${RAPIDJSON_INCLUDE_DIRS})
endif()
# libjvm.so sits outside the loader's path.
list(APPEND CMAKE_BUILD_RPATH "${EGG_JVM_LIBDIR}")
