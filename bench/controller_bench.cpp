// The controller's start-up against the floor of the SDK's own parameter container
// holding the product's three parameters, and the cost of the by-ID lookups that
// every edit and every MIDI-mapping query makes, as the parameter count grows.
#include "source/framework/controller/controllerbase.h"
#include "source/plugin/lumbracontroller.h"
#include "source/plugin/lumbraparams.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;
using qen::lumbra::LumbraController;

namespace {

// The floor: the product's three parameters as the SDK's container makes them; the
// controller adds its 2080 hidden parameters to that.
void BM_SdkContainerThreeParameters (benchmark::State& state)
{
	for (auto _ : state)
	{
		state.PauseTiming ();
		auto* container = new ParameterContainer;
		state.ResumeTiming ();
		container->init (static_cast<int32> (qen::lumbra::kParamCount));
		for (const zek::ParamDescriptor& d : qen::lumbra::kParamDescriptors)
			benchmark::DoNotOptimize (container->addParameter (
			    reinterpret_cast<const TChar*> (d.title),
			    d.unitsLength > 0 ? reinterpret_cast<const TChar*> (d.units) : nullptr, zek::stepCount (d),
			    zek::toNormalized (d, d.defaultValue), ParameterInfo::kCanAutomate, static_cast<int32> (d.id)));
		state.PauseTiming ();
		delete container;
		state.ResumeTiming ();
	}
}
BENCHMARK (BM_SdkContainerThreeParameters)->Unit (benchmark::kMicrosecond);

void BM_ControllerInitialize (benchmark::State& state)
{
	for (auto _ : state)
	{
		state.PauseTiming ();
		auto* controller = new LumbraController;
		state.ResumeTiming ();
		benchmark::DoNotOptimize (controller->initialize (nullptr));
		state.PauseTiming ();
		controller->terminate ();
		controller->release ();
		state.ResumeTiming ();
	}
}
BENCHMARK (BM_ControllerInitialize)->Unit (benchmark::kMicrosecond);

/** A controller with `count` product parameters besides the thru ones. */
class SizedController : public zek::ControllerBase
{
public:
	explicit SizedController (std::size_t count)
	{
		for (std::size_t i = 0; i < count; ++i)
			table.push_back ({static_cast<std::uint32_t> (1000 + i), u"P", 1, u"", 0, zek::ParamKind::Stepped, 0, 10, 1,
			                  5, zek::ParamDelivery::SampleAccurate, 0});
	}
	tresult registerParameters () override { return registerDescriptors (table.data (), table.size ()); }

private:
	std::vector<zek::ParamDescriptor> table;
};

// An edit: the host's setParamNormalized by ID, cycling over every registered ID.
void BM_SetParamNormalizedById (benchmark::State& state)
{
	const auto count = static_cast<std::size_t> (state.range (0));
	auto controller = owned (new SizedController (count));
	controller->initialize (nullptr);
	std::vector<ParamID> ids;
	for (int32 i = 0; i < controller->getParameterCount (); ++i)
	{
		ParameterInfo info {};
		controller->getParameterInfo (i, info);
		ids.push_back (info.id);
	}
	std::size_t next = 0;
	double value = 0.0;
	for (auto _ : state)
	{
		benchmark::DoNotOptimize (controller->setParamNormalized (ids[next], value));
		next = next + 1 == ids.size () ? 0 : next + 1;
		value = value > 0.9 ? 0.0 : value + 0.1;
	}
	state.SetComplexityN (static_cast<std::int64_t> (ids.size ()));
	controller->terminate ();
}
BENCHMARK (BM_SetParamNormalizedById)->RangeMultiplier (8)->Range (8, 4096)->Complexity (benchmark::oLogN);

// A mapping query, as a host makes for every controller it routes.
void BM_MidiMappingQuery (benchmark::State& state)
{
	auto controller = owned (new LumbraController);
	controller->initialize (nullptr);
	int16 channel = 0;
	int16 cc = 0;
	ParamID id = 0;
	for (auto _ : state)
	{
		benchmark::DoNotOptimize (controller->getMidiControllerAssignment (0, channel, cc, id));
		cc = static_cast<int16> (cc == 129 ? 0 : cc + 1);
		channel = static_cast<int16> ((channel + 1) & 15);
	}
	controller->terminate ();
}
BENCHMARK (BM_MidiMappingQuery);

} // namespace

BENCHMARK_MAIN ();
