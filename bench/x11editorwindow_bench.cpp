// The editor in a real X11 window, on an Xvfb of the benchmark's own, as a
// Linux host meets it: creating the view and attaching it to the host's window
// up to its first picture on the screen, at 100 % and 200 %; and one blit of
// the whole window (the server exposes it; nothing is drawn anew).
#include "source/plugin/lumbracontroller.h"

#include "hostkit/x11hostwindow.h"
#include "hostkit/x11plugframe.h"
#include "hostkit/xvfbserver.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace Steinberg;
using namespace std::chrono_literals;
using qen::lumbra::LumbraController;

namespace {

constexpr uint32_t kBackground = 0x1e2024;

/** One X server and one host window for every benchmark here. */
struct Display
{
	hostkit::XvfbServer server;
	std::unique_ptr<hostkit::X11HostWindow> window;
	std::unique_ptr<hostkit::X11PlugFrame> plugFrame;

	Display ()
	{
		if (!server.running ())
			return;
		window = std::make_unique<hostkit::X11HostWindow> (840, 388);
		plugFrame = std::make_unique<hostkit::X11PlugFrame> (*window);
	}
	bool ok () const { return window && window->ok (); }
};

Display& display ()
{
	static Display instance;
	return instance;
}

/** An editor attached to the host window, at the scale of the benchmark's argument. */
struct AttachedEditor
{
	IPtr<LumbraController> controller {owned (new LumbraController)};
	IPtr<IPlugView> view;
	int width;
	int height;

	explicit AttachedEditor (const benchmark::State& state)
	: width (static_cast<int> (420 * state.range (0) / 100)), height (static_cast<int> (194 * state.range (0) / 100))
	{
		controller->initialize (nullptr);
		controller->setUiScale (static_cast<double> (state.range (0)) / 100.0);
	}
	~AttachedEditor ()
	{
		detach ();
		controller->terminate ();
	}
	bool attach ()
	{
		Display& d = display ();
		view = owned (controller->createView ("editor"));
		view->setFrame (d.plugFrame.get ());
		if (view->attached (d.window->parentHandle (), kPlatformTypeX11EmbedWindowID) != kResultOk)
			return false;
		const auto children = d.window->children ();
		return children.size () == 1 && waitForPicture (children.front ());
	}
	void detach ()
	{
		if (!view)
			return;
		view->removed ();
		view = nullptr;
		display ().window->sync ();
	}
	/** Turns the run loop until the window's last pixel shows the background. */
	bool waitForPicture (xcb_window_t child) const
	{
		Display& d = display ();
		return d.plugFrame->runLoop.runUntil (
		    [&] {
			    return d.window->size (child).first == width &&
			           d.window->pixel (child, width - 2, height - 2) == kBackground;
		    },
		    5s);
	}
};

bool haveDisplay (benchmark::State& state)
{
	if (display ().ok ())
		return true;
	state.SkipWithError (("no X server: " + display ().server.failure).c_str ());
	return false;
}

/** createView, attach to the host's window, the first picture on the screen; removed outside the clock. */
void BM_X11EditorAttachToFirstPicture (benchmark::State& state)
{
	if (!haveDisplay (state))
		return;
	AttachedEditor editor (state);
	for (auto _ : state)
	{
		if (!editor.attach ())
			state.SkipWithError ("the editor did not show");
		state.PauseTiming ();
		editor.detach ();
		state.ResumeTiming ();
	}
}
BENCHMARK (BM_X11EditorAttachToFirstPicture)->Arg (100)->Arg (200)->Unit (benchmark::kMillisecond);

/** The server exposes the whole window; one turn of the run loop blits it, the sync waits for the server. */
void BM_X11EditorBlit (benchmark::State& state)
{
	if (!haveDisplay (state))
		return;
	AttachedEditor editor (state);
	if (!editor.attach ())
	{
		state.SkipWithError ("the editor did not show");
		return;
	}
	Display& d = display ();
	const xcb_window_t child = d.window->children ().front ();
	for (auto _ : state)
	{
		d.window->expose (child);
		d.plugFrame->runLoop.turn (100ms);
		d.window->sync ();
	}
}
BENCHMARK (BM_X11EditorBlit)->Arg (100)->Arg (200)->Unit (benchmark::kMicrosecond);

} // namespace
