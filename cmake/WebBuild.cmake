# The browser build (emcmake cmake, see scripts/build-web.sh): zenovar over the web backend,
# and the generator check that runs under Node. No SDL, ncurses, libpng or tests here; the
# two header-only pieces the core uses (the 8x8 font data and nlohmann-json) are taken from
# the host, copied alone so that no other host header can reach the WebAssembly compile.
set(ZV_TESTS OFF)
set(ZV_BENCH OFF)
foreach(header SDL2/SDL2_gfxPrimitives_font.h nlohmann/json.hpp)
  find_file(ZV_HOST_${header} ${header} PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(NOT ZV_HOST_${header})
    message(FATAL_ERROR "${header} was not found in /usr/include: run scripts/install-deps.sh")
  endif()
endforeach()
set(ZV_HOST_HEADERS ${PROJECT_BINARY_DIR}/host-headers)
file(COPY /usr/include/SDL2/SDL2_gfxPrimitives_font.h DESTINATION ${ZV_HOST_HEADERS}/SDL2)
file(COPY /usr/include/nlohmann DESTINATION ${ZV_HOST_HEADERS})
include_directories(SYSTEM ${ZV_HOST_HEADERS})
set(ZV_HAVE_GFX_FONT 1 CACHE INTERNAL "the font header is in host-headers")
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)

# Exceptions are caught (a closed window, the JSON reader); the core is optimised for speed.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

include(cmake/Version.cmake)
add_subdirectory(common)
add_subdirectory(generators)
add_subdirectory(analysis)
add_subdirectory(platform/keys)
add_subdirectory(platform/graphics)
add_subdirectory(platform/web)
add_subdirectory(mapview)
add_subdirectory(zenovar)
add_subdirectory(tests/web)
