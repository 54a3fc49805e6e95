#include "source/framework/protocol/paramdescriptor.h"
#include "framework/support/testdescriptors.h"

#include <gtest/gtest.h>

#include <cmath>

#include <string>

using namespace zek;
using zektest::kTestDescriptors;

namespace {

const ParamDescriptor& ccNumber = kTestDescriptors[0];
const ParamDescriptor& duration = kTestDescriptors[1];
const ParamDescriptor& amount = kTestDescriptors[2];

struct PlainCase
{
	const ParamDescriptor* descriptor;
	double normalized;
	std::int32_t plain;
};

class ToPlain : public ::testing::TestWithParam<PlainCase>
{
};

} // namespace

TEST_P (ToPlain, ConvertsHostValues)
{
	const PlainCase& c = GetParam ();
	EXPECT_EQ (toPlain (*c.descriptor, c.normalized), c.plain);
}

INSTANTIATE_TEST_SUITE_P (TestParameters, ToPlain,
                          ::testing::Values (PlainCase {&ccNumber, 0.5, 64}, // 63.5 goes up
                                             PlainCase {&ccNumber, 1.0, 127}, PlainCase {&ccNumber, -0.2, 0},
                                             PlainCase {&ccNumber, 11.0 / 127.0, 11},
                                             PlainCase {&duration, 0.035, 4}, // 3.5 grid steps go up
                                             PlainCase {&duration, 1.0, 100}, PlainCase {&duration, 1.7, 100},
                                             PlainCase {&duration, 0.0, 0}, PlainCase {&amount, 0.5, 3},
                                             PlainCase {&amount, 0.0, 1}, PlainCase {&amount, 1.0, 5},
                                             PlainCase {&amount, std::nan (""), 1}));

TEST (ParamDescriptor, NormalizedDefaultsAndStepCounts)
{
	EXPECT_DOUBLE_EQ (toNormalized (ccNumber, ccNumber.defaultValue), 11.0 / 127.0);
	EXPECT_DOUBLE_EQ (toNormalized (duration, 3), 0.03);
	EXPECT_DOUBLE_EQ (toNormalized (amount, 1), 0.0);
	EXPECT_EQ (stepCount (ccNumber), 127);
	EXPECT_EQ (stepCount (duration), 100);
	EXPECT_EQ (stepCount (amount), 4);
	for (const ParamDescriptor& d : kTestDescriptors)
		EXPECT_TRUE (isValidDescriptor (d)) << d.id;
}

TEST (ParamDescriptor, OtherKindsConvert)
{
	ParamDescriptor toggle = duration;
	toggle.kind = ParamKind::Toggle;
	toggle.defaultValue = 1;
	EXPECT_EQ (stepCount (toggle), 1);
	EXPECT_EQ (toNormalized (toggle, 0.5), 1.0);
	EXPECT_EQ (toPlain (toggle, 0.49), 0);

	ParamDescriptor continuous = duration;
	continuous.kind = ParamKind::Continuous;
	EXPECT_EQ (stepCount (continuous), 0);
	EXPECT_DOUBLE_EQ (toNormalized (continuous, 33.3), 0.333);
	EXPECT_EQ (toPlain (continuous, 0.999), 99); // toward zero
	EXPECT_EQ (toNormalized (continuous, 500), 1.0);

	EXPECT_DOUBLE_EQ (toNormalized (ccNumber, 200), 1.0);
	EXPECT_DOUBLE_EQ (toNormalized (ccNumber, 63.5), 64.0 / 127.0);
	EXPECT_EQ (toNormalized (ccNumber, std::nan ("")), 0.0); // a host's NaN is no controller number
}

namespace {

struct ValidityCase
{
	const char* name;
	void (*change) (ParamDescriptor&);
	bool valid;
};

std::u16string longTitle (std::size_t n)
{
	return std::u16string (n, u'x');
}

const std::u16string title127 = longTitle (127);
const std::u16string title128 = longTitle (128);
const char16_t unterminated[] = {u'a', u'b', u'c'};

class Validity : public ::testing::TestWithParam<ValidityCase>
{
};

} // namespace

TEST_P (Validity, RefusesBrokenRecords)
{
	ParamDescriptor d = duration;
	GetParam ().change (d);
	EXPECT_EQ (isValidDescriptor (d), GetParam ().valid) << GetParam ().name;
}

INSTANTIATE_TEST_SUITE_P (
    Records, Validity,
    ::testing::Values (ValidityCase {"toggle default 0.5",
                                     [] (ParamDescriptor& d) {
	                                     d.kind = ParamKind::Toggle;
	                                     d.defaultValue = 0.5;
                                     },
                                     false},
                       ValidityCase {"toggle default 1",
                                     [] (ParamDescriptor& d) {
	                                     d.kind = ParamKind::Toggle;
	                                     d.defaultValue = 1;
                                     },
                                     true},
                       ValidityCase {"continuous empty range",
                                     [] (ParamDescriptor& d) {
	                                     d.kind = ParamKind::Continuous;
	                                     d.minValue = d.maxValue = 3;
                                     },
                                     false},
                       ValidityCase {"default above range", [] (ParamDescriptor& d) { d.defaultValue = 101; }, false},
                       ValidityCase {"stepped without amount", [] (ParamDescriptor& d) { d.stepSize = 0; }, false},
                       ValidityCase {"catch slot 8",
                                     [] (ParamDescriptor& d) {
	                                     d = ccNumber;
	                                     d.ccCatchSlot = 8;
                                     },
                                     false},
                       ValidityCase {"catch slot 7",
                                     [] (ParamDescriptor& d) {
	                                     d = ccNumber;
	                                     d.ccCatchSlot = 7;
                                     },
                                     true},
                       ValidityCase {"controller default 128",
                                     [] (ParamDescriptor& d) {
	                                     d = ccNumber;
	                                     d.defaultValue = 128;
                                     },
                                     false},
                       ValidityCase {"unknown kind", [] (ParamDescriptor& d) { d.kind = static_cast<ParamKind> (9); },
                                     false},
                       ValidityCase {"title of 127",
                                     [] (ParamDescriptor& d) {
	                                     d.title = title127.c_str ();
	                                     d.titleLength = 127;
                                     },
                                     true},
                       ValidityCase {"title of 128",
                                     [] (ParamDescriptor& d) {
	                                     d.title = title128.c_str ();
	                                     d.titleLength = 128;
                                     },
                                     false},
                       ValidityCase {"empty title", [] (ParamDescriptor& d) { d.titleLength = 0; }, false},
                       ValidityCase {"title without its zero",
                                     [] (ParamDescriptor& d) {
	                                     d.title = unterminated;
	                                     d.titleLength = 2;
                                     },
                                     false},
                       ValidityCase {"units without their zero",
                                     [] (ParamDescriptor& d) {
	                                     d.units = unterminated;
	                                     d.unitsLength = 2;
                                     },
                                     false},
                       ValidityCase {"no units text",
                                     [] (ParamDescriptor& d) {
	                                     d.units = nullptr;
	                                     d.unitsLength = 0;
                                     },
                                     false}));
