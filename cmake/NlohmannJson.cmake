# nlohmann-json (Debian's nlohmann-json3-dev) is header-only and the same for
# every target. Its headers include each other as <nlohmann/...>, so their
# parent folder must be on the include path; for a cross build that folder,
# /usr/include, also holds the build machine's own C headers. Targets get a
# folder of the build's own that holds nothing but a link to the library.
find_path(NLOHMANN_JSON_ROOT nlohmann/json.hpp NO_CMAKE_FIND_ROOT_PATH
  DOC "Folder holding nlohmann/json.hpp")
if(NOT NLOHMANN_JSON_ROOT)
  message(FATAL_ERROR "nlohmann/json.hpp was not found. Install the Debian package nlohmann-json3-dev.")
endif()
set(_nlohmann_shelf "${CMAKE_BINARY_DIR}/include-nlohmann")
file(MAKE_DIRECTORY "${_nlohmann_shelf}")
file(CREATE_LINK "${NLOHMANN_JSON_ROOT}/nlohmann" "${_nlohmann_shelf}/nlohmann" SYMBOLIC)
add_library(nlohmann_json_headers INTERFACE)
target_include_directories(nlohmann_json_headers SYSTEM INTERFACE "${_nlohmann_shelf}")
