#include "source/framework/protocol/uiscale.h"

#include <cmath>

namespace zek {

double snapScale (double value) noexcept
{
	if (!(value > -1e300 && value < 1e300))
		return 1.0;
	double best = kUiScales[0];
	for (const double candidate : kUiScales)
		if (std::fabs (value - candidate) < std::fabs (value - best))
			best = candidate;
	return best;
}

} // namespace zek
