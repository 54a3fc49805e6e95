// The view's side of IOffscreenEditor: drives the frame it is given. It has
// no reference count of its own; the view that embeds it answers for it.
#pragma once

#include "source/interfaces/offscreeneditor.h"

namespace VSTGUI {
class CFrame;
class OffscreenFrame;
} // namespace VSTGUI

namespace zek::gui {

class OffscreenEditorAccess : public IOffscreenEditor
{
public:
	explicit OffscreenEditorAccess (Steinberg::FUnknown& owner) : owner (owner) {}

	/** The frame opened in memory, or null when the view has none. */
	void setFrame (VSTGUI::CFrame* newFrame) { frame = newFrame; }
	bool hasFrame () const { return frame != nullptr; }

	Steinberg::tresult PLUGIN_API advanceClock (Steinberg::uint32 milliseconds) override;
	Steinberg::tresult PLUGIN_API render () override;
	Steinberg::tresult PLUGIN_API renderAll () override;
	Steinberg::tresult PLUGIN_API getPixels (Steinberg::int32& width, Steinberg::int32& height,
	                                         const Steinberg::uint32*& pixels) override;
	Steinberg::tresult PLUGIN_API writePng (const char* path) override;
	Steinberg::tresult PLUGIN_API mouseEvent (Steinberg::int32 kind, double x, double y) override;
	Steinberg::tresult PLUGIN_API mouseWheel (double x, double y, double deltaY) override;
	Steinberg::tresult PLUGIN_API keyEvent (Steinberg::int32 key, Steinberg::TBool down) override;

	Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) override
	{
		return owner.queryInterface (iid, obj);
	}
	Steinberg::uint32 PLUGIN_API addRef () override { return owner.addRef (); }
	Steinberg::uint32 PLUGIN_API release () override { return owner.release (); }

private:
	VSTGUI::OffscreenFrame* window () const;

	Steinberg::FUnknown& owner;
	VSTGUI::CFrame* frame {nullptr};
};

} // namespace zek::gui
