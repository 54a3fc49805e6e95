// A pop-up menu: a list of entries with flags, shown over a frame by the
// platform. The menu keeps itself alive while it is open and reports the
// chosen entry (or -1) through `getLastResult` and the popup callback.
#pragma once

#include "../cfont.h"
#include "../cstring.h"
#include "ccontrol.h"

#include <functional>
#include <vector>

namespace VSTGUI {

class CFrame;

class CMenuItem : public CBaseObject
{
public:
	enum Flags
	{
		kNoFlags = 0,
		kDisabled = 1 << 0,
		kTitle = 1 << 1,
		kChecked = 1 << 3,
		kSeparator = 1 << 4
	};

	CMenuItem (const UTF8String& title, int32_t flags = kNoFlags) : title (title), flags (flags) {}

	const UTF8String& getTitle () const { return title; }
	int32_t getFlags () const { return flags; }
	bool isEnabled () const { return !(flags & kDisabled); }
	bool isChecked () const { return (flags & kChecked) != 0; }
	bool isSeparator () const { return (flags & kSeparator) != 0; }
	bool isTitle () const { return (flags & kTitle) != 0; }
	void setChecked (bool state) { flags = state ? (flags | kChecked) : (flags & ~kChecked); }
	void setEnabled (bool state) { flags = state ? (flags & ~kDisabled) : (flags | kDisabled); }

private:
	UTF8String title;
	int32_t flags;
};

class COptionMenu : public CControl
{
public:
	using Callback = std::function<void (COptionMenu* menu)>;

	COptionMenu ();
	COptionMenu (const CRect& size, IControlListener* listener, int32_t tag);
	~COptionMenu () noexcept override;

	/** Inserts at `index`, or appends for -1 (or any index past the end). */
	CMenuItem* addEntry (const UTF8String& title, int32_t index = -1, int32_t itemFlags = CMenuItem::kNoFlags);
	CMenuItem* addSeparator (int32_t index = -1);
	bool removeEntry (int32_t index);
	void removeAllEntry ();
	int32_t getNbEntries () const { return static_cast<int32_t> (items.size ()); }
	CMenuItem* getEntry (int32_t index) const;

	/** The entry chosen when the menu last closed, -1 when it was dismissed. */
	int32_t getLastResult () const { return lastResult; }

	/** Shows the menu over `frame` at `frameLocation` (frame coordinates);
	 *  `callback` runs when it closes. Answers false when it cannot be shown. */
	bool popup (CFrame* frame, const CPoint& frameLocation, const Callback& callback = {});

	/** The font of the entries where the menu is drawn by the toolkit; null for the default. */
	void setFont (CFontDesc* newFont) { font = newFont; }
	CFontDesc* getFont () const { return font.get (); }

private:
	void closed (int32_t index, const Callback& callback);

	std::vector<SharedPointer<CMenuItem>> items;
	int32_t lastResult {-1};
	SharedPointer<CFontDesc> font;
};

} // namespace VSTGUI
