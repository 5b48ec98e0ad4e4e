# The project's version for the programs' --version: a generated header behind the target
# quarle_version.
configure_file(${CMAKE_CURRENT_LIST_DIR}/version.h.in ${PROJECT_BINARY_DIR}/generated/quarle_version.h @ONLY)
add_library(quarle_version INTERFACE)
target_include_directories(quarle_version INTERFACE ${PROJECT_BINARY_DIR}/generated)
