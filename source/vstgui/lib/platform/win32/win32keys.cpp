#include "win32keys.h"

#include <windows.h>

#include <array>
#include <cwctype>
#include <utility>

namespace VSTGUI {

namespace {

constexpr std::array<std::pair<uint32_t, VirtualKey>, 56> kSpecialKeys {{
    {VK_BACK, VirtualKey::Back},
    {VK_TAB, VirtualKey::Tab},
    {VK_CLEAR, VirtualKey::Clear},
    {VK_RETURN, VirtualKey::Return},
    {VK_PAUSE, VirtualKey::Pause},
    {VK_ESCAPE, VirtualKey::Escape},
    {VK_SPACE, VirtualKey::Space},
    {VK_END, VirtualKey::End},
    {VK_HOME, VirtualKey::Home},
    {VK_LEFT, VirtualKey::Left},
    {VK_UP, VirtualKey::Up},
    {VK_RIGHT, VirtualKey::Right},
    {VK_DOWN, VirtualKey::Down},
    {VK_PRIOR, VirtualKey::PageUp},
    {VK_NEXT, VirtualKey::PageDown},
    {VK_SELECT, VirtualKey::Select},
    {VK_PRINT, VirtualKey::Print},
    {VK_SNAPSHOT, VirtualKey::Snapshot},
    {VK_INSERT, VirtualKey::Insert},
    {VK_DELETE, VirtualKey::Delete},
    {VK_HELP, VirtualKey::Help},
    {VK_NUMPAD0, VirtualKey::NumPad0},
    {VK_NUMPAD1, VirtualKey::NumPad1},
    {VK_NUMPAD2, VirtualKey::NumPad2},
    {VK_NUMPAD3, VirtualKey::NumPad3},
    {VK_NUMPAD4, VirtualKey::NumPad4},
    {VK_NUMPAD5, VirtualKey::NumPad5},
    {VK_NUMPAD6, VirtualKey::NumPad6},
    {VK_NUMPAD7, VirtualKey::NumPad7},
    {VK_NUMPAD8, VirtualKey::NumPad8},
    {VK_NUMPAD9, VirtualKey::NumPad9},
    {VK_MULTIPLY, VirtualKey::Multiply},
    {VK_ADD, VirtualKey::Add},
    {VK_SEPARATOR, VirtualKey::Separator},
    {VK_SUBTRACT, VirtualKey::Subtract},
    {VK_DECIMAL, VirtualKey::Decimal},
    {VK_DIVIDE, VirtualKey::Divide},
    {VK_F1, VirtualKey::F1},
    {VK_F2, VirtualKey::F2},
    {VK_F3, VirtualKey::F3},
    {VK_F4, VirtualKey::F4},
    {VK_F5, VirtualKey::F5},
    {VK_F6, VirtualKey::F6},
    {VK_F7, VirtualKey::F7},
    {VK_F8, VirtualKey::F8},
    {VK_F9, VirtualKey::F9},
    {VK_F10, VirtualKey::F10},
    {VK_F11, VirtualKey::F11},
    {VK_F12, VirtualKey::F12},
    {VK_NUMLOCK, VirtualKey::NumLock},
    {VK_SCROLL, VirtualKey::Scroll},
    {VK_SHIFT, VirtualKey::ShiftModifier},
    {VK_CONTROL, VirtualKey::ControlModifier},
    {VK_MENU, VirtualKey::AltModifier},
}};

} // namespace

void translateVirtualKey (uint32_t virtualKey, KeyboardEvent& event)
{
	for (const auto& [vk, key] : kSpecialKeys)
		if (vk == virtualKey)
		{
			event.virt = key;
			return;
		}
	// The unshifted character of the key, as the keyboard layout maps it; letters come in capitals.
	const UINT c = MapVirtualKeyW (virtualKey, MAPVK_VK_TO_CHAR) & 0x7fffffff;
	if (c >= 0x20)
		event.character = static_cast<char32_t> (std::towlower (static_cast<wint_t> (c)));
}

Modifiers currentModifiers ()
{
	Modifiers result;
	if (GetKeyState (VK_SHIFT) < 0)
		result.add (ModifierKey::Shift);
	if (GetKeyState (VK_CONTROL) < 0)
		result.add (ModifierKey::Control);
	if (GetKeyState (VK_MENU) < 0)
		result.add (ModifierKey::Alt);
	if (GetKeyState (VK_LWIN) < 0 || GetKeyState (VK_RWIN) < 0)
		result.add (ModifierKey::Super);
	return result;
}

} // namespace VSTGUI
