// A view with a value (clamped to its range, 0..1 by default), a default
// value and a tag, that reports edits to its listener. Edits nest: only the
// outermost beginEdit/endEdit pair reaches the listener and the editor.
#pragma once

#include "../cview.h"
#include "../ifocusdrawing.h"
#include "icontrollistener.h"

#include <vector>

namespace VSTGUI {

class CBitmap;

class CControl : public CView, public IFocusDrawing
{
public:
	CControl (const CRect& size, IControlListener* listener = nullptr, int32_t tag = 0, CBitmap* background = nullptr);
	~CControl () noexcept override;

	virtual void setValue (float value);
	virtual float getValue () const { return value; }
	virtual void setValueNormalized (float normalized);
	virtual float getValueNormalized () const;
	virtual void setMin (float minimum) { vmin = minimum; }
	virtual float getMin () const { return vmin; }
	virtual void setMax (float maximum) { vmax = maximum; }
	virtual float getMax () const { return vmax; }
	virtual void setDefaultValue (float newDefault) { defaultValue = newDefault; }
	virtual float getDefaultValue () const { return defaultValue; }
	/** Brings the value back into the range. */
	virtual void bounceValue ();

	virtual void setTag (int32_t newTag);
	int32_t getTag () const { return tag; }
	virtual void setListener (IControlListener* newListener) { listener = newListener; }
	IControlListener* getListener () const { return listener; }
	/** Further listeners told of every edit after the main one. */
	void registerControlListener (IControlListener* subListener);
	void unregisterControlListener (IControlListener* subListener);

	/** Tells the listeners that the value changed. */
	virtual void valueChanged ();
	virtual void beginEdit ();
	virtual void endEdit ();
	bool isEditing () const { return editing > 0; }

	bool drawFocusOnTop () override { return true; }
	bool getFocusPath (CGraphicsPath& outPath) override;

protected:
	float value {0};

private:
	template <class Call>
	void tellListeners (Call call);

	IControlListener* listener;
	std::vector<IControlListener*> subListeners;
	int32_t tag;
	int32_t editing {0};
	float vmin {0};
	float vmax {1};
	float defaultValue {0.5f};
};

} // namespace VSTGUI
