// Input events as the frame hands them to views. Positions are in the
// coordinates of the receiving view's parent (the frame's, unzoomed, for views
// placed directly in the frame). A handler that acts marks the event consumed.
#pragma once

#include "cpoint.h"

#include <cstdint>

namespace VSTGUI {

enum class EventType : uint32_t
{
	Unknown,
	MouseDown,
	MouseMove,
	MouseUp,
	MouseCancel,
	MouseEnter,
	MouseExit,
	MouseWheel,
	KeyUp,
	KeyDown
};

struct EventConsumeState
{
	EventConsumeState& operator= (bool state)
	{
		consumed = state;
		return *this;
	}
	operator bool () const { return consumed; }

private:
	bool consumed {false};
};

struct Event
{
	explicit Event (EventType type) : type (type) {}
	virtual ~Event () = default;

	EventType type;
	uint64_t timestamp {0};
	EventConsumeState consumed;
};

enum class ModifierKey : uint32_t
{
	Shift = 1 << 0,
	Alt = 1 << 1,
	Control = 1 << 2,
	Super = 1 << 3
};

struct Modifiers
{
	bool has (ModifierKey key) const { return (data & static_cast<uint32_t> (key)) != 0; }
	bool is (ModifierKey key) const { return data == static_cast<uint32_t> (key); }
	bool empty () const { return data == 0; }
	void add (ModifierKey key) { data |= static_cast<uint32_t> (key); }
	void remove (ModifierKey key) { data &= ~static_cast<uint32_t> (key); }
	void clear () { data = 0; }
	bool operator== (const Modifiers& o) const { return data == o.data; }

private:
	uint32_t data {0};
};

enum class MouseButton : uint32_t
{
	None = 0,
	Left = 1 << 1,
	Middle = 1 << 2,
	Right = 1 << 3,
	Fourth = 1 << 4,
	Fifth = 1 << 5
};

struct MouseEventButtonState
{
	MouseEventButtonState () = default;
	MouseEventButtonState (MouseButton button) : data (static_cast<uint32_t> (button)) {}

	/** Exactly this button and no other. */
	bool is (MouseButton button) const { return data == static_cast<uint32_t> (button); }
	bool has (MouseButton button) const { return (data & static_cast<uint32_t> (button)) != 0; }
	bool isLeft () const { return is (MouseButton::Left); }
	bool isMiddle () const { return is (MouseButton::Middle); }
	bool isRight () const { return is (MouseButton::Right); }
	bool empty () const { return data == 0; }
	void add (MouseButton button) { data |= static_cast<uint32_t> (button); }
	void clear () { data = 0; }
	bool operator== (const MouseEventButtonState& o) const { return data == o.data; }
	bool operator!= (const MouseEventButtonState& o) const { return data != o.data; }

private:
	uint32_t data {0};
};

struct MousePositionEvent : Event
{
	using Event::Event;
	CPoint mousePosition;
	Modifiers modifiers;
};

struct MouseEvent : MousePositionEvent
{
	using MousePositionEvent::MousePositionEvent;
	MouseEventButtonState buttonState;
};

struct MouseDownUpMoveEvent : MouseEvent
{
	using MouseEvent::MouseEvent;
	uint32_t clickCount {0};
};

struct MouseDownEvent : MouseDownUpMoveEvent
{
	MouseDownEvent () : MouseDownUpMoveEvent (EventType::MouseDown) {}
	MouseDownEvent (const CPoint& pos, MouseEventButtonState buttons) : MouseDownEvent ()
	{
		mousePosition = pos;
		buttonState = buttons;
	}
};

struct MouseMoveEvent : MouseDownUpMoveEvent
{
	MouseMoveEvent () : MouseDownUpMoveEvent (EventType::MouseMove) {}
	MouseMoveEvent (const CPoint& pos, MouseEventButtonState buttons = {}) : MouseMoveEvent ()
	{
		mousePosition = pos;
		buttonState = buttons;
	}
};

struct MouseUpEvent : MouseDownUpMoveEvent
{
	MouseUpEvent () : MouseDownUpMoveEvent (EventType::MouseUp) {}
	MouseUpEvent (const CPoint& pos, MouseEventButtonState buttons) : MouseUpEvent ()
	{
		mousePosition = pos;
		buttonState = buttons;
	}
};

struct MouseCancelEvent : Event
{
	MouseCancelEvent () : Event (EventType::MouseCancel) {}
};

struct MouseEnterEvent : MouseEvent
{
	MouseEnterEvent () : MouseEvent (EventType::MouseEnter) {}
	explicit MouseEnterEvent (const CPoint& pos) : MouseEnterEvent () { mousePosition = pos; }
};

struct MouseExitEvent : MouseEvent
{
	MouseExitEvent () : MouseEvent (EventType::MouseExit) {}
	explicit MouseExitEvent (const CPoint& pos) : MouseExitEvent () { mousePosition = pos; }
};

struct MouseWheelEvent : MousePositionEvent
{
	MouseWheelEvent () : MousePositionEvent (EventType::MouseWheel) {}
	MouseWheelEvent (const CPoint& pos, CCoord dx, CCoord dy) : MouseWheelEvent ()
	{
		mousePosition = pos;
		deltaX = dx;
		deltaY = dy;
	}
	CCoord deltaX {0};
	CCoord deltaY {0};
};

enum class VirtualKey : uint32_t
{
	None = 0,
	Back,
	Tab,
	Clear,
	Return,
	Pause,
	Escape,
	Space,
	Next,
	End,
	Home,
	Left,
	Up,
	Right,
	Down,
	PageUp,
	PageDown,
	Select,
	Print,
	Enter,
	Snapshot,
	Insert,
	Delete,
	Help,
	NumPad0,
	NumPad1,
	NumPad2,
	NumPad3,
	NumPad4,
	NumPad5,
	NumPad6,
	NumPad7,
	NumPad8,
	NumPad9,
	Multiply,
	Add,
	Separator,
	Subtract,
	Decimal,
	Divide,
	F1,
	F2,
	F3,
	F4,
	F5,
	F6,
	F7,
	F8,
	F9,
	F10,
	F11,
	F12,
	NumLock,
	Scroll,
	ShiftModifier,
	ControlModifier,
	AltModifier,
	Equals
};

/** `Return` is the main Return key; `Enter` is the keypad's. */
struct KeyboardEvent : Event
{
	KeyboardEvent (EventType type = EventType::KeyDown) : Event (type) {}
	KeyboardEvent (EventType type, VirtualKey key, bool repeat = false) : Event (type), virt (key), isRepeat (repeat) {}

	char32_t character {0};
	VirtualKey virt {VirtualKey::None};
	Modifiers modifiers;
	bool isRepeat {false};
};

} // namespace VSTGUI
