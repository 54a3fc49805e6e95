#include "editordriver.h"

namespace testsupport {

using zek::gui::IOffscreenEditor;

EditorDriver::EditorDriver (Steinberg::IPlugView* view, double zoom)
: zoom (zoom), editor (Steinberg::owned (hostkit::offscreenEditorOf (view)))
{
}

bool EditorDriver::press (double x, double y)
{
	return editor->mouseEvent (IOffscreenEditor::kMouseDown, x * zoom, y * zoom) == Steinberg::kResultTrue;
}

bool EditorDriver::move (double x, double y)
{
	return editor->mouseEvent (IOffscreenEditor::kMouseMove, x * zoom, y * zoom) == Steinberg::kResultTrue;
}

bool EditorDriver::release (double x, double y)
{
	return editor->mouseEvent (IOffscreenEditor::kMouseUp, x * zoom, y * zoom) == Steinberg::kResultTrue;
}

void EditorDriver::click (double x, double y)
{
	press (x, y);
	release (x, y);
}

void EditorDriver::drag (double fromX, double fromY, double toX, double toY, int steps)
{
	press (fromX, fromY);
	for (int i = 1; i <= steps; ++i)
		move (fromX + (toX - fromX) * i / steps, fromY + (toY - fromY) * i / steps);
	release (toX, toY);
}

bool EditorDriver::wheel (double x, double y, double deltaY)
{
	return editor->mouseWheel (x * zoom, y * zoom, deltaY) == Steinberg::kResultTrue;
}

bool EditorDriver::key (IOffscreenEditor::Key key)
{
	const bool taken = editor->keyEvent (key, true) == Steinberg::kResultTrue;
	editor->keyEvent (key, false);
	return taken;
}

void EditorDriver::advance (std::uint32_t milliseconds)
{
	editor->advanceClock (milliseconds);
}

bool EditorDriver::render ()
{
	return editor->render () == Steinberg::kResultTrue;
}

std::int32_t EditorDriver::width () const
{
	Steinberg::int32 w = 0, h = 0;
	const Steinberg::uint32* pixels = nullptr;
	editor->getPixels (w, h, pixels);
	return w;
}

std::int32_t EditorDriver::height () const
{
	Steinberg::int32 w = 0, h = 0;
	const Steinberg::uint32* pixels = nullptr;
	editor->getPixels (w, h, pixels);
	return h;
}

std::uint32_t EditorDriver::pixel (std::int32_t x, std::int32_t y) const
{
	Steinberg::int32 w = 0, h = 0;
	const Steinberg::uint32* pixels = nullptr;
	if (editor->getPixels (w, h, pixels) != Steinberg::kResultTrue || x < 0 || y < 0 || x >= w || y >= h)
		return 0;
	return pixels[static_cast<std::size_t> (y) * static_cast<std::size_t> (w) + static_cast<std::size_t> (x)];
}

} // namespace testsupport
