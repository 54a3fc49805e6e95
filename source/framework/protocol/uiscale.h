// The editor's UI scale: one of three fixed factors, kept by the controller and
// copied by each view.
#pragma once

namespace zek {

inline constexpr double kUiScales[] = {1.0, 1.5, 2.0};

/** The nearest allowed scale (a tie goes to the smaller one); 1.0 for NaN and
    for values too large to compare meaningfully. */
double snapScale (double value) noexcept;

} // namespace zek
