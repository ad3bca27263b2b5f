# The one version of the programs: project(VERSION) becomes a header that every program's
# banner and --version read, so the banners, man pages, metainfo and package cannot drift.
configure_file(${CMAKE_CURRENT_LIST_DIR}/ProgramVersion.h.in
               ${PROJECT_BINARY_DIR}/generated/ProgramVersion.h @ONLY)
add_library(zv_version INTERFACE)
target_include_directories(zv_version INTERFACE ${PROJECT_BINARY_DIR}/generated)
