#include "guitestsupport.h"

namespace zek::gui::test {

using namespace VSTGUI;

std::vector<std::string> LoggingListener::calls () const
{
	std::vector<std::string> out;
	for (const auto& e : log)
		out.push_back (e.call);
	return out;
}

void FrameTest::SetUp ()
{
	frame = new CFrame (CRect (0, 0, 200, 100), &editor);
	ASSERT_TRUE (frame->open (nullptr));
	window = dynamic_cast<OffscreenFrame*> (frame->getPlatformFrame ());
	ASSERT_NE (window, nullptr);
}

void FrameTest::TearDown ()
{
	if (frame)
		frame->close ();
}

bool FrameTest::mouseDown (double x, double y, MouseEventButtonState buttons)
{
	MouseDownEvent e ({x, y}, buttons);
	frame->dispatchEvent (e);
	return e.consumed;
}

bool FrameTest::mouseMove (double x, double y)
{
	MouseMoveEvent e ({x, y});
	frame->dispatchEvent (e);
	return e.consumed;
}

bool FrameTest::mouseUp (double x, double y, MouseEventButtonState buttons)
{
	MouseUpEvent e ({x, y}, buttons);
	frame->dispatchEvent (e);
	return e.consumed;
}

bool FrameTest::mouseCancel ()
{
	MouseCancelEvent e;
	frame->dispatchEvent (e);
	return e.consumed;
}

bool FrameTest::wheel (double x, double y, double deltaY)
{
	MouseWheelEvent e ({x, y}, 0, deltaY);
	frame->dispatchEvent (e);
	return e.consumed;
}

bool FrameTest::key (VirtualKey virt, EventType type, bool repeat)
{
	KeyboardEvent e (type, virt, repeat);
	frame->dispatchEvent (e);
	return e.consumed;
}

} // namespace zek::gui::test
