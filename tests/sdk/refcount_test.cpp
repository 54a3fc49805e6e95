// The reference count's atomic add must report the value its own addition
// produced: when two threads drop the last two references at once, exactly one
// of them may see zero and destroy the object.
#include "pluginterfaces/base/funknown.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

TEST (ReferenceCount, EveryAdditionReportsItsOwnResult)
{
	constexpr int kThreads = 4;
	constexpr int kAdds = 100000;
	Steinberg::int32 counter = 0;
	std::vector<std::vector<Steinberg::int32>> seen (kThreads);
	std::vector<std::thread> threads;
	for (int t = 0; t < kThreads; ++t)
		threads.emplace_back ([&, t] {
			seen[t].reserve (kAdds);
			for (int i = 0; i < kAdds; ++i)
				seen[t].push_back (Steinberg::FUnknownPrivate::atomicAdd (counter, 1));
		});
	for (auto& thread : threads)
		thread.join ();

	// Each value from 1 to the total must have been reported exactly once.
	std::vector<int> reported (kThreads * kAdds + 1, 0);
	for (const auto& values : seen)
		for (Steinberg::int32 v : values)
			if (v >= 1 && v <= kThreads * kAdds)
				++reported[static_cast<std::size_t> (v)];
	int wrong = 0;
	for (std::size_t v = 1; v < reported.size (); ++v)
		wrong += reported[v] != 1;
	EXPECT_EQ (counter, kThreads * kAdds);
	EXPECT_EQ (wrong, 0);
}
