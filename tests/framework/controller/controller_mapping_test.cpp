// The host's MIDI-mapping queries: thru IDs in thru mode, catch IDs for the
// controllers a catch slot holds, and refusals for everything else.
#include "catchtestcontroller.h"
#include "controllertestsupport.h"

#include "framework/support/testcontroller.h"

#include <gtest/gtest.h>

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace controllertest;

namespace {

constexpr ParamID kUntouched = 0xDEADBEEF;

struct MappingCase
{
	int32 bus;
	int16 channel;
	int16 controller;
	tresult expected;
	ParamID id; ///< kUntouched when the answer leaves it alone
};

void expectMapping (IMidiMapping& mapping, const MappingCase& c)
{
	ParamID id = kUntouched;
	EXPECT_EQ (mapping.getMidiControllerAssignment (c.bus, c.channel, c.controller, id), c.expected)
	    << "bus " << c.bus << " channel " << c.channel << " controller " << c.controller;
	EXPECT_EQ (id, c.id) << "bus " << c.bus << " channel " << c.channel << " controller " << c.controller;
}

class ThruMapping : public ::testing::TestWithParam<MappingCase>
{
};

TEST_P (ThruMapping, AnswersWithTheThruParameter)
{
	auto controller = owned (new zektest::TestController);
	ASSERT_EQ (controller->initialize (hostContext ()), kResultOk);
	expectMapping (*controller, GetParam ());
}

INSTANTIATE_TEST_SUITE_P (
    Table, ThruMapping,
    ::testing::Values (
        MappingCase {0, 0, 7, kResultOk, 0x20070}, MappingCase {0, 0, 0, kResultOk, 0x20000},
        MappingCase {0, 0, 11, kResultOk, 0x200B0}, MappingCase {0, 1, 11, kResultOk, 0x200B1},
        MappingCase {0, 15, 129, kResultOk, 0x2081F}, MappingCase {0, 2, 128, kResultOk, 0x20802},
        MappingCase {0, 0, 130, kResultFalse, kUntouched}, MappingCase {0, 0, 0x7FFF, kResultFalse, kUntouched},
        MappingCase {0, 0, -1, kResultFalse, kUntouched}, MappingCase {1, 0, 7, kResultFalse, kUntouched},
        MappingCase {-1, 0, 7, kResultFalse, kUntouched}, MappingCase {0, 16, 7, kResultFalse, kUntouched},
        MappingCase {0, -1, 7, kResultFalse, kUntouched}));

// Every mapped ID is a parameter the controller has registered.
TEST (ThruMapping, EveryAnswerNamesARegisteredHiddenParameter)
{
	auto controller = owned (new zektest::TestController);
	ASSERT_EQ (controller->initialize (hostContext ()), kResultOk);
	for (int16 channel = 0; channel < 16; ++channel)
		for (int16 cc = 0; cc < 130; ++cc)
		{
			ParamID id = 0;
			ASSERT_EQ (controller->getMidiControllerAssignment (0, channel, cc, id), kResultOk);
			ParameterInfo info {};
			ASSERT_EQ (controller->getParameterInfoByTag (id, info), kResultTrue);
			ASSERT_NE (info.flags & ParameterInfo::kIsHidden, 0);
		}
}

struct CatchMappingCase
{
	const char* name;
	bool thru;
	std::vector<CatchTestController::FixedSlot> fixed;
	std::vector<MappingCase> queries;
};

class CatchMapping : public ::testing::TestWithParam<CatchMappingCase>
{
};

TEST_P (CatchMapping, AnswersWithTheSlotThatHoldsTheController)
{
	const CatchMappingCase& c = GetParam ();
	auto controller = owned (new CatchTestController (c.thru, c.fixed));
	ASSERT_EQ (controller->initialize (hostContext ()), kResultOk);
	for (const MappingCase& query : c.queries)
		expectMapping (*controller, query);
}

INSTANTIATE_TEST_SUITE_P (
    Table, CatchMapping,
    ::testing::Values (
        // The selector parameter binds slot 2 to its default controller, 74.
        CatchMappingCase {"CatchOnly",
                          false,
                          {},
                          {{0, 2, 74, kResultOk, 0x10022},
                           {0, 3, 74, kResultOk, 0x10023},
                           {0, 3, 75, kResultFalse, kUntouched},
                           {0, 0, 129, kResultFalse, kUntouched},
                           {1, 3, 74, kResultFalse, kUntouched},
                           {0, 16, 74, kResultFalse, kUntouched}}},
        CatchMappingCase {
            "FixedPitchBendSlot",
            false,
            {{5, 129}},
            {{0, 0, 129, kResultOk, 0x10050}, {0, 15, 129, kResultOk, 0x1005F}, {0, 0, 128, kResultFalse, kUntouched}}},
        // In thru mode the selector is an ordinary parameter; a fixed slot still catches.
        CatchMappingCase {
            "CatchBeforeThru",
            true,
            {{3, 74}},
            {{0, 3, 74, kResultOk, 0x10033}, {0, 3, 75, kResultOk, 0x204B3}, {0, 0, 130, kResultFalse, kUntouched}}},
        // Slot 0 and slot 2 both hold 74: the lower slot answers.
        CatchMappingCase {"LowerSlotWins", false, {{0, 74}, {6, 74}}, {{0, 1, 74, kResultOk, 0x10001}}}),
    [] (const ::testing::TestParamInfo<CatchMappingCase>& info) { return std::string (info.param.name); });

TEST (CatchMapping, SlotParametersHaveHiddenAttributes)
{
	auto controller = owned (new CatchTestController (false, {{5, 129}}));
	ASSERT_EQ (controller->initialize (hostContext ()), kResultOk);
	// 16 catch parameters for each of the two slots, the selector and the plain parameter.
	EXPECT_EQ (controller->getParameterCount (), 34);

	struct Expected
	{
		ParamID id;
		const char* title;
		double defaultValue;
		int32 flags;
		int32 stepCount;
	};
	for (const Expected& e :
	     {Expected {0x10020, "CC Catch s2 ch1", 0.0, 0x12, 0}, Expected {0x1002F, "CC Catch s2 ch16", 0.0, 0x12, 0},
	      Expected {0x10050, "CC Catch s5 ch1", 0.5, 0x12, 0},
	      Expected {kSlotSelectorId, "Catch CC", 74.0 / 127.0, ParameterInfo::kCanAutomate, 127}})
	{
		ParameterInfo info {};
		ASSERT_EQ (controller->getParameterInfoByTag (e.id, info), kResultTrue) << e.title;
		std::string title;
		for (const TChar* t = info.title; *t; ++t)
			title += static_cast<char> (*t);
		EXPECT_EQ (title, e.title);
		EXPECT_DOUBLE_EQ (info.defaultNormalizedValue, e.defaultValue) << e.title;
		EXPECT_EQ (info.flags, e.flags) << e.title;
		EXPECT_EQ (info.stepCount, e.stepCount) << e.title;
		EXPECT_EQ (info.units[0], 0) << e.title;
	}
}

// Operations on slots that a product may call directly, with bad arguments.
TEST (CatchSlots, RefuseBadSlotsControllersAndSlotsInUse)
{
	auto controller = owned (new CatchTestController);
	ASSERT_EQ (controller->initialize (hostContext ()), kResultOk);
	EXPECT_EQ (controller->addCatchSlot (8, 1), kInvalidArgument);
	EXPECT_EQ (controller->addCatchSlot (0, 130), kInvalidArgument);
	EXPECT_EQ (controller->addCatchSlot (2, 1), kInvalidArgument); // held by the selector
	EXPECT_EQ (controller->addCatchParameter (0, 128, 400, u"X"), kInvalidArgument);
	EXPECT_EQ (controller->addCatchParameter (0, 1, kPlainParamId, u"X"), kInvalidArgument); // ID taken
	EXPECT_EQ (controller->catchSlotController (0), -1);
	EXPECT_EQ (controller->catchSlotController (8), -1);

	EXPECT_FALSE (controller->setCatchSlotController (0, 5));  // free
	EXPECT_FALSE (controller->setCatchSlotController (2, 74)); // unchanged
	EXPECT_FALSE (controller->setCatchSlotController (2, 130));
	EXPECT_FALSE (controller->setCatchSlotController (9, 5));
	EXPECT_TRUE (controller->setCatchSlotController (2, 129));
	EXPECT_EQ (controller->catchSlotController (2), 129);
}

} // namespace
