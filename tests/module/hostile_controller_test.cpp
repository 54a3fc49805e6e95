// The controller of the built bundle under calls that careless or hostile hosts
// make: values no parameter can hold, texts that give no normalized value,
// oversized text messages, and mapping queries while it has no parameters.
#include "moduletestsupport.h"

#include "pluginterfaces/vst/ivstmidicontrollers.h"
#include "public.sdk/source/vst/hosting/hostclasses.h"

#include <cmath>
#include <limits>
#include <string>
#include <utility>

using namespace Steinberg;
using namespace Steinberg::Vst;
using moduletest::createController;
using moduletest::thruId;

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity ();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN ();

// Product parameters and hidden ones at both ends of their range and in the middle.
constexpr ParamID kEveryKindOfParameter[] = {100, 101, 102, thruId (0, 0), thruId (11, 0), thruId (129, 15)};

std::u16string text16 (const char* ascii)
{
	return std::u16string (ascii, ascii + std::char_traits<char>::length (ascii));
}

std::u16string textOf (const TChar* units)
{
	std::u16string text;
	for (; *units != 0; ++units)
		text += static_cast<char16_t> (*units);
	return text;
}

class ParameterText : public ::testing::TestWithParam<double>
{
protected:
	IPtr<IEditController> controller = createController ();
};

TEST_P (ParameterText, NoValueWritesPastTheHostsBuffer)
{
	const double value = GetParam ();
	for (const ParamID id : kEveryKindOfParameter)
	{
		// The host's String128, with a guard band behind it.
		constexpr TChar kGuard = 0x5A5A;
		TChar buffer[128 + 256];
		std::fill (std::begin (buffer), std::end (buffer), kGuard);
		const tresult result = controller->getParamStringByValue (id, value, buffer);
		for (std::size_t i = 128; i < std::size (buffer); ++i)
			ASSERT_EQ (buffer[i], kGuard) << "ID " << id << " value " << value << " wrote unit " << i;
		if (!std::isfinite (value))
		{
			EXPECT_EQ (result, kInvalidArgument) << "ID " << id;
			continue;
		}
		// A value beyond 0..1 reads as the end of the range it is beyond.
		ASSERT_EQ (result, kResultOk) << "ID " << id;
		String128 clamped {};
		ASSERT_EQ (controller->getParamStringByValue (id, value < 0 ? 0.0 : (value > 1 ? 1.0 : value), clamped),
		           kResultOk);
		EXPECT_EQ (textOf (buffer), textOf (clamped)) << "ID " << id << " value " << value;
	}
}

INSTANTIATE_TEST_SUITE_P (HugeTinyAndNoNumbers, ParameterText,
                          ::testing::Values (1e130, 1e200, -1e300, 1e308, -5.0, 2.0, 0.5, kInfinity, -kInfinity,
                                             kNaN));

struct TextCase
{
	ParamID id;
	const char* text;
	bool accepted;
	double value;
};

TEST (ParameterValueFromText, OnlyTextsThatGiveANormalizedValueAreTaken)
{
	const TextCase cases[] = {
	    {thruId (11, 0), "0.25", true, 0.25}, {thruId (11, 0), "1", true, 1.0},
	    {thruId (11, 0), "2e73", false, 0},   {thruId (11, 0), "-5", false, 0},
	    {thruId (11, 0), "1.0001", false, 0}, {thruId (11, 0), "nan", false, 0},
	    {thruId (11, 0), "inf", false, 0},    {thruId (129, 15), "-inf", false, 0},
	    {thruId (0, 0), "", false, 0},        {101, "10", true, 0.1},
	};
	IPtr<IEditController> controller = createController ();
	for (const TextCase& c : cases)
	{
		std::u16string text = text16 (c.text);
		ParamValue value = -42.0;
		const tresult result = controller->getParamValueByString (c.id, reinterpret_cast<TChar*> (text.data ()), value);
		if (c.accepted)
		{
			EXPECT_EQ (result, kResultOk) << c.text;
			EXPECT_DOUBLE_EQ (value, c.value) << c.text;
		}
		else
		{
			EXPECT_NE (result, kResultOk) << c.text;
			EXPECT_EQ (value, -42.0) << c.text << " changed the host's value";
		}
	}
}

TEST (MidiMapping, NamesNoParameterBeforeInitializeOrAfterTerminate)
{
	IPtr<IEditController> controller = createController (false);
	FUnknownPtr<IMidiMapping> mapping (controller);
	ASSERT_TRUE (mapping);
	ParamID id = 12345;
	EXPECT_EQ (mapping->getMidiControllerAssignment (0, 0, 7, id), kResultFalse);
	EXPECT_EQ (id, 12345u);

	ASSERT_EQ (controller->initialize (moduletest::hostContext ()), kResultOk);
	EXPECT_EQ (mapping->getMidiControllerAssignment (0, 0, 7, id), kResultOk);
	EXPECT_EQ (id, thruId (7, 0));

	ASSERT_EQ (controller->terminate (), kResultOk);
	id = 12345;
	EXPECT_EQ (mapping->getMidiControllerAssignment (0, 0, kPitchBend, id), kResultFalse);
	EXPECT_EQ (id, 12345u);
}

/** A host's attribute list that fills every byte it is given with a pattern and never adds a terminator. */
class FillingAttributes final : public HostAttributeList
{
public:
	explicit FillingAttributes (std::u16string pattern) : pattern (std::move (pattern)) {}

	uint32 largestRequest = 0;

	tresult PLUGIN_API getString (AttrID, TChar* string, uint32 sizeInBytes) override
	{
		largestRequest = std::max (largestRequest, sizeInBytes);
		for (uint32 i = 0; i < sizeInBytes / sizeof (TChar); ++i)
			string[i] = static_cast<TChar> (pattern[i % pattern.size ()]);
		return kResultOk;
	}

private:
	std::u16string pattern;
};

/** A message whose attributes are the list above, or none at all. */
class TextMessage final : public HostMessage
{
public:
	explicit TextMessage (bool withAttributes, std::u16string pattern = u"x")
	: attributes (std::move (pattern)), withAttributes (withAttributes)
	{
		setMessageID ("TextMessage");
	}
	IAttributeList* PLUGIN_API getAttributes () override { return withAttributes ? &attributes : nullptr; }

	FillingAttributes attributes;

private:
	bool withAttributes;
};

TEST (TextMessages, BothHalvesReadLongTextsIntoTerminatedBuffers)
{
	for (const bool initialised : {false, true})
	{
		IPtr<IEditController> controller = createController (initialised);
		FUnknownPtr<IConnectionPoint> controllerPoint (controller);
		moduletest::Processor processor;
		if (!initialised)
			processor.component->terminate ();
		FUnknownPtr<IConnectionPoint> processorPoint (processor.component);
		ASSERT_TRUE (controllerPoint && processorPoint);

		for (IConnectionPoint* half : {controllerPoint.get (), processorPoint.get ()})
		{
			// Plain text; halves of surrogate pairs alone; whole pairs, the last one cut by the buffer's end.
			for (const std::u16string& pattern : {std::u16string (u"x"), std::u16string (1, u'\xD800'),
			                                      std::u16string (1, u'\xDC00'), std::u16string (u"\U0001F600")})
			{
				IPtr<TextMessage> message = owned (new TextMessage (true, pattern));
				EXPECT_EQ (half->notify (message), kResultOk) << "pattern of " << pattern.size () << " units, first "
				                                               << static_cast<int> (pattern[0]);
				// Room is left for the terminator the host does not write.
				EXPECT_GT (message->attributes.largestRequest, 0u);
				EXPECT_LE (message->attributes.largestRequest, 255 * sizeof (TChar));
			}

			IPtr<TextMessage> bare = owned (new TextMessage (false));
			EXPECT_EQ (half->notify (bare), kResultFalse);
		}
		if (!initialised)
			processor.component->initialize (moduletest::hostContext ());
	}
}

} // namespace
