#include "xembed.h"

#include <cstdlib>
#include <memory>

namespace VSTGUI {
namespace XEmbed {

namespace {

constexpr uint32_t kVersion = 0;
constexpr uint32_t kMapped = 1 << 0;

xcb_atom_t atomOf (xcb_connection_t* connection, xcb_intern_atom_cookie_t cookie)
{
	std::unique_ptr<xcb_intern_atom_reply_t, decltype (&std::free)> reply (
	    xcb_intern_atom_reply (connection, cookie, nullptr), &std::free);
	return reply ? reply->atom : xcb_atom_t {XCB_ATOM_NONE};
}

} // namespace

Atoms internAtoms (xcb_connection_t* connection)
{
	// Both requests go out before either answer is awaited.
	auto xembed = xcb_intern_atom (connection, 0, 7, "_XEMBED");
	auto info = xcb_intern_atom (connection, 0, 12, "_XEMBED_INFO");
	Atoms atoms;
	atoms.xembed = atomOf (connection, xembed);
	atoms.info = atomOf (connection, info);
	return atoms;
}

void announce (xcb_connection_t* connection, const Atoms& atoms, xcb_window_t client)
{
	if (atoms.info == XCB_ATOM_NONE)
		return;
	const uint32_t info[] = {kVersion, kMapped};
	xcb_change_property (connection, XCB_PROP_MODE_REPLACE, client, atoms.info, atoms.info, 32, 2, info);
}

void send (xcb_connection_t* connection, const Atoms& atoms, xcb_window_t to, Message message, xcb_timestamp_t time,
           uint32_t detail, uint32_t data1, uint32_t data2)
{
	if (atoms.xembed == XCB_ATOM_NONE || to == XCB_NONE)
		return;
	xcb_client_message_event_t event {};
	event.response_type = XCB_CLIENT_MESSAGE;
	event.format = 32;
	event.window = to;
	event.type = atoms.xembed;
	event.data.data32[0] = time;
	event.data.data32[1] = message;
	event.data.data32[2] = detail;
	event.data.data32[3] = data1;
	event.data.data32[4] = data2;
	// No event mask: the message goes to the client that made the window.
	xcb_send_event (connection, 0, to, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*> (&event));
}

bool messageOf (const xcb_generic_event_t& event, const Atoms& atoms, Message& message, uint32_t& data1)
{
	if ((event.response_type & 0x7f) != XCB_CLIENT_MESSAGE || atoms.xembed == XCB_ATOM_NONE)
		return false;
	const auto& e = reinterpret_cast<const xcb_client_message_event_t&> (event);
	if (e.type != atoms.xembed || e.format != 32)
		return false;
	message = static_cast<Message> (e.data.data32[1]);
	data1 = e.data.data32[3];
	return true;
}

} // namespace XEmbed
} // namespace VSTGUI
