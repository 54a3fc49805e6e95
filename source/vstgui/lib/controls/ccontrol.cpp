#include "ccontrol.h"

#include "../cframe.h"

#include <algorithm>

namespace VSTGUI {

CControl::CControl (const CRect& size, IControlListener* listener, int32_t tag, CBitmap*)
: CView (size), listener (listener), tag (tag)
{
}

CControl::~CControl () noexcept = default;

void CControl::setValue (float newValue)
{
	// NaN and values beyond the range land on the range's ends.
	if (!(newValue >= vmin))
		newValue = vmin;
	else if (newValue > vmax)
		newValue = vmax;
	value = newValue;
}

void CControl::setValueNormalized (float normalized)
{
	normalized = std::clamp (normalized, 0.f, 1.f);
	setValue (vmin + (vmax - vmin) * normalized);
}

float CControl::getValueNormalized () const
{
	const float range = vmax - vmin;
	return range == 0.f ? 0.f : (value - vmin) / range;
}

void CControl::bounceValue ()
{
	value = std::clamp (value, vmin, vmax);
}

void CControl::setTag (int32_t newTag)
{
	tellListeners ([this] (IControlListener* l) { l->controlTagWillChange (this); });
	tag = newTag;
	tellListeners ([this] (IControlListener* l) { l->controlTagDidChange (this); });
}

void CControl::registerControlListener (IControlListener* subListener)
{
	if (subListener && std::find (subListeners.begin (), subListeners.end (), subListener) == subListeners.end ())
		subListeners.push_back (subListener);
}

void CControl::unregisterControlListener (IControlListener* subListener)
{
	subListeners.erase (std::remove (subListeners.begin (), subListeners.end (), subListener), subListeners.end ());
}

template <class Call>
void CControl::tellListeners (Call call)
{
	if (listener)
		call (listener);
	// A listener may unregister itself while being told.
	auto copy = subListeners;
	for (auto* l : copy)
		call (l);
}

void CControl::valueChanged ()
{
	tellListeners ([this] (IControlListener* l) { l->valueChanged (this); });
}

void CControl::beginEdit ()
{
	if (++editing != 1)
		return;
	if (auto* frame = getFrame ())
		if (auto* editor = frame->getEditor ())
			editor->beginEdit (tag);
	tellListeners ([this] (IControlListener* l) { l->controlBeginEdit (this); });
}

void CControl::endEdit ()
{
	if (editing <= 0)
		return;
	if (editing == 1)
	{
		if (auto* frame = getFrame ())
			if (auto* editor = frame->getEditor ())
				editor->endEdit (tag);
		tellListeners ([this] (IControlListener* l) { l->controlEndEdit (this); });
	}
	--editing;
}

bool CControl::getFocusPath (CGraphicsPath& outPath)
{
	CRect r = getViewSize ();
	CPoint origin = r.getTopLeft ();
	localToFrame (origin);
	r.moveTo (origin);
	r.extend (1, 1);
	outPath.addRect (r);
	return true;
}

} // namespace VSTGUI
