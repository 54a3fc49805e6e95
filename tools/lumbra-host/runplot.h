// A picture of what the plug-in did to a MIDI file, for people who judge a
// smoother by its curve: on one time axis in seconds, the target controller's
// channel-1 values as they went in (steps) and as they came out, the channel-2
// values marked where they were sent on at once, and note-ons as ticks.
// Drawn with the toolkit's own software renderer and fonts.
#pragma once

#include "vstgui/lib/ccolor.h"
#include "vstgui/lib/crect.h"
#include "vstgui/lib/platform/software/fontregistry.h"
#include "vstgui/lib/platform/software/pixelbuffer.h"

#include <string>
#include <vector>

namespace lumbrahost {

struct PlotPoint
{
	double seconds;
	int value;
};

struct PlotData
{
	std::string title;
	int targetController = 0;
	/** Where the time axis should reach at least: the end of the run. */
	double endSeconds = 0.0;
	std::vector<PlotPoint> input;     ///< channel 1, as the file sent it
	std::vector<PlotPoint> output;    ///< channel 1, as the plug-in sent it on
	std::vector<PlotPoint> immediate; ///< channel 2, which the plug-in sends at once
	std::vector<double> noteOns;
};

inline constexpr int kPlotWidth = 1200;
inline constexpr int kPlotHeight = 500;

namespace plotcolours {
inline constexpr VSTGUI::CColor kInput {150, 160, 175};
inline constexpr VSTGUI::CColor kOutput {230, 90, 20};
inline constexpr VSTGUI::CColor kImmediate {40, 140, 70};
inline constexpr VSTGUI::CColor kNoteOn {70, 80, 200};
} // namespace plotcolours

/** Where the curves lie: time 0 at the area's left edge and `seconds` at its right,
    controller value 0 at its bottom edge and 127 at its top. */
struct PlotFrame
{
	VSTGUI::CRect area;
	double seconds;
};

/** Draws the plot into a buffer of kPlotWidth by kPlotHeight pixels. */
PlotFrame drawRunPlot (const PlotData& data, VSTGUI::FontRegistry& fonts, VSTGUI::PixelBuffer& into);

/** Draws it with the fonts of `fontsFolder` and saves it as a PNG file; false with
    `error` set when the file cannot be written. */
bool writeRunPlot (const PlotData& data, const std::string& fontsFolder, const std::string& path, std::string& error);

} // namespace lumbrahost
