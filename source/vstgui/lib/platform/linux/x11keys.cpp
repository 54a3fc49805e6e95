#include "x11keys.h"

#include <X11/keysym.h>
#include <xcb/xproto.h>

#include <array>
#include <utility>

namespace VSTGUI {

namespace {

constexpr std::array<std::pair<uint32_t, VirtualKey>, 58> kSpecialKeys {{
    {XK_BackSpace, VirtualKey::Back},
    {XK_Tab, VirtualKey::Tab},
    {XK_ISO_Left_Tab, VirtualKey::Tab},
    {XK_Clear, VirtualKey::Clear},
    {XK_Return, VirtualKey::Return},
    {XK_Pause, VirtualKey::Pause},
    {XK_Escape, VirtualKey::Escape},
    {XK_space, VirtualKey::Space},
    {XK_End, VirtualKey::End},
    {XK_Home, VirtualKey::Home},
    {XK_Left, VirtualKey::Left},
    {XK_Up, VirtualKey::Up},
    {XK_Right, VirtualKey::Right},
    {XK_Down, VirtualKey::Down},
    {XK_Page_Up, VirtualKey::PageUp},
    {XK_Page_Down, VirtualKey::PageDown},
    {XK_Select, VirtualKey::Select},
    {XK_Print, VirtualKey::Print},
    {XK_KP_Enter, VirtualKey::Enter},
    {XK_Insert, VirtualKey::Insert},
    {XK_Delete, VirtualKey::Delete},
    {XK_Help, VirtualKey::Help},
    {XK_KP_0, VirtualKey::NumPad0},
    {XK_KP_1, VirtualKey::NumPad1},
    {XK_KP_2, VirtualKey::NumPad2},
    {XK_KP_3, VirtualKey::NumPad3},
    {XK_KP_4, VirtualKey::NumPad4},
    {XK_KP_5, VirtualKey::NumPad5},
    {XK_KP_6, VirtualKey::NumPad6},
    {XK_KP_7, VirtualKey::NumPad7},
    {XK_KP_8, VirtualKey::NumPad8},
    {XK_KP_9, VirtualKey::NumPad9},
    {XK_KP_Multiply, VirtualKey::Multiply},
    {XK_KP_Add, VirtualKey::Add},
    {XK_KP_Separator, VirtualKey::Separator},
    {XK_KP_Subtract, VirtualKey::Subtract},
    {XK_KP_Decimal, VirtualKey::Decimal},
    {XK_KP_Divide, VirtualKey::Divide},
    {XK_F1, VirtualKey::F1},
    {XK_F2, VirtualKey::F2},
    {XK_F3, VirtualKey::F3},
    {XK_F4, VirtualKey::F4},
    {XK_F5, VirtualKey::F5},
    {XK_F6, VirtualKey::F6},
    {XK_F7, VirtualKey::F7},
    {XK_F8, VirtualKey::F8},
    {XK_F9, VirtualKey::F9},
    {XK_F10, VirtualKey::F10},
    {XK_F11, VirtualKey::F11},
    {XK_F12, VirtualKey::F12},
    {XK_Num_Lock, VirtualKey::NumLock},
    {XK_Scroll_Lock, VirtualKey::Scroll},
    {XK_Shift_L, VirtualKey::ShiftModifier},
    {XK_Shift_R, VirtualKey::ShiftModifier},
    {XK_Control_L, VirtualKey::ControlModifier},
    {XK_Control_R, VirtualKey::ControlModifier},
    {XK_Alt_L, VirtualKey::AltModifier},
    {XK_Alt_R, VirtualKey::AltModifier},
}};

} // namespace

void translateKeysym (uint32_t keysym, KeyboardEvent& event)
{
	for (const auto& [sym, key] : kSpecialKeys)
		if (sym == keysym)
		{
			event.virt = key;
			return;
		}
	// Latin-1 keysyms are their characters; the others carry Unicode above 0x01000000.
	if ((keysym >= 0x20 && keysym <= 0x7e) || (keysym >= 0xa0 && keysym <= 0xff))
		event.character = keysym;
	else if ((keysym & 0xff000000) == 0x01000000)
		event.character = keysym & 0x00ffffff;
}

Modifiers modifiersOfX11State (uint16_t state)
{
	// Mod1 is Alt and Mod4 the Super key on every common keyboard map.
	Modifiers result;
	if (state & XCB_MOD_MASK_SHIFT)
		result.add (ModifierKey::Shift);
	if (state & XCB_MOD_MASK_CONTROL)
		result.add (ModifierKey::Control);
	if (state & XCB_MOD_MASK_1)
		result.add (ModifierKey::Alt);
	if (state & XCB_MOD_MASK_4)
		result.add (ModifierKey::Super);
	return result;
}

} // namespace VSTGUI
