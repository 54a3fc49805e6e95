// The X11 frame in a window on an Xvfb of the benchmark's own: opening a frame
// of the editor's size with the toolkit's controls up to its first painted
// picture, one full repaint reaching the window (render, blit, round trip),
// and the blit alone (the server exposes the window, nothing is drawn anew).
#include "framework/gui/hostrunloop.h"
#include "framework/gui/vectorhslider.h"
#include "framework/gui/vectorknob.h"
#include "framework/gui/vectorlabel.h"
#include "hostkit/pollrunloop.h"
#include "hostkit/x11hostwindow.h"
#include "hostkit/xvfbserver.h"
#include "vstgui/lib/cframe.h"
#include "vstgui/lib/platform/linux/x11runloop.h"
#include "vstgui/lib/platform/software/softwareplatformfactory.h"
#include "vstgui/lib/vstguiinit.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace VSTGUI;
using namespace std::chrono_literals;

constexpr uint32_t kBackground = 0x1e2024;

/** One X server, one host window and the toolkit, for every benchmark here. */
struct Display
{
	hostkit::XvfbServer server;
	std::unique_ptr<hostkit::X11HostWindow> host;
	hostkit::PollRunLoop runLoop;

	Display ()
	{
		if (!server.running ())
			return;
		host = std::make_unique<hostkit::X11HostWindow> (900, 400);
		VSTGUI::init (nullptr);
		getSoftwarePlatformFactory ()->loadFontFile (LUMBRA_BENCH_ROBOTO);
	}
	~Display ()
	{
		if (host)
			VSTGUI::exit ();
	}
	bool ok () const { return host && host->ok (); }
};

Display& display ()
{
	static Display instance;
	return instance;
}

struct PlainEditor : VSTGUIEditorInterface
{
};

/** A frame of the editor's size holding controls like the editor's. */
CFrame* makeFrame (PlainEditor& editor, double zoom)
{
	auto* frame = new CFrame (CRect (0, 0, 420, 194), &editor);
	frame->setBackgroundColor (CColor (0x1e, 0x20, 0x24));
	frame->addView (new zek::gui::VectorLabel (CRect (16, 10, 300, 30), "Title"));
	frame->addView (new zek::gui::VectorLabel (CRect (16, 30, 380, 46), "Subtitle of the editor"));
	frame->addView (new zek::gui::VectorKnob (CRect (16, 60, 120, 180), nullptr, 1));
	frame->addView (new zek::gui::VectorKnob (CRect (140, 60, 244, 180), nullptr, 2));
	frame->addView (new zek::gui::VectorHSlider (CRect (264, 90, 404, 130), nullptr, 3));
	frame->setZoom (zoom);
	return frame;
}

/** Turns the run loop until the window's last pixel shows the background. */
bool waitForPicture (Display& d, xcb_window_t child, int width, int height)
{
	return d.runLoop.runUntil (
	    [&] {
		    return d.host->size (child).first == width && d.host->pixel (child, width - 2, height - 2) == kBackground;
	    },
	    5s);
}

void BM_X11FrameOpenToFirstPicture (benchmark::State& state)
{
	Display& d = display ();
	if (!d.ok ())
	{
		state.SkipWithError (("no X server: " + d.server.failure).c_str ());
		return;
	}
	const double zoom = static_cast<double> (state.range (0)) / 100.;
	PlainEditor editor;
	X11::FrameConfig config;
	config.runLoop = owned<X11::IRunLoop> (new zek::gui::HostRunLoop (&d.runLoop));
	for (auto _ : state)
	{
		CFrame* frame = makeFrame (editor, zoom);
		frame->open (d.host->parentHandle (), PlatformType::kX11EmbedWindowID, &config);
		const auto children = d.host->children ();
		if (children.size () != 1 || !waitForPicture (d, children.front (), 420 * state.range (0) / 100,
		                                              194 * state.range (0) / 100))
			state.SkipWithError ("the frame did not paint");
		state.PauseTiming ();
		frame->close ();
		d.host->sync ();
		state.ResumeTiming ();
	}
}
BENCHMARK (BM_X11FrameOpenToFirstPicture)->Arg (100)->Arg (200)->Unit (benchmark::kMillisecond);

/** Runs `step` on an open frame at the zoom of the benchmark's argument, after its first picture. */
template <class Step>
void onOpenFrame (benchmark::State& state, Step step)
{
	Display& d = display ();
	if (!d.ok ())
	{
		state.SkipWithError (("no X server: " + d.server.failure).c_str ());
		return;
	}
	PlainEditor editor;
	X11::FrameConfig config;
	config.runLoop = owned<X11::IRunLoop> (new zek::gui::HostRunLoop (&d.runLoop));
	CFrame* frame = makeFrame (editor, static_cast<double> (state.range (0)) / 100.);
	frame->open (d.host->parentHandle (), PlatformType::kX11EmbedWindowID, &config);
	const xcb_window_t child = d.host->children ().front ();
	const int width = 420 * static_cast<int> (state.range (0)) / 100;
	const int height = 194 * static_cast<int> (state.range (0)) / 100;
	waitForPicture (d, child, width, height);
	for (auto _ : state)
	{
		step (*frame, child);
		// The request comes back as Expose; one turn handles it, the sync waits for the server.
		d.runLoop.turn (100ms);
		d.host->sync ();
	}
	frame->close ();
}

void BM_X11FrameFullRepaint (benchmark::State& state)
{
	onOpenFrame (state, [] (CFrame& frame, xcb_window_t) { frame.invalid (); });
}
BENCHMARK (BM_X11FrameFullRepaint)->Arg (100)->Arg (200)->Unit (benchmark::kMicrosecond);

void BM_X11FrameBlit (benchmark::State& state)
{
	onOpenFrame (state, [] (CFrame&, xcb_window_t child) { display ().host->expose (child); });
}
BENCHMARK (BM_X11FrameBlit)->Arg (100)->Arg (200)->Unit (benchmark::kMicrosecond);

} // namespace
