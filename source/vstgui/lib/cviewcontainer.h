// A view that owns child views. Children are drawn in the order they were
// added (the last on top) and placed in the container's coordinates.
#pragma once

#include "ccolor.h"
#include "cview.h"

#include <vector>

namespace VSTGUI {

class CViewContainer : public CView
{
public:
	explicit CViewContainer (const CRect& size);
	~CViewContainer () noexcept override;

	/** Takes over the caller's reference to `view`. */
	virtual bool addView (CView* view);
	/** Removes `view`; with `withForget` the container drops its reference. */
	virtual bool removeView (CView* view, bool withForget = true);
	virtual bool removeAll (bool withForget = true);
	uint32_t getNbViews () const { return static_cast<uint32_t> (children.size ()); }
	CView* getView (uint32_t index) const { return index < children.size () ? children[index] : nullptr; }
	bool isChild (const CView* view) const;

	/** The topmost visible view under `where` (this container's coordinates),
	 *  looking into nested containers; with `mouseEnabledOnly`, views that
	 *  take no mouse events are passed over. */
	CView* getViewAt (const CPoint& where, bool mouseEnabledOnly = true) const;

	virtual void setBackgroundColor (const CColor& color);
	CColor getBackgroundColor () const { return backgroundColor; }

	void drawRect (CDrawContext* context, const CRect& updateRect) override;
	void invalidRect (const CRect& rect) override;
	bool attached (CView* parent) override;
	bool removed (CView* parent) override;

protected:
	/** Draws the background and the children inside `updateRect` (own coordinates). */
	void drawChildren (CDrawContext* context, const CRect& updateRect);

private:
	std::vector<CView*> children;
	CColor backgroundColor {kTransparentCColor};
};

} // namespace VSTGUI
