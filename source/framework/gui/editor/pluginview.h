// The editor view a controller hands to the host. While attached it owns a
// frame sized from a fixed base size times two scales, the host's content
// scale (display DPI) and the user's UI scale (the menu behind the three-bar
// button at the top right); the product fills the frame in `buildLayout`.
// Edits go from the controls to the controller; a 33 ms tick brings the
// controller's values back into the controls.
//
// T is the product's edit controller: an SDK EditController with
// getUiScale/setUiScale. Everything here runs on the host's UI thread.
#pragma once

#include "frameconfig.h"
#include "hostwindowtype.h"
#include "layoutcontext.h"
#include "offscreeneditoraccess.h"
#include "scalemenu.h"

#include "source/framework/gui/controls/hamburgerbutton.h"
#include "source/framework/gui/controls/toolkit.h"
#include "source/framework/protocol/resultguard.h"
#include "source/framework/protocol/uiscale.h"
#include "source/sdk/modulehandle.h"

#include "pluginterfaces/gui/iplugviewcontentscalesupport.h"
#include "public.sdk/source/vst/vsteditcontroller.h"
#include "vstgui/lib/cframe.h"
#include "vstgui/lib/controls/coptionmenu.h"
#include "vstgui/lib/cvstguitimer.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace zek::gui {

/** A base length times a scale, rounded to the nearest pixel, halves away from zero. */
inline Steinberg::int32 scaledLength (Steinberg::int32 base, double scale)
{
	return static_cast<Steinberg::int32> (std::lround (base * scale));
}

template <typename T>
class PluginView : public Steinberg::Vst::EditorView,
                   public VSTGUI::VSTGUIEditorInterface,
                   public VSTGUI::IControlListener,
                   public Steinberg::IPlugViewContentScaleSupport
{
public:
	using tresult = Steinberg::tresult;
	using int32 = Steinberg::int32;

	static constexpr uint32_t kRefreshPeriodMs = 33;
	static constexpr uint32_t kResizeDelayMs = 1;
	static constexpr VSTGUI::CCoord kMenuButtonSize = 18;
	static constexpr VSTGUI::CCoord kMenuButtonRightInset = 12;
	static constexpr VSTGUI::CCoord kMenuButtonTop = 6;
	static constexpr VSTGUI::CCoord kMenuGap = 2;
	/** The longest side, in pixels, an editor window may have: twice an 8K display's width. Beyond it no
	 *  display shows the editor, and its pixels may not even fit in memory. */
	static constexpr double kLargestWindowSide = 16384;

	/** Opens the UI scale menu when the menu button fires. */
	class ScaleMenuListener : public VSTGUI::IControlListener
	{
	public:
		explicit ScaleMenuListener (PluginView* owner) : owner (owner) {}
		void valueChanged (VSTGUI::CControl*) override { owner->openScaleMenu (); }

	private:
		PluginView* owner;
	};

	/** `baseWidth` x `baseHeight` is the editor's size at scale 1. */
	PluginView (T* controller, int32 baseWidth, int32 baseHeight)
	: EditorView (controller), controller (controller), baseWidth (baseWidth), baseHeight (baseHeight),
	  uiScale (controller ? snapScale (controller->getUiScale ()) : 1.0)
	{
		rect = scaledRect ();
	}

	/** A host that releases the view without `removed` would leave the frame's
	 *  views pointing at a view that is gone, so the frame is closed here too. */
	~PluginView () override { tearDown (); }

	// IPlugView
	tresult PLUGIN_API isPlatformTypeSupported (Steinberg::FIDString type) override
	{
		return isHostWindowType (type) ? Steinberg::kResultTrue : Steinberg::kResultFalse;
	}

	tresult PLUGIN_API attached (void* parent, Steinberg::FIDString type) override
	{
		if (isPlatformTypeSupported (type) != Steinberg::kResultTrue || frame)
			return Steinberg::kResultFalse;
		const tresult opened =
		    guardResult ([&] { return openFrame (parent) ? Steinberg::kResultOk : Steinberg::kResultFalse; });
		if (opened != Steinberg::kResultOk)
		{
			tearDown ();
			return opened;
		}
		const tresult result = EditorView::attached (parent, type);
		didAttach ();
		return result;
	}

	tresult PLUGIN_API removed () override
	{
		tearDown ();
		return EditorView::removed ();
	}

	tresult PLUGIN_API getSize (Steinberg::ViewRect* size) override
	{
		if (!size)
			return Steinberg::kInvalidArgument;
		*size = rect;
		return Steinberg::kResultOk;
	}

	tresult PLUGIN_API onSize (Steinberg::ViewRect* newSize) override
	{
		if (newSize)
			rect = *newSize;
		return Steinberg::kResultOk;
	}

	/** The SDK's base keeps only the pointer, but a host may let go of its frame once the view has it. */
	tresult PLUGIN_API setFrame (Steinberg::IPlugFrame* newFrame) override
	{
		hostFrame = newFrame;
		return EditorView::setFrame (newFrame);
	}

	// IPlugViewContentScaleSupport
	tresult PLUGIN_API setContentScaleFactor (ScaleFactor factor) override
	{
		if (!(factor > 0.f && factor < 1e6f) || !fitsLargestWindow (factor))
			return Steinberg::kResultFalse;
		if (static_cast<double> (factor) == contentScale)
			return Steinberg::kResultOk;
		contentScale = factor;
		return guardResult ([&] {
			applyScale (false);
			requestResizeLater ();
			return Steinberg::kResultOk;
		});
	}

	// IControlListener: the parameter controls' edits, passed on to the controller.
	void controlBeginEdit (VSTGUI::CControl* control) override { controller->beginEdit (tagOf (control)); }
	void valueChanged (VSTGUI::CControl* control) override
	{
		const auto value = static_cast<double> (control->getValue ());
		controller->setParamNormalized (tagOf (control), value);
		controller->performEdit (tagOf (control), value);
	}
	void controlEndEdit (VSTGUI::CControl* control) override { controller->endEdit (tagOf (control)); }

	tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) override
	{
		QUERY_INTERFACE (iid, obj, Steinberg::IPlugViewContentScaleSupport::iid,
		                 Steinberg::IPlugViewContentScaleSupport)
		if (offscreenAccess.hasFrame () && Steinberg::FUnknownPrivate::iidEqual (iid, IOffscreenEditor::iid))
		{
			offscreenAccess.addRef ();
			*obj = static_cast<IOffscreenEditor*> (&offscreenAccess);
			return Steinberg::kResultOk;
		}
		return EditorView::queryInterface (iid, obj);
	}
	REFCOUNT_METHODS (EditorView)

	double getUiScale () const { return uiScale; }
	double getContentScale () const { return contentScale; }
	VSTGUI::CControl* getMenuButton () const { return menuButton; }
	const std::vector<VSTGUI::CControl*>& getControls () const { return controls; }

protected:
	/** Creates the product's views in the context's frame. */
	virtual void buildLayout (LayoutContext<T>& context) = 0;
	/** Called at the end of a successful attach. */
	virtual void didAttach () {}

	T* controller;
	const int32 baseWidth;
	const int32 baseHeight;

private:
	static Steinberg::Vst::ParamID tagOf (const VSTGUI::CControl* control)
	{
		return static_cast<Steinberg::Vst::ParamID> (control->getTag ());
	}

	/** Whether the editor at the content scale `factor` stays drawable at every UI scale the menu offers. */
	bool fitsLargestWindow (double factor) const
	{
		const double largestUiScale = *std::max_element (std::begin (kUiScales), std::end (kUiScales));
		return std::max (baseWidth, baseHeight) * factor * largestUiScale <= kLargestWindowSide;
	}

	Steinberg::ViewRect scaledRect () const
	{
		const double scale = contentScale * uiScale;
		return {0, 0, scaledLength (baseWidth, scale), scaledLength (baseHeight, scale)};
	}

	/** Builds the frame and its views and opens it; false when it cannot be opened (the caller discards it). */
	bool openFrame (void* parent)
	{
		frame = new VSTGUI::CFrame (VSTGUI::CRect (0, 0, baseWidth, baseHeight), this);
		prepareFrame (frame);
		controls.clear ();
		LayoutContext<T> context {frame, this, &controls, controller};
		buildLayout (context);
		const VSTGUI::CCoord right = baseWidth - kMenuButtonRightInset;
		menuButton = new HamburgerButton (
		    VSTGUI::CRect (right - kMenuButtonSize, kMenuButtonTop, right, kMenuButtonTop + kMenuButtonSize),
		    &scaleMenuListener, -1);
		frame->addView (menuButton);

		// The controller may hold a scale chosen in another editor or loaded since this view was made.
		const double stored = snapScale (controller->getUiScale ());
		const bool changed = stored != uiScale;
		uiScale = stored;
		applyScale (changed);

		auto config = makeFrameConfig (hostFrame);
		if (!frame->open (parent, hostWindowType ().platformType, config.get ()))
			return false;
		offscreenAccess.setFrame (opensInMemory (config.get ()) ? frame : nullptr);
		refreshTimer = VSTGUI::makeOwned<VSTGUI::CVSTGUITimer> ([this] (VSTGUI::CVSTGUITimer*) { refresh (); },
		                                                        kRefreshPeriodMs, true);
		// A host resize asked for before the window opened has waited for it, perhaps on a clock no
		// host runs (on Linux timers run on an open window's loop): it is asked for on this window's.
		if (resizeTimer)
			requestResizeLater ();
		return true;
	}

	/** Stops both timers, closes the frame (if any) and forgets everything that lived in it. */
	void tearDown ()
	{
		dropTimer (refreshTimer);
		cancelPendingResize ();
		offscreenAccess.setFrame (nullptr);
		controls.clear ();
		menuButton = nullptr;
		if (frame)
		{
			frame->close ();
			frame = nullptr;
		}
	}

	/** Copies the controller's values into the controls that are not being edited. */
	void refresh ()
	{
		for (VSTGUI::CControl* control : controls)
		{
			const auto value = static_cast<float> (controller->getParamNormalized (tagOf (control)));
			if (!control->isEditing () && control->getValue () != value)
			{
				control->setValue (value);
				control->invalid ();
			}
		}
	}

	void applyScale (bool notifyHost)
	{
		const double scale = contentScale * uiScale;
		rect = scaledRect ();
		if (frame)
		{
			if (frame->getZoom () != scale)
				frame->setZoom (scale);
			frame->setSize (rect.getWidth (), rect.getHeight ());
		}
		if (notifyHost && hostFrame)
		{
			cancelPendingResize ();
			hostFrame->resizeView (this, &rect);
		}
	}

	/** Asks the host to follow a content-scale change from the next timer turn,
	 *  outside the host's own call; a second change before then sends one resize.
	 *  Before a window is open the request waits for it (see `openFrame`). */
	void requestResizeLater ()
	{
		cancelPendingResize ();
		if (!hostFrame)
			return;
		resizeTimer = VSTGUI::makeOwned<VSTGUI::CVSTGUITimer> (
		    [this] (VSTGUI::CVSTGUITimer* timer) {
			    if (!frame)
			    {
				    timer->stop ();
				    return;
			    }
			    cancelPendingResize ();
			    if (hostFrame)
			    {
				    Steinberg::ViewRect size = scaledRect ();
				    hostFrame->resizeView (this, &size);
			    }
		    },
		    kResizeDelayMs, true);
	}

	void cancelPendingResize () { dropTimer (resizeTimer); }

	static void dropTimer (VSTGUI::SharedPointer<VSTGUI::CVSTGUITimer>& timer)
	{
		if (timer)
		{
			timer->stop ();
			timer = nullptr;
		}
	}

	void openScaleMenu ()
	{
		if (!frame || !menuButton)
			return;
		auto menu = VSTGUI::makeOwned<VSTGUI::COptionMenu> ();
		menu->setFont (uiFont (13));
		populateScaleMenu (*menu, uiScale, contentScale);
		const VSTGUI::CRect& button = menuButton->getViewSize ();
		menu->popup (frame, {button.left, button.bottom + kMenuGap}, [this] (VSTGUI::COptionMenu* closed) {
			chooseScale (scaleOfMenuEntry (closed->getLastResult ()));
		});
	}

	void chooseScale (double chosen)
	{
		if (chosen == 0.0)
			return;
		const double scale = snapScale (chosen);
		if (scale == uiScale)
			return;
		uiScale = scale;
		controller->setUiScale (scale);
		applyScale (true);
	}

	Steinberg::IPtr<Steinberg::IPlugFrame> hostFrame;
	double uiScale;
	double contentScale {1.0};
	ScaleMenuListener scaleMenuListener {this};
	VSTGUI::CControl* menuButton {nullptr};
	VSTGUI::SharedPointer<VSTGUI::CVSTGUITimer> refreshTimer;
	VSTGUI::SharedPointer<VSTGUI::CVSTGUITimer> resizeTimer;
	std::vector<VSTGUI::CControl*> controls;
	OffscreenEditorAccess offscreenAccess {*static_cast<Steinberg::IPlugView*> (this)};
};

/** What a controller's createView answers for its editor: starts the toolkit
 *  (once per module) and creates `Editor` for `controller`; null when that fails. */
template <typename Editor, typename T>
Steinberg::IPlugView* createPluginView (T* controller) noexcept
{
	try
	{
		initialiseToolkit (moduleHandle);
		return new Editor (controller);
	}
	catch (...)
	{
		return nullptr;
	}
}

} // namespace zek::gui
