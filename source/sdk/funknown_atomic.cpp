// Builds the SDK's funknown.cpp with a corrected reference count.
//
// On Linux the packaged SDK adds with a locked instruction and then reads the
// counter again, so two threads dropping the last two references at the same
// moment can both see zero and destroy the object twice. The SDK's own version
// is compiled under another name and left unused; the one below returns the
// value produced by the atomic operation itself.
#define atomicAdd atomicAddRereadsCounter
#include "pluginterfaces/base/funknown.cpp"
#undef atomicAdd

namespace Steinberg {
namespace FUnknownPrivate {

int32 PLUGIN_API atomicAdd (int32& value, int32 amount)
{
	return __atomic_add_fetch (&value, amount, __ATOMIC_ACQ_REL);
}

} // namespace FUnknownPrivate
} // namespace Steinberg
