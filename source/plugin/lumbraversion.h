#pragma once

namespace qen::lumbra {

inline constexpr const char* kVendor = "qen";
inline constexpr const char* kVersion = "0.9.4";
inline constexpr const char* kSdkVersion = "VST 3.8.1";

} // namespace qen::lumbra
