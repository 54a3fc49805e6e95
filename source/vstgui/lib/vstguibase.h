// Base of the toolkit layer: coordinates, reference counting and the shared
// pointer that holds reference-counted objects.
#pragma once

#include <cstdint>
#include <utility>

namespace VSTGUI {

using CCoord = double;

/** Reference counting: `remember` adds a reference, `forget` drops one and
 *  deletes the object with the last. New objects start with one reference. */
class IReference
{
public:
	virtual ~IReference () noexcept = default;
	virtual void remember () = 0;
	virtual void forget () = 0;
	virtual int32_t getNbReference () const = 0;
};

/** Counting for objects used on the UI thread only, like every view. */
template <typename Base>
class ReferenceCounted : public Base
{
public:
	ReferenceCounted () = default;
	ReferenceCounted (const ReferenceCounted&) : Base () {}
	ReferenceCounted& operator= (const ReferenceCounted&) { return *this; }

	void remember () override { ++refCount; }
	void forget () override
	{
		if (--refCount == 0)
			delete this;
	}
	int32_t getNbReference () const override { return refCount; }

private:
	int32_t refCount {1};
};

/** The root of views, fonts, paths and timers. */
class CBaseObject : public ReferenceCounted<IReference>
{
public:
	/** Objects that can be duplicated answer a copy; the others answer null. */
	virtual CBaseObject* newCopy () const { return nullptr; }
};

/** Holds one reference to a counted object. */
template <class T>
class SharedPointer
{
public:
	SharedPointer () noexcept = default;
	SharedPointer (std::nullptr_t) noexcept {}
	/** Takes a new reference to `object`. */
	SharedPointer (T* object, bool rememberObject = true) noexcept : ptr (object)
	{
		if (ptr && rememberObject)
			ptr->remember ();
	}
	SharedPointer (const SharedPointer& other) noexcept : SharedPointer (other.ptr) {}
	SharedPointer (SharedPointer&& other) noexcept : ptr (std::exchange (other.ptr, nullptr)) {}
	template <class U>
	SharedPointer (const SharedPointer<U>& other) noexcept : SharedPointer (other.get ())
	{
	}
	~SharedPointer () noexcept
	{
		if (ptr)
			ptr->forget ();
	}

	SharedPointer& operator= (const SharedPointer& other) noexcept { return *this = other.ptr; }
	SharedPointer& operator= (SharedPointer&& other) noexcept
	{
		if (this != &other)
		{
			if (ptr)
				ptr->forget ();
			ptr = std::exchange (other.ptr, nullptr);
		}
		return *this;
	}
	SharedPointer& operator= (T* object) noexcept
	{
		if (object != ptr)
		{
			if (object)
				object->remember ();
			if (ptr)
				ptr->forget ();
			ptr = object;
		}
		return *this;
	}

	T* get () const noexcept { return ptr; }
	T* operator->() const noexcept { return ptr; }
	T& operator* () const noexcept { return *ptr; }
	operator T* () const noexcept { return ptr; }
	explicit operator bool () const noexcept { return ptr != nullptr; }

	template <class U>
	U* cast () const noexcept
	{
		return dynamic_cast<U*> (ptr);
	}

private:
	T* ptr {nullptr};
};

/** Adopts the creation reference of a new object. */
template <class T>
SharedPointer<T> owned (T* object) noexcept
{
	return SharedPointer<T> (object, false);
}

template <class T, class... Args>
SharedPointer<T> makeOwned (Args&&... args)
{
	return owned (new T (std::forward<Args> (args)...));
}

} // namespace VSTGUI
