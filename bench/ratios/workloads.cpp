#include "workloads.h"

#include "pluginterfaces/base/ftypes.h"

#include <algorithm>
#include <random>

namespace ratios {

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

constexpr int kControllers = 130; // 128 controllers, channel pressure, pitch bend
constexpr int kThruQueues = kControllers * 16;
constexpr int kTargetCc = 11;

ParamID thruId (int controller, int channel)
{
	return static_cast<ParamID> (0x20000 + controller * 16 + channel);
}

std::unique_ptr<hostkit::ProcessBlock> makeProcessBlock ()
{
	auto block = std::make_unique<hostkit::ProcessBlock> (kBlockSamples);
	block->prepare (kBlockSamples);
	// Room for every event a subject writes, so that the host list never allocates.
	block->outputEvents.reserve (4096);
	for (int c = 0; c < 2; ++c)
		for (int i = 0; i < kBlockSamples; ++i)
			block->input[c][static_cast<std::size_t> (i)] = static_cast<float> ((i * (c + 3)) % 97) / 97.0f;
	return block;
}

Workload makeBlock (std::string name, int events, int repetitions)
{
	return Workload {std::move (name), events, repetitions, makeProcessBlock (), nullptr, nullptr};
}

std::vector<Event> randomNoteOns (int count, std::mt19937& random)
{
	std::uniform_int_distribution<int> position (0, kBlockSamples - 1);
	std::uniform_int_distribution<int> channel (0, 15);
	std::uniform_int_distribution<int> pitch (0, 127);
	std::uniform_int_distribution<int> velocity (1, 127);
	std::vector<Event> notes;
	for (int i = 0; i < count; ++i)
		notes.push_back (hostkit::noteOn (position (random), static_cast<int16> (channel (random)),
		                                  static_cast<int16> (pitch (random)), velocity (random) / 127.0f));
	return notes;
}

void addEvents (Workload& w, std::vector<Event> events)
{
	for (Event& e : events)
		w.block->inputEvents.addEvent (e);
}

void addTypicalInput (hostkit::ProcessBlock& block, double target)
{
	const Event notes[] = {hostkit::noteOn (16, 0, 60, 0.8f), hostkit::noteOn (200, 0, 64, 0.7f),
	                       hostkit::noteOff (300, 0, 60, 0.0f), hostkit::noteOff (480, 0, 64, 0.0f)};
	for (Event e : notes)
		block.inputEvents.addEvent (e);
	for (int position : {0, 128, 256, 384})
		block.inputChanges.add (thruId (kTargetCc, 0), position, target);
}

Workload typicalBlock ()
{
	// Two notes start and end in each block. The prelude sets the target controller
	// to the middle at once; then the blocks pull the ramp up and down in turns, so
	// it runs through every block without reaching either end.
	Workload w = makeBlock ("typical", 8, 64);
	w.prelude = makeProcessBlock ();
	w.prelude->inputChanges.add (thruId (kTargetCc, 0), 0, 64 / 127.0);
	w.alternate = makeProcessBlock ();
	addTypicalInput (*w.block, 1.0);
	addTypicalInput (*w.alternate, 0.0);
	return w;
}

Workload flood (std::mt19937& random)
{
	Workload w = makeBlock ("flood", 1024 + 4096, 4);
	addEvents (w, randomNoteOns (1024, random));
	std::uniform_int_distribution<int> position (0, kBlockSamples - 1);
	std::uniform_real_distribution<double> value (0.0, 1.0);
	// Every queue first, so all 2080 exist, then the rest of the points spread over them.
	for (int i = 0; i < 4096; ++i)
	{
		const int queue = i % kThruQueues;
		w.block->inputChanges.add (thruId (queue / 16, queue % 16), position (random), value (random));
	}
	return w;
}

} // namespace

std::vector<Workload> makeWorkloads ()
{
	std::mt19937 random (20261221u);
	std::vector<Workload> all;

	all.push_back (makeBlock ("notes1024_random", 1024, 8));
	addEvents (all.back (), randomNoteOns (1024, random));

	all.push_back (makeBlock ("notes1024_ordered", 1024, 8));
	std::vector<Event> ordered = randomNoteOns (1024, random);
	std::stable_sort (ordered.begin (), ordered.end (),
	                  [] (const Event& a, const Event& b) { return a.sampleOffset < b.sampleOffset; });
	addEvents (all.back (), ordered);

	all.push_back (makeBlock ("notes128_random", 128, 32));
	addEvents (all.back (), randomNoteOns (128, random));

	all.push_back (makeBlock ("idle", 0, 64));
	all.push_back (typicalBlock ());
	all.push_back (flood (random));
	return all;
}

} // namespace ratios
