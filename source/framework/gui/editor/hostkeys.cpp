#include "hostkeys.h"

#include <array>
#include <utility>

namespace zek::gui {

namespace {

using VSTGUI::VirtualKey;

constexpr std::array<std::pair<Steinberg::int16, VirtualKey>, 15> kNamedKeys {{
    {kHostKeyBack, VirtualKey::Back},
    {kHostKeyTab, VirtualKey::Tab},
    {kHostKeyReturn, VirtualKey::Return},
    {kHostKeyEscape, VirtualKey::Escape},
    {kHostKeySpace, VirtualKey::Space},
    {kHostKeyEnd, VirtualKey::End},
    {kHostKeyHome, VirtualKey::Home},
    {kHostKeyLeft, VirtualKey::Left},
    {kHostKeyUp, VirtualKey::Up},
    {kHostKeyRight, VirtualKey::Right},
    {kHostKeyDown, VirtualKey::Down},
    {kHostKeyPageUp, VirtualKey::PageUp},
    {kHostKeyPageDown, VirtualKey::PageDown},
    {kHostKeyEnter, VirtualKey::Enter},
    {kHostKeyDelete, VirtualKey::Delete},
}};

VirtualKey namedKey (Steinberg::int16 keyCode)
{
	for (const auto& [code, virt] : kNamedKeys)
		if (code == keyCode)
			return virt;
	return VirtualKey::None;
}

} // namespace

VSTGUI::KeyboardEvent hostKeyEvent (bool down, Steinberg::char16 key, Steinberg::int16 keyCode,
                                    Steinberg::int16 modifiers) noexcept
{
	VSTGUI::KeyboardEvent event (down ? VSTGUI::EventType::KeyDown : VSTGUI::EventType::KeyUp);
	event.virt = namedKey (keyCode);
	// Hosts send some named keys as characters only; the window system names them.
	if (event.virt == VirtualKey::None)
	{
		if (key == u' ')
			event.virt = VirtualKey::Space;
		else if (key == u'\t')
			event.virt = VirtualKey::Tab;
		else if (key == u'\r')
			event.virt = VirtualKey::Return;
		else if (key == 0x1b)
			event.virt = VirtualKey::Escape;
		else if (key >= 0x20 && key != 0x7f && (key < 0xd800 || key > 0xdfff))
			event.character = key;
	}
	if (modifiers & kHostShiftKey)
		event.modifiers.add (VSTGUI::ModifierKey::Shift);
	if (modifiers & kHostAlternateKey)
		event.modifiers.add (VSTGUI::ModifierKey::Alt);
	// The SDK's "command" is Control on Linux and Windows, its "control" the Mac's Control.
	if (modifiers & (kHostCommandKey | kHostControlKey))
		event.modifiers.add (VSTGUI::ModifierKey::Control);
	return event;
}

} // namespace zek::gui
