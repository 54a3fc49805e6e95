// Shared pieces of the toolkit tests: a frame opened on the offscreen
// platform, event helpers in window pixels, and a listener that logs.
#pragma once

#include "vstgui/lib/cframe.h"
#include "vstgui/lib/controls/ccontrol.h"
#include "vstgui/lib/platform/offscreen/offscreenframe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zek::gui::test {

/** Logs the listener calls of every control it hears, with the value seen. */
struct LoggingListener : VSTGUI::IControlListener
{
	struct Entry
	{
		std::string call;
		float value;
	};
	std::vector<Entry> log;

	void valueChanged (VSTGUI::CControl* c) override { log.push_back ({"valueChanged", c->getValue ()}); }
	void controlBeginEdit (VSTGUI::CControl* c) override { log.push_back ({"beginEdit", c->getValue ()}); }
	void controlEndEdit (VSTGUI::CControl* c) override { log.push_back ({"endEdit", c->getValue ()}); }
	std::vector<std::string> calls () const;
};

/** Logs the edit calls the frame's editor receives. */
struct LoggingEditor : VSTGUI::VSTGUIEditorInterface
{
	std::vector<std::string> log;
	void beginEdit (int32_t index) override { log.push_back ("beginEdit " + std::to_string (index)); }
	void endEdit (int32_t index) override { log.push_back ("endEdit " + std::to_string (index)); }
};

class FrameTest : public ::testing::Test
{
protected:
	void SetUp () override;
	void TearDown () override;

	/** Adds `view` and answers it, for chaining. */
	template <class V>
	V* add (V* view)
	{
		frame->addView (view);
		return view;
	}

	bool mouseDown (double x, double y, VSTGUI::MouseEventButtonState buttons = VSTGUI::MouseButton::Left);
	bool mouseMove (double x, double y);
	bool mouseUp (double x, double y, VSTGUI::MouseEventButtonState buttons = VSTGUI::MouseButton::Left);
	bool mouseCancel ();
	bool wheel (double x, double y, double deltaY);
	bool key (VSTGUI::VirtualKey virt, VSTGUI::EventType type = VSTGUI::EventType::KeyDown, bool repeat = false);

	LoggingEditor editor;
	VSTGUI::CFrame* frame {nullptr};
	VSTGUI::OffscreenFrame* window {nullptr};
};

} // namespace zek::gui::test
