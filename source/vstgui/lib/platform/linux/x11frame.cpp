#include "x11frame.h"

#include "x11keys.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace VSTGUI {

namespace {

template <class T>
using Reply = std::unique_ptr<T, decltype (&std::free)>;

template <class T>
Reply<T> reply (T* value)
{
	return {value, &std::free};
}

/** Two presses of one button within this time count as a double click. */
constexpr xcb_timestamp_t kDoubleClickMs = 400;

/** The visual of `id` on the screen whose root is `root`, or null. */
const xcb_visualtype_t* findVisual (const xcb_setup_t* setup, xcb_window_t root, xcb_visualid_t id)
{
	for (auto screens = xcb_setup_roots_iterator (setup); screens.rem; xcb_screen_next (&screens))
	{
		if (screens.data->root != root)
			continue;
		for (auto depths = xcb_screen_allowed_depths_iterator (screens.data); depths.rem; xcb_depth_next (&depths))
			for (auto visuals = xcb_depth_visuals_iterator (depths.data); visuals.rem; xcb_visualtype_next (&visuals))
				if (visuals.data->visual_id == id)
					return visuals.data;
	}
	return nullptr;
}

uint8_t bitsPerPixel (const xcb_setup_t* setup, uint8_t depth)
{
	for (auto formats = xcb_setup_pixmap_formats_iterator (setup); formats.rem; xcb_format_next (&formats))
		if (formats.data->depth == depth)
			return formats.data->bits_per_pixel;
	return 0;
}

/** Whether the buffer's 0xAARRGGBB words can go to such a window unchanged. */
bool takesBufferPixels (const xcb_setup_t* setup, const xcb_visualtype_t& visual, uint8_t depth)
{
	return (depth == 24 || depth == 32) && visual._class == XCB_VISUAL_CLASS_TRUE_COLOR &&
	       visual.red_mask == 0xff0000 && visual.green_mask == 0x00ff00 && visual.blue_mask == 0x0000ff &&
	       bitsPerPixel (setup, depth) == 32 && setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST;
}

MouseEventButtonState buttonsOfState (uint16_t state)
{
	MouseEventButtonState buttons;
	if (state & XCB_BUTTON_MASK_1)
		buttons.add (MouseButton::Left);
	if (state & XCB_BUTTON_MASK_2)
		buttons.add (MouseButton::Middle);
	if (state & XCB_BUTTON_MASK_3)
		buttons.add (MouseButton::Right);
	return buttons;
}

MouseButton buttonOfDetail (uint8_t detail)
{
	switch (detail)
	{
		case 1: return MouseButton::Left;
		case 2: return MouseButton::Middle;
		case 3: return MouseButton::Right;
		case 8: return MouseButton::Fourth;
		case 9: return MouseButton::Fifth;
		default: return MouseButton::None;
	}
}

} // namespace

std::unique_ptr<X11Frame> X11Frame::open (IPlatformFrameCallback* frame, const CRect& size, uint32_t parent,
                                          SharedPointer<X11::IRunLoop> runLoop, FontRegistry& fonts,
                                          OpenFrameRunLoops& openRunLoops)
{
	if (!frame || !runLoop || parent == XCB_NONE)
		return nullptr;
	std::unique_ptr<X11Frame> result (new X11Frame (frame, size, std::move (runLoop), fonts, openRunLoops));
	if (!result->create (parent))
		return nullptr;
	return result;
}

X11Frame::X11Frame (IPlatformFrameCallback* frame, const CRect& size, SharedPointer<X11::IRunLoop> runLoop,
                    FontRegistry& fonts, OpenFrameRunLoops& openRunLoops)
: frame (frame), runLoop (std::move (runLoop)), openRunLoops (openRunLoops), surface (size, fonts)
{
	openRunLoops.add (this->runLoop);
}

X11Frame::~X11Frame ()
{
	// The popup draws through this window: it goes first.
	menu.dismiss ();
	if (watching)
		runLoop->unregisterEventHandler (this);
	openRunLoops.remove (runLoop);
	if (keySymbols)
		xcb_key_symbols_free (keySymbols);
	if (gc != XCB_NONE)
		xcb_free_gc (connection, gc);
	if (window != XCB_NONE)
		xcb_destroy_window (connection, window);
	// Disconnecting flushes nothing: the window must be gone before the host looks.
	xcb_flush (connection);
	xcb_disconnect (connection);
}

bool X11Frame::create (uint32_t parent)
{
	// A connection of our own: the host's Xlib or xcb state, error handlers and
	// threading set-up stay untouched, and errors come back to us as events.
	connection = xcb_connect (nullptr, nullptr);
	if (xcb_connection_has_error (connection))
		return false;
	auto geometry = reply (xcb_get_geometry_reply (connection, xcb_get_geometry (connection, parent), nullptr));
	auto attributes =
	    reply (xcb_get_window_attributes_reply (connection, xcb_get_window_attributes (connection, parent), nullptr));
	if (!geometry || !attributes)
		return false;
	const xcb_setup_t* setup = xcb_get_setup (connection);
	const xcb_visualtype_t* visual = findVisual (setup, geometry->root, attributes->visual);
	if (!visual || !takesBufferPixels (setup, *visual, geometry->depth))
		return false;
	depth = geometry->depth;

	window = xcb_generate_id (connection);
	const uint32_t events = XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE |
	                        XCB_EVENT_MASK_POINTER_MOTION | XCB_EVENT_MASK_ENTER_WINDOW | XCB_EVENT_MASK_LEAVE_WINDOW |
	                        XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE | XCB_EVENT_MASK_FOCUS_CHANGE |
	                        XCB_EVENT_MASK_STRUCTURE_NOTIFY;
	// No background: the server leaves exposed areas alone until we blit them.
	const uint32_t values[] = {XCB_BACK_PIXMAP_NONE, 0, events};
	const auto width = static_cast<uint16_t> (surface.getBuffer ().getWidth ());
	const auto height = static_cast<uint16_t> (surface.getBuffer ().getHeight ());
	auto created = xcb_create_window_checked (connection, XCB_COPY_FROM_PARENT, window, parent, 0, 0,
	                                          std::max<uint16_t> (width, 1), std::max<uint16_t> (height, 1), 0,
	                                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
	                                          XCB_CW_BACK_PIXMAP | XCB_CW_BORDER_PIXEL | XCB_CW_EVENT_MASK, values);
	if (auto error = reply (xcb_request_check (connection, created)))
	{
		window = XCB_NONE;
		return false;
	}
	gc = xcb_generate_id (connection);
	const uint32_t gcValues[] = {0};
	xcb_create_gc (connection, gc, window, XCB_GC_GRAPHICS_EXPOSURES, gcValues);
	keySymbols = xcb_key_symbols_alloc (connection);
	// An XEmbed socket (the toolkits of some hosts embed views in one) then adopts us and passes the keyboard on.
	xembedAtoms = XEmbed::internAtoms (connection);
	XEmbed::announce (connection, xembedAtoms, window);
	xcb_map_window (connection, window);
	xcb_flush (connection);
	watching = runLoop->registerEventHandler (xcb_get_file_descriptor (connection), this);
	return watching && keySymbols;
}

void X11Frame::invalidRect (const CRect& rect)
{
	surface.invalidate (rect);
	CRect area = rect;
	area.bound (surface.getBounds ());
	if (area.isEmpty () || xcb_connection_has_error (connection))
		return;
	// Clearing a window without background draws nothing but sends Expose for the
	// area: the paint then happens in our event handler, once for all that piled up.
	const auto left = static_cast<int16_t> (std::floor (area.left));
	const auto top = static_cast<int16_t> (std::floor (area.top));
	xcb_clear_area (connection, 1, window, left, top, static_cast<uint16_t> (std::ceil (area.right) - left),
	                static_cast<uint16_t> (std::ceil (area.bottom) - top));
	xcb_flush (connection);
}

bool X11Frame::setSize (const CRect& newSize)
{
	surface.resize (newSize);
	const uint32_t values[] = {static_cast<uint32_t> (std::max (surface.getBuffer ().getWidth (), 1)),
	                           static_cast<uint32_t> (std::max (surface.getBuffer ().getHeight (), 1))};
	xcb_configure_window (connection, window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
	xcb_flush (connection);
	return true;
}

bool X11Frame::popupOptionMenu (COptionMenu* openMenu, const CPoint& where, MenuResultCallback done)
{
	return menu.open (frame, openMenu, where, std::move (done));
}

std::unique_ptr<IPlatformTimer> X11Frame::createTimer (IPlatformTimerCallback* callback)
{
	return std::make_unique<RunLoopTimer> (runLoop, callback);
}

void X11Frame::onEvent ()
{
	const std::weak_ptr<const bool> alive = lifetime;
	for (;;)
	{
		while (auto event = reply (xcb_poll_for_event (connection)))
		{
			handle (*event);
			// A host may close the editor from inside what the event led to.
			if (alive.expired ())
				return;
		}
		if (xcb_connection_has_error (connection))
		{
			disconnected ();
			return;
		}
		paint ();
		xcb_flush (connection);
		// Writing the pixels may have read events into xcb's queue, and those do not make the
		// descriptor readable again: they are handled now, not at the next wake-up.
		auto queued = reply (xcb_poll_for_queued_event (connection));
		if (!queued)
			return;
		handle (*queued);
		if (alive.expired ())
			return;
	}
}

void X11Frame::disconnected ()
{
	// A broken connection stays readable: watching it would keep the host's loop spinning.
	if (watching)
		runLoop->unregisterEventHandler (this);
	watching = false;
}

void X11Frame::handle (const xcb_generic_event_t& event)
{
	switch (event.response_type & 0x7f)
	{
		case XCB_EXPOSE:
		{
			const auto& e = reinterpret_cast<const xcb_expose_event_t&> (event);
			addExposed (CRect (e.x, e.y, e.x + e.width, e.y + e.height));
			break;
		}
		case XCB_BUTTON_PRESS: handleButton (reinterpret_cast<const xcb_button_press_event_t&> (event), true); break;
		case XCB_BUTTON_RELEASE: handleButton (reinterpret_cast<const xcb_button_press_event_t&> (event), false); break;
		case XCB_MOTION_NOTIFY:
		{
			const auto& e = reinterpret_cast<const xcb_motion_notify_event_t&> (event);
			MouseMoveEvent move (CPoint (e.event_x, e.event_y), buttonsOfState (e.state));
			move.modifiers = modifiersOfX11State (e.state);
			move.timestamp = e.time;
			frame->platformOnEvent (move);
			break;
		}
		case XCB_ENTER_NOTIFY:
		case XCB_LEAVE_NOTIFY: handleCrossing (reinterpret_cast<const xcb_enter_notify_event_t&> (event)); break;
		// An unmapped window keeps no pointer grab: a drag in it is over.
		case XCB_UNMAP_NOTIFY: cancelDrag (); break;
		case XCB_KEY_PRESS: handleKey (reinterpret_cast<const xcb_key_press_event_t&> (event), true); break;
		case XCB_KEY_RELEASE: handleKey (reinterpret_cast<const xcb_key_press_event_t&> (event), false); break;
		case XCB_FOCUS_IN:
		case XCB_FOCUS_OUT:
		{
			// Only the keyboard moves here, never a drag: a host's toolkit often takes the
			// focus back right after the press that gave it to us, while the button is down.
			const auto& e = reinterpret_cast<const xcb_focus_in_event_t&> (event);
			if (e.mode == XCB_NOTIFY_MODE_GRAB || e.mode == XCB_NOTIFY_MODE_UNGRAB ||
			    e.detail == XCB_NOTIFY_DETAIL_POINTER)
				break;
			frame->platformOnActivate ((event.response_type & 0x7f) == XCB_FOCUS_IN);
			break;
		}
		case XCB_CLIENT_MESSAGE:
		{
			XEmbed::Message message;
			uint32_t data1 = 0;
			if (XEmbed::messageOf (event, xembedAtoms, message, data1))
				handleXEmbed (message, data1);
			break;
		}
		default: break; // errors of our unchecked requests and events we did not ask for
	}
}

void X11Frame::handleCrossing (const xcb_enter_notify_event_t& e)
{
	const bool leaving = (e.response_type & 0x7f) == XCB_LEAVE_NOTIFY;
	// The press's implicit grab keeps the pointer until the release, wherever it goes. A crossing
	// of mode Grab or Ungrab says that grab went to another; a window that became unviewable (the
	// host hid it or an ancestor) lost it too, though the server reports that crossing as normal.
	if (e.mode == XCB_NOTIFY_MODE_GRAB || e.mode == XCB_NOTIFY_MODE_UNGRAB)
	{
		if (leaving)
			cancelDrag ();
		return;
	}
	const CPoint where (e.event_x, e.event_y);
	if (!leaving)
	{
		MouseEnterEvent enter (where);
		frame->platformOnEvent (enter);
		return;
	}
	if (!buttonsOfState (e.state).empty () && !viewable ())
		cancelDrag ();
	MouseExitEvent exitEvent (where);
	frame->platformOnEvent (exitEvent);
}

bool X11Frame::viewable () const
{
	auto attributes =
	    reply (xcb_get_window_attributes_reply (connection, xcb_get_window_attributes (connection, window), nullptr));
	return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

void X11Frame::cancelDrag ()
{
	MouseCancelEvent cancel;
	frame->platformOnEvent (cancel);
}

void X11Frame::handleButton (const xcb_button_press_event_t& e, bool press)
{
	const CPoint where (e.event_x, e.event_y);
	// The core protocol sends the wheel as buttons 4 and 5 (6 and 7 sideways), one press a step.
	if (e.detail >= 4 && e.detail <= 7)
	{
		if (!press)
			return;
		MouseWheelEvent wheel (where,
		                       e.detail == 6   ? 1.
		                       : e.detail == 7 ? -1.
		                                       : 0.,
		                       e.detail == 4   ? 1.
		                       : e.detail == 5 ? -1.
		                                       : 0.);
		wheel.modifiers = modifiersOfX11State (e.state);
		wheel.timestamp = e.time;
		frame->platformOnEvent (wheel);
		return;
	}
	const MouseButton button = buttonOfDetail (e.detail);
	if (button == MouseButton::None)
		return;
	if (press)
	{
		// The press grabs the pointer until the release.
		takeKeyboard (e.time);
		const bool repeated = e.detail == lastClickButton && e.time - lastClickTime <= kDoubleClickMs;
		clickCount = repeated ? clickCount + 1 : 1;
		lastClickButton = e.detail;
		lastClickTime = e.time;
		MouseDownEvent down (where, button);
		down.clickCount = clickCount;
		down.modifiers = modifiersOfX11State (e.state);
		down.timestamp = e.time;
		frame->platformOnEvent (down);
	}
	else
	{
		MouseUpEvent up (where, button);
		up.clickCount = clickCount;
		up.modifiers = modifiersOfX11State (e.state);
		up.timestamp = e.time;
		frame->platformOnEvent (up);
	}
}

void X11Frame::takeKeyboard (xcb_timestamp_t time)
{
	// A socket keeps the X focus and passes keys on while it gives us the keyboard. A plain
	// parent window passes none: a click gives us the keyboard, as a click into any window does.
	if (embedder != XCB_NONE)
		XEmbed::send (connection, xembedAtoms, embedder, XEmbed::kRequestFocus, time);
	else
		xcb_set_input_focus (connection, XCB_INPUT_FOCUS_PARENT, window, time);
}

void X11Frame::handleXEmbed (XEmbed::Message message, uint32_t data1)
{
	switch (message)
	{
		case XEmbed::kEmbeddedNotify: embedder = data1; break;
		case XEmbed::kFocusIn: frame->platformOnActivate (true); break;
		case XEmbed::kFocusOut: frame->platformOnActivate (false); break;
		default: break; // window activation changes nothing here
	}
}

void X11Frame::handleKey (const xcb_key_press_event_t& e, bool press)
{
	const bool shifted = (e.state & XCB_MOD_MASK_SHIFT) != 0;
	xcb_keysym_t keysym = xcb_key_symbols_get_keysym (keySymbols, e.detail, shifted ? 1 : 0);
	if (keysym == XCB_NO_SYMBOL && shifted)
		keysym = xcb_key_symbols_get_keysym (keySymbols, e.detail, 0);
	KeyboardEvent key (press ? EventType::KeyDown : EventType::KeyUp);
	translateKeysym (keysym, key);
	if (key.virt == VirtualKey::None && key.character == 0)
		return;
	key.modifiers = modifiersOfX11State (e.state);
	key.timestamp = e.time;
	frame->platformOnEvent (key);
}

void X11Frame::addExposed (const CRect& rect)
{
	if (exposed.isEmpty ())
		exposed = rect;
	else
		exposed.unite (rect);
}

void X11Frame::paint ()
{
	CRect area = surface.render (*frame);
	if (area.isEmpty ())
		area = exposed;
	else if (!exposed.isEmpty ())
		area.unite (exposed);
	exposed = CRect ();
	area.bound (surface.getBounds ());
	if (!area.isEmpty ())
		blit (area);
}

void X11Frame::blit (const CRect& area)
{
	const PixelBuffer& buffer = surface.getBuffer ();
	const auto left = static_cast<int32_t> (std::floor (area.left));
	const auto top = static_cast<int32_t> (std::floor (area.top));
	const auto width = static_cast<int32_t> (std::ceil (area.right)) - left;
	const auto bottom = static_cast<int32_t> (std::ceil (area.bottom));
	// One request carries at most the server's maximum length: large areas go in bands of rows.
	const std::size_t maxBytes = static_cast<std::size_t> (xcb_get_maximum_request_length (connection)) * 4 - 64;
	const int32_t bandRows =
	    std::max<int32_t> (1, static_cast<int32_t> (maxBytes / (static_cast<std::size_t> (width) * 4)));
	for (int32_t y = top; y < bottom; y += bandRows)
	{
		const int32_t rowCount = std::min (bandRows, bottom - y);
		rows.resize (static_cast<std::size_t> (width) * static_cast<std::size_t> (rowCount));
		for (int32_t r = 0; r < rowCount; ++r)
			std::copy_n (buffer.row (y + r) + left, width,
			             rows.data () + static_cast<std::size_t> (r) * static_cast<std::size_t> (width));
		xcb_put_image (connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, gc, static_cast<uint16_t> (width),
		               static_cast<uint16_t> (rowCount), static_cast<int16_t> (left), static_cast<int16_t> (y), 0,
		               depth, static_cast<uint32_t> (rows.size () * 4),
		               reinterpret_cast<const uint8_t*> (rows.data ()));
	}
}

} // namespace VSTGUI
