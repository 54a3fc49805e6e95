// An option menu drawn inside its frame, for frames without native menus: a
// list box over the frame's views that takes the mouse and the keyboard while
// it is open. A click on an entry or Return chooses; a click outside the box
// or Escape dismisses. The popup covers the whole frame, so nothing below it
// sees the click that dismisses it.
#pragma once

#include "../cview.h"

#include <functional>

namespace VSTGUI {

class CFrame;
class COptionMenu;

class COptionMenuPopup : public CView
{
public:
	/** Called once with the chosen entry's index, or -1 when dismissed. */
	using ResultCallback = std::function<void (int32_t index)>;

	/** Shows `menu` with the box's top left at `where` (frame coordinates, moved
	 *  inside the frame where the box would leave it); the frame owns the popup. */
	static COptionMenuPopup* show (CFrame* frame, COptionMenu* menu, const CPoint& where, ResultCallback done);
	~COptionMenuPopup () noexcept override;

	/** Closes the popup with `index` chosen (-1: dismissed); leaves the frame. */
	void close (int32_t index);

	/** The box in frame coordinates. */
	const CRect& getBox () const { return box; }
	/** The rectangle of entry `index` in frame coordinates; empty for none. */
	CRect getEntryRect (int32_t index) const;
	/** The entry drawn highlighted (under the mouse or moved to with the keys), -1 for none. */
	int32_t getHighlighted () const { return highlighted; }

	void draw (CDrawContext* context) override;
	bool hitTest (const CPoint&) const override { return true; }
	void onMouseDownEvent (MouseDownEvent& event) override;
	void onMouseMoveEvent (MouseMoveEvent& event) override;
	void onMouseUpEvent (MouseUpEvent& event) override;
	void onMouseWheelEvent (MouseWheelEvent& event) override;
	void onKeyboardEvent (KeyboardEvent& event) override;
	bool removed (CView* parent) override;

private:
	COptionMenuPopup (const CRect& size, COptionMenu* menu, ResultCallback done);
	void layOut (const CPoint& where, const CRect& frameRect);
	/** Narrows or widens the box to the entries' measured titles, once, at the first draw. */
	void fitToTitles (CDrawContext& context);
	int32_t entryAt (const CPoint& where) const;
	bool isChoosable (int32_t index) const;
	void setHighlighted (int32_t index);
	/** Moves the highlight to the next choosable entry in `direction` (1 or -1). */
	void moveHighlight (int32_t direction);

	// The open menu keeps itself alive until the callback has run.
	COptionMenu* menu;
	SharedPointer<CView> previousFocus;
	ResultCallback done;
	CPoint requested;
	CRect box;
	int32_t highlighted {-1};
	bool pressedInside {false};
	bool fitted {false};
};

} // namespace VSTGUI
