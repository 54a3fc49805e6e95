# The project's version as a header (productversion.h) for whatever reports it:
# link lumbra_version.
configure_file("${CMAKE_CURRENT_LIST_DIR}/productversion.h.in" "${PROJECT_BINARY_DIR}/generated/productversion.h"
  @ONLY)
add_library(lumbra_version INTERFACE)
target_include_directories(lumbra_version INTERFACE "${PROJECT_BINARY_DIR}/generated")
