// The smallest product of the framework controller: the test table in thru mode.
#pragma once

#include "framework/support/testdescriptors.h"

#include "source/framework/controller/controllerbaset.h"

namespace zektest {

class TestController : public zek::ControllerBaseT<TestController>
{
public:
	Steinberg::tresult registerParameters () override
	{
		return registerDescriptors (kTestDescriptors, kTestParamCount);
	}
};

} // namespace zektest
