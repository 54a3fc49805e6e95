#include "source/framework/controller/hiddenparamtitles.h"

#include "source/framework/protocol/hiddenparams.h"

namespace zek {
namespace {

/** Appends ASCII text and zero-terminates; the titles are far below the field width. */
class TitleWriter
{
public:
	explicit TitleWriter (Steinberg::Vst::String128 title) noexcept : out (title) { out[0] = 0; }

	TitleWriter& text (const char* ascii) noexcept
	{
		while (*ascii)
			out[length++] = static_cast<Steinberg::Vst::TChar> (*ascii++);
		out[length] = 0;
		return *this;
	}

	TitleWriter& number (std::uint32_t value) noexcept
	{
		char digits[10];
		int count = 0;
		do
		{
			digits[count++] = static_cast<char> ('0' + value % 10);
			value /= 10;
		} while (value != 0);
		while (count > 0)
			out[length++] = static_cast<Steinberg::Vst::TChar> (digits[--count]);
		out[length] = 0;
		return *this;
	}

private:
	Steinberg::Vst::TChar* out;
	int length = 0;
};

} // namespace

void formatThruTitle (Steinberg::Vst::String128 title, std::uint16_t controller, std::uint8_t channel) noexcept
{
	TitleWriter writer (title);
	if (controller == kControllerChannelPressure)
		writer.text ("Thru Pressure ch ");
	else if (controller == kControllerPitchBend)
		writer.text ("Thru PitchBend ch ");
	else
		writer.text ("Thru CC ").number (controller).text (" ch ");
	writer.number (channel + 1u);
}

void formatCatchTitle (Steinberg::Vst::String128 title, std::uint32_t slot, std::uint8_t channel) noexcept
{
	TitleWriter (title).text ("CC Catch s").number (slot).text (" ch").number (channel + 1u);
}

} // namespace zek
