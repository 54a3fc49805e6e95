// Registration from descriptor tables: where a bad table stops it, and the
// catch slots bound again after terminate.
#include "catchtestcontroller.h"
#include "controllertestsupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace controllertest;

namespace {

TEST (CatchController, TerminateThenInitializeBindsItsSlotsAgain)
{
	auto controller = owned (new CatchTestController);
	ASSERT_EQ (controller->initialize (hostContext ()), kResultOk);
	ASSERT_EQ (controller->setParamNormalized (kSlotSelectorId, 0.5), kResultOk);
	ASSERT_EQ (controller->terminate (), kResultOk);
	ASSERT_EQ (controller->initialize (hostContext ()), kResultOk);
	EXPECT_EQ (controller->catchSlotController (2), 74);
}

// Descriptor tables that stop registration, and where.
struct TableCase
{
	const char* name;
	std::vector<zek::ParamDescriptor> table;
	tresult expected;
	std::vector<ParamID> registered;
};

const std::u16string kLongTitle (128, u'T');

zek::ParamDescriptor stepped (ParamID id, const char16_t* title = u"P", std::uint32_t length = 1)
{
	return {id, title, length, u"", 0, zek::ParamKind::Stepped, 0, 10, 1, 5, zek::ParamDelivery::SampleAccurate, 0};
}

zek::ParamDescriptor toggle (ParamID id, double defaultValue)
{
	return {id, u"T", 1, u"", 0, zek::ParamKind::Toggle, 0, 1, 1, defaultValue, zek::ParamDelivery::SampleAccurate, 0};
}

class DescriptorTables : public ::testing::TestWithParam<TableCase>
{
};

class TableController : public zek::ControllerBase
{
public:
	explicit TableController (std::vector<zek::ParamDescriptor> t) : table (std::move (t)) {}
	tresult registerParameters () override { return registerDescriptors (table.data (), table.size ()); }
	std::vector<zek::ParamDescriptor> table;
};

TEST_P (DescriptorTables, StopAtTheFirstBadRecordKeepingThoseBefore)
{
	const TableCase& c = GetParam ();
	auto controller = owned (new TableController (c.table));
	EXPECT_EQ (controller->initialize (hostContext ()), c.expected);
	std::vector<ParamID> ids;
	for (int32 i = 0; i < controller->getParameterCount (); ++i)
	{
		ParameterInfo info {};
		controller->getParameterInfo (i, info);
		if (!zek::isHiddenParamId (info.id))
			ids.push_back (info.id);
	}
	EXPECT_EQ (ids, c.registered);
	// A refused table leaves the thru parameters out: registration stopped before them.
	EXPECT_EQ (controller->getParameterCount () > static_cast<int32> (ids.size ()), c.expected == kResultOk);
}

INSTANTIATE_TEST_SUITE_P (
    Table, DescriptorTables,
    ::testing::Values (TableCase {"Valid", {stepped (1), toggle (2, 1.0)}, kResultOk, {1, 2}},
                       TableCase {
                           "ToggleDefaultHalf", {stepped (1), toggle (2, 0.5), stepped (3)}, kInvalidArgument, {1}},
                       TableCase {"EmptyTitle", {stepped (1), stepped (2, u"", 0)}, kInvalidArgument, {1}},
                       TableCase {"TitleOf128", {stepped (1, kLongTitle.c_str (), 128)}, kInvalidArgument, {}},
                       TableCase {"TitleOf127", {stepped (1, kLongTitle.c_str () + 1, 127)}, kResultOk, {1}},
                       TableCase {"HiddenThruId", {stepped (1), stepped (0x20005)}, kInvalidArgument, {1}},
                       TableCase {"HiddenCatchId", {stepped (0x10000)}, kInvalidArgument, {}},
                       TableCase {"RepeatedId", {stepped (1), stepped (1)}, kInvalidArgument, {1}},
                       TableCase {"IdAboveInt32", {stepped (0x90000000u)}, kResultOk, {0x90000000u}}),
    [] (const ::testing::TestParamInfo<TableCase>& info) { return std::string (info.param.name); });

TEST (DescriptorTables, NullTableSucceedsOnlyWhenEmpty)
{
	auto controller = owned (new TableController ({}));
	EXPECT_EQ (controller->registerDescriptors (nullptr, 0), kResultOk);
	EXPECT_EQ (controller->registerDescriptors (nullptr, 1), kInvalidArgument);
	EXPECT_EQ (controller->getParameterCount (), 0);
}

} // namespace
